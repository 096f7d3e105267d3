// Cost of the smallest band of the map drawn in bands: one pixel row of the full map (400 cells)
// and one row of 8-pixel cells of the quick map (50 cells), on a 400 x 400 surface, for spiral
// networks of a few sizes. A band is never less than one row, so the full row's time is the
// least gap between two reads of the event queue while the full map is drawn; the counter
// gap_share is that time as a share of the 50 ms the queue may wait.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "net/network.h"
#include "net/worker_pool.h"
#include "sets/spirals.h"
#include "workshop/map_drawing.h"

namespace {

constexpr double kReadGapMs = 50.0;  // the longest the event queue may wait during a drawing
constexpr int32_t kQuickCellSize = 8;

// One row of the full map (quick = false) or of the quick map, over and over from the top.
void map_band_row(benchmark::State& state, const char* layers, bool quick) {
    Network network{};
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 400, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (!surface || !build_network(network, layers, 1.0) ||
        !generate_spirals(network, 194, 0, Polar)) {
        state.SkipWithError("the network or the surface could not be made");
        if (surface) SDL_FreeSurface(surface);
        release_network(network);
        return;
    }
    network.coord_mode = Polar;
    MapDrawing drawing = start_map_drawing(network, surface, kQuickCellSize, true);
    if (!quick) {
        while (!quick_map_whole(drawing)) paint_map_band(drawing, 1000);
    }
    for (auto _ : state) {
        if (quick) {
            drawing.quick_rows = 0;
        } else {
            drawing.full_rows = 0;
        }
        paint_map_band(drawing, 1);
    }
    state.counters["gap_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kReadGapMs / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SDL_FreeSurface(surface);
    release_network(network);
}

// The whole full map of an 800 x 800 surface drawn as the window draws it, in bands that grow or
// shrink to about kBandTargetMs, on the run's pool (VARENTIS_THREADS sets its threads, the
// counter "threads" names them): against one thread, the pool's parallel efficiency.
void whole_full_map(benchmark::State& state, const char* layers) {
    Network network{};
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 800, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (!surface || !build_network(network, layers, 1.0) || !generate_spirals(network, 194, 0, Polar)) {
        state.SkipWithError("the network or the surface could not be made");
        if (surface) SDL_FreeSurface(surface);
        release_network(network);
        return;
    }
    for (auto _ : state) {
        MapDrawing drawing = start_map_drawing(network, surface, 1, true);
        int32_t rows = 1;
        while (!map_drawing_whole(drawing)) {
            const Uint32 start = SDL_GetTicks();
            paint_map_band(drawing, rows);
            rows = next_band_rows(rows, SDL_GetTicks() - start);
        }
    }
    state.counters["threads"] = map_thread_count();
    SDL_FreeSurface(surface);
    release_network(network);
}

}  // namespace

BENCHMARK_CAPTURE(map_band_row, full_10_10, "10 10", false)->Name("map_band/full_row/10_10")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(map_band_row, full_100_100, "100 100", false)->Name("map_band/full_row/100_100")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(map_band_row, full_500_500_500, "500 500 500", false)
    ->Name("map_band/full_row/500_500_500")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(map_band_row, quick_500_500_500, "500 500 500", true)
    ->Name("map_band/quick_row/500_500_500")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(whole_full_map, 200_200, "200 200")->Name("map_drawing/full/800px/200_200")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(whole_full_map, 500_500, "500 500")->Name("map_drawing/full/800px/500_500")->Unit(benchmark::kMillisecond)->UseRealTime();

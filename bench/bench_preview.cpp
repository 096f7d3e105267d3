// Cost of one decision map on the 400 x 400 preview, at the final and the quick cell sizes,
// with the fast kernel and with the plain one. Items per second are cells per second.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "net/network.h"
#include "sets/spirals.h"
#include "workshop/preview.h"

namespace {

// A 2-10-10-2 network over the 194-point polar spiral set, as the workshop shows it after a
// build, on a surface of the screen's format.
void draw_map(benchmark::State& state, bool plain_kernel, int32_t cell_size) {
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 400, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    Network network{};
    srand(1);
    build_network(network, "10 10", 0, 1.0);
    generate_spirals(network, 194, 0, Polar);
    network.colours[0][0] = 255;
    network.colours[0][1] = 128;
    network.colours[1][1] = 128;
    network.colours[1][2] = 255;
    for (auto _ : state) {
        if (plain_kernel) {
            draw_preview_plain(network, surface, cell_size);
        } else {
            draw_preview(network, surface, cell_size);
        }
    }
    const int64_t cells_per_side = (400 + cell_size - 1) / cell_size;
    state.SetItemsProcessed(state.iterations() * cells_per_side * cells_per_side);
    release_network(network);
    SDL_FreeSurface(surface);
}

}  // namespace

BENCHMARK_CAPTURE(draw_map, plain_1px, true, 1)->Name("preview/plain/1px/10_10")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw_map, fast_1px, false, 1)->Name("preview/fast/1px/10_10")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw_map, plain_8px, true, 8)->Name("preview/plain/8px/10_10")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_map, fast_8px, false, 8)->Name("preview/fast/8px/10_10")->Unit(benchmark::kMicrosecond);

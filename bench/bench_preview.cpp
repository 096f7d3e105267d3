// Cost of one decision map on the 400 x 400 preview, at the final and the quick cell sizes.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "net/network.h"
#include "workshop/preview.h"

namespace {

void draw_map(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 400, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    Network network{};
    srand(1);
    const int32_t sizes[] = {2, 10, 10, 2};
    allocate_network(network, 4, sizes, 1.0);
    network.colours[0][0] = 255;
    network.colours[0][1] = 128;
    network.colours[1][1] = 128;
    network.colours[1][2] = 255;
    network.coord_mode = static_cast<CoordMode>(state.range(1));
    for (auto _ : state) draw_preview(network, surface, static_cast<int32_t>(state.range(0)));
    state.SetItemsProcessed(state.iterations() * (400 / state.range(0)) * (400 / state.range(0)));
    release_network(network);
    SDL_FreeSurface(surface);
}

}  // namespace

// Arguments: cell size, coordinate mode (0 Cartesian, 1 Polar).
BENCHMARK(draw_map)->Args({1, Cartesian})->Args({1, Polar})->Args({8, Cartesian})->Unit(benchmark::kMillisecond);


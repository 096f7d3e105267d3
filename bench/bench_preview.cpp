// Cost of one decision map on the 400 x 400 preview, at the final and the quick cell sizes,
// with the plain kernel and with the fast kernel of every table this processor runs (named last:
// preview/fast/1px/10_10/avx2), on one thread; preview/threads/... draws with the run's table on
// the run's pool of threads, and neurons/... paints a page of neuron tiles so. Items per second
// are cells per second; for the wide networks "madds" counts the multiply-adds of the cells'
// sums per second.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "net/kernel.h"
#include "net/network.h"
#include "net/worker_pool.h"
#include "sets/spirals.h"
#include "view/preview.h"

namespace {

// The one thread of the preview/fast/... cases.
WorkerPool& one_thread() {
    static WorkerPool pool(1);
    return pool;
}

// The network of the given hidden layers over the 194-point polar spiral set, as the workshop
// shows it after a build, on a surface of the screen's format; with the table's fast kernel on
// the pool's threads, or the plain one when there is no table.
void draw_map(benchmark::State& state, const KernelTable* table, WorkerPool* pool, const char* layers,
              int32_t cell_size, int32_t side) {
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, side, side, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    Network network{};
    srand(1);
    build_network(network, layers, 1.0);
    generate_spirals(network, 194, 0, Polar);
    network.colours[0][0] = 255;
    network.colours[0][1] = 128;
    network.colours[1][1] = 128;
    network.colours[1][2] = 255;
    for (auto _ : state) {
        if (table) {
            draw_preview_on(*table, *pool, network, surface, cell_size);
        } else {
            draw_preview_plain(network, surface, cell_size);
        }
    }
    const int64_t cells_per_side = (side + cell_size - 1) / cell_size;
    const int64_t cells = state.iterations() * cells_per_side * cells_per_side;
    state.SetItemsProcessed(cells);
    if (pool) state.counters["threads"] = pool->thread_count;
    if (network.weight_count >= 1000) {
        state.counters["madds"] = benchmark::Counter(static_cast<double>(cells) * network.weight_count,
                                                     benchmark::Counter::kIsRate);
    }
    release_network(network);
    SDL_FreeSurface(surface);
}

void register_cases(int32_t cell_size, const char* layers, const char* label, benchmark::TimeUnit unit) {
    const std::string size = std::to_string(cell_size) + "px/" + label;
    const KernelTable* no_table = nullptr;
    WorkerPool* no_pool = nullptr;
    benchmark::RegisterBenchmark(("preview/plain/" + size).c_str(), draw_map, no_table, no_pool, layers, cell_size, 400)
        ->Unit(unit);
    for (int32_t t = 0; t < SimdTableCount; ++t) {
        const KernelTable* table = runnable_table(static_cast<SimdTable>(t));
        if (!table) continue;
        const std::string fast = "preview/fast/" + size + "/" + table->name;
        benchmark::RegisterBenchmark(fast.c_str(), draw_map, table, &one_thread(), layers, cell_size, 400)->Unit(unit);
    }
}

// The run's table on the run's pool (VARENTIS_THREADS sets its threads), named like the one-thread
// case of that table that it is measured against.
void register_pool_case(const char* layers, const char* label) {
    const std::string name = std::string("preview/threads/1px/") + label + "/" + kernel_table().name;
    // The Time column is the wall clock's, which the ratios read; the CPU column counts the
    // calling thread alone.
    benchmark::RegisterBenchmark(name.c_str(), draw_map, &kernel_table(), &map_pool(), layers, 1, 400)
        ->Unit(benchmark::kMillisecond);
}

// The 800 x 800 map (the window's at scale 2, the companion's --size 800) with the run's table
// on pools of 1, 2, 4 and 7 threads (preview/pool/800px/200_200/7), whose wall-clock times give
// the pool's parallel efficiency: T1 / (n Tn).
void register_pool_sizes(const char* layers, const char* label) {
    static WorkerPool pools[] = {WorkerPool(1), WorkerPool(2), WorkerPool(4), WorkerPool(7)};
    for (WorkerPool& pool : pools) {
        const std::string name =
            std::string("preview/pool/800px/") + label + "/" + std::to_string(pool.thread_count);
        benchmark::RegisterBenchmark(name.c_str(), draw_map, &kernel_table(), &pool, layers, 1, 800)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

// A page of neuron tiles as the window shows it: 15 tiles of 96 x 96 pixels, the first neurons of
// the last hidden layer, with the run's table on the run's pool. "together" paints them in one
// pass over the pixels, as the page does; "one_by_one" paints each tile alone, as a sheet of the
// companion does. "madds" counts the multiply-adds of the passes, through the layers up to that
// one, per second.
void draw_neuron_tiles(benchmark::State& state, const char* layers, bool together) {
    constexpr int32_t kTiles = 15, kSide = 96;
    SDL_Surface* tiles[kTiles];
    for (SDL_Surface*& tile : tiles)
        tile = SDL_CreateRGBSurface(SDL_SWSURFACE, kSide, kSide, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    Network network{};
    srand(1);
    build_network(network, layers, 1.0);
    const int32_t layer = network.layer_count - 2;
    for (auto _ : state) {
        if (together) {
            draw_layer_neurons_rows(network, tiles, kTiles, layer, 0, 0, kSide);
        } else {
            for (int32_t t = 0; t < kTiles; ++t) draw_neuron_preview_rows(network, tiles[t], layer, t, 0, kSide);
        }
    }
    int64_t madds = 0;
    for (int32_t i = 1; i <= layer; ++i) madds += int64_t{network.layer_sizes[i - 1]} * network.layer_sizes[i];
    const int64_t pixels = state.iterations() * kTiles * kSide * kSide;
    const int64_t passes = together ? pixels / kTiles : pixels;
    state.SetItemsProcessed(pixels);
    state.counters["threads"] = map_pool().thread_count;
    state.counters["madds"] = benchmark::Counter(static_cast<double>(passes) * madds, benchmark::Counter::kIsRate);
    release_network(network);
    for (SDL_Surface* tile : tiles) SDL_FreeSurface(tile);
}

void register_neuron_cases(const char* layers, const char* label) {
    for (const bool together : {true, false}) {
        const std::string name = std::string("neurons/") + (together ? "together/" : "one_by_one/") + label + "/" +
                                 kernel_table().name;
        benchmark::RegisterBenchmark(name.c_str(), draw_neuron_tiles, layers, together)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

[[maybe_unused]] const bool g_registered = [] {
    register_cases(1, "10 10", "10_10", benchmark::kMillisecond);
    register_cases(8, "10 10", "10_10", benchmark::kMicrosecond);
    register_cases(1, "100 100", "100_100", benchmark::kMillisecond);
    register_cases(1, "200 200", "200_200", benchmark::kMillisecond);
    register_cases(1, "300 300", "300_300", benchmark::kMillisecond);
    register_pool_case("200 200", "200_200");
    register_pool_sizes("200 200", "200_200");
    register_pool_sizes("500 500", "500_500");
    register_neuron_cases("200 200 200", "200_200_200");
    return true;
}();

}  // namespace

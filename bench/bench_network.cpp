// Speed of the numerical kernel: learning samples of the spiral set, and forward passes.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "net/network.h"
#include "net/propagate.h"
#include "sets/spirals.h"

namespace {

// A network of the given hidden layers over the 194-point polar spiral set.
struct BenchNetwork {
    Network net{};
    explicit BenchNetwork(const char* layers) {
        srand(1);
        build_network(net, layers, 0, 1.0);
        generate_spirals(net, 194, 0, Polar);
        net.epsilon = 0.01;
    }
    ~BenchNetwork() { release_network(net); }
};

// Samples drawn as the training loop draws them, each learnt by one call with its target;
// items per second are samples learnt per second.
void learn_samples(benchmark::State& state, const char* layers) {
    BenchNetwork b(layers);
    double output[2];
    double error_sum = 0.0;
    for (auto _ : state) {
        const int32_t p = random_draw() % b.net.point_count;
        error_sum += propagate(b.net, b.net.inputs[p], output, b.net.targets[p]);
    }
    benchmark::DoNotOptimize(error_sum);
    state.SetItemsProcessed(state.iterations());
}

// Forward passes over the samples in order, as the preview runs them cell after cell; items per
// second are passes per second.
void forward_passes(benchmark::State& state, const char* layers) {
    BenchNetwork b(layers);
    double output[2];
    int32_t p = 0;
    for (auto _ : state) {
        propagate(b.net, b.net.inputs[p], output, nullptr);
        benchmark::DoNotOptimize(output[0]);
        p = p + 1 == b.net.point_count ? 0 : p + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(learn_samples, 10_10, "10 10")->Name("train/10_10");
BENCHMARK_CAPTURE(forward_passes, 10_10, "10 10")->Name("forward/10_10");
BENCHMARK_CAPTURE(forward_passes, 20_20, "20 20")->Name("forward/20_20");
BENCHMARK_CAPTURE(forward_passes, 8_8_8, "8 8 8")->Name("forward/8_8_8");

}  // namespace


// Speed of the two kernels: learning samples of the spiral set, and forward passes. The plain
// kernel is the reference of every ratio; items per second are samples per second.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "net/network.h"
#include "net/propagate.h"
#include "sets/spirals.h"

namespace {

// [bench-kernel] The kernel a case runs.
enum BenchKernel : int32_t { BenchPlain, BenchFast, BenchKernelCount };

double run_kernel(BenchKernel kernel, Network& network, const double* input, double* output,
                  const double* target) {
    switch (kernel) {
    case BenchPlain: return propagate_plain(network, input, output, target);
    case BenchFast: return propagate(network, input, output, target);
    case BenchKernelCount: break;
    }
    return 0.0;
}

// A network of the given hidden layers over the 194-point polar spiral set, the same weights
// for both kernels.
struct BenchNetwork {
    Network net{};
    explicit BenchNetwork(const char* layers) {
        srand(1);
        build_network(net, layers, 0, 1.0);
        generate_spirals(net, 194, 0, Polar);
        net.epsilon = 0.05;
    }
    ~BenchNetwork() { release_network(net); }
};

// Samples drawn as the training loop draws them, each learnt by one call with its target.
void learn_samples(benchmark::State& state, BenchKernel kernel, const char* layers) {
    BenchNetwork b(layers);
    double output[2];
    double error_sum = 0.0;
    srand(2);
    for (auto _ : state) {
        const int32_t p = random_draw() % b.net.point_count;
        error_sum += run_kernel(kernel, b.net, b.net.inputs[p], output, b.net.targets[p]);
    }
    // The read-only form: the library's read-write form may move a double through a register
    // that is then written back changed.
    benchmark::DoNotOptimize(static_cast<const double&>(error_sum));
    state.SetItemsProcessed(state.iterations());
}

// Forward passes over the samples in order, as the decision map runs them cell after cell.
void forward_passes(benchmark::State& state, BenchKernel kernel, const char* layers) {
    BenchNetwork b(layers);
    double output[2];
    double output_sum = 0.0;
    int32_t p = 0;
    for (auto _ : state) {
        run_kernel(kernel, b.net, b.net.inputs[p], output, nullptr);
        output_sum += output[0];
        p = p + 1 == b.net.point_count ? 0 : p + 1;
    }
    benchmark::DoNotOptimize(static_cast<const double&>(output_sum));
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(learn_samples, plain_10_10, BenchPlain, "10 10")->Name("train/plain/10_10");
BENCHMARK_CAPTURE(learn_samples, fast_10_10, BenchFast, "10 10")->Name("train/fast/10_10");
BENCHMARK_CAPTURE(learn_samples, plain_20_20, BenchPlain, "20 20")->Name("train/plain/20_20");
BENCHMARK_CAPTURE(learn_samples, fast_20_20, BenchFast, "20 20")->Name("train/fast/20_20");
BENCHMARK_CAPTURE(learn_samples, plain_8_8_8, BenchPlain, "8 8 8")->Name("train/plain/8_8_8");
BENCHMARK_CAPTURE(learn_samples, fast_8_8_8, BenchFast, "8 8 8")->Name("train/fast/8_8_8");

BENCHMARK_CAPTURE(forward_passes, plain_10_10, BenchPlain, "10 10")->Name("forward/plain/10_10");
BENCHMARK_CAPTURE(forward_passes, fast_10_10, BenchFast, "10 10")->Name("forward/fast/10_10");

}  // namespace

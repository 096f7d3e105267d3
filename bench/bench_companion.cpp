// Speed of the companion's training path: run_training, the core's cycles in batches with the
// progress line on (written to /dev/null), against the kernel alone (train/fast/... in
// bench_network.cpp) on the same network. Training runs on the kernel table of the run, named
// last (companion/train/10_10/avx512, beside train/fast/10_10/avx512); VARENTIS_SIMD chooses
// another for the whole process. Items per second are samples per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "net/kernel.h"
#include "net/network.h"
#include "sets/spirals.h"
#include "vrt/learning_curve.h"
#include "vrt/training_run.h"

namespace {

constexpr int64_t kRunSamples = 200000;  // samples of one run, some 50 ms

// The network of train/fast/...: the given hidden layers over the 194-point polar spiral set,
// with a threshold that no cycle reaches, so that every run learns its kRunSamples.
void learn_runs(benchmark::State& state, const char* layers, int32_t with_curve) {
    Network network{};
    srand(1);
    build_network(network, layers, 1.0);
    generate_spirals(network, 194, 0, Polar);
    network.epsilon = 0.05;
    network.threshold = -1.0;
    FILE* progress = fopen("/dev/null", "w");
    srand(2);
    int64_t samples = 0;
    for (auto _ : state) {
        LearningCurve curve;
        const TrainPlan plan{100, 0.0, kRunSamples, progress, with_curve ? &curve : nullptr};
        samples += run_training(network, plan).tally.samples;
    }
    state.SetItemsProcessed(samples);
    fclose(progress);
    release_network(network);
}

// Each network without the curve, and 10_10 with it too, on the run's table.
[[maybe_unused]] const bool g_registered = [] {
    const std::string table = kernel_table().name;
    struct Case {
        const char* name;
        const char* layers;
        int32_t with_curve;
    } cases[] = {{"train/10_10", "10 10", 0}, {"train/20_20", "20 20", 0}, {"train/8_8_8", "8 8 8", 0},
                 {"train_curve/10_10", "10 10", 1}};
    for (const Case& c : cases) {
        const std::string name = std::string("companion/") + c.name + "/" + table;
        benchmark::RegisterBenchmark(name.c_str(), learn_runs, c.layers, c.with_curve)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

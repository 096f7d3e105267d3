// Speed of the kernels: learning samples of the spiral set, and forward passes, with the plain
// kernel and with the fast kernel of every table this processor runs (named last in each case:
// train/fast/10_10/avx2). The plain kernel is the reference of every ratio; items per second
// are samples per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "net/kernel.h"
#include "net/network.h"
#include "net/propagate.h"
#include "sets/spirals.h"

namespace {

// The fast kernel of the table, or the plain kernel when there is no table.
double run_kernel(const KernelTable* table, Network& network, PassWork& work, const double* input, double* output,
                  const double* target) {
    if (!table) return propagate_plain(network, work, input, output, target);
    return table->propagate[VectorTanh](network, work, input, output, target);
}

// Keeps the compiler from dropping the loop that computed value. The library's read-write form
// gets a copy, so that what it may do to its operand touches no figure of the benchmark; its
// const-reference form is deprecated since Google Benchmark 1.9.
void keep_result(double value) { benchmark::DoNotOptimize(value); }

// A network of the given hidden layers over the 194-point polar spiral set, the same weights
// for both kernels, and the work of its passes.
struct BenchNetwork {
    Network net{};
    PassWork work;
    explicit BenchNetwork(const char* layers) {
        srand(1);
        build_network(net, layers, 1.0);
        generate_spirals(net, 194, 0, Polar);
        net.epsilon = 0.05;
        work = make_pass_work(net);
    }
    ~BenchNetwork() { release_network(net); }
};

// Multiply-adds of one training sample: the forward pass's sums, the error terms' sums (every
// layer but the first) and the weight changes, one each per weight.
double training_multiply_adds(const Network& network) {
    const double first_layer = static_cast<double>(network.layer_sizes[0]) * network.layer_sizes[1];
    return 3.0 * network.weight_count - first_layer;
}

// Samples drawn as the training loop draws them, each learnt by one call with its target.
void learn_samples(benchmark::State& state, const KernelTable* table, const char* layers) {
    BenchNetwork b(layers);
    double output[2];
    double error_sum = 0.0;
    srand(2);
    for (auto _ : state) {
        const int32_t p = random_draw() % b.net.point_count;
        error_sum += run_kernel(table, b.net, b.work, sample_inputs(b.net, p), output, sample_targets(b.net, p));
    }
    keep_result(error_sum);
    state.SetItemsProcessed(state.iterations());
    if (b.net.weight_count >= 1000) {
        state.counters["madds"] = benchmark::Counter(training_multiply_adds(b.net) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
    }
}

// learn_samples on 10 10 with the table that the program picks for itself, named in the label:
// against the best of the tables above.
void learn_with_picked_table(benchmark::State& state) {
    learn_samples(state, &kernel_table(), "10 10");
    state.SetLabel(kernel_table().name);
}

// Forward passes over the samples in order, as the decision map runs them cell after cell.
void forward_passes(benchmark::State& state, const KernelTable* table, const char* layers) {
    BenchNetwork b(layers);
    double output[2];
    double output_sum = 0.0;
    int32_t p = 0;
    for (auto _ : state) {
        run_kernel(table, b.net, b.work, sample_inputs(b.net, p), output, nullptr);
        output_sum += output[0];
        p = p + 1 == b.net.point_count ? 0 : p + 1;
    }
    keep_result(output_sum);
    state.SetItemsProcessed(state.iterations());
}

// One sample's traffic over `lines` lines of 64 bytes from `block`, as integers (whose additions
// wait one cycle where a double's wait three or four) in AVX2 registers, so that the loops are
// bound by the moves alone; the caller runs it only where AVX2 runs.
typedef uint64_t Quad __attribute__((vector_size(32)));
__attribute__((target("avx2"))) uint64_t sample_traffic(uint64_t* block, size_t lines, uint64_t unchanged) {
    Quad sums[4] = {};
    for (size_t l = 0; l < lines; l += 2) {
        for (int32_t u = 0; u < 4; ++u) {
            Quad v;
            memcpy(&v, block + 8 * l + 4 * u, sizeof v);
            sums[u] += v;
        }
    }
    for (size_t q = 0; q < 2 * lines; ++q) {
        Quad v;
        memcpy(&v, block + 4 * q, sizeof v);
        v ^= unchanged;
        memcpy(block + 4 * q, &v, sizeof v);
    }
    const Quad total = sums[0] + sums[1] + sums[2] + sums[3];
    return total[0] + total[1] + total[2] + total[3];
}

// The least memory traffic of one training sample of the network: a streaming read of its
// weights' bytes (the forward pass), then a streaming read and write of them (the error terms
// and steps), in a block of the same size aligned as a layer's weights are. For a network whose
// weights outgrow the second-level cache this is the floor of train/fast/... set by the
// third-level cache; "bytes" counts the bytes moved per second.
void weight_traffic(benchmark::State& state, const char* layers) {
    BenchNetwork b(layers);
    const size_t lines = static_cast<size_t>(b.net.weight_count) / 16 * 2;
    std::vector<uint64_t> storage(8 * lines + 8, 1);
    uint64_t* block = storage.data() + (8 - reinterpret_cast<uintptr_t>(storage.data()) / 8 % 8) % 8;
    uint64_t total = 0;
    volatile uint64_t zero = 0;
    for (auto _ : state) total += sample_traffic(block, lines, zero);
    keep_result(static_cast<double>(total));
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes"] = benchmark::Counter(3.0 * 64 * lines * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

// Each case with the plain kernel, then with every runnable table.
void register_cases(const char* what, void (*run)(benchmark::State&, const KernelTable*, const char*),
                    const char* layers, const char* label) {
    const std::string plain = std::string(what) + "/plain/" + label;
    const KernelTable* no_table = nullptr;
    benchmark::RegisterBenchmark(plain.c_str(), run, no_table, layers);
    for (int32_t t = 0; t < SimdTableCount; ++t) {
        const KernelTable* table = runnable_table(static_cast<SimdTable>(t));
        if (!table) continue;
        const std::string fast = std::string(what) + "/fast/" + label + "/" + table->name;
        benchmark::RegisterBenchmark(fast.c_str(), run, table, layers);
    }
}

[[maybe_unused]] const bool g_registered = [] {
    register_cases("train", learn_samples, "10 10", "10_10");
    benchmark::RegisterBenchmark("train/fast/10_10/picked", learn_with_picked_table);
    register_cases("train", learn_samples, "20 20", "20_20");
    register_cases("train", learn_samples, "8 8 8", "8_8_8");
    register_cases("train", learn_samples, "50 50", "50_50");
    register_cases("train", learn_samples, "100 100", "100_100");
    register_cases("train", learn_samples, "200 200", "200_200");
    register_cases("train", learn_samples, "500 500", "500_500");
    if (runnable_table(Avx2Table)) benchmark::RegisterBenchmark("traffic/500_500", weight_traffic, "500 500");
    register_cases("forward", forward_passes, "10 10", "10_10");
    register_cases("forward", forward_passes, "200 200", "200_200");
    return true;
}();

}  // namespace

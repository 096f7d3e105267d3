#include "net/kernel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/kernel_body.h"

namespace {

// The build of `table` when this architecture has it, null otherwise.
const KernelTable* built_table(SimdTable table) {
    switch (table) {
#if defined(__x86_64__)
    case Avx512Table: return &kAvx512Kernel;
    case Avx2Table: return &kAvx2Kernel;
    case Sse2Table: return &kSse2Kernel;
#elif defined(__aarch64__)
    case NeonTable: return &kNeonKernel;
#endif
    case PortableTable: return &kPortableKernel;
    default: return nullptr;
    }
}

// Whether this processor has the instructions of the build. The AVX2 and AVX-512 builds' vector
// tanh uses fused multiply-adds of its own; AdvSIMD is part of every arm64 processor.
bool processor_runs(SimdTable table) {
#if defined(__x86_64__)
    __builtin_cpu_init();
    switch (table) {
    case Avx512Table: return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma");
    case Avx2Table: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    default: return true;
    }
#else
    (void)table;
    return true;
#endif
}

const KernelTable& widest_table() {
    for (int32_t t = 0; t < SimdTableCount; ++t) {
        if (const KernelTable* table = runnable_table(static_cast<SimdTable>(t))) return *table;
    }
    return kPortableKernel;
}

// A 2-10-10-2 network of fixed weights, made without the program's random generator (this runs
// before main), and 16 samples to learn: what the single-sample pass is timed on.
struct TimingNetwork {
    Network net{};
    PassWork work;
    double samples[16][4];

    TimingNetwork() {
        const int32_t sizes[4] = {2, 10, 10, 2};
        shape_network(net, 4, sizes);
        net.epsilon = 0.05;
        for (int32_t q = 0; q < net.weight_count; ++q) weight_at(net, q) = static_cast<double>((q * 37 + 11) % 101) / 101.0 - 0.5;
        work = make_pass_work(net);
        for (int32_t p = 0; p < 16; ++p) {
            samples[p][0] = p / 16.0;
            samples[p][1] = (p * 7 % 16) / 16.0;
            samples[p][2] = p % 2;
            samples[p][3] = 1 - p % 2;
        }
    }
};

// Nanoseconds of one run of 256 training samples through the table's single-sample pass.
double timed_run(const KernelTable& table, TimingNetwork& timing) {
    double output[2];
    const auto start = std::chrono::steady_clock::now();
    for (int32_t n = 0; n < 256; ++n) {
        const double* sample = timing.samples[n % 16];
        table.propagate[VectorTanh](timing.net, timing.work, sample, output, sample + 2);
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

const KernelTable& faster_single_sample(const KernelTable& first, const KernelTable& second) {
    TimingNetwork timing;
    double best[2] = {0.0, 0.0};
    for (int32_t round = 0; round < 8; ++round) {
        const double times[2] = {timed_run(first, timing), timed_run(second, timing)};
        for (int32_t t = 0; t < 2; ++t) {
            if (round == 1 || (round > 1 && times[t] < best[t])) best[t] = times[t];
        }
    }
    return best[1] < 0.98 * best[0] ? second : first;
}

namespace {

#if defined(__x86_64__)
// Whether the AVX-512 build takes the tanh of a layer of the network with its wide vectors.
bool has_wide_layer(const Network& network) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        if (network.layer_sizes[i] >= kAvx512Kernel.wide_layer) return true;
    }
    return false;
}

// The build whose routines the mixed table runs: AVX-512's for a network with a layer of its
// wide_layer neurons or more (and for such a layer), AVX2's for the others.
const KernelTable& single_sample_build(const Network& network) {
    return has_wide_layer(network) ? kAvx512Kernel : kAvx2Kernel;
}

template <Activation activation>
double mixed_propagate(Network& network, PassWork& work, const double* input, double* output, const double* target) {
    return single_sample_build(network).propagate[activation](network, work, input, output, target);
}

template <Activation activation>
double mixed_evaluate(const Network& network, PassWork& work, const double* input, double* output,
                      const double* target) {
    return single_sample_build(network).evaluate[activation](network, work, input, output, target);
}

template <Activation activation>
void mixed_layer_outputs(const double* a, int32_t m, const double* w, int32_t n, double* out) {
    const KernelTable& build = n >= kAvx512Kernel.wide_layer ? kAvx512Kernel : kAvx2Kernel;
    build.layer_outputs[activation](a, m, w, n, out);
}

// The AVX-512 table with those routines and AVX2's layer tanh; the error terms and steps have no
// tanh, so AVX2's give the same values in every layer.
KernelTable make_mixed_table() {
    KernelTable mixed = kAvx512Kernel;
    mixed.name = "avx512+avx2";
    mixed.propagate[VectorTanh] = &mixed_propagate<VectorTanh>;
    mixed.propagate[LibraryTanh] = &mixed_propagate<LibraryTanh>;
    mixed.evaluate[VectorTanh] = &mixed_evaluate<VectorTanh>;
    mixed.evaluate[LibraryTanh] = &mixed_evaluate<LibraryTanh>;
    mixed.layer_outputs[VectorTanh] = &mixed_layer_outputs<VectorTanh>;
    mixed.layer_outputs[LibraryTanh] = &mixed_layer_outputs<LibraryTanh>;
    mixed.layer_steps = kAvx2Kernel.layer_steps;
    mixed.activate[LayerGrouping] = kAvx2Kernel.activate[LayerGrouping];
    return mixed;
}
#endif

// The table of a run that asks for none: the widest table, with the faster of the AVX-512 and
// AVX2 single-sample passes for small networks when the processor runs both. The AVX-512 build's
// 8-lane batches were ahead of the AVX2 build's on the processors of both makers measured; its
// single-sample pass was behind on one.
const KernelTable* measured_table() {
    const KernelTable& widest = widest_table();
    const KernelTable* mixed = avx512_with_avx2_single_sample();
    if (!mixed) return &widest;
    return &faster_single_sample(widest, *runnable_table(Avx2Table)) == &widest ? &widest : mixed;
}

const KernelTable& default_table() {
    static const KernelTable* const table = measured_table();
    return *table;
}

const KernelTable& start_up_table() {
    std::string notice;
    const KernelTable& table = choose_kernel_table(getenv("VARENTIS_SIMD"), notice);
    if (!notice.empty()) fprintf(stderr, "%s\n", notice.c_str());
    return table;
}

}  // namespace

const KernelTable* avx512_with_avx2_single_sample() {
#if defined(__x86_64__)
    static const KernelTable mixed = make_mixed_table();
    if (runnable_table(Avx512Table) && runnable_table(Avx2Table)) return &mixed;
#endif
    return nullptr;
}

const KernelTable* runnable_table(SimdTable table) {
    const KernelTable* built = built_table(table);
    return built && processor_runs(table) ? built : nullptr;
}

const KernelTable& choose_kernel_table(const char* requested, std::string& notice) {
    notice.clear();
    const KernelTable& chosen = default_table();
    if (!requested || !*requested) return chosen;
    for (int32_t t = 0; t < SimdTableCount; ++t) {
        const SimdTable table = static_cast<SimdTable>(t);
        const KernelTable* built = built_table(table);
        if (strcmp(requested, kSimdTableNames[t]) != 0) continue;
        if (built && processor_runs(table)) return *built;
        notice = std::string("VARENTIS_SIMD=") + requested + ": this processor cannot run it, using " + chosen.name;
        return chosen;
    }
    notice = std::string("VARENTIS_SIMD=") + requested + ": unknown value (avx512, avx2, sse2, neon or portable), using " + chosen.name;
    return chosen;
}

const KernelTable& kernel_table() {
    static const KernelTable& table = start_up_table();
    return table;
}

namespace {

// Chosen before main runs, so that a notice comes first on standard error.
[[maybe_unused]] const KernelTable* const g_start_up_table = &kernel_table();

}  // namespace

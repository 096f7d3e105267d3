#include "net/kernel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

const KernelTable& start_up_table() {
    std::string notice;
    const KernelTable& table = choose_kernel_table(getenv("VARENTIS_SIMD"), notice);
    if (!notice.empty()) fprintf(stderr, "%s\n", notice.c_str());
    return table;
}

}  // namespace

const KernelTable* runnable_table(SimdTable table) {
    const KernelTable* built = built_table(table);
    return built && processor_runs(table) ? built : nullptr;
}

const KernelTable& choose_kernel_table(const char* requested, std::string& notice) {
    notice.clear();
    const KernelTable& widest = widest_table();
    if (!requested || !*requested) return widest;
    for (int32_t t = 0; t < SimdTableCount; ++t) {
        const SimdTable table = static_cast<SimdTable>(t);
        const KernelTable* built = built_table(table);
        if (strcmp(requested, kSimdTableNames[t]) != 0) continue;
        if (built && processor_runs(table)) return *built;
        notice = std::string("VARENTIS_SIMD=") + requested + ": this processor cannot run it, using " + widest.name;
        return widest;
    }
    notice = std::string("VARENTIS_SIMD=") + requested + ": unknown value (avx512, avx2, sse2, neon or portable), using " + widest.name;
    return widest;
}

const KernelTable& kernel_table() {
    static const KernelTable& table = start_up_table();
    return table;
}

namespace {

// Chosen before main runs, so that a notice comes first on standard error.
[[maybe_unused]] const KernelTable* const g_start_up_table = &kernel_table();

}  // namespace

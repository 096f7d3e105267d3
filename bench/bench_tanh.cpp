// The vector tanh of the two vector maths libraries side by side, at every register width this
// processor has: SLEEF's (3.5 ulp, every architecture) and glibc's (x86-64 only), and the
// library's scalar tanh for scale. Items per second are values per second, over values spread
// on [-20, 20] as many independent values as the decision map's batches hand over.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kValueCount = 4096;

std::vector<double> spread_values() {
    std::vector<double> values(kValueCount);
    for (int32_t q = 0; q < kValueCount; ++q) values[q] = -20.0 + 40.0 * q / (kValueCount - 1);
    return values;
}

void library_tanh(benchmark::State& state) {
    const std::vector<double> values = spread_values();
    std::vector<double> results(kValueCount);
    for (auto _ : state) {
        for (int32_t q = 0; q < kValueCount; ++q) results[q] = std::tanh(values[q]);
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kValueCount);
}

}  // namespace

BENCHMARK(library_tanh)->Name("tanh/library");

#if defined(__x86_64__)
#include <immintrin.h>

// Both libraries' routines in the x86-64 vector function ABI (glibc's under their vector ABI
// names), each called only from a function built for its instruction set.
extern "C" {
__m128d Sleef_tanhd2_u35sse2(__m128d x);
__attribute__((target("avx2"))) __m256d Sleef_tanhd4_u35avx2(__m256d x);
__attribute__((target("avx512f"))) __m512d Sleef_tanhd8_u35avx512f(__m512d x);
__m128d _ZGVbN2v_tanh(__m128d x);
__attribute__((target("avx2"))) __m256d _ZGVdN4v_tanh(__m256d x);
__attribute__((target("avx512f"))) __m512d _ZGVeN8v_tanh(__m512d x);
}

namespace {

// [tanh-library] Which library a case calls.
enum TanhLibrary : int32_t { SleefTanh, GlibcTanh, TanhLibraryCount };

void run_2(const double* v, double* r, TanhLibrary library) {
    for (int32_t q = 0; q < kValueCount; q += 2) {
        const __m128d x = _mm_loadu_pd(v + q);
        _mm_storeu_pd(r + q, library == SleefTanh ? Sleef_tanhd2_u35sse2(x) : _ZGVbN2v_tanh(x));
    }
}

__attribute__((target("avx2"))) void run_4(const double* v, double* r, TanhLibrary library) {
    for (int32_t q = 0; q < kValueCount; q += 4) {
        const __m256d x = _mm256_loadu_pd(v + q);
        _mm256_storeu_pd(r + q, library == SleefTanh ? Sleef_tanhd4_u35avx2(x) : _ZGVdN4v_tanh(x));
    }
}

__attribute__((target("avx512f"))) void run_8(const double* v, double* r, TanhLibrary library) {
    for (int32_t q = 0; q < kValueCount; q += 8) {
        const __m512d x = _mm512_loadu_pd(v + q);
        _mm512_storeu_pd(r + q, library == SleefTanh ? Sleef_tanhd8_u35avx512f(x) : _ZGVeN8v_tanh(x));
    }
}

void vector_tanh(benchmark::State& state, TanhLibrary library, int32_t lanes) {
    const bool runs = lanes == 2 || (lanes == 4 && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) ||
                      (lanes == 8 && __builtin_cpu_supports("avx512f"));
    if (!runs) {
        state.SkipWithError("this processor lacks the instructions");
        return;
    }
    const std::vector<double> values = spread_values();
    std::vector<double> results(kValueCount);
    for (auto _ : state) {
        switch (lanes) {
        case 8: run_8(values.data(), results.data(), library); break;
        case 4: run_4(values.data(), results.data(), library); break;
        default: run_2(values.data(), results.data(), library); break;
        }
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kValueCount);
}

}  // namespace

BENCHMARK_CAPTURE(vector_tanh, sleef_sse2, SleefTanh, 2)->Name("tanh/sleef/sse2");
BENCHMARK_CAPTURE(vector_tanh, glibc_sse2, GlibcTanh, 2)->Name("tanh/glibc/sse2");
BENCHMARK_CAPTURE(vector_tanh, sleef_avx2, SleefTanh, 4)->Name("tanh/sleef/avx2");
BENCHMARK_CAPTURE(vector_tanh, glibc_avx2, GlibcTanh, 4)->Name("tanh/glibc/avx2");
BENCHMARK_CAPTURE(vector_tanh, sleef_avx512, SleefTanh, 8)->Name("tanh/sleef/avx512");
BENCHMARK_CAPTURE(vector_tanh, glibc_avx512, GlibcTanh, 8)->Name("tanh/glibc/avx512");
#endif

#include "net/activation.h"

#include <immintrin.h>

#include <cassert>
#include <cmath>
#include <cstring>

// The vector tanh of glibc's vector maths library (libmvec), in the x86-64 vector function ABI:
// 2 lanes in SSE2 registers, 4 in AVX2 registers, 8 in AVX-512 registers. Each is called only
// from a function built for its instruction set, after the processor was checked for it, so
// the program runs on any x86-64 processor.
extern "C" {
__m128d _ZGVbN2v_tanh(__m128d x);
__attribute__((target("avx2"))) __m256d _ZGVdN4v_tanh(__m256d x);
__attribute__((target("avx512f"))) __m512d _ZGVeN8v_tanh(__m512d x);
}

namespace {

// Each function below runs whole groups in place, then the last n % lanes values through a
// zero-padded group of its own.

void tanh_groups_2(double* v, int32_t n) {
    int32_t k = 0;
    for (; k + 2 <= n; k += 2) _mm_storeu_pd(v + k, _ZGVbN2v_tanh(_mm_loadu_pd(v + k)));
    if (k == n) return;
    double lane[2] = {v[k], 0.0};
    _mm_storeu_pd(lane, _ZGVbN2v_tanh(_mm_loadu_pd(lane)));
    v[k] = lane[0];
}

__attribute__((target("avx2"))) void tanh_groups_4(double* v, int32_t n) {
    int32_t k = 0;
    for (; k + 4 <= n; k += 4) _mm256_storeu_pd(v + k, _ZGVdN4v_tanh(_mm256_loadu_pd(v + k)));
    if (k == n) return;
    const size_t rest = static_cast<size_t>(n - k);
    double lane[4] = {0.0, 0.0, 0.0, 0.0};
    memcpy(lane, v + k, rest * sizeof(double));
    _mm256_storeu_pd(lane, _ZGVdN4v_tanh(_mm256_loadu_pd(lane)));
    memcpy(v + k, lane, rest * sizeof(double));
}

__attribute__((target("avx512f"))) void tanh_groups_8(double* v, int32_t n) {
    int32_t k = 0;
    for (; k + 8 <= n; k += 8) _mm512_storeu_pd(v + k, _ZGVeN8v_tanh(_mm512_loadu_pd(v + k)));
    if (k == n) return;
    // A masked load reads only the rest and fills the other lanes with zeros; a masked store
    // writes only the rest back.
    const __mmask8 rest = static_cast<__mmask8>((1u << (n - k)) - 1u);
    _mm512_mask_storeu_pd(v + k, rest, _ZGVeN8v_tanh(_mm512_maskz_loadu_pd(rest, v + k)));
}

}  // namespace

void activate_layer_library(double* v, int32_t n) {
    for (int32_t k = 0; k < n; ++k) v[k] = std::tanh(v[k]);
}

int32_t widest_tanh_lanes() {
    if (__builtin_cpu_supports("avx512f")) return 8;
    if (__builtin_cpu_supports("avx2")) return 4;
    return 2;
}

void activate_layer_lanes(double* v, int32_t n, int32_t lanes) {
    assert(lanes <= widest_tanh_lanes());
    switch (lanes) {
    case 8: tanh_groups_8(v, n); break;
    case 4: tanh_groups_4(v, n); break;
    default: tanh_groups_2(v, n); break;
    }
}

void activate_layer_vector(double* v, int32_t n) { activate_layer_lanes(v, n, widest_tanh_lanes()); }

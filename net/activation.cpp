#include "net/activation.h"

#include <immintrin.h>

#include <cassert>
#include <cmath>

// The vector tanh of glibc's vector maths library (libmvec), in the x86-64 vector function ABI:
// 2 lanes in SSE2 registers, 4 in AVX2 registers, 8 in AVX-512 registers. Each is called only
// from a function built for its instruction set, after the processor was checked for it, so
// the program runs on any x86-64 processor. Measured on a processor with AVX-512, the 8-lane
// routine gets through values about twice as fast as the 4-lane one when many are independent,
// but one layer's sums come out sooner from the 4-lane routine.
extern "C" {
__m128d _ZGVbN2v_tanh(__m128d x);
__attribute__((target("avx2"))) __m256d _ZGVdN4v_tanh(__m256d x);
__attribute__((target("avx512f"))) __m512d _ZGVeN8v_tanh(__m512d x);
}

namespace {

// Each function below runs the values in groups as wide as its registers, the last group
// padded with zeros. The 4-lane one reads a last partial group value by value and writes it
// back the same way: a layer's sums are stored four by four (the fast kernel's Quads) and one
// by one at the end, and a load that spans several stores cannot take their values before they
// reach the cache, so it would wait for them.

void tanh_groups_2(double* v, int32_t n) {
    for (int32_t k = 0; k < n; k += 2) {
        if (n - k >= 2) {
            _mm_storeu_pd(v + k, _ZGVbN2v_tanh(_mm_loadu_pd(v + k)));
        } else {
            _mm_store_sd(v + k, _ZGVbN2v_tanh(_mm_load_sd(v + k)));
        }
    }
}

// v[0..count) (count from 1 to 4) in the low lanes, zeros above.
__attribute__((target("avx2"))) __m256d load_piece(const double* v, int32_t count) {
    switch (count) {
    case 1: return _mm256_setr_pd(v[0], 0.0, 0.0, 0.0);
    case 2: return _mm256_setr_pd(v[0], v[1], 0.0, 0.0);
    case 3: return _mm256_setr_pd(v[0], v[1], v[2], 0.0);
    default: return _mm256_loadu_pd(v);
    }
}

// The low count lanes (1 to 4) of x into v[0..count).
__attribute__((target("avx2"))) void store_piece(double* v, __m256d x, int32_t count) {
    if (count >= 4) {
        _mm256_storeu_pd(v, x);
        return;
    }
    const __m128d low = _mm256_castpd256_pd128(x);
    _mm_store_sd(v, low);
    if (count > 1) _mm_storeh_pd(v + 1, low);
    if (count > 2) _mm_store_sd(v + 2, _mm256_extractf128_pd(x, 1));
}

__attribute__((target("avx2"))) void tanh_groups_4(double* v, int32_t n) {
    for (int32_t k = 0; k < n; k += 4) {
        const int32_t count = n - k < 4 ? n - k : 4;
        store_piece(v + k, _ZGVdN4v_tanh(load_piece(v + k, count)), count);
    }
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

void activate_library(double* v, int32_t n) {
    for (int32_t k = 0; k < n; ++k) v[k] = std::tanh(v[k]);
}

int32_t tanh_lanes(TanhGrouping grouping) {
    const int32_t layer = __builtin_cpu_supports("avx2") ? 4 : 2;
    return grouping == BatchGrouping && __builtin_cpu_supports("avx512f") ? 8 : layer;
}

void activate_lanes(double* v, int32_t n, int32_t lanes) {
    assert(lanes <= tanh_lanes(BatchGrouping));
    switch (lanes) {
    case 8: tanh_groups_8(v, n); break;
    case 4: tanh_groups_4(v, n); break;
    default: tanh_groups_2(v, n); break;
    }
}

void activate_vector(double* v, int32_t n, TanhGrouping grouping) { activate_lanes(v, n, tanh_lanes(grouping)); }

#include "net/activation.h"

#include <immintrin.h>

#include <cassert>
#include <cmath>

// The vector tanh of glibc's vector maths library (libmvec), in the x86-64 vector function ABI:
// 2 lanes in SSE2 registers, 4 in AVX2 registers. The AVX2 one is called only from a function
// built for AVX2, after the processor was checked for it, so the program runs on any x86-64
// processor. (The library's 8 lanes in AVX-512 registers are slower in this kernel: its layers
// are a few groups of four, and a 512-bit group would have to be gathered from two of them.)
extern "C" {
__m128d _ZGVbN2v_tanh(__m128d x);
__attribute__((target("avx2"))) __m256d _ZGVdN4v_tanh(__m256d x);
}

namespace {

// Each function below runs the values in groups as wide as its registers, the last group
// padded with zeros. A group is read in pieces of at most four that start at multiples of four,
// the last piece value by value, and written back the same way: a layer's sums are stored four
// by four (the fast kernel's Quads) and one by one at the end, and a load that spans several
// stores cannot take their values before they reach the cache, so it would wait for them.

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

}  // namespace

void activate_layer_library(double* v, int32_t n) {
    for (int32_t k = 0; k < n; ++k) v[k] = std::tanh(v[k]);
}

int32_t widest_tanh_lanes() { return __builtin_cpu_supports("avx2") ? 4 : 2; }

void activate_layer_lanes(double* v, int32_t n, int32_t lanes) {
    assert(lanes <= widest_tanh_lanes());
    if (lanes == 4) {
        tanh_groups_4(v, n);
    } else {
        tanh_groups_2(v, n);
    }
}

void activate_layer_vector(double* v, int32_t n) { activate_layer_lanes(v, n, widest_tanh_lanes()); }

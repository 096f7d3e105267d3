// The SSE2 build of the fast kernel (every x86-64 processor): vectors of two doubles. Its tanh is
// glibc's 2-lane routine (libmvec), the x86-64 library (bench/bench_tanh.cpp; docs/performance.md gives
// why, with both libraries' figures).
#include <emmintrin.h>

#include "net/kernel_body.h"

// glibc's vector tanh and arc tangent in the x86-64 vector function ABI, 2 lanes in SSE2 registers.
extern "C" __m128d _ZGVbN2v_tanh(__m128d x);
extern "C" __m128d _ZGVbN2v_atan(__m128d x);

namespace {

struct Sse2 {
    typedef Pair Vector;
    typedef Pair WideVector;
    typedef Pair BatchVector;
    static constexpr int32_t kBatchVectors = 2;
    static constexpr int32_t kBatchRows = 6;
    static Vector layer_tanh(Vector x) { return Vector(_ZGVbN2v_tanh(__m128d(x))); }
    static Vector batch_tanh(Vector x) { return layer_tanh(x); }
    static Vector batch_atan(Vector x) { return Vector(_ZGVbN2v_atan(__m128d(x))); }
};

}  // namespace

extern const KernelTable kSse2Kernel = make_kernel_table<Sse2>(Sse2Table);

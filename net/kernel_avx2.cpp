// The AVX2 build of the fast kernel: vectors of four doubles, one register each; a batch row is
// two registers, eight inputs. Its tanh is glibc's 4-lane routine (libmvec), the x86-64 library
// (bench/bench_tanh.cpp; docs/performance.md gives why, with both libraries' figures).
#include <immintrin.h>

#include "net/kernel_body.h"

// glibc's vector tanh and arc tangent in the x86-64 vector function ABI, 4 lanes in AVX2 registers.
extern "C" __m256d _ZGVdN4v_tanh(__m256d x);
extern "C" __m256d _ZGVdN4v_atan(__m256d x);

namespace {

typedef double Quad __attribute__((vector_size(4 * sizeof(double))));

struct Avx2 {
    typedef Quad Vector;
    typedef Quad WideVector;
    typedef Quad BatchVector;
    static constexpr int32_t kBatchVectors = 2;
    static constexpr int32_t kBatchRows = 6;
    static Vector layer_tanh(Vector x) { return Vector(_ZGVdN4v_tanh(__m256d(x))); }
    static Vector batch_tanh(Vector x) { return layer_tanh(x); }
    static Vector batch_atan(Vector x) { return Vector(_ZGVdN4v_atan(__m256d(x))); }
};

}  // namespace

extern const KernelTable kAvx2Kernel = make_kernel_table<Avx2>(Avx2Table);

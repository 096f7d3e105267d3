// The AVX-512 build of the fast kernel. One sample at a time it works as the AVX2 build does,
// four doubles a vector with glibc's 4-lane tanh: one layer's sums come out sooner from it than
// from an 8-lane one. A batch row is one register of eight doubles, and its tanh SLEEF's 8-lane
// routine, which got through many independent values faster than glibc's at this width and
// about twice as fast as the 4-lane ones (bench/bench_tanh.cpp, figures in the README).
#include <immintrin.h>
#include <sleef.h>

#include "net/kernel_body.h"

// glibc's vector tanh in the x86-64 vector function ABI, 4 lanes in AVX2 registers.
extern "C" __m256d _ZGVdN4v_tanh(__m256d x);

namespace {

typedef double Quad __attribute__((vector_size(4 * sizeof(double))));
typedef double Octet __attribute__((vector_size(8 * sizeof(double))));

struct Avx512 {
    typedef Quad Vector;
    typedef Octet BatchVector;
    static constexpr int32_t kBatchVectors = 1;
    static constexpr int32_t kBatchRows = 4;
    static Vector layer_tanh(Vector x) { return Vector(_ZGVdN4v_tanh(__m256d(x))); }
    static BatchVector batch_tanh(BatchVector x) { return BatchVector(Sleef_tanhd8_u35avx512f(__m512d(x))); }
    static BatchVector batch_atan(BatchVector x) { return BatchVector(Sleef_atand8_u10avx512f(__m512d(x))); }
};

}  // namespace

extern const KernelTable kAvx512Kernel = make_kernel_table<Avx512>(Avx512Table);

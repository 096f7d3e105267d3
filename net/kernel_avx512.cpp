// The AVX-512 build of the fast kernel. One sample at a time it works as the AVX2 build does in
// small layers, four doubles a vector with the 4-lane tanh (one layer's sums come out sooner
// from it than from the 8-lane one), and with eight doubles a vector and the 8-lane tanh in wide
// layers, whose sums come in groups of eight (that tanh's values differ from the 4-lane one's in
// the last place for about a fifth of the values). A batch row is one register of eight doubles,
// and its tanh the 8-lane routine, which gets through many independent values about twice as
// fast. The routines are glibc's (libmvec), the x86-64 library (bench/bench_tanh.cpp;
// docs/performance.md gives why, with both libraries' figures).
#include <immintrin.h>

#include "net/kernel_body.h"

// glibc's vector tanh and arc tangent in the x86-64 vector function ABI, 4 lanes in AVX2
// registers and 8 in AVX-512 registers.
extern "C" __m256d _ZGVdN4v_tanh(__m256d x);
extern "C" __m512d _ZGVeN8v_tanh(__m512d x);
extern "C" __m512d _ZGVeN8v_atan(__m512d x);

namespace {

typedef double Quad __attribute__((vector_size(4 * sizeof(double))));
typedef double Octet __attribute__((vector_size(8 * sizeof(double))));

struct Avx512 {
    typedef Quad Vector;
    typedef Octet WideVector;
    typedef Octet BatchVector;
    static constexpr int32_t kBatchVectors = 1;
    static constexpr int32_t kBatchRows = 4;
    static Vector layer_tanh(Vector x) { return Vector(_ZGVdN4v_tanh(__m256d(x))); }
    static WideVector wide_tanh(WideVector x) { return WideVector(_ZGVeN8v_tanh(__m512d(x))); }
    static BatchVector batch_tanh(BatchVector x) { return BatchVector(_ZGVeN8v_tanh(__m512d(x))); }
    static BatchVector batch_atan(BatchVector x) { return BatchVector(_ZGVeN8v_atan(__m512d(x))); }
};

}  // namespace

extern const KernelTable kAvx512Kernel = make_kernel_table<Avx512>(Avx512Table);

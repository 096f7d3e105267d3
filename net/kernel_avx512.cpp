// The AVX-512 build of the fast kernel. One sample at a time it works as the AVX2 build does,
// four doubles a vector: one layer's sums come out sooner from the 4-lane tanh than from the
// 8-lane one. A batch row is one register of eight doubles, and its tanh the 8-lane routine,
// which gets through many independent values about twice as fast.
#include <sleef.h>

#include "net/kernel_body.h"

namespace {

typedef double Quad __attribute__((vector_size(4 * sizeof(double))));
typedef double Octet __attribute__((vector_size(8 * sizeof(double))));

struct Avx512 {
    typedef Quad Vector;
    typedef Octet BatchVector;
    static constexpr int32_t kBatchVectors = 1;
    static constexpr int32_t kBatchRows = 4;
    static Vector layer_tanh(Vector x) { return Vector(Sleef_tanhd4_u35avx2(__m256d(x))); }
    static BatchVector batch_tanh(BatchVector x) { return BatchVector(Sleef_tanhd8_u35avx512f(__m512d(x))); }
};

}  // namespace

extern const KernelTable kAvx512Kernel = make_kernel_table<Avx512>(Avx512Table);

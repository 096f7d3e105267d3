// The AVX2 build of the fast kernel: vectors of four doubles, one register each, SLEEF's 4-lane
// tanh; a batch row is two registers, eight inputs.
#include <sleef.h>

#include "net/kernel_body.h"

namespace {

typedef double Quad __attribute__((vector_size(4 * sizeof(double))));

struct Avx2 {
    typedef Quad Vector;
    typedef Quad BatchVector;
    static constexpr int32_t kBatchVectors = 2;
    static constexpr int32_t kBatchRows = 4;
    static Vector layer_tanh(Vector x) { return Vector(Sleef_tanhd4_u35avx2(__m256d(x))); }
    static Vector batch_tanh(Vector x) { return layer_tanh(x); }
};

}  // namespace

extern const KernelTable kAvx2Kernel = make_kernel_table<Avx2>(Avx2Table);

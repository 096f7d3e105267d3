// The SSE2 build of the fast kernel (every x86-64 processor): vectors of two doubles, SLEEF's
// 2-lane tanh.
#include <sleef.h>

#include "net/kernel_body.h"

namespace {

struct Sse2 {
    typedef Pair Vector;
    typedef Pair BatchVector;
    static constexpr int32_t kBatchVectors = 2;
    static constexpr int32_t kBatchRows = 4;
    static Vector layer_tanh(Vector x) { return Vector(Sleef_tanhd2_u35sse2(__m128d(x))); }
    static Vector batch_tanh(Vector x) { return layer_tanh(x); }
};

}  // namespace

extern const KernelTable kSse2Kernel = make_kernel_table<Sse2>(Sse2Table);

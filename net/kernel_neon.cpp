// The AdvSIMD build of the fast kernel (every arm64 processor): vectors of two doubles, SLEEF's
// 2-lane tanh and arc tangent.
#include <arm_neon.h>
#include <sleef.h>

#include "net/kernel_body.h"

namespace {

struct Neon {
    typedef Pair Vector;
    typedef Pair WideVector;
    typedef Pair BatchVector;
    static constexpr int32_t kBatchVectors = 2;
    static constexpr int32_t kBatchRows = 4;
    static Vector layer_tanh(Vector x) { return Vector(Sleef_tanhd2_u35advsimd(float64x2_t(x))); }
    static Vector batch_tanh(Vector x) { return layer_tanh(x); }
    static Vector batch_atan(Vector x) { return Vector(Sleef_atand2_u10advsimd(float64x2_t(x))); }
};

}  // namespace

extern const KernelTable kNeonKernel = make_kernel_table<Neon>(NeonTable);

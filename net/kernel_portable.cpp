// The portable build of the fast kernel, for any architecture: the compiler's own vectors of two
// doubles, and the library's tanh and arc tangent lane by lane as its vector ones, so that it needs
// no vector maths library.
#include "net/kernel_body.h"

namespace {

struct Portable {
    typedef Pair Vector;
    typedef Pair WideVector;
    typedef Pair BatchVector;
    static constexpr int32_t kBatchVectors = 2;
    static constexpr int32_t kBatchRows = 4;
    static Vector layer_tanh(Vector x) {
        for (int32_t c = 0; c < lanes_of<Vector>; ++c) x[c] = std::tanh(x[c]);
        return x;
    }
    static Vector batch_tanh(Vector x) { return layer_tanh(x); }
    static Vector batch_atan(Vector x) {
        for (int32_t c = 0; c < lanes_of<Vector>; ++c) x[c] = std::atan(x[c]);
        return x;
    }
};

}  // namespace

extern const KernelTable kPortableKernel = make_kernel_table<Portable>(PortableTable);

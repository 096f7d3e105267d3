// The fast kernel's routines, written once over the vector types of an instruction set and
// built once per set: each build's source (net/kernel_<set>.cpp) is compiled with that set's own
// flags and gives this header a description of its registers and of its vector tanh, and this
// header makes its table of routines from it. Everything here has internal linkage, so that no
// routine built for a wide instruction set can stand in for another build's copy at link time.
//
// The description, a struct Isa with:
// - Vector: the single-sample pass's vector of 2 or 4 doubles, no wider than the registers;
// - layer_tanh(Vector): the vector tanh for one layer's sums;
// - BatchVector and kBatchVectors: one batch row is kBatchVectors BatchVectors side by side,
//   each no wider than the registers; batch_tanh(BatchVector): the vector tanh for them;
// - kBatchRows: how many neurons a batch pass sums at once over one read of the lanes;
// - batch_atan(BatchVector): the vector arc tangent for the polar positions of a batch.
#ifndef VARENTIS_NET_KERNEL_BODY_H
#define VARENTIS_NET_KERNEL_BODY_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "net/activation.h"
#include "net/kernel.h"
#include "net/network.h"

// The tables that the builds define, those of the current architecture only.
extern const KernelTable kSse2Kernel;
extern const KernelTable kAvx2Kernel;
extern const KernelTable kAvx512Kernel;
extern const KernelTable kNeonKernel;
extern const KernelTable kPortableKernel;

namespace {

// Two doubles, the narrowest vector of every build.
typedef double Pair __attribute__((vector_size(2 * sizeof(double))));

template <typename Vector>
constexpr int32_t lanes_of = static_cast<int32_t>(sizeof(Vector) / sizeof(double));

// Unaligned moves between doubles and vectors.
template <typename Vector>
void load_lanes(Vector& v, const double* p) { memcpy(&v, p, sizeof v); }

template <typename Vector>
void store_lanes(double* p, const Vector& v) { memcpy(p, &v, sizeof v); }

// Lanes 0..count-1 of v into p[0..count-1]: all of them in one store, as the activation reads
// them back, fewer one by one.
template <typename Vector>
void store_first_lanes(double* p, const Vector& v, int32_t count) {
    if (count >= lanes_of<Vector>) {
        store_lanes(p, v);
        return;
    }
    for (int32_t c = 0; c < count; ++c) p[c] = v[c];
}

// v[0..n) through the vector routine tanh in groups as wide as Vector. A last partial group is
// read value by value into zeroed lanes and written back the same way, so nothing past v[n) is
// read or written.
template <typename Vector, Vector (*tanh)(Vector)>
void tanh_groups(double* v, int32_t n) {
    constexpr int32_t lanes = lanes_of<Vector>;
    int32_t k = 0;
    for (; k + lanes <= n; k += lanes) {
        Vector x;
        load_lanes(x, v + k);
        store_lanes(v + k, tanh(x));
    }
    if (k == n) return;
    Vector x = {};
    for (int32_t c = 0; k + c < n; ++c) x[c] = v[k + c];
    const Vector y = tanh(x);
    for (int32_t c = 0; k + c < n; ++c) v[k + c] = y[c];
}

// The activation of the given kind and grouping over v[0..n).
template <typename Isa, Activation activation, TanhGrouping grouping>
void activate_with(double* v, int32_t n) {
    if constexpr (activation == LibraryTanh) {
        activate_library(v, n);
    } else if constexpr (grouping == LayerGrouping) {
        tanh_groups<typename Isa::Vector, Isa::layer_tanh>(v, n);
    } else {
        tanh_groups<typename Isa::BatchVector, Isa::batch_tanh>(v, n);
    }
}

// outputs[0] is only ever read through: it holds the caller's input for this pass.
inline void point_end_vectors(Network& network, const double* input, double* output) {
    network.outputs[0] = const_cast<double*>(input);
    network.outputs[network.layer_count - 1] = output;
}

// Output layer: differentiates E = 0.5 * (t - o)^2 through o = tanh(s), with tanh' = 1 - o^2.
inline void output_deltas(Network& network, const double* target) {
    const int32_t last = network.layer_count - 1;
    const double* output = network.outputs[last];
    double* delta = network.deltas[last];
    for (int32_t j = 0; j < network.layer_sizes[last]; ++j) {
        const double o = output[j];
        delta[j] = (target[j] - o) * (1.0 - o * o);
    }
}

// Neurons of the widest hidden layer, 0 without hidden layers.
inline int32_t widest_hidden_layer(const Network& network) {
    int32_t widest = 0;
    for (int32_t i = 1; i < network.layer_count - 1; ++i) {
        if (network.layer_sizes[i] > widest) widest = network.layer_sizes[i];
    }
    return widest;
}

// ---- the single-sample pass: each layer's rows as one block, every vector reached once per
// layer, the activation applied to a vector of sums at a time as it leaves the registers.
// Layer i's rows lie next to each other in weight_block from weights[i][0] on: row j of a layer
// whose inputs number m starts at j * m.
// Neighbouring neurons or weights are handled side by side in the lanes of a Vector (or of a
// Pair for what is left over); each lane rounds exactly as the plain kernel's single double
// does, in the same order.

// sum += the products of a[k..k+lanes) with the lanes x lanes tile of weights whose rows start
// at r0..r3 (those past the lanes unused), column by column in ascending k: the tile is turned so
// that each vector holds one column.
inline void add_tile(Pair& sum, const double* a, const double* r0, const double* r1, const double*,
                     const double*) {
    Pair q0, q1;
    load_lanes(q0, r0);
    load_lanes(q1, r1);
    sum += a[0] * __builtin_shufflevector(q0, q1, 0, 2);
    sum += a[1] * __builtin_shufflevector(q0, q1, 1, 3);
}

template <typename Quad>
void add_tile(Quad& sum, const double* a, const double* r0, const double* r1, const double* r2,
              const double* r3) {
    static_assert(lanes_of<Quad> == 4, "tiles of 2 x 2 or 4 x 4");
    Quad q0, q1, q2, q3;
    load_lanes(q0, r0);
    load_lanes(q1, r1);
    load_lanes(q2, r2);
    load_lanes(q3, r3);
    // Even and odd columns of rows 0-1 and 2-3, then the four columns whole.
    const Quad e01 = __builtin_shufflevector(q0, q1, 0, 4, 2, 6);
    const Quad o01 = __builtin_shufflevector(q0, q1, 1, 5, 3, 7);
    const Quad e23 = __builtin_shufflevector(q2, q3, 0, 4, 2, 6);
    const Quad o23 = __builtin_shufflevector(q2, q3, 1, 5, 3, 7);
    sum += a[0] * __builtin_shufflevector(e01, e23, 0, 1, 4, 5);
    sum += a[1] * __builtin_shufflevector(o01, o23, 0, 1, 4, 5);
    sum += a[2] * __builtin_shufflevector(e01, e23, 2, 3, 6, 7);
    sum += a[3] * __builtin_shufflevector(o01, o23, 2, 3, 6, 7);
}

// The sums s[j + c] = sum_k a[k] * w[(j + c) * m + k] of the rows j.. in the lanes c of a
// Vector, each from 0 with k ascending, a tile of their weights at a time. A group of fewer rows
// than lanes (rows) repeats its last row in the lanes it does not need.
template <typename Vector>
__attribute__((always_inline)) inline Vector row_group_sums(const double* __restrict a, int32_t m,
                                                            const double* __restrict w, int32_t j,
                                                            int32_t rows) {
    constexpr int32_t lanes = lanes_of<Vector>;
    const double* r0 = w + static_cast<size_t>(j) * m;
    const double* r1 = rows > 1 ? r0 + m : r0;
    const double* r2 = rows > 2 ? r1 + m : r1;
    const double* r3 = rows > 3 ? r2 + m : r2;
    Vector sum = {};
    int32_t k = 0;
    for (; k + lanes <= m; k += lanes) add_tile(sum, a + k, r0 + k, r1 + k, r2 + k, r3 + k);
    for (; k < m; ++k) {
        Vector column;
        column[0] = r0[k];
        column[1] = r1[k];
        if constexpr (lanes == 4) {
            column[2] = r2[k];
            column[3] = r3[k];
        }
        sum += a[k] * column;
    }
    return sum;
}

// out[0..rows) = the activation of the first rows lanes of sum.
template <typename Isa, Activation activation>
__attribute__((always_inline)) inline void activate_group(typename Isa::Vector sum, int32_t rows,
                                                          double* out) {
    if constexpr (activation == LibraryTanh) {
        store_first_lanes(out, sum, rows);
        activate_library(out, rows);
    } else {
        store_first_lanes(out, Isa::layer_tanh(sum), rows);
    }
}

// out[j] = tanh(sum_k a[k] * w[j * m + k]) for the n rows. As many rows as a Vector has lanes
// are summed side by side, two such groups at once so that their sums advance together, and
// the activation is applied to the sums as they come out of the registers.
template <typename Isa, Activation activation>
void layer_outputs(const double* __restrict a, int32_t m, const double* __restrict w, int32_t n,
                   double* __restrict out) {
    typedef typename Isa::Vector Vector;
    constexpr int32_t lanes = lanes_of<Vector>;
    int32_t j = 0;
    for (; j + 2 * lanes <= n; j += 2 * lanes) {
        const Vector first = row_group_sums<Vector>(a, m, w, j, lanes);
        const Vector second = row_group_sums<Vector>(a, m, w, j + lanes, lanes);
        activate_group<Isa, activation>(first, lanes, out + j);
        activate_group<Isa, activation>(second, lanes, out + j + lanes);
    }
    for (; j < n; j += lanes) {
        const int32_t rows = n - j < lanes ? n - j : lanes;
        activate_group<Isa, activation>(row_group_sums<Vector>(a, m, w, j, rows), rows, out + j);
    }
}

// a[i] = tanh(s[i]) for i = 1..L-1, layer after layer.
template <typename Isa, Activation activation>
void forward_layers(Network& network) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        layer_outputs<Isa, activation>(network.outputs[i - 1], network.layer_sizes[i - 1],
                                       network.weights[i][0], network.layer_sizes[i], network.outputs[i]);
    }
}

// d[j] = (1 - a[j]^2) * sum_k w_next[k * n + j] * d_next[k] for the count * lanes neurons from
// j on, each sum from 0 with k ascending. Row k of the next layer runs over j, so neighbouring
// sums advance together, one row after the other.
template <typename Vector, int32_t count>
void hidden_term_lanes(const double* __restrict a, int32_t n, const double* __restrict w_next,
                       const double* __restrict d_next, int32_t n_next, int32_t j, double* __restrict d) {
    constexpr int32_t lanes = lanes_of<Vector>;
    Vector sum[count] = {};
    for (int32_t k = 0; k < n_next; ++k) {
        const double* row = w_next + static_cast<size_t>(k) * n + j;
        for (int32_t c = 0; c < count; ++c) {
            Vector weights;
            load_lanes(weights, row + c * lanes);
            sum[c] += weights * d_next[k];
        }
    }
    for (int32_t c = 0; c < count; ++c) {
        Vector activation;
        load_lanes(activation, a + j + c * lanes);
        const Vector term = (1.0 - activation * activation) * sum[c];
        store_lanes(d + j + c * lanes, term);
    }
}

// The error terms of a hidden layer of n neurons: the derivative of
// s_next[k] = sum_j a[j] * w_next[k][j] with respect to a[j], then of a[j] = tanh(s[j]).
// Two Vectors of neurons at a time, then one, a Pair and a single neuron.
template <typename Vector>
void hidden_terms(const double* __restrict a, int32_t n, const double* __restrict w_next,
                  const double* __restrict d_next, int32_t n_next, double* __restrict d) {
    constexpr int32_t lanes = lanes_of<Vector>;
    int32_t j = 0;
    for (; j + 2 * lanes <= n; j += 2 * lanes) hidden_term_lanes<Vector, 2>(a, n, w_next, d_next, n_next, j, d);
    if (j + lanes <= n) {
        hidden_term_lanes<Vector, 1>(a, n, w_next, d_next, n_next, j, d);
        j += lanes;
    }
    if (lanes > 2 && j + 2 <= n) {
        hidden_term_lanes<Pair, 1>(a, n, w_next, d_next, n_next, j, d);
        j += 2;
    }
    if (j < n) {
        double sum = 0.0;
        for (int32_t k = 0; k < n_next; ++k) sum += w_next[static_cast<size_t>(k) * n + j] * d_next[k];
        d[j] = (1.0 - a[j] * a[j]) * sum;
    }
}

template <typename Vector>
void hidden_layer_terms(Network& network) {
    for (int32_t i = network.layer_count - 2; i >= 1; --i) {
        hidden_terms<Vector>(network.outputs[i], network.layer_sizes[i], network.weights[i + 1][0],
                             network.deltas[i + 1], network.layer_sizes[i + 1], network.deltas[i]);
    }
}

// rows[r][k] += steps[r] * a[k] for each of the count rows and k in [k, k + lanes of Vector):
// the inputs are read once for all the rows.
template <typename Vector, int32_t count>
void step_lanes(double* const* rows, const double* steps, const double* __restrict a, int32_t k) {
    Vector inputs;
    load_lanes(inputs, a + k);
    for (int32_t r = 0; r < count; ++r) {
        Vector weights;
        load_lanes(weights, rows[r] + k);
        const Vector stepped = weights + steps[r] * inputs;
        store_lanes(rows[r] + k, stepped);
    }
}

// dE/dw[j][k] = -d[j] * a[k] (from s[j] = sum_k a[k] * w[j][k]), so each weight of rows
// j..j+count-1 steps by d[j] * epsilon * a[k], a descent of epsilon along the gradient.
template <typename Vector, int32_t count>
void step_row_group(double* w, int32_t m, const double* d, double epsilon, int32_t j, const double* a) {
    constexpr int32_t lanes = lanes_of<Vector>;
    double* rows[count];
    double steps[count];
    for (int32_t r = 0; r < count; ++r) {
        rows[r] = w + static_cast<size_t>(j + r) * m;
        steps[r] = d[j + r] * epsilon;
    }
    int32_t k = 0;
    for (; k + lanes <= m; k += lanes) step_lanes<Vector, count>(rows, steps, a, k);
    if (lanes > 2 && k + 2 <= m) {
        step_lanes<Pair, count>(rows, steps, a, k);
        k += 2;
    }
    if (k < m) {
        for (int32_t r = 0; r < count; ++r) rows[r][k] = rows[r][k] + steps[r] * a[k];
    }
}

// Every weight of a layer is its own sum; four rows at a time share the reads of a.
template <typename Vector>
void step_layers(Network& network) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const double* a = network.outputs[i - 1];
        const int32_t m = network.layer_sizes[i - 1];
        const int32_t n = network.layer_sizes[i];
        double* w = network.weights[i][0];
        int32_t j = 0;
        for (; j + 4 <= n; j += 4) step_row_group<Vector, 4>(w, m, network.deltas[i], network.epsilon, j, a);
        for (; j < n; ++j) step_row_group<Vector, 1>(w, m, network.deltas[i], network.epsilon, j, a);
    }
}

// The largest absolute error term of layers 1..L-1, gathered in the lanes of a Vector: each
// lane starts from |d[1][0]| and is raised only by a strictly greater |d|, then the lanes are
// joined by the same rule. A NaN never raises a lane, and a NaN |d[1][0]| stays in every lane,
// so the figure follows the plain kernel's rule.
template <typename Vector>
double largest_term(const Network& network) {
    constexpr int32_t lanes = lanes_of<Vector>;
    const double first = fabs(network.deltas[1][0]);
    Vector largest_lanes;
    for (int32_t l = 0; l < lanes; ++l) largest_lanes[l] = first;
    double largest = first;
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const double* delta = network.deltas[i];
        const int32_t n = network.layer_sizes[i];
        int32_t j = 0;
        for (; j + lanes <= n; j += lanes) {
            Vector terms;
            load_lanes(terms, delta + j);
            const Vector sizes = terms < 0.0 ? -terms : terms;
            largest_lanes = sizes > largest_lanes ? sizes : largest_lanes;
        }
        for (; j < n; ++j) {
            const double size = fabs(delta[j]);
            if (size > largest) largest = size;
        }
    }
    for (int32_t l = 0; l < lanes; ++l) {
        if (largest_lanes[l] > largest) largest = largest_lanes[l];
    }
    return largest;
}

// The single-sample pass and, with a target, its training step (the contract of propagate).
template <typename Isa, Activation activation>
double propagate_with(Network& network, const double* input, double* output, const double* target) {
    typedef typename Isa::Vector Vector;
    point_end_vectors(network, input, output);
    forward_layers<Isa, activation>(network);
    if (!target) return 0.0;

    output_deltas(network, target);
    hidden_layer_terms<Vector>(network);
    const double error = largest_term<Vector>(network);
    step_layers<Vector>(network);
    return error;
}

// ---- the batch pass: as many inputs as a batch row holds, one per lane.

template <typename Isa>
constexpr int32_t batch_lanes_of = Isa::kBatchVectors * lanes_of<typename Isa::BatchVector>;

// current[j * B + c] = sum_k previous[k * B + c] * w[j * m + k] for the count rows from j on and
// every lane c of a batch row of B lanes, each sum from 0 with k ascending; the lanes of
// previous are read once for all the rows.
template <typename Isa, int32_t count>
void batch_rows(const double* __restrict previous, int32_t m, const double* __restrict w, int32_t j,
                double* __restrict current) {
    typedef typename Isa::BatchVector Vector;
    constexpr int32_t vectors = Isa::kBatchVectors;
    constexpr int32_t lanes = lanes_of<Vector>;
    constexpr int32_t row_lanes = batch_lanes_of<Isa>;
    const double* rows[count];
    Vector sums[count][vectors];
    for (int32_t r = 0; r < count; ++r) {
        rows[r] = w + static_cast<size_t>(j + r) * m;
        for (int32_t g = 0; g < vectors; ++g) sums[r][g] = Vector{};
    }
    for (int32_t k = 0; k < m; ++k) {
        Vector inputs[vectors];
        for (int32_t g = 0; g < vectors; ++g) load_lanes(inputs[g], previous + k * row_lanes + g * lanes);
        for (int32_t r = 0; r < count; ++r) {
            for (int32_t g = 0; g < vectors; ++g) sums[r][g] += inputs[g] * rows[r][k];
        }
    }
    for (int32_t r = 0; r < count; ++r) {
        for (int32_t g = 0; g < vectors; ++g) store_lanes(current + (j + r) * row_lanes + g * lanes, sums[r][g]);
    }
}

// The n rows of a layer for a whole batch, kBatchRows rows at a time.
template <typename Isa>
void batch_sums(const double* __restrict previous, int32_t m, const double* __restrict w, int32_t n,
                double* __restrict current) {
    constexpr int32_t group = Isa::kBatchRows;
    int32_t j = 0;
    for (; j + group <= n; j += group) batch_rows<Isa, group>(previous, m, w, j, current);
    for (; j < n; ++j) batch_rows<Isa, 1>(previous, m, w, j, current);
}

// The contract of propagate_batch. Hidden layers alternate between the two halves of work; the
// last layer goes to outputs.
template <typename Isa, Activation activation>
void batch_pass(const Network& network, const double* inputs, double* outputs, double* work) {
    constexpr int32_t row_lanes = batch_lanes_of<Isa>;
    const int32_t last = network.layer_count - 1;
    double* const halves[2] = {work, work + widest_hidden_layer(network) * row_lanes};
    const double* previous = inputs;
    for (int32_t i = 1; i <= last; ++i) {
        double* current = i == last ? outputs : halves[i % 2];
        const int32_t size = network.layer_sizes[i];
        batch_sums<Isa>(previous, network.layer_sizes[i - 1], network.weights[i][0], size, current);
        activate_with<Isa, activation, BatchGrouping>(current, size * row_lanes);
        previous = current;
    }
}

// ---- polar positions of a batch: to_polar (sets/encoding.h) lane by lane, with the vector arc
// tangent in place of the library's: the radius sqrt(x * x + y * y) and the angle atan(y / x)
// moved into [0, 2 pi) by the same steps, (0, 0) giving (0, pi/2).

constexpr double kPolarPi = 3.14159265358979323846;   // pi, as the encoding has it

template <typename Isa>
void batch_polar(double* x_radius, double* y_angle, int32_t n) {
    typedef typename Isa::BatchVector Vector;
    constexpr int32_t lanes = lanes_of<Vector>;
    const Vector zero = {};
    for (int32_t k = 0; k < n; k += lanes) {
        Vector x, y;
        load_lanes(x, x_radius + k);
        load_lanes(y, y_angle + k);
        const Vector on_axis = (y < 0.0 ? zero - kPolarPi / 2.0 : zero + kPolarPi / 2.0);
        Vector angle = x == 0.0 ? on_axis : Isa::batch_atan(y / x);
        angle = x < 0.0 ? angle + kPolarPi : angle;
        angle = angle < 0.0 ? angle + 2.0 * kPolarPi : angle;
        Vector radius = x * x + y * y;
        for (int32_t c = 0; c < lanes; ++c) radius[c] = sqrt(radius[c]);
        store_lanes(x_radius + k, radius);
        store_lanes(y_angle + k, angle);
    }
}

// The table of one build.
template <typename Isa>
constexpr KernelTable make_kernel_table(SimdTable table) {
    static_assert(batch_lanes_of<Isa> <= kMaxBatchLanes && batch_lanes_of<Isa> % 4 == 0,
                  "a batch row fits the callers' arrays, in groups of four");
    return KernelTable{
        kSimdTableNames[table],
        batch_lanes_of<Isa>,
        {&propagate_with<Isa, VectorTanh>, &propagate_with<Isa, LibraryTanh>},
        {&batch_pass<Isa, VectorTanh>, &batch_pass<Isa, LibraryTanh>},
        {&activate_with<Isa, VectorTanh, LayerGrouping>, &activate_with<Isa, VectorTanh, BatchGrouping>},
        &batch_polar<Isa>,
    };
}

}  // namespace

#endif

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
#include <type_traits>

#include "net/activation.h"
#include "net/kernel.h"
#include "net/network.h"
#include "net/propagate.h"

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
inline void point_end_vectors(const Network& network, PassWork& work, const double* input, double* output) {
    work.outputs[0] = const_cast<double*>(input);
    work.outputs[network.layer_count - 1] = output;
}

// Output layer: differentiates E = 0.5 * (t - o)^2 through o = tanh(s), with tanh' = 1 - o^2.
inline void output_deltas(const Network& network, PassWork& work, const double* target) {
    const int32_t last = network.layer_count - 1;
    const double* output = work.outputs[last];
    double* delta = work.deltas[last];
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
// Layer i's rows lie next to each other from layer_weights(network, i) on: row j of a layer
// whose inputs number m starts at j * m.
// Neighbouring neurons or weights are handled side by side in the lanes of a Vector (or of a
// Pair for what is left over); each lane rounds exactly as the plain kernel's single double
// does, in the same order.

// sum += the products of the inputs a[k..k+lanes) with the lanes x lanes tile of weights whose
// rows start at r0..r3 (those past the lanes unused), column by column in ascending k. Each row's
// products are taken side by side, a full-width load times the inputs, and the tile of products
// is then turned so that each vector holds one column's (one interleaving a column in a Pair, two
// in 4 lanes), where turning the weights themselves would also spread each column's input over a
// register.
__attribute__((always_inline)) inline void add_tile(Pair& sum, const Pair& inputs, const double* r0,
                                                    const double* r1, const double*, const double*) {
    Pair q0, q1;
    load_lanes(q0, r0);
    load_lanes(q1, r1);
    const Pair p0 = q0 * inputs;
    const Pair p1 = q1 * inputs;
    sum += __builtin_shufflevector(p0, p1, 0, 2);
    sum += __builtin_shufflevector(p0, p1, 1, 3);
}

template <typename Quad>
__attribute__((always_inline)) inline void add_tile(Quad& sum, const Quad& inputs, const double* r0,
                                                    const double* r1, const double* r2, const double* r3) {
    static_assert(lanes_of<Quad> == 4, "tiles of 2 x 2 or 4 x 4");
    Quad p0, p1, p2, p3;
    load_lanes(p0, r0);
    load_lanes(p1, r1);
    load_lanes(p2, r2);
    load_lanes(p3, r3);
    p0 *= inputs;
    p1 *= inputs;
    p2 *= inputs;
    p3 *= inputs;
    // Columns 0 and 2 of rows 0-1 in one vector and of rows 2-3 in another (columns 1 and 3
    // alike), then each column is one half of each.
    const Quad even01 = __builtin_shufflevector(p0, p1, 0, 4, 2, 6);
    const Quad odd01 = __builtin_shufflevector(p0, p1, 1, 5, 3, 7);
    const Quad even23 = __builtin_shufflevector(p2, p3, 0, 4, 2, 6);
    const Quad odd23 = __builtin_shufflevector(p2, p3, 1, 5, 3, 7);
    sum += __builtin_shufflevector(even01, even23, 0, 1, 4, 5);
    sum += __builtin_shufflevector(odd01, odd23, 0, 1, 4, 5);
    sum += __builtin_shufflevector(even01, even23, 2, 3, 6, 7);
    sum += __builtin_shufflevector(odd01, odd23, 2, 3, 6, 7);
}

// The sums s[j + g * lanes + c] = sum_k a[k] * w[(j + g * lanes + c) * m + k] of `count` groups
// of rows from j on, group g in sums[g], lane c, each from 0 with k ascending, a tile of their
// weights at a time. The groups advance together, so that the additions of one overlap with
// those of the others. The last group has `rows` rows (the others are full) and repeats its last
// row in the lanes it does not need. Row c of a group lies c * m past its first, which keeps the
// addresses of all the groups' rows to one register each and three shared distances.
template <typename Vector, int32_t count>
__attribute__((always_inline)) inline void row_group_sums(const double* __restrict a, int32_t m,
                                                          const double* __restrict w, int32_t j,
                                                          int32_t rows, Vector (&sums)[count]) {
    constexpr int32_t lanes = lanes_of<Vector>;
    const size_t step = static_cast<size_t>(m);
    const size_t last_rows[4] = {0, rows > 1 ? step : 0, rows > 2 ? 2 * step : rows > 1 ? step : 0,
                                 rows > 3 ? 3 * step : rows > 2 ? 2 * step : rows > 1 ? step : 0};
    const size_t full_rows[4] = {0, step, 2 * step, 3 * step};
    const size_t* offsets[count];
    const double* first[count];
    for (int32_t g = 0; g < count; ++g) {
        offsets[g] = g + 1 < count ? full_rows : last_rows;
        first[g] = w + static_cast<size_t>(j + g * lanes) * step;
        sums[g] = Vector{};
    }
    int32_t k = 0;
    for (; k + lanes <= m; k += lanes) {
        Vector inputs;
        load_lanes(inputs, a + k);
        for (int32_t g = 0; g < count; ++g) {
            const double* p = first[g] + k;
            add_tile(sums[g], inputs, p, p + offsets[g][1], p + offsets[g][2], p + offsets[g][3]);
        }
    }
    for (; k < m; ++k) {
        for (int32_t g = 0; g < count; ++g) {
            Vector column;
            for (int32_t c = 0; c < lanes; ++c) column[c] = first[g][offsets[g][c] + k];
            sums[g] += a[k] * column;
        }
    }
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

// out[j .. j + count * lanes) from `count` full groups of rows summed together.
template <typename Isa, Activation activation, int32_t count>
__attribute__((always_inline)) inline void full_groups(const double* __restrict a, int32_t m,
                                                       const double* __restrict w, int32_t j,
                                                       double* __restrict out) {
    typedef typename Isa::Vector Vector;
    constexpr int32_t lanes = lanes_of<Vector>;
    Vector sums[count];
    row_group_sums<Vector, count>(a, m, w, j, lanes, sums);
    for (int32_t g = 0; g < count; ++g) activate_group<Isa, activation>(sums[g], lanes, out + j + g * lanes);
}

// out[j] = tanh(sum_k a[k] * w[j * m + k]) for the n rows. As many rows as a Vector has lanes
// are summed side by side, four such groups at once in wide layers (two, then one, in what is
// left), and the activation is applied to the sums as they come out of the registers.
template <typename Isa, Activation activation>
void layer_outputs(const double* __restrict a, int32_t m, const double* __restrict w, int32_t n,
                   double* __restrict out) {
    typedef typename Isa::Vector Vector;
    constexpr int32_t lanes = lanes_of<Vector>;
    int32_t j = 0;
    for (; j + 4 * lanes <= n; j += 4 * lanes) full_groups<Isa, activation, 4>(a, m, w, j, out);
    for (; j + 2 * lanes <= n; j += 2 * lanes) full_groups<Isa, activation, 2>(a, m, w, j, out);
    for (; j < n; j += lanes) {
        const int32_t rows = n - j < lanes ? n - j : lanes;
        Vector sums[1];
        row_group_sums<Vector, 1>(a, m, w, j, rows, sums);
        activate_group<Isa, activation>(sums[0], rows, out + j);
    }
}

// a[i] = tanh(s[i]) for i = 1..L-1, layer after layer.
template <typename Isa, Activation activation>
void forward_layers(const Network& network, PassWork& work) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        layer_outputs<Isa, activation>(work.outputs[i - 1], network.layer_sizes[i - 1],
                                       layer_weights(network, i), network.layer_sizes[i], work.outputs[i]);
    }
}

// ---- the error terms and the weight changes, one pass over each layer's weights from the last
// layer down. Layer i's weights w[j][k] (n rows j of m weights k, over the outputs a of layer
// i - 1) give the error terms of layer i - 1, d_prev[k] = (1 - a[k]^2) * sum_j w[j][k] * d[j]
// (the derivative of s[j] = sum_k a[k] * w[j][k] with respect to a[k], then of a[k] = tanh(s[k]),
// j ascending from 0), and take their own steps, w[j][k] += d[j] * epsilon * a[k] (dE/dw[j][k] =
// -d[j] * a[k], a descent of epsilon along the gradient). Both need d, known before the pass, and
// each weight is read for the sums before it is stepped: the error terms are those of the
// forward pass's weights, and every weight is read and written once, rows in order.
// Lanes are neighbouring weights of a row, so each weight vector is a full-width load and store.

// Both for the columns [k, k + count * lanes of Vector) of every row, the sums advancing row by
// row; without terms (the first hidden layer's weights, over the inputs) the steps alone, and
// without steps (an evaluation, whose weights are only read) the terms alone.
// Vector may be double, for a last single column.
template <bool steps>
using WeightsOf = std::conditional_t<steps, double, const double>;

template <typename Vector, int32_t count, bool terms, bool steps>
__attribute__((always_inline)) inline void column_block(WeightsOf<steps>* __restrict w, int32_t m, int32_t n,
                                                        const double* __restrict d, double epsilon,
                                                        const double* __restrict a, int32_t k,
                                                        double* __restrict d_prev) {
    constexpr int32_t lanes = lanes_of<Vector>;
    Vector inputs[count];
    Vector sums[count];
    for (int32_t c = 0; c < count; ++c) {
        load_lanes(inputs[c], a + k + c * lanes);
        sums[c] = Vector{};
    }
    WeightsOf<steps>* row = w + k;
    for (int32_t j = 0; j < n; ++j, row += m) {
        const double term = d[j];
        const double step = term * epsilon;
        for (int32_t c = 0; c < count; ++c) {
            Vector weights;
            load_lanes(weights, row + c * lanes);
            if constexpr (terms) sums[c] += weights * term;
            if constexpr (steps) {
                const Vector stepped = weights + step * inputs[c];
                store_lanes(row + c * lanes, stepped);
            }
        }
    }
    if constexpr (terms) {
        for (int32_t c = 0; c < count; ++c) {
            const Vector term = (1.0 - inputs[c] * inputs[c]) * sums[c];
            store_lanes(d_prev + k + c * lanes, term);
        }
    }
}

// Every column of a layer's weights, in blocks of six Vectors of 4 lanes (24 columns) or eight of
// 2 (16 columns), as many as the registers hold with their inputs and sums; then blocks of two
// Vectors, of one, a Pair and a single column.
template <typename Vector, bool terms, bool steps>
void column_blocks(WeightsOf<steps>* w, int32_t m, int32_t n, const double* d, double epsilon, const double* a,
                   double* d_prev) {
    constexpr int32_t lanes = lanes_of<Vector>;
    constexpr int32_t block = lanes == 4 ? 6 : 16 / lanes;
    int32_t k = 0;
    for (; k + block * lanes <= m; k += block * lanes)
        column_block<Vector, block, terms, steps>(w, m, n, d, epsilon, a, k, d_prev);
    for (; k + 2 * lanes <= m; k += 2 * lanes) column_block<Vector, 2, terms, steps>(w, m, n, d, epsilon, a, k, d_prev);
    for (; k + lanes <= m; k += lanes) column_block<Vector, 1, terms, steps>(w, m, n, d, epsilon, a, k, d_prev);
    if (lanes > 2 && k + 2 <= m) {
        column_block<Pair, 1, terms, steps>(w, m, n, d, epsilon, a, k, d_prev);
        k += 2;
    }
    if (k < m) column_block<double, 1, terms, steps>(w, m, n, d, epsilon, a, k, d_prev);
}

// The error terms of every hidden layer and, with steps, the steps of every weight, from layer
// L-1 down: the pass over layer i needs d[i], which the pass over layer i + 1 (or the output
// layer's terms) has completed. Without steps the pass ends above the first hidden layer, whose
// weights give no error term. Inlined in the pass, as the plainer one-caller form was.
template <typename Vector, bool steps>
__attribute__((always_inline)) inline void terms_and_steps(std::conditional_t<steps, Network&, const Network&> network, PassWork& work) {
    for (int32_t i = network.layer_count - 1; i >= (steps ? 1 : 2); --i) {
        WeightsOf<steps>* w = layer_weights(network, i);
        const int32_t m = network.layer_sizes[i - 1];
        const int32_t n = network.layer_sizes[i];
        const double* d = work.deltas[i];
        const double* a = work.outputs[i - 1];
        if (i > 1) {
            column_blocks<Vector, true, steps>(w, m, n, d, network.epsilon, a, work.deltas[i - 1]);
        } else if constexpr (steps) {
            column_blocks<Vector, false, true>(w, m, n, d, network.epsilon, a, nullptr);
        }
    }
}

// The largest absolute error term of layers 1..L-1, gathered in the lanes of a Vector: each
// lane starts from |d[1][0]| and is raised only by a strictly greater |d|, then the lanes are
// joined by the same rule. A NaN never raises a lane, and a NaN |d[1][0]| stays in every lane,
// so the figure follows the plain kernel's rule.
template <typename Vector>
double largest_term(const Network& network, const PassWork& work) {
    constexpr int32_t lanes = lanes_of<Vector>;
    const double first = fabs(work.deltas[1][0]);
    Vector largest_lanes;
    for (int32_t l = 0; l < lanes; ++l) largest_lanes[l] = first;
    double largest = first;
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const double* delta = work.deltas[i];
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

// The single-sample pass and, with a target, its error terms and, with steps, its training
// step (the contracts of propagate and evaluate).
template <typename Isa, Activation activation, bool steps>
double propagate_with(std::conditional_t<steps, Network&, const Network&> network, PassWork& work,
                      const double* input, double* output, const double* target) {
    typedef typename Isa::Vector Vector;
    point_end_vectors(network, work, input, output);
    forward_layers<Isa, activation>(network, work);
    if (!target) return 0.0;

    output_deltas(network, work, target);
    terms_and_steps<Vector, steps>(network, work);
    return largest_term<Vector>(network, work);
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
        batch_sums<Isa>(previous, network.layer_sizes[i - 1], layer_weights(network, i), size, current);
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
        {&propagate_with<Isa, VectorTanh, true>, &propagate_with<Isa, LibraryTanh, true>},
        {&propagate_with<Isa, VectorTanh, false>, &propagate_with<Isa, LibraryTanh, false>},
        {&batch_pass<Isa, VectorTanh>, &batch_pass<Isa, LibraryTanh>},
        {&activate_with<Isa, VectorTanh, LayerGrouping>, &activate_with<Isa, VectorTanh, BatchGrouping>},
        &batch_polar<Isa>,
    };
}

}  // namespace

#endif

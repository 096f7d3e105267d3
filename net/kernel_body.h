// The fast kernel's routines, written once over the vector types of an instruction set and
// built once per set: each build's source (net/kernel_<set>.cpp) is compiled with that set's own
// flags and gives this header a description of its registers and of its vector tanh, and this
// header makes its table of routines from it. Everything here has internal linkage, so that no
// routine built for a wide instruction set can stand in for another build's copy at link time.
//
// The description, a struct Isa with:
// - Vector: the single-sample pass's vector of 2 or 4 doubles, no wider than the registers;
// - layer_tanh(Vector): the vector tanh for one layer's sums;
// - WideVector: the single-sample pass's vector for wide layers, as wide as the registers, a
//   whole number of Vectors; wide_tanh(WideVector), its vector tanh, needed only when it is
//   wider than Vector;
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
// whose inputs number m starts at j * m, at any alignment of a double.
// Neighbouring neurons or weights are handled side by side in the lanes of a vector; each lane
// rounds exactly as the plain kernel's single double does, in the same order. Wide layers use
// the build's widest vector (WideVector), small ones its Vector, whose groups waste fewer lanes.

// Whether a layer of n rows of m weights is wide enough for the WideVector routines: two groups
// of rows and a tile of columns at least (the forward pass), or a block of columns (the error
// terms and the steps). Below that the Vector routines of every build keep their speed.
template <typename Isa>
constexpr bool has_wide_vector = lanes_of<typename Isa::WideVector> > lanes_of<typename Isa::Vector>;

template <typename Isa>
constexpr int32_t wide_layer_of = has_wide_vector<Isa> ? 2 * lanes_of<typename Isa::WideVector> : 0;

template <typename Isa>
bool wide_rows(int32_t m, int32_t n) {
    return has_wide_vector<Isa> && n >= wide_layer_of<Isa> && m >= wide_layer_of<Isa>;
}

// sum += the products of the inputs a[k..k+lanes) with the lanes x lanes tile of weights whose
// row c starts at p + row[c], column by column in ascending k. Each row's products are taken
// side by side, a full-width load times the inputs, and the tile of products is then turned so
// that each vector holds one column's, rows in lane order: a butterfly of log2(lanes)
// interleavings, each result used by two columns (1, 2 and 3 interleavings a column in 2, 4 and
// 8 lanes, the wider the fewer per product). Each lane's sum must add its row's products one by
// one in ascending k, so the turn cannot be traded for partial sums along the row.
__attribute__((always_inline)) inline void add_tile(Pair& sum, const Pair& inputs, const double* p,
                                                    const size_t* row) {
    Pair q0, q1;
    load_lanes(q0, p + row[0]);
    load_lanes(q1, p + row[1]);
    const Pair p0 = q0 * inputs;
    const Pair p1 = q1 * inputs;
    sum += __builtin_shufflevector(p0, p1, 0, 2);
    sum += __builtin_shufflevector(p0, p1, 1, 3);
}

template <typename Vector>
__attribute__((always_inline)) inline void add_tile(Vector& sum, const Vector& inputs, const double* p,
                                                    const size_t* row) {
    constexpr int32_t lanes = lanes_of<Vector>;
    static_assert(lanes == 4 || lanes == 8, "tiles of 2 x 2, 4 x 4 or 8 x 8");
    Vector q[lanes];
#pragma GCC unroll 8
    for (int32_t r = 0; r < lanes; ++r) {
        load_lanes(q[r], p + row[r]);
        q[r] *= inputs;
    }
    if constexpr (lanes == 4) {
        // Columns 0 and 2 of rows 0-1 in one vector and of rows 2-3 in another (columns 1 and 3
        // alike), then each column is one half of each.
        const Vector even01 = __builtin_shufflevector(q[0], q[1], 0, 4, 2, 6);
        const Vector odd01 = __builtin_shufflevector(q[0], q[1], 1, 5, 3, 7);
        const Vector even23 = __builtin_shufflevector(q[2], q[3], 0, 4, 2, 6);
        const Vector odd23 = __builtin_shufflevector(q[2], q[3], 1, 5, 3, 7);
        sum += __builtin_shufflevector(even01, even23, 0, 1, 4, 5);
        sum += __builtin_shufflevector(odd01, odd23, 0, 1, 4, 5);
        sum += __builtin_shufflevector(even01, even23, 2, 3, 6, 7);
        sum += __builtin_shufflevector(odd01, odd23, 2, 3, 6, 7);
    } else {
        // Rows 2h and 2h + 1 interleaved: pairs of lanes hold columns 0, 2, 4, 6 (even[h]) or
        // 1, 3, 5, 7 (odd[h]). Then pairs of pairs: of rows 0-3 (low) and 4-7 (high), columns
        // 0 and 4 (or 2 and 6; 1 and 5; 3 and 7). Then each column is two pairs of each.
        Vector even[4], odd[4];
#pragma GCC unroll 4
        for (int32_t h = 0; h < 4; ++h) {
            even[h] = __builtin_shufflevector(q[2 * h], q[2 * h + 1], 0, 8, 2, 10, 4, 12, 6, 14);
            odd[h] = __builtin_shufflevector(q[2 * h], q[2 * h + 1], 1, 9, 3, 11, 5, 13, 7, 15);
        }
        const Vector* pairs[2] = {even, odd};
        Vector column[8];
#pragma GCC unroll 2
        for (int32_t parity = 0; parity < 2; ++parity) {
            const Vector* v = pairs[parity];
            const Vector low04 = __builtin_shufflevector(v[0], v[1], 0, 1, 4, 5, 8, 9, 12, 13);
            const Vector high04 = __builtin_shufflevector(v[2], v[3], 0, 1, 4, 5, 8, 9, 12, 13);
            const Vector low26 = __builtin_shufflevector(v[0], v[1], 2, 3, 6, 7, 10, 11, 14, 15);
            const Vector high26 = __builtin_shufflevector(v[2], v[3], 2, 3, 6, 7, 10, 11, 14, 15);
            column[parity + 0] = __builtin_shufflevector(low04, high04, 0, 1, 4, 5, 8, 9, 12, 13);
            column[parity + 4] = __builtin_shufflevector(low04, high04, 2, 3, 6, 7, 10, 11, 14, 15);
            column[parity + 2] = __builtin_shufflevector(low26, high26, 0, 1, 4, 5, 8, 9, 12, 13);
            column[parity + 6] = __builtin_shufflevector(low26, high26, 2, 3, 6, 7, 10, 11, 14, 15);
        }
#pragma GCC unroll 8
        for (int32_t c = 0; c < 8; ++c) sum += column[c];
    }
}

// The sums s[j + g * lanes + c] = sum_k a[k] * w[(j + g * lanes + c) * m + k] of `count` groups
// of rows from j on, group g in sums[g], lane c, each from 0 with k ascending, a tile of their
// weights at a time. The groups advance together, so that the additions of one overlap with
// those of the others. The last group has `rows` rows (the others are full) and repeats its last
// row in the lanes it does not need. Row c of a group lies c * m past its first, so the
// addresses of all the groups' rows are one register each and shared distances.
template <typename Vector, int32_t count>
__attribute__((always_inline)) inline void row_group_sums(const double* __restrict a, int32_t m,
                                                          const double* __restrict w, int32_t j,
                                                          int32_t rows, Vector (&sums)[count]) {
    constexpr int32_t lanes = lanes_of<Vector>;
    const size_t step = static_cast<size_t>(m);
    size_t full_rows[lanes], last_rows[lanes];
#pragma GCC unroll 8
    for (int32_t c = 0; c < lanes; ++c) {
        full_rows[c] = static_cast<size_t>(c) * step;
        last_rows[c] = static_cast<size_t>(c < rows ? c : rows - 1) * step;
    }
    const size_t* offsets[count];
    const double* first[count];
#pragma GCC unroll 4
    for (int32_t g = 0; g < count; ++g) {
        offsets[g] = g + 1 < count ? full_rows : last_rows;
        first[g] = w + static_cast<size_t>(j + g * lanes) * step;
        sums[g] = Vector{};
    }
    int32_t k = 0;
    for (; k + lanes <= m; k += lanes) {
        Vector inputs;
        load_lanes(inputs, a + k);
#pragma GCC unroll 4
        for (int32_t g = 0; g < count; ++g) add_tile(sums[g], inputs, first[g] + k, offsets[g]);
    }
    if constexpr (lanes == 8) {
        // Four columns left: each group's rows in two halves of 4 x 4 tiles.
        typedef double Half __attribute__((vector_size(4 * sizeof(double))));
        if (k + 4 <= m) {
            Half inputs;
            load_lanes(inputs, a + k);
#pragma GCC unroll 4
            for (int32_t g = 0; g < count; ++g) {
                Half low = __builtin_shufflevector(sums[g], sums[g], 0, 1, 2, 3);
                Half high = __builtin_shufflevector(sums[g], sums[g], 4, 5, 6, 7);
                add_tile(low, inputs, first[g] + k, offsets[g]);
                add_tile(high, inputs, first[g] + k, offsets[g] + 4);
                sums[g] = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
            }
            k += 4;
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

// out[0..rows) = the first rows lanes of sum, a Vector or a WideVector: with sums_only the sums
// themselves (for a tanh over the whole layer afterwards), else their activation.
template <typename Isa, Activation activation, bool sums_only, typename Vector>
__attribute__((always_inline)) inline void activate_group(Vector sum, int32_t rows, double* out) {
    if constexpr (sums_only) {
        store_first_lanes(out, sum, rows);
    } else if constexpr (activation == LibraryTanh) {
        store_first_lanes(out, sum, rows);
        activate_library(out, rows);
    } else {
        store_first_lanes(out, Isa::layer_tanh(sum), rows);
    }
}

// out[j .. j + count * lanes) from `count` full groups of rows summed together.
template <typename Isa, Activation activation, bool sums_only, typename Vector, int32_t count>
__attribute__((always_inline)) inline void full_groups(const double* __restrict a, int32_t m,
                                                       const double* __restrict w, int32_t j,
                                                       double* __restrict out) {
    constexpr int32_t lanes = lanes_of<Vector>;
    Vector sums[count];
    row_group_sums<Vector, count>(a, m, w, j, lanes, sums);
    for (int32_t g = 0; g < count; ++g) activate_group<Isa, activation, sums_only>(sums[g], lanes, out + j + g * lanes);
}

// The rows of layer_rows in groups of WideVectors, two groups at once, then one; returns the
// first row left. Apart from layer_rows, so that a small layer's pass is built as before.
template <typename Isa, Activation activation, bool sums_only>
__attribute__((noinline)) int32_t wide_layer_outputs(const double* __restrict a, int32_t m, const double* __restrict w,
                                                     int32_t n, double* __restrict out) {
    typedef typename Isa::WideVector Wide;
    constexpr int32_t wide = lanes_of<Wide>;
    int32_t j = 0;
    for (; j + 2 * wide <= n; j += 2 * wide) full_groups<Isa, activation, sums_only, Wide, 2>(a, m, w, j, out);
    for (; j + wide <= n; j += wide) full_groups<Isa, activation, sums_only, Wide, 1>(a, m, w, j, out);
    return j;
}

// out[j] = sum_k a[k] * w[j * m + k] for the n rows, through activate_group. As many rows as a
// vector has lanes are summed side by side: in a wide layer two groups of WideVectors at once,
// then one; then four groups of Vectors (two, then one, in what is left), the last one partial.
// A wide layer's rows come here with the library's tanh or for their sums alone.
template <typename Isa, Activation activation, bool sums_only>
__attribute__((always_inline)) inline void layer_rows(const double* __restrict a, int32_t m, const double* __restrict w,
                                                      int32_t n, double* __restrict out) {
    typedef typename Isa::Vector Vector;
    constexpr int32_t lanes = lanes_of<Vector>;
    int32_t j = 0;
    if constexpr (has_wide_vector<Isa> && (sums_only || activation == LibraryTanh)) {
        if (wide_rows<Isa>(m, n)) j = wide_layer_outputs<Isa, activation, sums_only>(a, m, w, n, out);
    }
    for (; j + 4 * lanes <= n; j += 4 * lanes) full_groups<Isa, activation, sums_only, Vector, 4>(a, m, w, j, out);
    for (; j + 2 * lanes <= n; j += 2 * lanes) full_groups<Isa, activation, sums_only, Vector, 2>(a, m, w, j, out);
    for (; j < n; j += lanes) {
        const int32_t rows = n - j < lanes ? n - j : lanes;
        Vector sums[1];
        row_group_sums<Vector, 1>(a, m, w, j, rows, sums);
        activate_group<Isa, activation, sums_only>(sums[0], rows, out + j);
    }
}

// A layer of at least wide_layer_of neurons with the vector tanh: its sums, then the wide tanh
// over them, eight values a call in avx512 where its groups of 4 rows would take twice the calls
// of the 4-lane routine. Apart from layer_outputs, so that a small layer's pass is built as before.
template <typename Isa>
__attribute__((noinline)) void wide_tanh_layer(const double* __restrict a, int32_t m, const double* __restrict w,
                                               int32_t n, double* __restrict out) {
    layer_rows<Isa, VectorTanh, true>(a, m, w, n, out);
    tanh_groups<typename Isa::WideVector, Isa::wide_tanh>(out, n);
}

// out[j] = tanh(sum_k a[k] * w[j * m + k]) for the n rows, k ascending from 0. In a small layer
// the tanh is applied to each group of sums as it comes out of the registers.
template <typename Isa, Activation activation>
void layer_outputs(const double* __restrict a, int32_t m, const double* __restrict w, int32_t n,
                   double* __restrict out) {
    if constexpr (has_wide_vector<Isa> && activation == VectorTanh) {
        if (n >= wide_layer_of<Isa>) {
            wide_tanh_layer<Isa>(a, m, w, n, out);
            return;
        }
    }
    layer_rows<Isa, activation, false>(a, m, w, n, out);
}

// a[i] = tanh(s[i]) for i = 1..L-1, layer after layer.
template <typename Isa, Activation activation>
void forward_layers(const Network& network, PassWork& work) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        layer_outputs<Isa, activation>(work.outputs[i - 1], network.layer_sizes[i - 1], layer_weights(network, i),
                                       network.layer_sizes[i], work.outputs[i]);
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

// Blocks of columns from k on, as many Vectors a block as the registers hold with their inputs
// and sums (six of 4 lanes, 24 columns; eight of 2; four of 8), then blocks of two Vectors and
// of one. Returns the first column left. Inlined in its callers: a call of its own made small
// layers' error terms and steps some 3 % slower with 4-lane vectors.
template <typename Vector, bool terms, bool steps>
__attribute__((always_inline)) inline int32_t vector_blocks(WeightsOf<steps>* w, int32_t m, int32_t n, const double* d, double epsilon, const double* a,
                      double* d_prev, int32_t k) {
    constexpr int32_t lanes = lanes_of<Vector>;
    constexpr int32_t block = lanes == 4 ? 6 : lanes == 8 ? 4 : 16 / lanes;
    for (; k + block * lanes <= m; k += block * lanes)
        column_block<Vector, block, terms, steps>(w, m, n, d, epsilon, a, k, d_prev);
    for (; k + 2 * lanes <= m; k += 2 * lanes) column_block<Vector, 2, terms, steps>(w, m, n, d, epsilon, a, k, d_prev);
    for (; k + lanes <= m; k += lanes) column_block<Vector, 1, terms, steps>(w, m, n, d, epsilon, a, k, d_prev);
    return k;
}

// vector_blocks of WideVectors from column 0, apart from column_blocks, so that a small layer's
// pass is built as before.
template <typename Wide, bool terms, bool steps>
__attribute__((noinline)) int32_t wide_vector_blocks(WeightsOf<steps>* w, int32_t m, int32_t n, const double* d,
                                                     double epsilon, const double* a, double* d_prev) {
    return vector_blocks<Wide, terms, steps>(w, m, n, d, epsilon, a, d_prev, 0);
}

// Every column of a layer's weights: in a layer of at least two WideVectors a row, blocks of
// WideVectors; then blocks of Vectors, a Pair and a single column.
template <typename Isa, bool terms, bool steps>
void column_blocks(WeightsOf<steps>* w, int32_t m, int32_t n, const double* d, double epsilon, const double* a,
                   double* d_prev) {
    typedef typename Isa::Vector Vector;
    typedef typename Isa::WideVector Wide;
    int32_t k = 0;
    if constexpr (has_wide_vector<Isa>) {
        if (m >= 2 * lanes_of<Wide>) k = wide_vector_blocks<Wide, terms, steps>(w, m, n, d, epsilon, a, d_prev);
    }
    k = vector_blocks<Vector, terms, steps>(w, m, n, d, epsilon, a, d_prev, k);
    if (lanes_of<Vector> > 2 && k + 2 <= m) {
        column_block<Pair, 1, terms, steps>(w, m, n, d, epsilon, a, k, d_prev);
        k += 2;
    }
    if (k < m) column_block<double, 1, terms, steps>(w, m, n, d, epsilon, a, k, d_prev);
}

// The table's layer_steps: the error terms of the layer below (when d_prev is not null) and the
// steps of one layer's weights.
template <typename Isa>
void layer_terms_and_steps(double* w, int32_t m, int32_t n, const double* d, double epsilon, const double* a,
                           double* d_prev) {
    if (d_prev) {
        column_blocks<Isa, true, true>(w, m, n, d, epsilon, a, d_prev);
    } else {
        column_blocks<Isa, false, true>(w, m, n, d, epsilon, a, nullptr);
    }
}

// The error terms of every hidden layer and, with steps, the steps of every weight, from layer
// L-1 down: the pass over layer i needs d[i], which the pass over layer i + 1 (or the output
// layer's terms) has completed. Without steps the pass ends above the first hidden layer, whose
// weights give no error term. Inlined in the pass, as the plainer one-caller form was.
template <typename Isa, bool steps>
__attribute__((always_inline)) inline void terms_and_steps(std::conditional_t<steps, Network&, const Network&> network, PassWork& work) {
    for (int32_t i = network.layer_count - 1; i >= (steps ? 1 : 2); --i) {
        WeightsOf<steps>* w = layer_weights(network, i);
        const int32_t m = network.layer_sizes[i - 1];
        const int32_t n = network.layer_sizes[i];
        const double* d = work.deltas[i];
        const double* a = work.outputs[i - 1];
        if (i > 1) {
            column_blocks<Isa, true, steps>(w, m, n, d, network.epsilon, a, work.deltas[i - 1]);
        } else if constexpr (steps) {
            column_blocks<Isa, false, true>(w, m, n, d, network.epsilon, a, nullptr);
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
    point_end_vectors(network, work, input, output);
    forward_layers<Isa, activation>(network, work);
    if (!target) return 0.0;

    output_deltas(network, work, target);
    terms_and_steps<Isa, steps>(network, work);
    return largest_term<typename Isa::Vector>(network, work);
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
        wide_layer_of<Isa>,
        {&propagate_with<Isa, VectorTanh, true>, &propagate_with<Isa, LibraryTanh, true>},
        {&propagate_with<Isa, VectorTanh, false>, &propagate_with<Isa, LibraryTanh, false>},
        {&batch_pass<Isa, VectorTanh>, &batch_pass<Isa, LibraryTanh>},
        {&activate_with<Isa, VectorTanh, LayerGrouping>, &activate_with<Isa, VectorTanh, BatchGrouping>},
        {&layer_outputs<Isa, VectorTanh>, &layer_outputs<Isa, LibraryTanh>},
        &layer_terms_and_steps<Isa>,
        &batch_polar<Isa>,
    };
}

}  // namespace

#endif

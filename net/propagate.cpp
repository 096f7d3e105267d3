#include "net/propagate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "net/network.h"

// Notation: a[i][j] = outputs[i][j], d[i][j] = deltas[i][j], w[i][j][k] = weights[i][j][k].
// The forward pass is s[i][j] = sum_k a[i-1][k] * w[i][j][k], a[i][j] = tanh(s[i][j]), no bias.
// With E = 0.5 * sum_j (t[j] - a[L-1][j])^2, each error term is d[i][j] = -dE/ds[i][j].

namespace {

// ---- the plain kernel: through the tables, neuron by neuron, std::tanh per neuron

// a[i][j] = tanh(sum_k a[i-1][k] * w[i][j][k]), the sum gathered in a[i][j] itself from 0.
void forward_pass(Network& network) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const double* previous = network.outputs[i - 1];
        double* current = network.outputs[i];
        const int32_t row_length = network.layer_sizes[i - 1];
        for (int32_t j = 0; j < network.layer_sizes[i]; ++j) {
            const double* row = network.weights[i][j];
            current[j] = 0.0;
            for (int32_t k = 0; k < row_length; ++k) current[j] += previous[k] * row[k];
            current[j] = tanh(current[j]);
        }
    }
}

// Output layer: differentiates E = 0.5 * (t - o)^2 through o = tanh(s), with tanh' = 1 - o^2.
void output_deltas(Network& network, const double* target) {
    const int32_t last = network.layer_count - 1;
    const double* output = network.outputs[last];
    double* delta = network.deltas[last];
    for (int32_t j = 0; j < network.layer_sizes[last]; ++j) {
        const double o = output[j];
        delta[j] = (target[j] - o) * (1.0 - o * o);
    }
}

// Hidden layers, from L-2 down to 1: differentiates s[i+1][k] = sum_j a[i][j] * w[i+1][k][j]
// with respect to a[i][j], then a[i][j] = tanh(s[i][j]). Reads the weights of the forward pass.
void hidden_deltas(Network& network) {
    for (int32_t i = network.layer_count - 2; i >= 1; --i) {
        const double* activation = network.outputs[i];
        const double* next_delta = network.deltas[i + 1];
        double** next_rows = network.weights[i + 1];
        const int32_t next_size = network.layer_sizes[i + 1];
        double* delta = network.deltas[i];
        for (int32_t j = 0; j < network.layer_sizes[i]; ++j) {
            double sum = 0.0;
            for (int32_t k = 0; k < next_size; ++k) sum += next_rows[k][j] * next_delta[k];
            delta[j] = (1.0 - activation[j] * activation[j]) * sum;
        }
    }
}

// Largest |d| over layers 1..L-1, starting from |d[1][0]|; raised only by a strictly greater
// value, so a NaN never raises it.
double largest_delta(const Network& network) {
    double largest = fabs(network.deltas[1][0]);
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const double* delta = network.deltas[i];
        for (int32_t j = 0; j < network.layer_sizes[i]; ++j) {
            const double size = fabs(delta[j]);
            if (size > largest) largest = size;
        }
    }
    return largest;
}

// dE/dw[i][j][k] = -d[i][j] * a[i-1][k] (from s[i][j] = sum_k a[i-1][k] * w[i][j][k]), so each
// weight steps by d[i][j] * epsilon * a[i-1][k], a descent of epsilon along the gradient.
void correct_weights(Network& network) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const double* previous = network.outputs[i - 1];
        const double* delta = network.deltas[i];
        const int32_t row_length = network.layer_sizes[i - 1];
        for (int32_t j = 0; j < network.layer_sizes[i]; ++j) {
            double* row = network.weights[i][j];
            const double step = delta[j] * network.epsilon;
            for (int32_t k = 0; k < row_length; ++k) row[k] = row[k] + step * previous[k];
        }
    }
}

// ---- the fast kernel: each layer's rows as one block, every vector reached once per layer,
// the activation over a whole layer at once. Layer i's rows lie next to each other in
// weight_block from weights[i][0] on: row j of a layer whose inputs number m starts at j * m.
// Neighbouring neurons or weights are handled side by side in the lanes of a Quad (or of a
// Pair for what is left over); each lane rounds exactly as the plain kernel's single double
// does, in the same order.

// Four doubles in one vector register (two halves on a processor without AVX), and two.
typedef double Quad __attribute__((vector_size(4 * sizeof(double))));
typedef double Pair __attribute__((vector_size(2 * sizeof(double))));

// Unaligned moves between doubles and vectors. By reference: a Quad passed by value would
// take a different calling convention in the functions built for AVX.
template <typename Vector>
void load_lanes(Vector& v, const double* p) { memcpy(&v, p, sizeof v); }

template <typename Vector>
void store_lanes(double* p, const Vector& v) { memcpy(p, &v, sizeof v); }

// Lanes 0..count-1 (1 to 4) of q into p[0..count-1]: all four in one store, as the activation
// reads them back, fewer one by one.
void store_first_lanes(double* p, const Quad& q, int32_t count) {
    if (count >= 4) {
        store_lanes(p, q);
        return;
    }
    switch (count) {
    case 3: p[2] = q[2]; [[fallthrough]];
    case 2: p[1] = q[1]; [[fallthrough]];
    default: p[0] = q[0]; break;
    }
}

// s[j] = sum_k a[k] * w[j * m + k] for the n rows, each sum from 0 with k ascending. Four rows
// are summed in the four lanes of a Quad: a 4 x 4 tile of their weights is turned so that each
// Quad holds one column, and the columns are added in ascending k. A last group of fewer than
// four rows repeats its last row in the lanes it does not need.
void layer_sums(const double* __restrict a, int32_t m, const double* __restrict w, int32_t n,
                double* __restrict s) {
    for (int32_t j = 0; j < n; j += 4) {
        const int32_t rows = n - j < 4 ? n - j : 4;
        const double* r0 = w + static_cast<size_t>(j) * m;
        const double* r1 = rows > 1 ? r0 + m : r0;
        const double* r2 = rows > 2 ? r1 + m : r1;
        const double* r3 = rows > 3 ? r2 + m : r2;
        Quad sum = {0.0, 0.0, 0.0, 0.0};
        int32_t k = 0;
        for (; k + 4 <= m; k += 4) {
            Quad q0, q1, q2, q3;
            load_lanes(q0, r0 + k);
            load_lanes(q1, r1 + k);
            load_lanes(q2, r2 + k);
            load_lanes(q3, r3 + k);
            // Even and odd columns of rows 0-1 and 2-3, then the four columns whole.
            const Quad e01 = __builtin_shufflevector(q0, q1, 0, 4, 2, 6);
            const Quad o01 = __builtin_shufflevector(q0, q1, 1, 5, 3, 7);
            const Quad e23 = __builtin_shufflevector(q2, q3, 0, 4, 2, 6);
            const Quad o23 = __builtin_shufflevector(q2, q3, 1, 5, 3, 7);
            sum += a[k] * __builtin_shufflevector(e01, e23, 0, 1, 4, 5);
            sum += a[k + 1] * __builtin_shufflevector(o01, o23, 0, 1, 4, 5);
            sum += a[k + 2] * __builtin_shufflevector(e01, e23, 2, 3, 6, 7);
            sum += a[k + 3] * __builtin_shufflevector(o01, o23, 2, 3, 6, 7);
        }
        for (; k < m; ++k) {
            const Quad column = {r0[k], r1[k], r2[k], r3[k]};
            sum += a[k] * column;
        }
        store_first_lanes(s + j, sum, rows);
    }
}

// a[i] = tanh(s[i]) for i = 1..L-1: first every sum of the layer, then the activation over it.
template <Activation activation>
void forward_layers(Network& network) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const int32_t size = network.layer_sizes[i];
        layer_sums(network.outputs[i - 1], network.layer_sizes[i - 1], network.weights[i][0], size,
                   network.outputs[i]);
        activate<activation, LayerGrouping>(network.outputs[i], size);
    }
}

// d[j] = (1 - a[j]^2) * sum_k w_next[k * n + j] * d_next[k] for the count * lanes neurons from
// j on, each sum from 0 with k ascending. Row k of the next layer runs over j, so neighbouring
// sums advance together, one row after the other.
template <typename Vector, int32_t count>
void hidden_term_lanes(const double* __restrict a, int32_t n, const double* __restrict w_next,
                       const double* __restrict d_next, int32_t n_next, int32_t j, double* __restrict d) {
    constexpr int32_t lanes = sizeof(Vector) / sizeof(double);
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
// Eight neurons at a time, then four, two and one.
void hidden_terms(const double* __restrict a, int32_t n, const double* __restrict w_next,
                  const double* __restrict d_next, int32_t n_next, double* __restrict d) {
    int32_t j = 0;
    for (; j + 8 <= n; j += 8) hidden_term_lanes<Quad, 2>(a, n, w_next, d_next, n_next, j, d);
    if (j + 4 <= n) {
        hidden_term_lanes<Quad, 1>(a, n, w_next, d_next, n_next, j, d);
        j += 4;
    }
    if (j + 2 <= n) {
        hidden_term_lanes<Pair, 1>(a, n, w_next, d_next, n_next, j, d);
        j += 2;
    }
    if (j < n) {
        double sum = 0.0;
        for (int32_t k = 0; k < n_next; ++k) sum += w_next[static_cast<size_t>(k) * n + j] * d_next[k];
        d[j] = (1.0 - a[j] * a[j]) * sum;
    }
}

void hidden_layer_terms(Network& network) {
    for (int32_t i = network.layer_count - 2; i >= 1; --i) {
        hidden_terms(network.outputs[i], network.layer_sizes[i], network.weights[i + 1][0],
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

// Rows j..j+count-1: w[j * m + k] += d[j] * epsilon * a[k], as correct_weights.
template <int32_t count>
void step_row_group(double* w, int32_t m, const double* d, double epsilon, int32_t j, const double* a) {
    double* rows[count];
    double steps[count];
    for (int32_t r = 0; r < count; ++r) {
        rows[r] = w + static_cast<size_t>(j + r) * m;
        steps[r] = d[j + r] * epsilon;
    }
    int32_t k = 0;
    for (; k + 4 <= m; k += 4) step_lanes<Quad, count>(rows, steps, a, k);
    if (k + 2 <= m) {
        step_lanes<Pair, count>(rows, steps, a, k);
        k += 2;
    }
    if (k < m) {
        for (int32_t r = 0; r < count; ++r) rows[r][k] = rows[r][k] + steps[r] * a[k];
    }
}

// Every weight of a layer is its own sum; four rows at a time share the reads of a.
void step_rows(const double* a, int32_t m, const double* d, int32_t n, double epsilon, double* w) {
    int32_t j = 0;
    for (; j + 4 <= n; j += 4) step_row_group<4>(w, m, d, epsilon, j, a);
    for (; j < n; ++j) step_row_group<1>(w, m, d, epsilon, j, a);
}

void step_layers(Network& network) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        step_rows(network.outputs[i - 1], network.layer_sizes[i - 1], network.deltas[i],
                  network.layer_sizes[i], network.epsilon, network.weights[i][0]);
    }
}

// largest_delta's figure, gathered in four lanes at once: each lane starts from |d[1][0]| and is
// raised only by a strictly greater |d|, then the lanes are joined by the same rule. A NaN never
// raises a lane, and a NaN |d[1][0]| stays in every lane, so the figure is largest_delta's.
double largest_term(const Network& network) {
    const double first = fabs(network.deltas[1][0]);
    Quad lanes = {first, first, first, first};
    double largest = first;
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const double* delta = network.deltas[i];
        const int32_t n = network.layer_sizes[i];
        int32_t j = 0;
        for (; j + 4 <= n; j += 4) {
            Quad terms;
            load_lanes(terms, delta + j);
            const Quad sizes = terms < 0.0 ? -terms : terms;
            lanes = sizes > lanes ? sizes : lanes;
        }
        for (; j < n; ++j) {
            const double size = fabs(delta[j]);
            if (size > largest) largest = size;
        }
    }
    for (int32_t l = 0; l < 4; ++l) {
        if (lanes[l] > largest) largest = lanes[l];
    }
    return largest;
}

// Eight doubles, one row of a batch: one register with AVX-512, two or four halves without.
typedef double Octet __attribute__((vector_size(8 * sizeof(double))));
static_assert(sizeof(Octet) == kBatchLanes * sizeof(double), "a row of the batch is one Octet");

// current[j * 8 + c] = sum_k previous[k * 8 + c] * w[j * m + k] for the count rows from j on and
// every lane c, each sum from 0 with k ascending; the lanes of previous are read once for all
// the rows.
template <int32_t count>
void batch_rows(const double* __restrict previous, int32_t m, const double* __restrict w, int32_t j,
                double* __restrict current) {
    const double* rows[count];
    Octet sums[count];
    for (int32_t r = 0; r < count; ++r) {
        rows[r] = w + static_cast<size_t>(j + r) * m;
        sums[r] = Octet{};
    }
    for (int32_t k = 0; k < m; ++k) {
        Octet lanes;
        load_lanes(lanes, previous + k * kBatchLanes);
        for (int32_t r = 0; r < count; ++r) sums[r] += lanes * rows[r][k];
    }
    for (int32_t r = 0; r < count; ++r) store_lanes(current + (j + r) * kBatchLanes, sums[r]);
}

// The n rows of layer_sums for kBatchLanes inputs at once, four rows at a time.
void batch_sums(const double* __restrict previous, int32_t m, const double* __restrict w, int32_t n,
                double* __restrict current) {
    int32_t j = 0;
    for (; j + 4 <= n; j += 4) batch_rows<4>(previous, m, w, j, current);
    for (; j < n; ++j) batch_rows<1>(previous, m, w, j, current);
}

// outputs[0] is only ever read through: it holds the caller's input for this pass.
void point_end_vectors(Network& network, const double* input, double* output) {
    network.outputs[0] = const_cast<double*>(input);
    network.outputs[network.layer_count - 1] = output;
}

}  // namespace

// The entry points of the fast kernel are built once for AVX2 and once for any x86-64, with
// every helper inlined into each build; the processor picks one at load time. Clang (which the
// fuzz targets use) cannot clone functions that take the inlining along, and builds them once.
#if defined(__clang__)
#define KERNEL_BUILDS
#define BATCH_BUILDS
#else
#define KERNEL_BUILDS __attribute__((target_clones("avx2", "default"), flatten))
#define BATCH_BUILDS __attribute__((target_clones("avx512f", "avx2", "default"), flatten))
#endif

template <Activation activation>
KERNEL_BUILDS
double propagate_fast(Network& network, const double* input, double* output, const double* target) {
    point_end_vectors(network, input, output);
    forward_layers<activation>(network);
    if (!target) return 0.0;

    output_deltas(network, target);
    hidden_layer_terms(network);
    const double error = largest_term(network);
    step_layers(network);
    return error;
}

template double propagate_fast<VectorTanh>(Network&, const double*, double*, const double*);
template double propagate_fast<LibraryTanh>(Network&, const double*, double*, const double*);

double propagate(Network& network, const double* input, double* output, const double* target) {
    return propagate_fast<VectorTanh>(network, input, output, target);
}

int32_t batch_work_doubles(const Network& network) {
    int32_t widest = 0;
    for (int32_t i = 1; i < network.layer_count - 1; ++i) widest = std::max(widest, network.layer_sizes[i]);
    return 2 * widest * kBatchLanes;
}

// Hidden layers alternate between the two halves of work; the last layer goes to outputs.
template <Activation activation>
BATCH_BUILDS
void propagate_batch(const Network& network, const double* inputs, double* outputs, double* work) {
    const int32_t last = network.layer_count - 1;
    double* const halves[2] = {work, work + batch_work_doubles(network) / 2};
    const double* previous = inputs;
    for (int32_t i = 1; i <= last; ++i) {
        double* current = i == last ? outputs : halves[i % 2];
        const int32_t size = network.layer_sizes[i];
        batch_sums(previous, network.layer_sizes[i - 1], network.weights[i][0], size, current);
        activate<activation, BatchGrouping>(current, size * kBatchLanes);
        previous = current;
    }
}

template void propagate_batch<VectorTanh>(const Network&, const double*, double*, double*);
template void propagate_batch<LibraryTanh>(const Network&, const double*, double*, double*);

double propagate_plain(Network& network, const double* input, double* output, const double* target) {
    point_end_vectors(network, input, output);
    forward_pass(network);
    if (!target) return 0.0;

    output_deltas(network, target);
    hidden_deltas(network);
    const double error = largest_delta(network);
    correct_weights(network);
    return error;
}

#include "net/propagate.h"

#include <cmath>
#include <cstddef>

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

// s[j] = sum_k a[k] * w[j * m + k] for the n rows, each sum from 0 with k ascending. Four rows
// at a time keep four independent sums in flight.
void layer_sums(const double* __restrict a, int32_t m, const double* __restrict w, int32_t n,
                double* __restrict s) {
    int32_t j = 0;
    for (; j + 4 <= n; j += 4) {
        const double* r0 = w + static_cast<size_t>(j) * m;
        const double* r1 = r0 + m;
        const double* r2 = r1 + m;
        const double* r3 = r2 + m;
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
        for (int32_t k = 0; k < m; ++k) {
            const double x = a[k];
            s0 += x * r0[k];
            s1 += x * r1[k];
            s2 += x * r2[k];
            s3 += x * r3[k];
        }
        s[j] = s0;
        s[j + 1] = s1;
        s[j + 2] = s2;
        s[j + 3] = s3;
    }
    for (; j < n; ++j) {
        const double* row = w + static_cast<size_t>(j) * m;
        double sum = 0.0;
        for (int32_t k = 0; k < m; ++k) sum += a[k] * row[k];
        s[j] = sum;
    }
}

// a[i] = tanh(s[i]) for i = 1..L-1: first every sum of the layer, then the activation over it.
template <Activation activation>
void forward_layers(Network& network) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const int32_t size = network.layer_sizes[i];
        layer_sums(network.outputs[i - 1], network.layer_sizes[i - 1], network.weights[i][0], size,
                   network.outputs[i]);
        activate_layer<activation>(network.outputs[i], size);
    }
}

// Error terms are gathered in blocks of this many neurons held in registers.
constexpr int32_t kTermBlock = 8;

// d[j] = (1 - a[j]^2) * sum_k w_next[k * n + j] * d_next[k], each sum from 0 with k ascending:
// the derivative of s_next[k] = sum_j a[j] * w_next[k][j] with respect to a[j], then of
// a[j] = tanh(s[j]). Row k of the next layer runs over j, so the sums of a block of neurons
// advance together, one row after the other.
void hidden_terms(const double* __restrict a, int32_t n, const double* __restrict w_next,
                  const double* __restrict d_next, int32_t n_next, double* __restrict d) {
    int32_t j = 0;
    for (; j + kTermBlock <= n; j += kTermBlock) {
        double sum[kTermBlock] = {};
        for (int32_t k = 0; k < n_next; ++k) {
            const double* row = w_next + static_cast<size_t>(k) * n + j;
            const double term = d_next[k];
            for (int32_t l = 0; l < kTermBlock; ++l) sum[l] += row[l] * term;
        }
        for (int32_t l = 0; l < kTermBlock; ++l) d[j + l] = (1.0 - a[j + l] * a[j + l]) * sum[l];
    }
    for (; j < n; ++j) {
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

// w[j * m + k] += d[j] * epsilon * a[k], as correct_weights; every weight is its own sum.
void step_rows(const double* __restrict a, int32_t m, const double* __restrict d, int32_t n,
               double epsilon, double* __restrict w) {
    for (int32_t j = 0; j < n; ++j) {
        double* row = w + static_cast<size_t>(j) * m;
        const double step = d[j] * epsilon;
        for (int32_t k = 0; k < m; ++k) row[k] = row[k] + step * a[k];
    }
}

void step_layers(Network& network) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        step_rows(network.outputs[i - 1], network.layer_sizes[i - 1], network.deltas[i],
                  network.layer_sizes[i], network.epsilon, network.weights[i][0]);
    }
}

// outputs[0] is only ever read through: it holds the caller's input for this pass.
void point_end_vectors(Network& network, const double* input, double* output) {
    network.outputs[0] = const_cast<double*>(input);
    network.outputs[network.layer_count - 1] = output;
}

}  // namespace

template <Activation activation>
__attribute__((target_clones("avx2", "default"), flatten))
double propagate_fast(Network& network, const double* input, double* output, const double* target) {
    point_end_vectors(network, input, output);
    forward_layers<activation>(network);
    if (!target) return 0.0;

    output_deltas(network, target);
    hidden_layer_terms(network);
    const double error = largest_delta(network);
    step_layers(network);
    return error;
}

template double propagate_fast<VectorTanh>(Network&, const double*, double*, const double*);
template double propagate_fast<LibraryTanh>(Network&, const double*, double*, const double*);

double propagate(Network& network, const double* input, double* output, const double* target) {
    return propagate_fast<VectorTanh>(network, input, output, target);
}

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

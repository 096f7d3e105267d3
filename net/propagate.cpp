#include "net/propagate.h"

#include <cmath>

#include "net/network.h"

// Notation: a[i][j] = outputs[i][j], d[i][j] = deltas[i][j], w[i][j][k] = weights[i][j][k].
// The forward pass is s[i][j] = sum_k a[i-1][k] * w[i][j][k], a[i][j] = tanh(s[i][j]), no bias.
// With E = 0.5 * sum_j (t[j] - a[L-1][j])^2, each error term is d[i][j] = -dE/ds[i][j].

namespace {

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

}  // namespace

double propagate(Network& network, const double* input, double* output, const double* target) {
    // outputs[0] is only ever read through: it holds the caller's input for this pass.
    network.outputs[0] = const_cast<double*>(input);
    network.outputs[network.layer_count - 1] = output;
    forward_pass(network);
    if (!target) return 0.0;

    output_deltas(network, target);
    hidden_deltas(network);
    const double error = largest_delta(network);
    correct_weights(network);
    return error;
}

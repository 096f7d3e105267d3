#include "net/propagate.h"

#include <cmath>

#include "net/kernel_body.h"
#include "net/network.h"

// Notation: a[i][j] = outputs[i][j], d[i][j] = deltas[i][j], w[i][j][k] = layer_weights(network, i)[j * n[i-1] + k],
// n[i] = layer_sizes[i].
// The forward pass is s[i][j] = sum_k a[i-1][k] * w[i][j][k], a[i][j] = tanh(s[i][j]), no bias.
// With E = 0.5 * sum_j (t[j] - a[L-1][j])^2, each error term is d[i][j] = -dE/ds[i][j].

namespace {

// ---- the plain kernel: row by row, neuron by neuron, std::tanh per neuron

// a[i][j] = tanh(sum_k a[i-1][k] * w[i][j][k]), the sum gathered in a[i][j] itself from 0.
void forward_pass(const Network& network, PassWork& work) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const double* previous = work.outputs[i - 1];
        double* current = work.outputs[i];
        const int32_t row_length = network.layer_sizes[i - 1];
        const double* weights = layer_weights(network, i);
        for (int32_t j = 0; j < network.layer_sizes[i]; ++j) {
            const double* row = weights + j * row_length;
            current[j] = 0.0;
            for (int32_t k = 0; k < row_length; ++k) current[j] += previous[k] * row[k];
            current[j] = tanh(current[j]);
        }
    }
}

// Hidden layers, from L-2 down to 1: differentiates s[i+1][k] = sum_j a[i][j] * w[i+1][k][j]
// with respect to a[i][j], then a[i][j] = tanh(s[i][j]). Reads the weights of the forward pass.
void hidden_deltas(const Network& network, PassWork& work) {
    for (int32_t i = network.layer_count - 2; i >= 1; --i) {
        const double* activation = work.outputs[i];
        const double* next_delta = work.deltas[i + 1];
        const double* next_weights = layer_weights(network, i + 1);
        const int32_t next_size = network.layer_sizes[i + 1];
        const int32_t size = network.layer_sizes[i];
        double* delta = work.deltas[i];
        for (int32_t j = 0; j < size; ++j) {
            double sum = 0.0;
            for (int32_t k = 0; k < next_size; ++k) sum += next_weights[k * size + j] * next_delta[k];
            delta[j] = (1.0 - activation[j] * activation[j]) * sum;
        }
    }
}

// Largest |d| over layers 1..L-1, starting from |d[1][0]|; raised only by a strictly greater
// value, so a NaN never raises it.
double largest_delta(const Network& network, const PassWork& work) {
    double largest = fabs(work.deltas[1][0]);
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const double* delta = work.deltas[i];
        for (int32_t j = 0; j < network.layer_sizes[i]; ++j) {
            const double size = fabs(delta[j]);
            if (size > largest) largest = size;
        }
    }
    return largest;
}

// dE/dw[i][j][k] = -d[i][j] * a[i-1][k] (from s[i][j] = sum_k a[i-1][k] * w[i][j][k]), so each
// weight steps by d[i][j] * epsilon * a[i-1][k], a descent of epsilon along the gradient.
void correct_weights(Network& network, const PassWork& work) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const double* previous = work.outputs[i - 1];
        const double* delta = work.deltas[i];
        const int32_t row_length = network.layer_sizes[i - 1];
        double* weights = layer_weights(network, i);
        for (int32_t j = 0; j < network.layer_sizes[i]; ++j) {
            double* row = weights + j * row_length;
            const double step = delta[j] * network.epsilon;
            for (int32_t k = 0; k < row_length; ++k) row[k] = row[k] + step * previous[k];
        }
    }
}

}  // namespace

// Hidden outputs, then error terms, each layer's run next to the one before.
PassWork make_pass_work(const Network& network) {
    const int32_t last = network.layer_count - 1;
    size_t doubles = 0;
    for (int32_t i = 1; i < last; ++i) doubles += static_cast<size_t>(network.layer_sizes[i]);
    for (int32_t i = 1; i <= last; ++i) doubles += static_cast<size_t>(network.layer_sizes[i]);
    PassWork work;
    work.block.assign(doubles, 0.0);
    work.outputs.assign(static_cast<size_t>(network.layer_count), nullptr);
    work.deltas.assign(static_cast<size_t>(network.layer_count), nullptr);
    double* next = work.block.data();
    for (int32_t i = 1; i < last; ++i) {
        work.outputs[i] = next;
        next += network.layer_sizes[i];
    }
    for (int32_t i = 1; i <= last; ++i) {
        work.deltas[i] = next;
        next += network.layer_sizes[i];
    }
    return work;
}

double propagate(Network& network, PassWork& work, const double* input, double* output, const double* target) {
    return kernel_table().propagate[VectorTanh](network, work, input, output, target);
}

double evaluate(const Network& network, PassWork& work, const double* input, double* output, const double* target) {
    return kernel_table().evaluate[VectorTanh](network, work, input, output, target);
}

int32_t batch_work_doubles(const Network& network, int32_t batch_lanes) {
    return 2 * widest_hidden_layer(network) * batch_lanes;
}

void propagate_batch(const KernelTable& table, const Network& network, const double* inputs,
                     double* outputs, double* work) {
    table.propagate_batch[VectorTanh](network, inputs, outputs, work);
}

double evaluate_plain(const Network& network, PassWork& work, const double* input, double* output,
                      const double* target) {
    point_end_vectors(network, work, input, output);
    forward_pass(network, work);
    if (!target) return 0.0;

    output_deltas(network, work, target);
    hidden_deltas(network, work);
    return largest_delta(network, work);
}

double propagate_plain(Network& network, PassWork& work, const double* input, double* output, const double* target) {
    const double error = evaluate_plain(network, work, input, output, target);
    if (target) correct_weights(network, work);
    return error;
}

#include "net/measure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "net/network.h"
#include "net/propagate.h"

namespace {

// 1 when the outputs favour the sample's class strictly.
int32_t is_correct(const double* output, const double* target) {
    return is_class_a(target) ? output[0] > output[1] : output[1] > output[0];
}

}  // namespace

int32_t is_class_a(const double* target) { return target[0] == 1.0; }

int32_t count_correct(Network& network) { return measure_outputs(network).correct_count; }

AccuracyFigures measure_outputs(Network& network) {
    AccuracyFigures figures{network.point_count, 0, NAN, NAN};
    double output[2];
    double squared_sum = 0.0;
    for (int32_t p = 0; p < network.point_count; ++p) {
        const double* target = network.targets[p];
        propagate(network, network.inputs[p], output, nullptr);
        figures.correct_count += is_correct(output, target);
        for (int j = 0; j < 2; ++j) squared_sum += (target[j] - output[j]) * (target[j] - output[j]);
    }
    if (network.point_count > 0) figures.mean_squared_error = squared_sum / (2.0 * network.point_count);
    return figures;
}

AccuracyFigures measure_accuracy(Network& network) {
    AccuracyFigures figures = measure_outputs(network);
    double output[2];
    // Each error is measured before its correction; putting the weights back after every
    // sample keeps the next one measured on the network as it was.
    const std::vector<double> weights(network.weight_block, network.weight_block + network.weight_count);
    double error_sum = 0.0;
    for (int32_t p = 0; p < network.point_count; ++p) {
        error_sum += propagate(network, network.inputs[p], output, network.targets[p]);
        std::copy(weights.begin(), weights.end(), network.weight_block);
    }
    if (network.point_count > 0) figures.mean_error = error_sum / network.point_count;
    return figures;
}

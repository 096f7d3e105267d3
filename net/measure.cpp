#include "net/measure.h"

#include <cmath>

#include "net/network.h"
#include "net/propagate.h"

namespace {

// Whether the outputs favour the sample's class strictly.
bool is_correct(const double* output, const double* target) {
    return is_class_a(target) ? output[0] > output[1] : output[1] > output[0];
}

}  // namespace

double accuracy_percent(int32_t correct, int32_t sample_count) {
    return sample_count > 0 ? 100.0 * correct / sample_count : NAN;
}

bool is_class_a(const double* target) { return target[0] == 1.0; }

int32_t count_correct(const Network& network) { return measure_outputs(network).correct_count; }

AccuracyFigures measure_outputs(const Network& network) {
    AccuracyFigures figures{network.point_count, 0, NAN, NAN};
    PassWork work = make_pass_work(network);
    double output[2];
    double squared_sum = 0.0;
    for (int32_t p = 0; p < network.point_count; ++p) {
        const double* target = sample_targets(network, p);
        evaluate(network, work, sample_inputs(network, p), output, nullptr);
        figures.correct_count += is_correct(output, target);
        for (int j = 0; j < 2; ++j) squared_sum += (target[j] - output[j]) * (target[j] - output[j]);
    }
    if (network.point_count > 0) figures.mean_squared_error = squared_sum / (2.0 * network.point_count);
    return figures;
}

AccuracyFigures measure_accuracy(const Network& network) {
    AccuracyFigures figures = measure_outputs(network);
    PassWork work = make_pass_work(network);
    double output[2];
    double error_sum = 0.0;
    for (int32_t p = 0; p < network.point_count; ++p) {
        error_sum += evaluate(network, work, sample_inputs(network, p), output, sample_targets(network, p));
    }
    if (network.point_count > 0) figures.mean_error = error_sum / network.point_count;
    return figures;
}

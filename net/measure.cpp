/*
 * Runs each sample of a chosen set through evaluate and sums up how the two outputs compare with
 * the targets stored straight after the sample's inputs. Both measuring functions pick the set by
 * role and walk it with the same stride; measure_accuracy builds on measure_outputs and adds a
 * second walk for the error figure.
 */
#include "net/measure.h"

#include <cmath>

#include "net/network.h"
#include "net/propagate.h"

namespace {

// The samples of a role and their count.
struct RoleSamples {
    // Borrowed from the network's own storage, so it holds only while those samples are not
    // reallocated.
    const double* first;
    int32_t count;
};

RoleSamples role_samples(const Network& network, PointRole role) {
    if (role == TestPoint) return {network.test_samples.data(), network.test_count};
    return {network.samples.data(), network.point_count};
}

const double* sample_at(const Network& network, const RoleSamples& set, int32_t p) {
    // p is widened before the multiplication, so the offset in a large set is not computed in 32
    // bits.
    return set.first + static_cast<size_t>(p) * sample_length(network);
}

}  // namespace

double accuracy_percent(int32_t correct, int32_t sample_count) {
    return sample_count > 0 ? 100.0 * correct / sample_count : NAN;
}

bool is_class_a(const double* target) { return target[0] == 1.0; }

bool classes_right(const double* output, const double* target) {
    // A NaN output makes either comparison false, so the sample counts as wrong.
    return is_class_a(target) ? output[0] > output[1] : output[1] > output[0];
}

int32_t count_correct(const Network& network, PointRole role) { return measure_outputs(network, role).correct_count; }

AccuracyFigures measure_outputs(const Network& network, PointRole role) {
    const RoleSamples set = role_samples(network, role);
    AccuracyFigures figures{set.count, 0, NAN, NAN, {{0, 0}, {0, 0}}};
    PassWork work = make_pass_work(network);
    const int32_t inputs = network.layer_sizes[0];
    double output[2];
    double squared_sum = 0.0;
    for (int32_t p = 0; p < set.count; ++p) {
        const double* sample = sample_at(network, set, p);
        const double* target = sample + inputs;
        evaluate(network, work, sample, output, nullptr);
        const bool correct = classes_right(output, target);
        const int actual = is_class_a(target) ? 0 : 1;
        figures.correct_count += correct;
        // A class B sample with outputs 0.5 and 0.5 is not correct, so it adds to
        // classed_as[1][0].
        ++figures.classed_as[actual][correct ? actual : 1 - actual];
        for (int j = 0; j < 2; ++j) squared_sum += (target[j] - output[j]) * (target[j] - output[j]);
    }
    // Targets 1 and 0 with outputs 0.8 and 0.4 add 0.04 + 0.16; for one sample the mean is 0.20 /
    // 2 = 0.10.
    if (set.count > 0) figures.mean_squared_error = squared_sum / (2.0 * set.count);
    return figures;
}

AccuracyFigures measure_accuracy(const Network& network, PointRole role) {
    AccuracyFigures figures = measure_outputs(network, role);
    const RoleSamples set = role_samples(network, role);
    PassWork work = make_pass_work(network);
    const int32_t inputs = network.layer_sizes[0];
    double output[2];
    double error_sum = 0.0;
    for (int32_t p = 0; p < set.count; ++p) {
        const double* sample = sample_at(network, set, p);
        // Passing the targets, where measure_outputs passes null, is what yields the error figure.
        error_sum += evaluate(network, work, sample, output, sample + inputs);
    }
    if (set.count > 0) figures.mean_error = error_sum / set.count;
    return figures;
}

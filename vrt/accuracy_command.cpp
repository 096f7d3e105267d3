// vrt/: the companion command; includes net/, sets/, text/, files/, workshop/preview.h, workshop/summary.h.
#include "vrt/accuracy_command.h"

#include <algorithm>
#include <vector>

#include "net/network.h"
#include "net/propagate.h"
#include "vrt/network_input.h"

namespace {

// 1 when the outputs favour the sample's class strictly.
int32_t is_correct(const double* output, const double* target) {
    const int32_t class_a = target[0] == 1.0;
    return class_a ? output[0] > output[1] : output[1] > output[0];
}

}  // namespace

int32_t count_correct(Network& network) {
    int32_t correct = 0;
    double output[2];
    for (int32_t p = 0; p < network.point_count; ++p) {
        propagate(network, network.inputs[p], output, nullptr);
        correct += is_correct(output, network.targets[p]);
    }
    return correct;
}

AccuracyFigures measure_accuracy(Network& network) {
    AccuracyFigures figures{network.point_count, count_correct(network), 0.0};
    double output[2];
    // Each error is measured before its correction; putting the weights back after every
    // sample keeps the next one measured on the network of the file.
    const std::vector<double> weights(network.weight_block,
                                      network.weight_block + network.weight_count);
    double error_sum = 0.0;
    for (int32_t p = 0; p < network.point_count; ++p) {
        error_sum += propagate(network, network.inputs[p], output, network.targets[p]);
        std::copy(weights.begin(), weights.end(), network.weight_block);
    }
    if (network.point_count > 0) figures.mean_error = error_sum / network.point_count;
    return figures;
}

int run_accuracy_command(ArgumentList& arguments, FILE* out, FILE* err) {
    Network network{};
    size_t file_size = 0;
    const int code = take_network_operand(arguments, "accuracy", network, file_size, err);
    if (code != ExitOk) return code;
    const AccuracyFigures figures = measure_accuracy(network);
    fprintf(out, "Accuracy: %.2f%% (%ld of %ld samples)\nMean error: %f (threshold %f)\n",
            100.0 * figures.correct_count / figures.sample_count,
            static_cast<long>(figures.correct_count), static_cast<long>(figures.sample_count),
            figures.mean_error, network.threshold);
    release_network(network);
    return ExitOk;
}

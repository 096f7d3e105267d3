#include "vrt/accuracy_command.h"

#include "net/network.h"
#include "vrt/network_input.h"

int run_accuracy_command(ArgumentList& arguments, FILE* out, FILE* err) {
    Network network{};
    size_t file_size = 0;
    const int code = take_network_operand(arguments, "accuracy", network, file_size, err);
    if (code != ExitOk) return code;
    const AccuracyFigures figures = measure_accuracy(network);
    fprintf(out,
            "Accuracy: %.2f%% (%ld of %ld samples)\nMean error: %f (threshold %f)\n"
            "Mean squared error: %f\n",
            100.0 * figures.correct_count / figures.sample_count, static_cast<long>(figures.correct_count),
            static_cast<long>(figures.sample_count), figures.mean_error, network.threshold,
            figures.mean_squared_error);
    release_network(network);
    return ExitOk;
}

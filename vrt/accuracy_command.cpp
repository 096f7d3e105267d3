/*
 * Loads one network file, measures it on its training samples, then on its test samples when it
 * has them, and prints the figures. When the network cannot be taken, the code from
 * take_network_operand is returned and nothing is printed on out.
 */
#include "vrt/accuracy_command.h"

#include "net/network.h"
#include "vrt/network_input.h"

int run_accuracy_command(ArgumentList& arguments, FILE* out, FILE* err) {
    Network network{};
    size_t file_size = 0;
    const int code = take_network_operand(arguments, "accuracy", network, file_size, err);
    if (code != ExitOk) return code;
    const AccuracyFigures figures = measure_accuracy(network);
    // 100.0 comes first so that the division is in floating point: 3 right of 4 gives 300.0 / 4,
    // printed as 75.00%.
    fprintf(out,
            "Accuracy: %.2f%% (%ld of %ld samples)\nMean error: %f (threshold %f)\n"
            "Mean squared error: %f\n",
            100.0 * figures.correct_count / figures.sample_count, static_cast<long>(figures.correct_count),
            static_cast<long>(figures.sample_count), figures.mean_error, network.threshold,
            figures.mean_squared_error);
    if (has_test_set(network)) {
        const AccuracyFigures test = measure_accuracy(network, TestPoint);
        fprintf(out,
                "Test accuracy: %.2f%% (%ld of %ld samples)\nTest mean error: %f\nTest mean squared error: %f\n",
                100.0 * test.correct_count / test.sample_count, static_cast<long>(test.correct_count),
                static_cast<long>(test.sample_count), test.mean_error, test.mean_squared_error);
    }
    // Kept after both reports, which still read the threshold and the test samples.
    release_network(network);
    return ExitOk;
}

// find_command matches the first string; the count of 0 keeps help_text from reading the null
// option table.
extern const CommandEntry kAccuracyCommand = {
    "accuracy", "FILE.vrt",
    "Prints the share of training samples whose larger output is their class's (a tie counts as "
    "wrong), the mean over the set of the error figure that training compares with the "
    "threshold, next to the threshold, and the mean squared error of the outputs. The network is "
    "not changed.",
    nullptr, 0};

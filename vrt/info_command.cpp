#include "vrt/info_command.h"

#include "net/measure.h"
#include "net/network.h"
#include "vrt/network_input.h"

namespace {

// "1 point", "2 points": the singular for exactly one.
const char* plural(long count) { return count == 1 ? "" : "s"; }

void print_layers(const Network& network, FILE* out) {
    fputs("Hidden layers:", out);
    long neurons = 0;
    for (int32_t i = 1; i < network.layer_count - 1; ++i) {
        fprintf(out, " %ld", static_cast<long>(network.layer_sizes[i]));
        neurons += network.layer_sizes[i];
    }
    if (network.layer_count <= 2) fputs(" none", out);
    fprintf(out, "\nHidden neurons: %ld\n", neurons);
}

void print_training_set(const Network& network, FILE* out) {
    long class_a = 0;
    for (int32_t p = 0; p < network.point_count; ++p) class_a += is_class_a(sample_targets(network, p));
    const long points = network.point_count;
    const long class_b = points - class_a;
    fprintf(out, "Coding: %s\n", network.coord_mode == Polar ? "polar" : "cartesian");
    fprintf(out, "Training set: %s, %ld point%s (%ld of class A, %ld of class B)\n",
            network.shape == Spirals ? "the two spirals" : "points of its own", points, plural(points), class_a,
            class_b);
    if (network.shape != Spirals) return;
    fprintf(out, "Offset: %ld\nPhase: %f\n", static_cast<long>(network.offset), network.phase);
}

}  // namespace

int run_info_command(ArgumentList& arguments, FILE* out, FILE* err) {
    Network network{};
    size_t file_size = 0;
    const int code = take_network_operand(arguments, "info", network, file_size, err);
    if (code != ExitOk) return code;
    print_layers(network, out);
    print_training_set(network, out);
    fprintf(out, "Epsilon: %f\nThreshold: %f\nTime spent: %.2f s\nWeights: %ld\nFile size: %zu bytes\n",
            network.epsilon, network.threshold, network.time_spent / 1000.0, static_cast<long>(network.weight_count),
            file_size);
    release_network(network);
    return ExitOk;
}

extern const CommandEntry kInfoCommand = {
    "info", "FILE.vrt",
    "Prints the hidden layers and their neurons, the coding of the inputs (cartesian or polar), "
    "the training set (the two spirals with their offset and start angle, or points of its own) "
    "with its points and the points of each class, the learning rate, the threshold, the time "
    "spent training, the number of weights and the size of the file in bytes.",
    nullptr, 0};

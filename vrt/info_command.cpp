#include "vrt/info_command.h"

#include "net/measure.h"
#include "net/network.h"
#include "sets/network_file.h"
#include "text/number_text.h"
#include "vrt/network_input.h"
#include "vrt/terminal_text.h"

namespace {

// "1 point", "2 points": the singular for exactly one.
const char* plural(long count) { return count == 1 ? "" : "s"; }

// Skips the first and last entries of layer_sizes, which are the inputs and outputs. Sizes 2, 8,
// 4, 1 print " 8 4" and 12 neurons.
void print_layers(const Network& network, FILE* out) {
    fputs("Hidden layers:", out);
    long neurons = 0;
    for (int32_t i = 1; i < network.layer_count - 1; ++i) {
        fprintf(out, " %ld", static_cast<long>(network.layer_sizes[i]));
        neurons += network.layer_sizes[i];
    }
    // With two layers or fewer the loop prints nothing, so "none" fills the line and the total
    // stays 0.
    if (network.layer_count <= 2) fputs(" none", out);
    fprintf(out, "\nHidden neurons: %ld\n", neurons);
}

// How many samples of a role are of class A, by their targets alone.
long class_a_count(const Network& network, PointRole role) {
    long count = 0;
    if (role == TestPoint) {
        for (int32_t t = 0; t < network.test_count; ++t) count += is_class_a(test_targets(network, t));
    } else {
        for (int32_t p = 0; p < network.point_count; ++p) count += is_class_a(sample_targets(network, p));
    }
    return count;
}

void print_training_set(const Network& network, FILE* out) {
    const long points = network.point_count;
    const long class_a = class_a_count(network, TrainingPoint);
    fprintf(out, "Coding: %s\n", network.coord_mode == Polar ? "polar" : "cartesian");
    fprintf(out, "Training set: %s, %ld point%s (%ld of class A, %ld of class B)\n",
            network.shape == Spirals ? "the two spirals" : "points of its own", points, plural(points), class_a,
            points - class_a);
    if (has_test_set(network)) {
        const long tests = network.test_count;
        const long test_a = class_a_count(network, TestPoint);
        fprintf(out, "Test set: %ld point%s held out of training (%ld of class A, %ld of class B)\n", tests,
                plural(tests), test_a, tests - test_a);
    }
    if (network.shape != Spirals) return;
    char phase[kNumberTextSize];
    format_real(network.phase, phase, sizeof phase);
    fprintf(out, "Offset: %ld\nPhase: %s\n", static_cast<long>(network.offset), phase);
}

// The format, and for version 2 every section: its tag, what it holds, its length and whether a
// reader that does not know it may skip it.
void print_format(const FileDetails& details, FILE* out) {
    if (details.format == FormatVrts) {
        fputs("Format: VRTS\n", out);
        return;
    }
    constexpr const char* kSectionWords[] = {
        "the network",         // SectionNetwork
        "the roles of the points",  // SectionTest
        "the learning curve",  // SectionCurve
        "unknown",             // SectionKindCount: a tag this version does not know
    };
    static_assert(sizeof kSectionWords / sizeof kSectionWords[0] == SectionKindCount + 1, "one text per section");
    fprintf(out, "Format: version 2, %zu section%s\n", details.sections.size(), plural(static_cast<long>(details.sections.size())));
    for (const FileSection& section : details.sections) {
        // A tag this version does not know may hold any bytes: shown with its control bytes escaped.
        fprintf(out, "Section %s: %s, %lu bytes, %s\n", printable_text(section.tag).c_str(), kSectionWords[section.kind],
                static_cast<unsigned long>(section.length), section.may_skip ? "may be skipped" : "must be understood");
    }
}

}  // namespace

int run_info_command(ArgumentList& arguments, FILE* out, FILE* err) {
    Network network{};
    size_t file_size = 0;
    FileDetails details;
    const int code = take_network_operand(arguments, "info", network, file_size, err, &details);
    if (code != ExitOk) return code;
    print_layers(network, out);
    print_training_set(network, out);
    // Numbers a script may give back to "train": texts that read as the same values.
    char epsilon[kNumberTextSize], threshold[kNumberTextSize];
    format_real(network.epsilon, epsilon, sizeof epsilon);
    format_real(network.threshold, threshold, sizeof threshold);
    fprintf(out, "Epsilon: %s\nThreshold: %s\nTime spent: %.2f s\nWeights: %ld\nFile size: %zu bytes\n", epsilon,
            threshold, network.time_spent / 1000.0, static_cast<long>(network.weight_count), file_size);
    print_format(details, out);
    release_network(network);
    return ExitOk;
}

extern const CommandEntry kInfoCommand = {
    "info", "FILE.vrt",
    "Prints the hidden layers and their neurons, the coding of the inputs (cartesian or polar), "
    "the training set (the two spirals with their offset and start angle, or points of its own) "
    "with its points and the points of each class, the learning rate, the threshold, the time "
    "spent training, the number of weights and the size of the file in bytes; then the test set held "
    "out of training, when there is one, and the format of the file: VRTS, or version 2 with each "
    "of its sections (its tag, what it holds, its length, and whether a reader that does not know "
    "it may skip it).",
    nullptr, 0};

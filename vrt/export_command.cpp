/*
 * Turns one network file into a CSV of its points, a JSON of its weights, or both. The command
 * first reads its arguments into a request, then loads the network, and only after that builds
 * each text asked for in memory and hands it over to replace the output file. The two text
 * builders only read the network and touch no file, so they work on any loaded network. The
 * network is released once, after both outputs have been tried.
 */
#include "vrt/export_command.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <vector>

#include "files/replace_file.h"
#include "net/measure.h"
#include "net/network.h"
#include "sets/encoding.h"
#include "vrt/network_input.h"

namespace {

// [export-option] The options of export.
enum ExportOption : int32_t { OptionPoints, OptionWeights, ExportOptionCount };
// Rows stand in the order of ExportOption, since an option's number also picks its place in
// ExportRequest::outputs. The assertion below checks the number of rows, not their order.
constexpr OptionRow kExportOptions[] = {
    {"--points", "OUT.csv",
     "Writes every point of the set, in the order it was made, as CSV: its x and y in the unit "
     "square of the map (y upwards), its class A or B and its role, train or test (held out of "
     "training), under the header line x,y,class,role."},  // OptionPoints
    {"--weights", "OUT.json",
     "Writes the layer sizes and every weight as JSON: weights[i][j][k] multiplies output k of "
     "layer i in the sum of neuron j of layer i + 1, layers counted from 0 at the inputs; with the "
     "coding of the inputs, the activation (tanh) and that the neurons have no bias."},  // OptionWeights
};
static_assert(sizeof kExportOptions / sizeof kExportOptions[0] == ExportOptionCount, "one row per option");

// Owns nothing: the texts pointed at must outlive the request. Null means not given.
struct ExportRequest {
    const char* path = nullptr;
    const char* outputs[ExportOptionCount] = {nullptr, nullptr};  // by option
};

// Appends a real that reads back as the same double.
void append_real(std::string& text, double value) {
    // The longest result, such as -1.7976931348623157e+308, takes 24 characters and the closing
    // zero.
    char number[32];
    // 17 significant digits tell any two doubles apart: 0.1 becomes 0.10000000000000001. The
    // decimal mark follows the numeric locale, which must be "C" here.
    snprintf(number, sizeof number, "%.17g", value);
    text += number;
}

// Where the sample whose inputs are input lies in the unit square of the map.
void map_place(const Network& network, const double* input, double& x, double& y) {
    x = input[0];
    y = input[1];
    if (network.coord_mode != Polar) return;
    double dx, dy;
    polar_offset(input, dx, dy);
    // Moves an offset from the centre, -1 to 1, into 0 to 1: -1 gives 0, 0 gives 0.5 and 0.5 gives
    // 0.75.
    x = (1.0 + dx) * 0.5;
    y = (1.0 + dy) * 0.5;
}

// Takes the file and the options in any order. A repeated option replaces the earlier name, while
// a second network file is refused.
int read_request(ArgumentList& arguments, ExportRequest& request, FILE* err) {
    for (;;) {
        const Argument argument = take_argument(arguments, kExportOptions, ExportOptionCount, err);
        if (argument.kind == ArgumentEnd) break;
        if (argument.kind == ArgumentWrong) return ExitBadUsage;
        if (argument.kind == ArgumentOption) {
            if (!*argument.values[0]) return usage_error(err, "%s wants a file name", argument.word);
            request.outputs[argument.option] = argument.values[0];
            continue;
        }
        if (request.path) return usage_error(err, "export takes 1 network file");
        request.path = argument.word;
    }
    if (!request.path) return usage_error(err, "export takes 1 network file");
    // Can be checked only after the last argument, as an option may follow the file.
    if (!request.outputs[OptionPoints] && !request.outputs[OptionWeights])
        return usage_error(err, "export needs --points OUT.csv or --weights OUT.json");
    return ExitOk;
}

bool write_text(const std::string& text, const char* path, FILE* err) {
    const ReplaceStep step = replace_file(path, std::vector<uint8_t>(text.begin(), text.end()));
    if (step == ReplaceDone) return true;
    // errno still belongs to replace_file here; a call put in between could change it.
    fprintf(err, "varentis-vrt: %s: %s\n", path, replacement_failure(step, errno));
    return false;
}

}  // namespace

std::string points_csv_text(const Network& network) {
    std::string text = "x,y,class,role\r\n";
    const std::vector<double> whole = whole_set_samples(network);
    const size_t length = sample_length(network);
    for (int32_t n = 0; n < whole_point_count(network); ++n) {
        // Samples lie end to end, length doubles each, the inputs first and the targets right
        // after them.
        const double* sample = whole.data() + static_cast<size_t>(n) * length;
        // Roles are looked up only when there is a test set; otherwise every point is "train".
        const bool test = has_test_set(network) && network.roles[static_cast<size_t>(n)] == TestPoint;
        double x, y;
        map_place(network, sample, x, y);
        append_real(text, x);
        text += ',';
        append_real(text, y);
        text += is_class_a(sample + network.layer_sizes[0]) ? ",A," : ",B,";
        text += test ? "test\r\n" : "train\r\n";
    }
    return text;
}

std::string weights_json_text(const Network& network) {
    std::string text = "{\n  \"layer_sizes\": [";
    for (int32_t i = 0; i < network.layer_count; ++i) {
        text += (i ? ", " : "") + std::to_string(network.layer_sizes[i]);
    }
    text += "],\n  \"coding\": \"";
    text += network.coord_mode == Polar ? "polar" : "cartesian";
    text += "\",\n  \"activation\": \"tanh\",\n  \"bias\": false,\n  \"weights\": [";
    // Starts at 1 because the input layer has no weights, so weights[0] in the JSON belongs to
    // layer 1.
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const double* layer = layer_weights(network, i);
        const int32_t inputs = network.layer_sizes[i - 1];
        text += i > 1 ? ",\n    [" : "\n    [";
        for (int32_t j = 0; j < network.layer_sizes[i]; ++j) {
            text += j ? ",\n      [" : "\n      [";
            for (int32_t k = 0; k < inputs; ++k) {
                if (k) text += ", ";
                // A neuron's weights lie together: with 3 inputs, weight 1 of neuron 2 is at 2 * 3
                // + 1 = 7. The cast makes the product size_t, not int32_t.
                const double w = layer[static_cast<size_t>(j) * inputs + k];
                // JSON has no notation for NaN or infinity, which "%.17g" would print as words.
                if (std::isfinite(w)) append_real(text, w);
                if (!std::isfinite(w)) text += "null";
            }
            text += ']';
        }
        text += "\n    ]";
    }
    return text + "\n  ]\n}\n";
}

int run_export_command(ArgumentList& arguments, FILE*, FILE* err) {
    ExportRequest request;
    int code = read_request(arguments, request, err);
    if (code != ExitOk) return code;
    Network network{};
    size_t file_size = 0;
    if (!load_network_path(request.path, network, file_size, err)) return ExitBadInput;
    const char* points = request.outputs[OptionPoints];
    const char* weights = request.outputs[OptionWeights];
    // A failed write does not keep the other file from being written, but either failure sets the
    // exit code.
    if (points && !write_text(points_csv_text(network), points, err)) code = ExitBadInput;
    if (weights && !write_text(weights_json_text(network), weights, err)) code = ExitBadInput;
    release_network(network);
    return code;
}

extern const CommandEntry kExportCommand = {
    "export", "FILE.vrt (--points OUT.csv | --weights OUT.json)...",
    "Writes the network's points with their class and role as CSV that a spreadsheet opens, and "
    "its layer sizes and weights as JSON, so that a notebook can check a network the program "
    "made: out = tanh(W x) layer after layer, x the two inputs as the network file codes them. "
    "Each file is written whole or not at all; the network file is not changed.",
    kExportOptions, ExportOptionCount};

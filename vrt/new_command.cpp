#include "vrt/new_command.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "files/replace_file.h"
#include "net/network.h"
#include "net/network_file.h"
#include "sets/custom_set.h"
#include "vrt/points_csv.h"

namespace {

// What the command line asks for, with the command's defaults.
struct NewRequest {
    const char* points_path = nullptr;
    const char* layers = nullptr;
    CoordMode mode = Cartesian;
    double epsilon = 0.01;
    double threshold = 0.05;
    uint8_t colours[2][3] = {{0xFF, 0x80, 0x00}, {0x00, 0x80, 0xFF}};
    unsigned seed = 0;
    int has_seed = 0;
    const char* out_path = nullptr;
};

// [new-option] The options of new.
enum NewOption : int32_t {
    OptionPoints,
    OptionLayers,
    OptionPolar,
    OptionEpsilon,
    OptionThreshold,
    OptionColours,
    OptionSeed,
    NewOptionCount
};
constexpr OptionRow kNewOptions[] = {
    {"--points", 1},     // OptionPoints
    {"--layers", 1},     // OptionLayers
    {"--polar", 0},      // OptionPolar
    {"--epsilon", 1},    // OptionEpsilon
    {"--threshold", 1},  // OptionThreshold
    {"--colours", 2},    // OptionColours
    {"--seed", 1},       // OptionSeed
};
static_assert(sizeof kNewOptions / sizeof kNewOptions[0] == NewOptionCount, "one row per option");

// A learning parameter: a finite number, at least 0.
int read_parameter(const char* text, const char* option, double& value, FILE* err) {
    if (read_real(text, value) && value >= 0.0) return ExitOk;
    return usage_error(err, "%s wants a number, at least 0: %s", option, text);
}

int read_seed(const char* text, NewRequest& request, FILE* err) {
    long seed = 0;
    if (!read_bounded_integer(text, 0, UINT_MAX, seed)) {
        return usage_error(err, "--seed wants a whole number from 0 to 4294967295: %s", text);
    }
    request.seed = static_cast<unsigned>(seed);
    request.has_seed = 1;
    return ExitOk;
}

int read_colours(const char* const* texts, NewRequest& request, FILE* err) {
    for (int c = 0; c < 2; ++c) {
        if (!read_colour(texts[c], request.colours[c])) {
            return usage_error(err, "a colour is six hex digits RRGGBB: %s", texts[c]);
        }
    }
    return ExitOk;
}

// The values of one option of the table.
int apply_option(const Argument& argument, NewRequest& request, FILE* err) {
    switch (static_cast<NewOption>(argument.option)) {
    case OptionPoints: request.points_path = argument.values[0]; return ExitOk;
    case OptionLayers: request.layers = argument.values[0]; return ExitOk;
    case OptionPolar: request.mode = Polar; return ExitOk;
    case OptionEpsilon:
        return read_parameter(argument.values[0], argument.word, request.epsilon, err);
    case OptionThreshold:
        return read_parameter(argument.values[0], argument.word, request.threshold, err);
    case OptionColours: return read_colours(argument.values, request, err);
    case OptionSeed: return read_seed(argument.values[0], request, err);
    case NewOptionCount: break;
    }
    return ExitBadUsage;
}

int read_request(ArgumentList& arguments, NewRequest& request, FILE* err) {
    for (;;) {
        const Argument argument = take_argument(arguments, kNewOptions, NewOptionCount, err);
        if (argument.kind == ArgumentEnd) break;
        if (argument.kind == ArgumentWrong) return ExitBadUsage;
        if (argument.kind == ArgumentOperand) {
            if (request.out_path) return usage_error(err, "new takes one output file");
            request.out_path = argument.word;
            continue;
        }
        const int code = apply_option(argument, request, err);
        if (code != ExitOk) return code;
    }
    if (!request.points_path) return usage_error(err, "new needs --points FILE");
    if (!request.layers) return usage_error(err, "new needs --layers SIZES");
    if (!request.out_path || !*request.out_path)
        return usage_error(err, "new needs an output file");
    return ExitOk;
}

// The points of the file, fitted into the unit square; ExitBadInput after a message.
int read_points(const char* path, std::vector<PlacedPoint>& points, FILE* err) {
    FILE* stream = fopen(path, "rb");
    if (!stream) {
        fprintf(err, "varentis-vrt: %s: %s\n", path, strerror(errno));
        return ExitBadInput;
    }
    char reason[128];
    long line = 0;
    const int32_t read = read_points_csv(stream, points, reason, sizeof reason, line);
    fclose(stream);
    if (!read) {
        if (line > 0) fprintf(err, "varentis-vrt: %s:%ld: %s\n", path, line, reason);
        if (line == 0) fprintf(err, "varentis-vrt: %s: %s\n", path, reason);
        return ExitBadInput;
    }
    if (!fit_unit_square(points)) {
        fprintf(err, "varentis-vrt: %s: the points lie too far apart\n", path);
        return ExitBadInput;
    }
    return ExitOk;
}

// Everything that the creation form would give the network besides its weights.
void apply_request(Network& network, const NewRequest& request) {
    network.coord_mode = request.mode;
    network.epsilon = request.epsilon;
    network.threshold = request.threshold;
    for (int c = 0; c < 2; ++c) {
        memcpy(network.colours[c], request.colours[c], 3);
        network.colours[c][3] = 0;
    }
}

int write_network(const Network& network, const char* path, FILE* err) {
    std::vector<uint8_t> bytes;
    encode_network(network, bytes);
    if (replace_file(path, bytes)) return ExitOk;
    fprintf(err, "varentis-vrt: %s: %s\n", path, strerror(errno));
    return ExitBadInput;
}

}  // namespace

int run_new_command(ArgumentList& arguments, FILE* out, FILE* err) {
    NewRequest request;
    int code = read_request(arguments, request, err);
    if (code != ExitOk) return code;

    srand(request.has_seed ? request.seed : static_cast<unsigned>(time(nullptr)));
    Network network{};
    if (build_network(network, request.layers, 0, kDefaultWeightInterval) != 0) {
        return usage_error(err, "--layers wants hidden layer sizes separated by spaces: '%s'",
                           request.layers);
    }
    std::vector<PlacedPoint> points;
    code = read_points(request.points_path, points, err);
    if (code == ExitOk) {
        apply_request(network, request);
        build_custom_set(network, points.data(), static_cast<int32_t>(points.size()), request.mode);
        code = write_network(network, request.out_path, err);
    }
    if (code == ExitOk) {
        fprintf(out, "%s: %ld points, %ld weights\n", request.out_path,
                static_cast<long>(network.point_count), static_cast<long>(network.weight_count));
    }
    release_network(network);
    return code;
}

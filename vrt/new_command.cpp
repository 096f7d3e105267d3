/*
 * Turns the words after "new" into a network file. read_request walks the words, lets apply_option
 * put each value into a NewRequest, then checks the options against one another. For a points
 * file, read_points loads it, appends the test file's points and fits both together; for the
 * spirals the point list stays empty. recipe_of then gathers request and points into the recipe
 * that make_network builds from, and the file is written last, so a refused input leaves the
 * output path untouched. Each step reports its own failure on err and hands back an exit code,
 * which the caller returns unchanged.
 */
#include "vrt/new_command.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "net/network.h"
#include "sets/network_recipe.h"
#include "vrt/network_input.h"
#include "vrt/points_csv.h"
#include "vrt/terminal_text.h"

namespace {

// What the command line asks for, with the command's defaults.
struct NewRequest {
    // The text fields point at the command line's own words and are not copies, so those words
    // must stay in place as long as the request is used. Null means the option was not given.
    const char* points_path = nullptr;
    const char* test_path = nullptr;  // the test points' file (--test)
    long test_percent = 0;            // --test-share
    CsvColumns columns = default_columns();
    bool has_columns = false;
    long spiral_count = 0;  // points of the two spirals; 0 when --spirals is not given
    long offset = 0;
    double phase = 0.0;
    bool has_spiral_shape = false;  // once --phase or --offset is given
    // Null and empty differ: null means --layers is missing and is refused, while an empty text is
    // a valid answer that asks for no hidden layer.
    const char* layers = nullptr;
    CoordMode mode = Cartesian;
    double epsilon = 0.01;
    double threshold = 0.05;
    uint32_t colours[2] = {kDefaultColourA, kDefaultColourB};  // RRGGBB
    unsigned seed = 0;
    // Needed because 0 is itself a valid seed: --seed 0 must not fall back to the clock.
    bool has_seed = false;
    const char* out_path = nullptr;
};

// [new-option] The options of new.
enum NewOption : int32_t {
    OptionPoints,
    OptionColumns,
    OptionTest,
    OptionSpirals,
    OptionPhase,
    OptionOffset,
    OptionLayers,
    OptionPolar,
    OptionEpsilon,
    OptionThreshold,
    OptionColours,
    OptionSeed,
    OptionTestShare,
    NewOptionCount
};
// A row's place is the option's number: take_argument returns the index of the row it matched, and
// apply_option casts that index to NewOption. Rows must therefore stand in the enum's order. The
// second column is read by the parser too, since its words are counted to know how many value
// words to take: two for "RRGGBB RRGGBB", none for "".
constexpr OptionRow kNewOptions[] = {
    {"--points", "POINTS.csv",
     "The points file, one x,y,class a line: the separator (comma, semicolon, tab or spaces), "
     "decimal commas, quotes, a header line and blank lines are taken as they come; the class is "
     "A or B, 0 or 1, -1 or 1, or any two labels, the first met being A. Exactly one of --points "
     "and --spirals is needed."},  // OptionPoints
    {"--columns", "X,Y,CLASS",
     "With --points, the fields of x, y and the class, each a field number counted from 1 or the "
     "name of a column of the header line, for files with more columns (--columns 2,3,5 or "
     "--columns x,y,label). Without it a line holds exactly x, y and the class."},  // OptionColumns
    {"--test", "TEST.csv",
     "With --points, a second points file, read as the first (the same --columns), whose points "
     "are the test set: kept out of training, measured apart. Both files are fitted into the unit "
     "square together. Where the files name their classes by labels, a label of the first file "
     "keeps its class in the second."},  // OptionTest
    {"--spirals", "COUNT",
     "The two spirals of COUNT points in all, a whole number from 1 to 1000000."},  // OptionSpirals
    {"--phase", "A", "With --spirals, the start angle in radians; 0 by default."},  // OptionPhase
    {"--offset", "N",
     "With --spirals, the number of leading steps skipped, a whole number; 0 by default."},  // OptionOffset
    {"--layers", "SIZES",
     "The sizes of the hidden layers, whole numbers of at least 1 separated by spaces: \"20 20\" "
     "gives the layers 2-20-20-2, an empty list none. At most 254 hidden layers and 4000000 "
     "weights in all. Needed."},  // OptionLayers
    {"--polar", "",
     "Polar coding of the points as the network's two inputs (distance from the centre and "
     "angle); cartesian coding by default."},  // OptionPolar
    {"--epsilon", "E", "The learning rate, a number of at least 0; 0.01 by default."},  // OptionEpsilon
    {"--threshold", "T",
     "The mean error of a training cycle at which training ends, a number of at least 0; 0.05 by "
     "default."},  // OptionThreshold
    {"--colours", "RRGGBB RRGGBB",
     "The colours of class A and class B, six hexadecimal digits each; FF8000 and 0080FF by "
     "default."},  // OptionColours
    {"--seed", "N",
     "Seed of the weights' random draw, a whole number from 0 to 4294967295: the same seed gives "
     "the same weights. Taken from the clock by default."},  // OptionSeed
    {"--test-share", "P",
     "Keeps P per cent of the points (a whole number from 0 to 90; 0 by default, none), drawn at "
     "random from the seed after the weights, out of training as the test set, as the creation "
     "form's \"Points de test\" field does. With --test, the share is drawn from the first file's "
     "points."},  // OptionTestShare
};
static_assert(sizeof kNewOptions / sizeof kNewOptions[0] == NewOptionCount, "one row per option");


// Both texts are present, as the row of --colours names two value words and take_argument reports
// a missing one itself.
int read_colours(const char* const* texts, NewRequest& request, FILE* err) {
    for (int c = 0; c < 2; ++c) {
        uint8_t rgb[3];
        if (!read_colour(texts[c], rgb)) {
            return usage_error(err, "a colour is six hex digits RRGGBB: %s", texts[c]);
        }
        request.colours[c] = colour_rgb(rgb);
    }
    return ExitOk;
}

// The spiral settings: a point count the form accepts, any whole offset, any finite phase.
int read_spiral_option(const Argument& argument, NewRequest& request, FILE* err) {
    const char* text = argument.values[0];
    switch (static_cast<NewOption>(argument.option)) {
    case OptionSpirals:
        if (read_bounded_integer(text, 1, kMaxPointCount, request.spiral_count)) return ExitOk;
        return usage_error(err, "--spirals wants a whole number from 1 to %ld: %s",
                           static_cast<long>(kMaxPointCount), text);
    case OptionOffset:
        // Set for the mere presence of the option, whatever its value: --offset 0 with --points is
        // refused although 0 is the default.
        request.has_spiral_shape = true;
        if (read_bounded_integer(text, INT32_MIN, INT32_MAX, request.offset)) return ExitOk;
        return usage_error(err, "--offset wants a whole number: %s", text);
    case OptionPhase:
        request.has_spiral_shape = true;
        if (read_real(text, request.phase)) return ExitOk;
        return usage_error(err, "--phase wants a number of radians: %s", text);
    default: break;
    }
    return ExitBadUsage;
}

// The values of one option of the table.
int apply_option(const Argument& argument, NewRequest& request, FILE* err) {
    // Each option overwrites its field, so a repeated one counts with its last value: --seed 1
    // --seed 2 draws from 2. The switch names every enumerator and has no default, which lets a
    // compiler's switch warning point out an option added to the enum but not handled here.
    switch (static_cast<NewOption>(argument.option)) {
    case OptionPoints: request.points_path = argument.values[0]; return ExitOk;
    case OptionTest: request.test_path = argument.values[0]; return ExitOk;
    case OptionTestShare:
        if (read_bounded_integer(argument.values[0], 0, kMaxTestPercent, request.test_percent)) return ExitOk;
        return usage_error(err, "--test-share wants a whole number from 0 to %ld: %s",
                           static_cast<long>(kMaxTestPercent), argument.values[0]);
    case OptionColumns:
        request.has_columns = true;
        if (read_columns_option(argument.values[0], request.columns)) return ExitOk;
        return usage_error(err, "--columns wants X,Y,CLASS, each a field number from 1 or a header's column name: %s",
                           argument.values[0]);
    case OptionSpirals:
    case OptionPhase:
    case OptionOffset: return read_spiral_option(argument, request, err);
    case OptionLayers: request.layers = argument.values[0]; return ExitOk;
    case OptionPolar: request.mode = Polar; return ExitOk;
    case OptionEpsilon:
        return read_parameter_option(argument.values[0], argument.word, request.epsilon, err);
    case OptionThreshold:
        return read_parameter_option(argument.values[0], argument.word, request.threshold, err);
    case OptionColours: return read_colours(argument.values, request, err);
    case OptionSeed:
        request.has_seed = true;
        return read_seed_option(argument.values[0], request.seed, err);
    case NewOptionCount: break;
    }
    return ExitBadUsage;
}

// [layer-check] What --layers is told after its refused text, as the window's form names it;
// %.*s is the word at fault.
constexpr const char* kLayerFaults[] = {
    "",                                         // LayersOk
    "'%.*s' is not a whole number of neurons",  // LayersNotWhole
    "a layer cannot have 0 neurons ('%.*s')",   // LayersZero
    "separate the layers with spaces ('%.*s')", // LayersSeparator
    "",                                         // LayersTooMany: check_layers_option
    "",                                         // LayersTooManyWeights: check_layers_option
};
// A new check needs a row here, and then either a text with exactly one %.*s, which the default
// case fills, or an empty text and a case of its own in check_layers_option.
static_assert(sizeof kLayerFaults / sizeof kLayerFaults[0] == LayerCheckCount, "one fault per check");

int check_layers_option(const char* layers, FILE* err) {
    const LayerReport report = check_layer_text(layers);
    char fault[160];
    switch (report.check) {
    case LayersOk: return ExitOk;
    case LayersTooMany:
        // The 2 taken off are the input and output layers, the outer ones in 2-20-20-2, which the
        // user does not type.
        snprintf(fault, sizeof fault, "%d hidden layers, at most %d", report.hidden_count, kMaxLayerCount - 2);
        break;
    case LayersTooManyWeights: snprintf(fault, sizeof fault, "more than %d weights", kMaxWeightCount); break;
    default:
        // The word at fault is a stretch inside layers with no terminator of its own, so its
        // length goes in as the precision of %.*s, which must be an int. It is cut at 40
        // characters to leave room in fault for the sentence. In "20 x 20", a start of 3 and a
        // length of 1 print 'x' is not a whole number of neurons.
        snprintf(fault, sizeof fault, kLayerFaults[report.check],
                 static_cast<int>(std::min<size_t>(report.word_length, 40)), layers + report.word_start);
        break;
    }
    return usage_error(err, "--layers: %s: '%s'", fault, layers);
}

// Options may come in any order, so the loop only stores them, and the rules between options are
// tested after the last word. Until this returns ExitOk the request may be half filled and must
// not be used.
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
    const bool spirals = request.spiral_count > 0;
    // Both sides are truth values, so equality catches two mistakes at once: true and true when
    // both sources are given, false and false when neither is.
    if (spirals == (request.points_path != nullptr))
        return usage_error(err, "new needs exactly one of --points FILE and --spirals COUNT");
    if (!spirals && request.has_spiral_shape)
        return usage_error(err, "--phase and --offset go with --spirals");
    if (spirals && request.has_columns) return usage_error(err, "--columns goes with --points");
    if (spirals && request.test_path) return usage_error(err, "--test goes with --points");
    if (!request.layers) return usage_error(err, "new needs --layers SIZES");
    if (!request.out_path || !*request.out_path)
        return usage_error(err, "new needs an output file");
    return check_layers_option(request.layers, err);
}

// Warnings on points that load but may not be what was meant: one class only, one point only.
void warn_of_points(const char* path, const PointsReport& report, FILE* err) {
    // The report is that of the first file alone, so test points are not counted: one training
    // point with many test points still draws the warning.
    const long count = report.class_counts[0] + report.class_counts[1];
    if (count == 1) {
        fprintf(err, "varentis-vrt: warning: %s: a single point\n", path);
    } else if (report.label_count == 1) {
        fprintf(err, "varentis-vrt: warning: %s: every point is of class %s; the network learns one class\n", path,
                report.class_counts[0] > 0 ? "A" : "B");
    }
}

// The points of the file at path as read, with what the read found; ExitBadInput after a
// message.
int read_points_file(const char* path, const CsvColumns& columns, std::vector<PlacedPoint>& points,
                     PointsReport& report, FILE* err) {
    FileOpen opened;
    FILE* stream = open_regular_file(path, opened);
    if (!stream) {
        fprintf(err, "varentis-vrt: %s: %s\n", path, open_failure(opened, errno));
        return ExitBadInput;
    }
    char reason[160];
    long line = 0;
    const int32_t read = read_points_csv(stream, columns, points, report, reason, sizeof reason, line);
    fclose(stream);
    if (!read) {
        // The reason may quote the file's labels: printed with their control characters escaped.
        const std::string shown = printable_text(reason);
        // A line above 0 is the place of the fault; 0 means it has none, and the message then
        // gives the path alone.
        if (line > 0) fprintf(err, "varentis-vrt: %s:%ld: %s\n", path, line, shown.c_str());
        if (line == 0) fprintf(err, "varentis-vrt: %s: %s\n", path, shown.c_str());
        return ExitBadInput;
    }
    return ExitOk;
}

// Whether the test file names the classes the other way round: one of its labels is the
// training file's label of the other class.
bool labels_swapped(const PointsReport& training, const PointsReport& test) {
    // Compares each test label with the training label of the other class. With cat as A and dog
    // as B in training, a test file that meets dog first has dog as A, which equals the training
    // label of B: swapped. One match is enough, so a test file with a single label works too.
    for (int c = 0; c < 2; ++c) {
        // Empty labels are left out, or two absent ones would compare equal and turn the classes
        // round.
        if (!test.labels[c].empty() && test.labels[c] == training.labels[1 - c]) return true;
    }
    return false;
}

// The test file's points, marked as test points and in the training file's classes, after the
// training points; ExitBadInput after a message.
int add_test_points(const NewRequest& request, const PointsReport& training, std::vector<PlacedPoint>& points,
                    FILE* err) {
    // Read into a list of their own, so that the marking and the swap below touch these points
    // only and a refused file adds nothing to the training points.
    std::vector<PlacedPoint> tests;
    PointsReport report{};
    const int code = read_points_file(request.test_path, request.columns, tests, report, err);
    if (code != ExitOk) return code;
    // Each file may be within the limit while their sum is not: 600000 and 600000 make 1200000,
    // above 1000000. Keeping to the limit also lets recipe_of cast the size to int32_t.
    if (points.size() + tests.size() > static_cast<size_t>(kMaxPointCount)) {
        fprintf(err, "varentis-vrt: %s: more than %ld points with those of %s\n", request.test_path,
                static_cast<long>(kMaxPointCount), request.points_path);
        return ExitBadInput;
    }
    const bool swapped = labels_swapped(training, report);
    for (PlacedPoint& point : tests) {
        point.test = true;
        if (swapped) point.point_class = 1 - point.point_class;
    }
    points.insert(points.end(), tests.begin(), tests.end());
    return ExitOk;
}

// The points of the file, and those of the test file after them, fitted into the unit square
// together, with what the read of the first found; ExitBadInput after a message.
int read_points(const NewRequest& request, std::vector<PlacedPoint>& points, PointsReport& report, FILE* err) {
    // The fit comes after both files are loaded because its scale depends on the points it is
    // given. Were x to run from 0 to 10 in the first file and from 0 to 20 in the second, separate
    // fits would put the same x = 10 at different places.
    int code = read_points_file(request.points_path, request.columns, points, report, err);
    if (code == ExitOk && request.test_path) code = add_test_points(request, report, points, err);
    if (code != ExitOk) return code;
    if (!fit_unit_square(points)) {
        fprintf(err, "varentis-vrt: %s: the points lie too far apart\n", request.points_path);
        return ExitBadInput;
    }
    return ExitOk;
}

// The recipe of the request over the points read (none for the spirals), seeded from the clock
// unless a seed is given.
NetworkRecipe recipe_of(const NewRequest& request, const std::vector<PlacedPoint>& points) {
    // The recipe keeps a pointer to the storage of points, so the vector must outlive the recipe
    // and must not grow while it is used. For the spirals the vector is empty and placed_count is
    // 0.
    NetworkRecipe recipe;
    recipe.layers = request.layers;
    recipe.has_seed = true;
    recipe.seed = request.has_seed ? request.seed : static_cast<unsigned>(time(nullptr));
    recipe.shape = request.spiral_count > 0 ? Spirals : Custom;
    // The casts from long here and below lose nothing, as the option readers have already held the
    // values to narrower bounds.
    recipe.point_count = static_cast<int32_t>(request.spiral_count);
    recipe.offset = static_cast<int32_t>(request.offset);
    recipe.phase = request.phase;
    recipe.points = points.data();
    recipe.placed_count = static_cast<int32_t>(points.size());
    recipe.mode = request.mode;
    recipe.test_percent = static_cast<int32_t>(request.test_percent);
    recipe.colours[0] = request.colours[0];
    recipe.colours[1] = request.colours[1];
    recipe.epsilon = request.epsilon;
    recipe.threshold = request.threshold;
    return recipe;
}

}  // namespace

// The order decides what the user sees: faults in the command line are told before any file is
// opened, and out receives its lines only after the network is written.
int run_new_command(ArgumentList& arguments, FILE* out, FILE* err) {
    NewRequest request;
    int code = read_request(arguments, request, err);
    if (code != ExitOk) return code;

    std::vector<PlacedPoint> points;
    PointsReport report{};
    if (request.points_path) {
        code = read_points(request, points, report, err);
        if (code != ExitOk) return code;
    }
    // The request's checks leave make_network nothing to refuse but a set of test points alone:
    // the layers are accepted, the spiral count, the share and the points (at least one, at most
    // kMaxPointCount) are within bounds.
    Network network{};
    if (make_network(recipe_of(request, points), network) != MakeOk) {
        fprintf(err, "varentis-vrt: %s: no point left for training\n", request.points_path);
        return ExitBadInput;
    }
    // A failed write does not return at once, because the network has been made and must still
    // reach release_network below.
    code = write_network_path(network, request.out_path, err) ? ExitOk : ExitBadInput;
    if (code == ExitOk && request.points_path) {
        fprintf(out, "%s: %s\n", request.points_path, printable_text(describe_classes(report)).c_str());
        warn_of_points(request.points_path, report, err);
    }
    if (code == ExitOk) {
        fprintf(out, "%s: %ld point%s, %ld weights", request.out_path, static_cast<long>(network.point_count),
                network.point_count == 1 ? "" : "s", static_cast<long>(network.weight_count));
        if (has_test_set(network)) {
            fprintf(out, "; %ld test point%s held out", static_cast<long>(network.test_count),
                    network.test_count == 1 ? "" : "s");
        }
        fputs("\n", out);
    }
    release_network(network);
    return code;
}

// A const object at namespace scope is private to its source file by default in C++; extern gives
// it a name other files can link to. kNewOptions has no such name and is reached through the
// pointer here, so help text and parser work from the same table.
extern const CommandEntry kNewCommand = {
    "new",
    "(--points POINTS.csv [--columns X,Y,CLASS] [--test TEST.csv] | --spirals COUNT [--phase A] "
    "[--offset N]) --layers SIZES [OPTIONS] OUT.vrt",
    "Writes to OUT.vrt a network with random weights whose training set is either the points of "
    "POINTS.csv, fitted into the unit square with one scale for both axes, or the two spirals, "
    "as the creation form of the program makes them for the same settings and seed; test points "
    "(--test, --test-share) are kept out of training, and the file is then of version 2. For a "
    "points file it prints in one line which label became class A and which class B, with the "
    "points of each.",
    kNewOptions, NewOptionCount};

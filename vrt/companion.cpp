#include "vrt/companion.h"

#include <cstring>

#include "vrt/accuracy_command.h"
#include "vrt/info_command.h"
#include "vrt/map_command.h"
#include "vrt/neurons_command.h"
#include "vrt/new_command.h"
#include "vrt/options.h"
#include "vrt/terminal_text.h"
#include "vrt/train_command.h"

namespace {

const char kUsage[] =
    "Usage: varentis-vrt COMMAND ARGUMENTS...\n"
    "       varentis-vrt --help | --version\n"
    "Network files (.vrt) of Varentis, from the command line; man varentis-vrt tells more.\n"
    "\n"
    "  new (--points POINTS.csv [--columns X,Y,CLASS] | --spirals COUNT [--phase A] [--offset N])\n"
    "      --layers \"SIZES\" [--polar] [--epsilon E] [--threshold T] [--colours RRGGBB RRGGBB]\n"
    "      [--seed N] OUT.vrt\n"
    "      Writes a network with random weights and its training set: with --points, the\n"
    "      points of POINTS.csv, one \"x,y,class\" a line, fitted into the unit square with one\n"
    "      scale for both axes. Separators (comma, semicolon, tab, spaces), decimal commas,\n"
    "      quotes, a header line and blank lines are taken as they come; the class is A/B,\n"
    "      0/1, -1/1 or any two labels, the first met being A (the mapping is printed).\n"
    "      --columns picks x, y and the class by field number or header name. With --spirals,\n"
    "      COUNT points of the two spirals from the start angle A (radians, default 0), N\n"
    "      leading steps skipped (default 0), as the creation form makes them.\n"
    "      SIZES are the hidden layers, e.g. \"20 20\". Defaults: cartesian inputs (--polar for\n"
    "      polar ones), epsilon 0.01, threshold 0.05, colours FF8000 0080FF, seed from the clock.\n"
    "      Reals may be written with a decimal comma (--epsilon 0,05).\n"
    "  info FILE.vrt\n"
    "      Prints the layers, the coding, the training set with the points of each class, the\n"
    "      learning parameters, the time spent, the weight count and the file size.\n"
    "  map FILE.vrt OUT.png [--size N] [--marks white|class]\n"
    "      Paints the decision map with the training samples, as the network page does, into\n"
    "      an N x N PNG picture (default 400, at most 4096); --marks class marks each sample in\n"
    "      its class's colour with a dark outline instead of white.\n"
    "  accuracy FILE.vrt\n"
    "      Prints the share of training samples whose larger output is their class's, the mean\n"
    "      error figure that training compares with the threshold (over the set, each sample's\n"
    "      largest error term of any neuron, hidden ones included) and the mean squared error\n"
    "      of the outputs.\n"
    "  train FILE.vrt [--seconds S] [--samples N] [--cycle C] [--epsilon E] [--threshold T]\n"
    "      [--seed N] [--curve CURVE.png] [--font FONT.ttf] [--out OUT.vrt]\n"
    "      Continues the training from the file's weights, as \"Améliorer\" does: cycles of C\n"
    "      random samples (default 100) until the mean error figure of a cycle is at most the\n"
    "      threshold, S seconds have passed, N samples are learnt (at the end of a cycle) or\n"
    "      Ctrl-C is pressed (a second Ctrl-C quits at once, leaving FILE as it was). E and T\n"
    "      replace the network's epsilon and threshold first. The network, its time spent\n"
    "      increased, is written to OUT or back over FILE. On a terminal a progress line shows\n"
    "      the samples, their rate, the last cycle's mean error against the threshold, the\n"
    "      squared error and accuracy over the set, and the time; a summary line ends the run.\n"
    "      --curve draws the cycles' mean error (with each group's range) and the set's mean\n"
    "      squared error against the samples learnt, on a log scale with the threshold, into\n"
    "      an 800 x 500 PNG picture.\n"
    "  neurons FILE.vrt OUT.png [--size N] [--font FONT.ttf]\n"
    "      Draws a sheet of N x N maps (default 96, at most 1024): one per hidden neuron (the\n"
    "      first 50 of a layer), a row per hidden layer in order, each captioned and painting\n"
    "      the neuron's output from -1 (colour B) to 1 (colour A) with the training samples\n"
    "      marked; then the network's own map and the legend of the colours.\n"
    "\n"
    "Example: two spirals learnt in polar coding, their learning curve and their neurons.\n"
    "  varentis-vrt new --spirals 194 --polar --layers \"10 10\" --epsilon 0.05 --seed 1 sp.vrt\n"
    "  varentis-vrt train sp.vrt --seed 1 --curve sp-curve.png\n"
    "  varentis-vrt neurons sp.vrt sp-neurons.png\n"
    "\n"
    "File names are used as given. An output file is replaced only once it is complete.\n"
    "Pictures with text use the program's font: FONT.ttf, else ressources/redensek.ttf of the\n"
    "working folder, else the one installed with the program, else the font package's file.\n"
    "To load a network in the program, put it in the neu/ folder of its working folder\n"
    "(~/.local/share/varentis/neu/ when started with the varentis command).\n"
    "\n"
    "Exit status: 0 done (for train: the threshold reached), 1 a file could not be read, was\n"
    "refused or could not be written, 2 a wrong command line, 3 train ended by a limit or\n"
    "Ctrl-C before the threshold (the network is written), or map or neurons stopped by\n"
    "Ctrl-C (nothing is written); 130 (as the shell reports it) when a second Ctrl-C ends\n"
    "the command at once.\n";

// [command] The commands, by the word that names them.
enum Command : int32_t {
    CommandNew,
    CommandInfo,
    CommandMap,
    CommandAccuracy,
    CommandTrain,
    CommandNeurons,
    CommandHelp,
    CommandCount
};
constexpr const char* kCommandWords[] = {
    "new",       // CommandNew
    "info",      // CommandInfo
    "map",       // CommandMap
    "accuracy",  // CommandAccuracy
    "train",     // CommandTrain
    "neurons",   // CommandNeurons
    "help",      // CommandHelp
};
static_assert(sizeof kCommandWords / sizeof kCommandWords[0] == CommandCount,
              "one word per command");

// The command named word, or CommandCount; "--help" and "-h" name CommandHelp too.
Command find_command(const char* word) {
    if (strcmp(word, "--help") == 0 || strcmp(word, "-h") == 0) return CommandHelp;
    for (int32_t c = 0; c < CommandCount; ++c) {
        if (strcmp(kCommandWords[c], word) == 0) return static_cast<Command>(c);
    }
    return CommandCount;
}

// 1 when "--help" or "-h" is among the command's words (before a "--").
int32_t asks_for_help(int argc, char** argv) {
    for (int i = 2; i < argc && strcmp(argv[i], "--") != 0; ++i) {
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) return 1;
    }
    return 0;
}

}  // namespace

int run_companion(int argc, char** argv, FILE* out, FILE* err) {
    if (argc < 2) return usage_error(err, "a command is needed: new, info, map, accuracy, train or neurons");
    const Command command = find_command(argv[1]);
    if (command == CommandHelp || (command != CommandCount && asks_for_help(argc, argv))) {
        fputs(latin1_to_terminal(kUsage).c_str(), out);
        return ExitOk;
    }
    if (strcmp(argv[1], "--version") == 0) {
        fputs("varentis-vrt " VARENTIS_VERSION "\n", out);
        return ExitOk;
    }
    if (command == CommandCount && argv[1][0] == '-') {
        return usage_error(err, "unknown option %s", argv[1]);
    }
    ArgumentList arguments{argc - 2, argv + 2, 0, 0};
    switch (command) {
    case CommandNew: return run_new_command(arguments, out, err);
    case CommandInfo: return run_info_command(arguments, out, err);
    case CommandMap: return run_map_command(arguments, out, err);
    case CommandAccuracy: return run_accuracy_command(arguments, out, err);
    case CommandTrain: return run_train_command(arguments, out, err);
    case CommandNeurons: return run_neurons_command(arguments, out, err);
    case CommandHelp: break;
    case CommandCount: return usage_error(err, "unknown command %s", argv[1]);
    }
    return ExitOk;
}

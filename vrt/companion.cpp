// vrt/: the companion command; includes net/, sets/, text/, files/, workshop/preview.h, workshop/summary.h.
#include "vrt/companion.h"

#include <cstring>

#include "vrt/accuracy_command.h"
#include "vrt/info_command.h"
#include "vrt/map_command.h"
#include "vrt/new_command.h"
#include "vrt/options.h"

namespace {

const char kUsage[] =
    "Usage: varentis-vrt COMMAND ARGUMENTS...\n"
    "       varentis-vrt --help | --version\n"
    "Network files (.vrt) of Varentis, from the command line; man varentis-vrt tells more.\n"
    "\n"
    "  new --points POINTS.csv --layers \"SIZES\" [--polar] [--epsilon E] [--threshold T]\n"
    "      [--colours RRGGBB RRGGBB] [--seed N] OUT.vrt\n"
    "      Writes a network with random weights whose custom training set is the points of\n"
    "      POINTS.csv, one \"x,y,class\" a line (class A or 0, B or 1; a header line and blank\n"
    "      lines allowed), fitted into the unit square with one scale for both axes.\n"
    "      SIZES are the hidden layers, e.g. \"20 20\". Defaults: cartesian inputs (--polar for\n"
    "      polar ones), epsilon 0.01, threshold 0.05, colours FF8000 0080FF, seed from the clock.\n"
    "  info FILE.vrt\n"
    "      Prints the summary of the network page, the weight count and the file size.\n"
    "  map FILE.vrt OUT.png [--size N]\n"
    "      Paints the decision map with the training samples, as the network page does, into\n"
    "      an N x N PNG picture (default 400, at most 4096).\n"
    "  accuracy FILE.vrt\n"
    "      Prints the share of training samples whose larger output is their class's, and the\n"
    "      mean error figure over the set that training compares with the threshold.\n"
    "\n"
    "File names are used as given. An output file is replaced only once it is complete.\n"
    "To load a network in the program, put it in the neu/ folder of its working folder\n"
    "(~/.local/share/varentis/neu/ when started with the varentis command).\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read, was refused or could not be written,\n"
    "2 a wrong command line.\n";

// [command] The commands, by the word that names them.
enum Command : int32_t {
    CommandNew,
    CommandInfo,
    CommandMap,
    CommandAccuracy,
    CommandHelp,
    CommandCount
};
constexpr const char* kCommandWords[] = {
    "new",       // CommandNew
    "info",      // CommandInfo
    "map",       // CommandMap
    "accuracy",  // CommandAccuracy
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
    if (argc < 2) return usage_error(err, "a command is needed: new, info, map or accuracy");
    const Command command = find_command(argv[1]);
    if (command == CommandHelp || (command != CommandCount && asks_for_help(argc, argv))) {
        fputs(kUsage, out);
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
    case CommandHelp: break;
    case CommandCount: return usage_error(err, "unknown command %s", argv[1]);
    }
    return ExitOk;
}

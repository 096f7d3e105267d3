#include "vrt/companion.h"

#include <cstring>
#include <string>

#include "text/utf8.h"
#include "vrt/accuracy_command.h"
#include "vrt/export_command.h"
#include "vrt/info_command.h"
#include "vrt/map_command.h"
#include "vrt/neurons_command.h"
#include "vrt/new_command.h"
#include "vrt/options.h"
#include "vrt/terminal_text.h"
#include "vrt/train_command.h"

namespace {

// The help text around the commands: what comes before and after them.
const char kHelpHead[] =
    "Usage: varentis-vrt COMMAND ARGUMENTS...\n"
    "       varentis-vrt --help | --version\n"
    "Network files (.vrt) of Varentis on the command line; see man varentis-vrt.\n";
const char kHelpTail[] =
    "\n"
    "Options may come before or after the file names; a lone -- ends them. Reals may\n"
    "be written with a decimal comma (--epsilon 0,05). File names are used as given;\n"
    "an output file is replaced only once it is complete. Pictures with text use the\n"
    "program's font: FONT.ttf, else ressources/redensek.ttf of the working folder,\n"
    "else the one installed with the program, else the font package's file. To load\n"
    "a network in the program, put it in the neu/ folder of its working folder\n"
    "(~/.local/share/varentis/neu/ when started with the varentis command).\n"
    "\n"
    "Example: two spirals learnt in polar coding, their learning curve and neurons.\n"
    "  varentis-vrt new --spirals 194 --polar --layers \"10 10\" --epsilon 0.05 \\\n"
    "      --seed 1 sp.vrt\n"
    "  varentis-vrt train sp.vrt --seed 1 --curve sp-curve.png\n"
    "  varentis-vrt neurons sp.vrt sp-neurons.png\n"
    "\n"
    "Exit status: 0 done (for train: the threshold reached), 1 a file could not be\n"
    "read, was refused or could not be written, 2 a wrong command line, 3 train ended\n"
    "by a limit or Ctrl-C before the threshold (the network is written), or map or\n"
    "neurons stopped by Ctrl-C (nothing is written); 130 (as the shell reports it)\n"
    "when a second Ctrl-C ends the command at once.\n";

// The help's layout: commands at 2 columns, their text and options at 6, an option's text at 28.
constexpr int32_t kHelpWidth = 80;
constexpr int32_t kTextIndent = 6;
constexpr int32_t kOptionTextColumn = 28;

// Appends the words of text to out from column column, on lines of at most kHelpWidth columns
// (a longer word alone), each further line indented by indent.
void append_wrapped(std::string& out, const char* text, int32_t column, int32_t indent) {
    bool line_started = false;  // a word of text is on the line
    for (const char* word = text + strspn(text, " "); *word; word += strspn(word, " ")) {
        const size_t length = strcspn(word, " ");
        const int32_t width = static_cast<int32_t>(count_characters(word, length));
        if (line_started && column + 1 + width > kHelpWidth) {
            out += '\n';
            out.append(static_cast<size_t>(indent), ' ');
            column = indent;
            line_started = false;
        }
        if (line_started) {
            out += ' ';
            ++column;
        }
        out.append(word, length);
        column += width;
        word += length;
        line_started = true;
    }
    out += '\n';
}

// An option's name and values, then its text from kOptionTextColumn, on the next line when they
// reach it.
void append_option(std::string& out, const OptionRow& row) {
    std::string tag = std::string(static_cast<size_t>(kTextIndent), ' ') + row.name;
    if (*row.values) tag += std::string(" ") + row.values;
    const bool text_below = static_cast<int32_t>(tag.size()) + 2 > kOptionTextColumn;
    out += tag;
    if (text_below) out += '\n';
    const size_t column = text_below ? 0 : tag.size();
    out.append(static_cast<size_t>(kOptionTextColumn) - column, ' ');
    append_wrapped(out, row.text, kOptionTextColumn, kOptionTextColumn);
}

// [command] The commands, in the order of the help text, and the help itself.
enum Command : int32_t {
    CommandNew,
    CommandInfo,
    CommandMap,
    CommandAccuracy,
    CommandTrain,
    CommandNeurons,
    CommandExport,
    CommandHelp,
    CommandCount
};

}  // namespace

// [command] Each command's entry, by its enumerator.
const CommandEntry* const kCommandEntries[kCommandEntryCount] = {
    &kNewCommand,       // CommandNew
    &kInfoCommand,      // CommandInfo
    &kMapCommand,       // CommandMap
    &kAccuracyCommand,  // CommandAccuracy
    &kTrainCommand,     // CommandTrain
    &kNeuronsCommand,   // CommandNeurons
    &kExportCommand,    // CommandExport
};
static_assert(CommandHelp == kCommandEntryCount, "one entry per command but the help");

std::string help_text() {
    std::string out = kHelpHead;
    for (const CommandEntry* command : kCommandEntries) {
        const std::string line = std::string("\n  ") + command->word + " ";
        out += line;
        append_wrapped(out, command->usage, static_cast<int32_t>(line.size()) - 1, kTextIndent);
        out.append(static_cast<size_t>(kTextIndent), ' ');
        append_wrapped(out, command->text, kTextIndent, kTextIndent);
        for (int32_t o = 0; o < command->option_count; ++o) append_option(out, command->options[o]);
    }
    return out + kHelpTail;
}

namespace {

// The command named word, or CommandCount; "help", "--help" and "-h" name CommandHelp.
Command find_command(const char* word) {
    if (strcmp(word, "help") == 0 || strcmp(word, "--help") == 0 || strcmp(word, "-h") == 0) return CommandHelp;
    for (int32_t c = 0; c < kCommandEntryCount; ++c) {
        if (strcmp(kCommandEntries[c]->word, word) == 0) return static_cast<Command>(c);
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
    if (argc < 2) return usage_error(err, "a command is needed: new, info, map, accuracy, train, neurons or export");
    const Command command = find_command(argv[1]);
    if (command == CommandHelp || (command != CommandCount && asks_for_help(argc, argv))) {
        fputs(utf8_to_terminal(help_text().c_str()).c_str(), out);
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
    case CommandExport: return run_export_command(arguments, out, err);
    case CommandHelp: break;
    case CommandCount: return usage_error(err, "unknown command %s", argv[1]);
    }
    return ExitOk;
}

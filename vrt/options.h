// The companion command's exit codes and the readers of its option values.
#ifndef VARENTIS_VRT_OPTIONS_H
#define VARENTIS_VRT_OPTIONS_H

#include <cstdint>
#include <cstdio>

// [exit-code] What the process returns.
enum ExitCode : int {
    ExitOk = 0,        // the command did its work
    ExitBadInput = 1,  // a file could not be read, was refused, or could not be written
    ExitBadUsage = 2,  // the command line itself is wrong
    ExitStopped = 3,   // train: a limit or Ctrl-C ended the training before the threshold;
                       // map, neurons: Ctrl-C stopped the drawing, nothing written
    ExitNotANumber = 4,  // train: the error became NaN or infinite; nothing written
    ExitCodeCount
};

// The words of a command line after the command name, walked from the front.
struct ArgumentList {
    int count;
    char** words;
    int next;           // index of the next word to take
    int options_ended;  // 1 after "--": every later word is an operand, even "--x"
};

// One option of a command, as its parser takes it and as the help text and the manual page tell
// it: its word, the names of the value words that follow it, and what it does.
struct OptionRow {
    const char* name;    // "--size"
    const char* values;  // "N", "RRGGBB RRGGBB" (one name a value word, at most 2); "" for none
    const char* text;    // plain text, a sentence or a few
};

// The number of value words that follow the option: the names in its values.
int32_t value_count(const OptionRow& row);

// A command as the help text and the manual page tell it. Its usage is what follows its word:
// the operands, the options it needs (and those that only go with them), and "[OPTIONS]" where
// the rest of its table goes; the manual page's synopsis spells that rest out. Texts are plain:
// words starting with "--" are options, words with a capital letter name values.
struct CommandEntry {
    const char* word;          // "map"
    const char* usage;         // "FILE.vrt OUT.png [OPTIONS]"
    const char* text;          // what it does, plain text
    const OptionRow* options;  // its option table, the one its parser reads
    int32_t option_count;
};

// [argument-kind] What take_argument found.
enum ArgumentKind : int32_t {
    ArgumentOperand,  // a word that is not an option: word
    ArgumentOption,   // option of the table, with its values
    ArgumentEnd,      // no word left
    ArgumentWrong,    // an unknown option or a missing value, already reported
    ArgumentKindCount
};

struct Argument {
    ArgumentKind kind;
    const char* word;
    int32_t option;         // index in the option table (ArgumentOption only)
    const char* values[2];  // its value words
};

// Takes the next argument from list: an option of rows (count of them) with its value words, or
// an operand. Options are words starting with "--" and may come before or after operands; a lone
// "--" ends them. Reports an unknown option or a missing value on err (ArgumentWrong).
Argument take_argument(ArgumentList& list, const OptionRow* rows, int32_t count, FILE* err);

// Takes the rest of list as exactly wanted operands of command, into operands. Returns ExitOk,
// or ExitBadUsage after reporting an option or a wrong number of operands on err.
int take_operands(ArgumentList& list, const char* command, const char** operands, int32_t wanted,
                  FILE* err);

// Reads the whole of text as a finite real into value, a comma read as the decimal point as the
// window reads it ("0,05" is 0.05). Returns true, or false when text is not one.
bool read_real(const char* text, double& value);

// Reads the whole of text as a decimal integer in minimum..maximum. Returns true, or false.
bool read_bounded_integer(const char* text, long minimum, long maximum, long& value);

// Reads exactly six hexadecimal digits RRGGBB into red, green, blue. Returns true, or false.
bool read_colour(const char* text, uint8_t* rgb);

// A learning parameter (--epsilon, --threshold) from text: a finite number, at least 0. Returns
// ExitOk, or ExitBadUsage after reporting on err.
int read_parameter_option(const char* text, const char* option, double& value, FILE* err);

// The seed of the random generator (--seed) from text: a whole number from 0 to UINT_MAX.
// Returns ExitOk, or ExitBadUsage after reporting on err.
int read_seed_option(const char* text, unsigned& seed, FILE* err);

// Prints "varentis-vrt: " and the printf-style message on err, then the hint to --help;
// returns ExitBadUsage.
int usage_error(FILE* err, const char* format, ...) __attribute__((format(printf, 2, 3)));

#endif

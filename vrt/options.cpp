/*
 * Walks the words of a command line from the front and turns value words into checked numbers.
 * Each take moves list.next forward and none moves it back, so the list itself holds the whole
 * state of the walk. take_argument and take_operands sort the words; the readers below them accept
 * a text only as a whole. Messages go through usage_error, whose result a caller can return as its
 * own exit code.
 */
#include "vrt/options.h"

#include <cassert>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "net/network.h"
#include "text/scan.h"

namespace {

// The next word, taken; null when none is left.
const char* take_word(ArgumentList& list) {
    if (list.next >= list.count) return nullptr;
    return list.words[list.next++];
}

// 1 when the next word is an option; a lone "--" is taken and ends the options.
int32_t next_is_option(ArgumentList& list) {
    // Must run before take_word, as it may step over a lone "--" first. For "-- --x" it moves on
    // to --x and answers 0, so --x is then taken as an operand; a "--" at the very end leaves no
    // word, which is the end of the arguments.
    if (list.options_ended || list.next >= list.count) return 0;
    const char* word = list.words[list.next];
    if (strncmp(word, "--", 2) != 0) return 0;
    if (word[2] != '\0') return 1;
    list.options_ended = 1;
    ++list.next;
    return 0;
}

int32_t find_option(const OptionRow* rows, int32_t count, const char* word) {
    for (int32_t i = 0; i < count; ++i) {
        if (strcmp(rows[i].name, word) == 0) return i;
    }
    return -1;
}

}  // namespace

int32_t value_count(const OptionRow& row) {
    int32_t count = 0;
    for (const char* c = row.values; *c; ++c) {
        // A name starts at a character that is not a space and is first or follows a space:
        // "RRGGBB RRGGBB" gives 2, "X,Y,CLASS" 1, "" 0. Testing for the first character before
        // c[-1] keeps the read inside the text.
        if (*c != ' ' && (c == row.values || c[-1] == ' ')) ++count;
    }
    return count;
}

Argument take_argument(ArgumentList& list, const OptionRow* rows, int32_t count, FILE* err) {
    Argument argument{ArgumentEnd, nullptr, -1, {nullptr, nullptr}};
    const int32_t option = next_is_option(list);
    argument.word = take_word(list);
    if (!argument.word) return argument;
    argument.kind = ArgumentOperand;
    if (!option) return argument;

    argument.kind = ArgumentWrong;
    argument.option = find_option(rows, count, argument.word);
    if (argument.option < 0) {
        usage_error(err, "unknown option %s", argument.word);
        return argument;
    }
    const int32_t values = value_count(rows[argument.option]);
    assert(values <= 2);
    for (int32_t v = 0; v < values; ++v) {
        // The word is taken whatever it looks like, so a negative number can be a value, and
        // --points --polar makes --polar the path.
        argument.values[v] = take_word(list);
        if (!argument.values[v]) {
            usage_error(err, "missing value after %s", argument.word);
            return argument;
        }
    }
    argument.kind = ArgumentOption;
    return argument;
}

int take_operands(ArgumentList& list, const char* command, const char** operands, int32_t wanted,
                  FILE* err) {
    const char* plural = wanted == 1 ? "" : "s";
    int32_t found = 0;
    for (;;) {
        // With an empty table every option word is unknown and comes back as ArgumentWrong.
        const Argument argument = take_argument(list, nullptr, 0, err);
        if (argument.kind == ArgumentEnd) break;
        if (argument.kind == ArgumentWrong) return ExitBadUsage;
        if (found == wanted)
            return usage_error(err, "%s takes %d file name%s", command, wanted, plural);
        operands[found++] = argument.word;
    }
    if (found < wanted) return usage_error(err, "%s takes %d file name%s", command, wanted, plural);
    return ExitOk;
}

bool read_real(const char* text, double& value) {
    if (!text) return false;
    double read;
    Scan scan;
    // A number too small for a normal double is out of range for strtod, but read as the nearest
    // subnormal or zero: it is a number. Too large gives an infinity, refused.
    if (!scan_real_comma(text, read, scan) || *scan.end != '\0' || !std::isfinite(read)) return false;
    value = read;
    return true;
}

bool read_bounded_integer(const char* text, long minimum, long maximum, long& value) {
    if (!text) return false;
    long read;
    Scan scan;
    if (!scan_integer(text, read, scan) || *scan.end != '\0' || scan.out_of_range) return false;
    if (read < minimum || read > maximum) return false;
    value = read;
    return true;
}

// Six digits exactly: no sign, no "0x", no blank.
bool read_colour(const char* text, uint8_t* rgb) {
    if (!text || strlen(text) != 6 || strspn(text, "0123456789abcdefABCDEF") != 6) return false;
    uint32_t value = 0;
    Scan scan;
    scan_colour(text, value, scan);
    set_colour_rgb(rgb, value);
    return true;
}

// A negative number is already stored in value when it is refused, so the caller must not use
// value after ExitBadUsage.
int read_parameter_option(const char* text, const char* option, double& value, FILE* err) {
    if (read_real(text, value) && value >= 0.0) return ExitOk;
    return usage_error(err, "%s wants a number, at least 0: %s", option, text);
}

int read_seed_option(const char* text, unsigned& seed, FILE* err) {
    long read = 0;
    if (!read_bounded_integer(text, 0, UINT_MAX, read)) {
        return usage_error(err, "--seed wants a whole number from 0 to 4294967295: %s", text);
    }
    seed = static_cast<unsigned>(read);
    return ExitOk;
}

// Words typed by the user belong in the arguments, never in format, where a % in them would be
// read as a conversion.
int usage_error(FILE* err, const char* format, ...) {
    fputs("varentis-vrt: ", err);
    va_list arguments;
    va_start(arguments, format);
    vfprintf(err, format, arguments);
    va_end(arguments);
    fputs(" (see 'varentis-vrt --help')\n", err);
    return ExitBadUsage;
}

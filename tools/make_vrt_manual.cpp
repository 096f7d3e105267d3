// Writes the companion's manual page from its template, putting in the commands and their options
// from the tables that the commands' parsers and --help read, so that they are written once.
//
//   make_vrt_manual TEMPLATE PAGE
//
// The template is roff; three kinds of comment line in it are replaced:
//   .\" [synopsis]        every command's line, its optional options spelt out
//   .\" [command WORD]    a tagged paragraph: the command's line, then its text
//   .\" [options WORD]    its options, indented, each a tagged paragraph
// Every command must have its [command] line, and its [options] line when it has options.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "text/utf8.h"
#include "vrt/companion.h"

namespace {

// A character of text (its code point) as roff input: the escapes of a backslash, a minus (every
// dash here is one), a double quote and a letter beyond ASCII.
void append_roff_char(std::string& out, uint32_t c) {
    if (c == '\\') {
        out += "\\e";
    } else if (c == '-') {
        out += "\\-";
    } else if (c == '"') {
        out += "\\(dq";
    } else if (c >= 0x80) {
        char escape[16];
        snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(c));
        out += escape;
    } else {
        out += static_cast<char>(c);
    }
}

// The first length bytes of text (UTF-8, zero-terminated further on) in roff.
void append_roff(std::string& out, const char* text, size_t length) {
    for (size_t i = 0; i < length;) append_roff_char(out, next_code_point(text, i));
}

// A command line in roff: the literal words in bold, the names of values (those with a capital
// letter: FILE.vrt, N, X,Y,CLASS) in italics, the brackets, parentheses and bars in roman.
std::string roff_line(const std::string& words) {
    std::string out;
    const char* const separators = " []()|";
    for (const char* c = words.c_str(); *c;) {
        const size_t length = strcspn(c, separators);
        if (length == 0) {
            out += *c++;
            continue;
        }
        bool value_name = false;
        for (size_t i = 0; i < length; ++i) value_name |= c[i] >= 'A' && c[i] <= 'Z';
        out += value_name ? "\\fI" : "\\fB";
        append_roff(out, c, length);
        out += "\\fR";
        c += length;
    }
    return out;
}

// Plain text in roff: each sentence on a line of its own, as roff wants, and option words in bold.
// A text starting as a request would (a point or a quote) is kept as text by a zero-width \&.
std::string roff_text(const char* text) {
    std::string out = *text == '.' || *text == '\'' ? "\\&" : "";
    for (const char* c = text; *c;) {
        const bool word_start = c == text || c[-1] == ' ' || c[-1] == '(';
        if (word_start && c[0] == '-' && c[1] == '-' && c[2] >= 'a' && c[2] <= 'z') {
            const size_t length = strspn(c, "-abcdefghijklmnopqrstuvwxyz");
            out += "\\fB";
            append_roff(out, c, length);
            out += "\\fR";
            c += length;
        } else if (c[0] == '.' && c[1] == ' ' && c[2] >= 'A' && c[2] <= 'Z') {
            out += ".\n";
            c += 2;
        } else {
            size_t i = 0;
            append_roff_char(out, next_code_point(c, i));
            c += i;
        }
    }
    return out + "\n";
}

// Whether the command's usage names the option: its word followed by a space, a bracket or the end.
bool usage_names(const CommandEntry& command, const char* option) {
    const size_t length = strlen(option);
    for (const char* at = strstr(command.usage, option); at; at = strstr(at + 1, option)) {
        const char after = at[length];
        if (after == '\0' || after == ' ' || after == ']' || after == ')') return true;
    }
    return false;
}

std::string option_words(const OptionRow& row) {
    return *row.values ? std::string(row.name) + " " + row.values : std::string(row.name);
}

// The command's usage with "[OPTIONS]" spelt out as each option that the usage does not name.
std::string full_usage(const CommandEntry& command) {
    std::string usage = command.usage;
    const size_t at = usage.find("[OPTIONS]");
    if (at == std::string::npos) return usage;
    std::string options;
    for (int32_t o = 0; o < command.option_count; ++o) {
        if (usage_names(command, command.options[o].name)) continue;
        options += (options.empty() ? "[" : " [") + option_words(command.options[o]) + "]";
    }
    return usage.replace(at, strlen("[OPTIONS]"), options);
}

std::string synopsis() {
    std::string out;
    for (const CommandEntry* command : kCommandEntries) {
        out += std::string(".B varentis\\-vrt ") + command->word + "\n" + roff_line(full_usage(*command)) +
               "\n.br\n";
    }
    return out;
}

std::string command_paragraph(const CommandEntry& command) {
    return ".TP\n" + roff_line(std::string(command.word) + " " + command.usage) + "\n" + roff_text(command.text);
}

std::string option_paragraphs(const CommandEntry& command) {
    std::string out = ".RS\n";
    for (int32_t o = 0; o < command.option_count; ++o) {
        out += ".TP\n" + roff_line(option_words(command.options[o])) + "\n" + roff_text(command.options[o].text);
    }
    return out + ".RE\n";
}

// [marker] What a marker line asks for.
enum Marker : int32_t { MarkerSynopsis, MarkerCommand, MarkerOptions, MarkerCount };
constexpr const char* kMarkerWords[] = {
    "synopsis",  // MarkerSynopsis
    "command",   // MarkerCommand
    "options",   // MarkerOptions
};
static_assert(sizeof kMarkerWords / sizeof kMarkerWords[0] == MarkerCount, "one word per marker");

// The marker of line, MarkerCount when it is a plain line, and the index of the command it
// names (-1 for the synopsis). False for a marker line that names no marker or no command.
bool read_marker(const std::string& line, Marker& marker, int32_t& command) {
    const std::string opening = ".\\\" [";
    marker = MarkerCount;
    command = -1;
    if (line.compare(0, opening.size(), opening) != 0) return true;
    const size_t end = line.find(']');
    std::istringstream words(line.substr(opening.size(), end == std::string::npos ? 0 : end - opening.size()));
    std::string kind, word;
    words >> kind >> word;
    for (int32_t m = 0; m < MarkerCount; ++m) {
        if (kind == kMarkerWords[m]) marker = static_cast<Marker>(m);
    }
    for (int32_t c = 0; c < kCommandEntryCount; ++c) {
        if (word == kCommandEntries[c]->word) command = c;
    }
    if (marker == MarkerSynopsis && word.empty()) return true;
    if (marker != MarkerCount && marker != MarkerSynopsis && command >= 0) return true;
    std::cerr << "make_vrt_manual: no such marker: " << line << "\n";
    return false;
}

// Whether the page has each command's [command] line once, and its [options] line once when it
// has options (none when not); says which is wrong on standard error.
bool every_command_written(const int32_t (&written)[kCommandEntryCount][MarkerCount]) {
    for (int32_t c = 0; c < kCommandEntryCount; ++c) {
        const int32_t options_due = kCommandEntries[c]->option_count > 0 ? 1 : 0;
        if (written[c][MarkerCommand] == 1 && written[c][MarkerOptions] == options_due) continue;
        std::cerr << "make_vrt_manual: the template wants one [command " << kCommandEntries[c]->word
                  << "] line and " << options_due << " [options " << kCommandEntries[c]->word << "] line\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_vrt_manual TEMPLATE PAGE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "make_vrt_manual: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string page, line;
    int32_t written[kCommandEntryCount][MarkerCount] = {};
    while (std::getline(in, line)) {
        Marker marker;
        int32_t command;
        if (!read_marker(line, marker, command)) return 1;
        if (command >= 0) ++written[command][marker];
        switch (marker) {
        case MarkerSynopsis: page += synopsis(); break;
        case MarkerCommand: page += command_paragraph(*kCommandEntries[command]); break;
        case MarkerOptions: page += option_paragraphs(*kCommandEntries[command]); break;
        case MarkerCount: page += line + "\n"; break;
        }
    }
    if (!every_command_written(written)) return 1;
    std::ofstream out(argv[2]);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "make_vrt_manual: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}

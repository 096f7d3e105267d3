// The companion command varentis-vrt: network files and their figures, without the window.
#ifndef VARENTIS_VRT_COMPANION_H
#define VARENTIS_VRT_COMPANION_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "vrt/options.h"

// Runs the command line argv (argv[0] the program, argv[1] the command) with results on out and
// messages on err, in English. Returns the process's ExitCode: 0 done, 1 bad file or input,
// 2 bad usage, 3 stopped. "--help" (or "-h", or "help") prints the help text on out and returns
// 0, and so does "--version" with the version.
int run_companion(int argc, char** argv, FILE* out, FILE* err);

// The commands, in the order of the help text and the manual page.
constexpr int32_t kCommandEntryCount = 7;
extern const CommandEntry* const kCommandEntries[kCommandEntryCount];

// The help text, in UTF-8: the usage, each command with its text and its options, on lines of
// at most 80 characters, then the notes common to all.
std::string help_text();

#endif

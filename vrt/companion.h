// The companion command varentis-vrt: network files and their figures, without the window.
#ifndef VARENTIS_VRT_COMPANION_H
#define VARENTIS_VRT_COMPANION_H

#include <cstdio>

// Runs the command line argv (argv[0] the program, argv[1] the command) with results on out and
// messages on err, in English. Returns the process's ExitCode: 0 done, 1 bad file or input,
// 2 bad usage. "--help" (or "-h", or "help") prints the usage on out and returns 0, and so does
// "--version" with the version.
int run_companion(int argc, char** argv, FILE* out, FILE* err);

#endif

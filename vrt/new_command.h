// "varentis-vrt new": a network with random weights whose custom set comes from a points file.
#ifndef VARENTIS_VRT_NEW_COMMAND_H
#define VARENTIS_VRT_NEW_COMMAND_H

#include <cstdio>

#include "vrt/options.h"

// Reads the options and the output path from arguments (the words after "new"), reads and fits
// the points, builds the network and writes its file. Returns an ExitCode: ExitBadUsage for a
// missing or unreadable option, ExitBadInput when the points cannot be read or the file written.
int run_new_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

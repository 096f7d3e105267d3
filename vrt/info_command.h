// "varentis-vrt info": the network page's summary of a network file, on the terminal.
#ifndef VARENTIS_VRT_INFO_COMMAND_H
#define VARENTIS_VRT_INFO_COMMAND_H

#include <cstdio>

#include "vrt/options.h"

// Reads the one file named in arguments and prints its summary, converted to the terminal's
// encoding, then its weight count and file size on out. Returns an ExitCode.
int run_info_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

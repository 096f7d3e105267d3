// "varentis-vrt info": what a network file holds, in a few labelled lines.
#ifndef VARENTIS_VRT_INFO_COMMAND_H
#define VARENTIS_VRT_INFO_COMMAND_H

#include <cstdio>

#include "vrt/options.h"

// "info" as the help text and the manual page tell it.
extern const CommandEntry kInfoCommand;

// Reads the one file named in arguments and prints on out, in English: its hidden layers and
// their neurons, the coding of its inputs, its training set (kind, points, points of each
// class, and the offset and phase of spirals), its learning rate, threshold and time spent, its
// weight count and its file size. Returns an ExitCode.
int run_info_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

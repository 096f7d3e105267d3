// "varentis-vrt info": what a network file holds, in a few labelled lines.
#ifndef VARENTIS_VRT_INFO_COMMAND_H
#define VARENTIS_VRT_INFO_COMMAND_H

#include <cstdio>

#include "vrt/options.h"

// "info" as the help text and the manual page tell it.
extern const CommandEntry kInfoCommand;

// Reads the one file named in arguments and prints on out, in English: its hidden layers and
// their neurons, the coding of its inputs, its training set (kind, points, points of each
// class), its test set when it has one (points, points of each class), the offset and phase of
// spirals, its learning rate, threshold and time spent, its weight count, its file size, and the
// file's format: "VRTS", or version 2 with a line a section (tag, what it holds, length, whether
// it may be skipped). Returns an ExitCode.
int run_info_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

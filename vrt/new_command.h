// "varentis-vrt new": a network with random weights whose set is the points of a points file, or
// the two spirals as the creation form generates them.
#ifndef VARENTIS_VRT_NEW_COMMAND_H
#define VARENTIS_VRT_NEW_COMMAND_H

#include <cstdio>

#include "vrt/options.h"

// "new" as the help text and the manual page tell it, with its option table.
extern const CommandEntry kNewCommand;

// Reads the options and the output path from arguments (the words after "new"), builds the
// network with its set (the points read and fitted, those of --test after them as test points,
// or the spirals generated; --test-share drawn out as test points) and writes its file; the
// network is made by make_network, as the creation form makes it, so that the same
// settings and seed give the file the form gives. Returns an ExitCode: ExitBadUsage for a
// missing or unreadable option, ExitBadInput when the points cannot be read, leave no training
// point, or the file cannot be written.
int run_new_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

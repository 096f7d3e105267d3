// "varentis-vrt map": the decision map of a network file as a PNG picture.
#ifndef VARENTIS_VRT_MAP_COMMAND_H
#define VARENTIS_VRT_MAP_COMMAND_H

#include <cstdint>
#include <cstdio>

#include "vrt/options.h"

constexpr long kDefaultMapSize = 400;     // pixels, the side of the program's preview
constexpr long kMaxMapSize = 4096;        // pixels

// "map" as the help text and the manual page tell it, with its option table.
extern const CommandEntry kMapCommand;

// Reads FILE and OUT (and --size N, --marks white|class) from arguments, paints the map of
// FILE's network as the final preview does (cell size 1) on an N x N surface, in bands of rows
// between which Ctrl-C is looked at, marks the samples (white as the program does, or in their
// class's colour: mark_preview_classes, the test samples as rings: mark_preview_test_rings) and
// writes it to OUT as PNG. Ctrl-C writes nothing and
// returns ExitStopped. Returns an ExitCode.
int run_map_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

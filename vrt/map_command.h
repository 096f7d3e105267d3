// "varentis-vrt map": the decision map of a network file as a PNG picture.
#ifndef VARENTIS_VRT_MAP_COMMAND_H
#define VARENTIS_VRT_MAP_COMMAND_H

#include <cstdint>
#include <cstdio>

#include "vrt/options.h"

constexpr long kDefaultMapSize = 400;  // pixels, the side of the program's preview
constexpr long kMaxMapSize = 4096;     // pixels

// Reads FILE and OUT (and --size N) from arguments, paints the map of FILE's network as the
// final preview does (cell size 1) on an N x N surface and writes it to OUT as PNG.
// Returns an ExitCode.
int run_map_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

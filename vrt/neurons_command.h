// "varentis-vrt neurons": a sheet of small decision maps, what each hidden neuron has learnt.
#ifndef VARENTIS_VRT_NEURONS_COMMAND_H
#define VARENTIS_VRT_NEURONS_COMMAND_H

#include <cstdint>
#include <cstdio>

#include "vrt/options.h"

struct Network;

constexpr long kDefaultTileSize = 96;     // pixels, the side of a tile
constexpr long kMaxTileSize = 1024;
constexpr int32_t kSheetColumns = 10;     // tiles on one line; a wider layer takes more lines
constexpr int32_t kSheetMargin = 12;      // pixels around everything
constexpr int32_t kSheetGap = 6;          // pixels between tiles
constexpr int32_t kSheetLabelHeight = 24; // pixels of the caption line above each layer's tiles
constexpr int32_t kSheetMinWidth = 300;   // pixels, room for the longest caption
constexpr int32_t kMaxSheetSide = 16384;  // pixels

// The sheet of a network for a tile size: one group of lines per hidden layer in order, each
// under its caption, at most kSheetColumns tiles a line; then a last group of one tile, the
// network's own map.
struct SheetLayout {
    int32_t tile;     // pixels
    int32_t columns;  // tiles of the widest line
    int64_t width, height;
};

SheetLayout layout_neuron_sheet(const Network& network, int32_t tile);

// Top-left pixel of the tile of neuron `neuron` of layer `layer` (1..L-2 the hidden layers; L-1,
// neuron 0, the network's map).
void sheet_tile_origin(const Network& network, const SheetLayout& layout, int32_t layer,
                       int32_t neuron, int32_t& x, int32_t& y);

// Reads FILE and OUT (and --size N, --font FILE) from arguments and writes the sheet of FILE's
// network as a PNG at OUT: each hidden neuron's tile painted by draw_neuron_preview, the map's
// by draw_preview at cell size 1, captions in the program's font. Returns an ExitCode.
int run_neurons_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

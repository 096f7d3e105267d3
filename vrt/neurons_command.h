// "varentis-vrt neurons": a sheet of small decision maps, what each hidden neuron has learnt.
#ifndef VARENTIS_VRT_NEURONS_COMMAND_H
#define VARENTIS_VRT_NEURONS_COMMAND_H

#include <cstdint>
#include <cstdio>

#include "vrt/options.h"

struct Network;

constexpr long kDefaultTileSize = 96;       // pixels, the side of a tile
constexpr long kMaxTileSize = 1024;
constexpr int32_t kSheetColumns = 10;       // tiles on one line; a wider layer takes more lines
constexpr int32_t kSheetTilesShown = 50;    // tiles of a layer at most; the rest are counted
constexpr int32_t kSheetMargin = 12;        // pixels around everything
constexpr int32_t kSheetGap = 6;            // pixels between tiles
constexpr int32_t kSheetLabelHeight = 24;   // pixels of a layer's caption line, and of its note
                                            // of the neurons left out
constexpr int32_t kTileCaptionHeight = 16;  // pixels of the caption line above each tile
constexpr int32_t kLegendBarWidth = 256;    // pixels of the colour scale
constexpr int32_t kLegendBarHeight = 14;
constexpr int32_t kLegendHeight = kSheetLabelHeight + kLegendBarHeight + 20;  // with its labels
constexpr int32_t kSheetMinWidth = 300;     // pixels, room for the longest caption
constexpr int32_t kMaxSheetSide = 16384;    // pixels

// The sheet of a network for a tile size: one group per hidden layer in order, under its
// caption, of its first kSheetTilesShown neurons at most kSheetColumns a line, each tile under a
// caption line, then a note line when neurons were left out; then a group of one tile, the
// network's own map; then the legend of the colour scale.
struct SheetLayout {
    int32_t tile;     // pixels
    int32_t columns;  // tiles of the widest line
    int64_t width, height;
};

SheetLayout layout_neuron_sheet(const Network& network, int32_t tile);

// The tiles drawn for layer `layer` (1..L-2 a hidden layer, L-1 the map's one tile).
int32_t tiles_shown(const Network& network, int32_t layer);

// Top-left pixel of the tile of neuron `neuron` (below tiles_shown) of layer `layer` (1..L-2 the
// hidden layers; L-1, neuron 0, the network's map).
void sheet_tile_origin(const Network& network, const SheetLayout& layout, int32_t layer,
                       int32_t neuron, int32_t& x, int32_t& y);

// Top-left pixel of the legend's colour bar: colour B (output -1) at its left, colour A (+1) at
// its right, their mean (0) in the middle.
void sheet_legend_origin(const SheetLayout& layout, int32_t& x, int32_t& y);

// "neurons" as the help text and the manual page tell it, with its option table.
extern const CommandEntry kNeuronsCommand;

// Reads FILE and OUT (and --size N, --font FILE) from arguments and writes the sheet of FILE's
// network as a PNG at OUT: each hidden neuron's tile painted by draw_neuron_preview, the map's
// by draw_preview at cell size 1, captions in the program's font. Ctrl-C stops the drawing at
// the next tile and writes nothing (ExitStopped). Returns an ExitCode.
int run_neurons_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

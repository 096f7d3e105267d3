#include "vrt/neurons_command.h"

#include <algorithm>
#include <vector>

#include "net/kernel.h"
#include "net/network.h"
#include "vrt/interrupt.h"
#include "vrt/network_input.h"
#include "vrt/picture_text.h"
#include "vrt/png_file.h"
#include "view/preview.h"

namespace {

constexpr int32_t kCaptionPoints = 13;

// [neurons-option] The options of neurons.
enum NeuronsOption : int32_t { OptionSize, OptionFont, NeuronsOptionCount };
constexpr OptionRow kNeuronsOptions[] = {
    {"--size", "N", "The side of a tile in pixels, from 1 to 1024; 96 by default."},  // OptionSize
    {"--font", "FONT.ttf", "The font of the captions."},                               // OptionFont
};
static_assert(sizeof kNeuronsOptions / sizeof kNeuronsOptions[0] == NeuronsOptionCount,
              "one row per option");

struct NeuronsRequest {
    const char* operands[2] = {nullptr, nullptr};  // the network file, the picture
    int32_t operand_count = 0;
    long size = kDefaultTileSize;
    const char* font = nullptr;
};

int read_request(ArgumentList& arguments, NeuronsRequest& request, FILE* err) {
    for (;;) {
        const Argument argument = take_argument(arguments, kNeuronsOptions, NeuronsOptionCount, err);
        if (argument.kind == ArgumentEnd) break;
        if (argument.kind == ArgumentWrong) return ExitBadUsage;
        if (argument.kind == ArgumentOption && argument.option == OptionFont) {
            request.font = argument.values[0];
            continue;
        }
        if (argument.kind == ArgumentOption &&
            !read_bounded_integer(argument.values[0], 1, kMaxTileSize, request.size)) {
            return usage_error(err, "--size wants a whole number from 1 to %ld: %s", kMaxTileSize,
                               argument.values[0]);
        }
        if (argument.kind != ArgumentOperand) continue;
        if (request.operand_count == 2) return usage_error(err, "neurons takes 2 file names");
        request.operands[request.operand_count++] = argument.word;
    }
    if (request.operand_count < 2) return usage_error(err, "neurons takes 2 file names");
    return ExitOk;
}

// 1 for the map's layer, the last.
int32_t is_map_layer(const Network& network, int32_t layer) { return layer == network.layer_count - 1; }

// Neurons of a hidden layer that the sheet leaves out.
int32_t tiles_left_out(const Network& network, int32_t layer) {
    if (is_map_layer(network, layer)) return 0;
    return network.layer_sizes[layer] - tiles_shown(network, layer);
}

// Lines of tiles of a layer of size shown tiles.
int32_t line_count(int32_t size, int32_t columns) { return (size + columns - 1) / columns; }

// Pixels from one line of tiles to the next: a tile's caption, the tile, the gap.
int64_t line_pitch(const SheetLayout& layout) { return kTileCaptionHeight + layout.tile + kSheetGap; }

// The height of the group of layer `layer`: its caption, its lines of tiles, the note of the
// neurons left out.
int64_t group_height(const Network& network, const SheetLayout& layout, int32_t layer) {
    const int64_t lines = line_count(tiles_shown(network, layer), layout.columns);
    const int64_t note = tiles_left_out(network, layer) > 0 ? kSheetLabelHeight : 0;
    return kSheetLabelHeight + lines * line_pitch(layout) - kSheetGap + note;
}

// The top of the group of layer `layer` (L for the legend, after every group).
int64_t group_top(const Network& network, const SheetLayout& layout, int32_t layer) {
    int64_t top = kSheetMargin;
    for (int32_t before = 1; before < layer; ++before) top += group_height(network, layout, before) + kSheetMargin;
    return top;
}

SDL_Color black_text() {
    SDL_Color black;
    black.r = black.g = black.b = 0;
    black.unused = 0;
    return black;
}

void draw_layer_captions(SDL_Surface* sheet, TTF_Font* font, const Network& network, const SheetLayout& layout,
                         int32_t layer) {
    const int32_t top = static_cast<int32_t>(group_top(network, layout, layer));
    char caption[128];
    if (is_map_layer(network, layer)) {
        snprintf(caption, sizeof caption, "the network's map");
    } else {
        const int32_t size = network.layer_sizes[layer];
        snprintf(caption, sizeof caption, "hidden layer %ld: %ld neuron%s", static_cast<long>(layer),
                 static_cast<long>(size), size == 1 ? "" : "s");
    }
    draw_picture_text(sheet, font, caption, kSheetMargin, top + 3, AnchorTopLeft, black_text());
    const int32_t left_out = tiles_left_out(network, layer);
    if (left_out == 0) return;
    snprintf(caption, sizeof caption, "%ld more neuron%s of this layer not shown", static_cast<long>(left_out),
             left_out == 1 ? "" : "s");
    const int32_t note_top = static_cast<int32_t>(top + group_height(network, layout, layer) - kSheetLabelHeight);
    draw_picture_text(sheet, font, caption, kSheetMargin, note_top + 4, AnchorTopLeft, black_text());
}

// The caption above a tile: "neuron 2.7", the 7th neuron of hidden layer 2 counted from 1, or
// "2.7" when the long form is wider than the tile.
void draw_tile_caption(SDL_Surface* sheet, TTF_Font* font, const Network& network, const SheetLayout& layout,
                       int32_t layer, int32_t neuron) {
    if (is_map_layer(network, layer)) return;
    int32_t x = 0, y = 0;
    sheet_tile_origin(network, layout, layer, neuron, x, y);
    char caption[48];
    snprintf(caption, sizeof caption, "neuron %ld.%ld", static_cast<long>(layer), static_cast<long>(neuron + 1));
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, caption, &w, &h) == 0 && w > layout.tile)
        snprintf(caption, sizeof caption, "%ld.%ld", static_cast<long>(layer), static_cast<long>(neuron + 1));
    draw_picture_text(sheet, font, caption, x, y - kTileCaptionHeight, AnchorTopLeft, black_text());
}

// The colour scale: each column the blend that a neuron's output h gives on its tile, from
// h = -1 (colour B) at the left to h = 1 (colour A) at the right, and its three labels.
void draw_legend(SDL_Surface* sheet, TTF_Font* font, const Network& network, const SheetLayout& layout) {
    int32_t x = 0, y = 0;
    sheet_legend_origin(layout, x, y);
    draw_picture_text(sheet, font, "a neuron's output:", x, y - kSheetLabelHeight + 3, AnchorTopLeft, black_text());
    draw_output_scale(network, sheet, x, y, kLegendBarWidth, kLegendBarHeight);
    const int32_t below = y + kLegendBarHeight + 2;
    draw_picture_text(sheet, font, "-1: class B", x, below, AnchorTopLeft, black_text());
    draw_picture_text(sheet, font, "0", x + kLegendBarWidth / 2, below, AnchorTopCentre, black_text());
    draw_picture_text(sheet, font, "+1: class A", x + kLegendBarWidth, below, AnchorTopRight, black_text());
}

// The tile surfaces of one pass stay within this many bytes: a sheet of large tiles paints the
// tiles of a layer in several passes.
constexpr int64_t kTileGroupBytes = int64_t{32} << 20;

// Tiles painted together, one surface each, for tiles of side pixels.
int32_t tiles_a_pass(int32_t side) {
    const int64_t bytes = int64_t{4} * side * side;
    return static_cast<int32_t>(std::clamp<int64_t>(kTileGroupBytes / bytes, 1, kSheetTilesShown));
}

// Paints the count tiles of layer `layer` from neuron `first` on, in bands of rows, looking for
// Ctrl-C after each: the network's map for the last layer (count 1), else the neurons' pictures,
// all of a band in one pass over its pixels. Returns ExitOk or ExitStopped.
int paint_tile_pass(const Network& network, SDL_Surface* const* tiles, int32_t count, int32_t layer, int32_t first) {
    const int32_t side = tiles[0]->h;
    const int32_t band = band_rows(network, tiles[0]->w, side);
    for (int32_t top = 0; top < side; top += band) {
        const int32_t end = std::min(side, top + band);
        if (is_map_layer(network, layer)) {
            draw_preview_rows(kernel_table(), network, tiles[0], 1, top, end);
        } else {
            draw_layer_neurons_rows(network, tiles, count, layer, first, top, end);
        }
        if (interrupt_was_requested()) return ExitStopped;
    }
    for (int32_t t = 0; t < count; ++t) mark_preview_samples(network, tiles[t], 1);
    return ExitOk;
}

void place_tile(const Network& network, const SheetLayout& layout, SDL_Surface* tile, int32_t layer,
                int32_t neuron, SDL_Surface* sheet) {
    int32_t x = 0, y = 0;
    sheet_tile_origin(network, layout, layer, neuron, x, y);
    SDL_Rect at;
    at.x = static_cast<Sint16>(x);
    at.y = static_cast<Sint16>(y);
    SDL_BlitSurface(tile, nullptr, sheet, &at);
}

// Paints every tile of the sheet through tile-sized surfaces, a layer's tiles a pass at a time.
// Returns ExitOk, ExitStopped when interrupted, or ExitBadInput when no surface could be had.
int paint_tiles(const Network& network, const SheetLayout& layout, SDL_Surface* sheet) {
    std::vector<SDL_Surface*> tiles(static_cast<size_t>(tiles_a_pass(layout.tile)), nullptr);
    int code = ExitOk;
    for (SDL_Surface*& tile : tiles) {
        tile = create_picture_surface(layout.tile, layout.tile);
        if (!tile) code = ExitBadInput;
    }
    const int32_t per_pass = static_cast<int32_t>(tiles.size());
    for (int32_t layer = 1; layer < network.layer_count && code == ExitOk; ++layer) {
        const int32_t shown = tiles_shown(network, layer);
        for (int32_t first = 0; first < shown && code == ExitOk; first += per_pass) {
            const int32_t count = std::min(per_pass, shown - first);
            code = paint_tile_pass(network, tiles.data(), count, layer, first);
            for (int32_t t = 0; t < count; ++t) place_tile(network, layout, tiles[t], layer, first + t, sheet);
        }
    }
    for (SDL_Surface* tile : tiles) SDL_FreeSurface(tile);
    return code;
}

// The whole sheet: captions, tiles, legend. Returns as paint_tiles does.
int paint_sheet(const Network& network, const SheetLayout& layout, TTF_Font* font, SDL_Surface* sheet) {
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0xFF, 0xFF, 0xFF));
    for (int32_t layer = 1; layer < network.layer_count; ++layer) {
        draw_layer_captions(sheet, font, network, layout, layer);
        for (int32_t neuron = 0; neuron < tiles_shown(network, layer); ++neuron)
            draw_tile_caption(sheet, font, network, layout, layer, neuron);
    }
    draw_legend(sheet, font, network, layout);
    return interrupt_was_requested() ? ExitStopped : paint_tiles(network, layout, sheet);
}

}  // namespace

int32_t tiles_shown(const Network& network, int32_t layer) {
    if (is_map_layer(network, layer)) return 1;
    return std::min(network.layer_sizes[layer], kSheetTilesShown);
}

SheetLayout layout_neuron_sheet(const Network& network, int32_t tile) {
    SheetLayout layout{tile, 1, 0, 0};
    for (int32_t layer = 1; layer < network.layer_count - 1; ++layer)
        layout.columns = std::max(layout.columns, std::min(network.layer_sizes[layer], kSheetColumns));
    layout.width = std::max<int64_t>(
        kSheetMinWidth, 2 * kSheetMargin + int64_t{layout.columns} * tile + (layout.columns - 1) * kSheetGap);
    layout.height = group_top(network, layout, network.layer_count) + kLegendHeight + kSheetMargin;
    return layout;
}

void sheet_tile_origin(const Network& network, const SheetLayout& layout, int32_t layer,
                       int32_t neuron, int32_t& x, int32_t& y) {
    const int64_t top = group_top(network, layout, layer);
    const int32_t line = neuron / layout.columns;
    const int32_t column = neuron % layout.columns;
    x = kSheetMargin + column * (layout.tile + kSheetGap);
    y = static_cast<int32_t>(top + kSheetLabelHeight + line * line_pitch(layout) + kTileCaptionHeight);
}

void sheet_legend_origin(const SheetLayout& layout, int32_t& x, int32_t& y) {
    x = kSheetMargin;
    y = static_cast<int32_t>(layout.height - kSheetMargin - kLegendHeight + kSheetLabelHeight);
}

namespace {

// Loads the network, paints its sheet and writes it. A Ctrl-C from the loading to the last band
// of the painting ends it with ExitStopped, nothing written; one during the writing lets the
// file be finished (it is put in place whole).
int write_neuron_sheet(const NeuronsRequest& request, FILE* err) {
    Network network{};
    size_t file_size = 0;
    if (!load_network_path(request.operands[0], network, file_size, err)) return ExitBadInput;
    const SheetLayout layout = layout_neuron_sheet(network, static_cast<int32_t>(request.size));
    if (layout.width > kMaxSheetSide || layout.height > kMaxSheetSide) {
        fprintf(err, "varentis-vrt: the sheet would be %lld x %lld pixels, more than %ld a side; "
                     "choose a smaller --size\n", static_cast<long long>(layout.width),
                static_cast<long long>(layout.height), static_cast<long>(kMaxSheetSide));
        release_network(network);
        return ExitBadInput;
    }
    const int64_t bytes = picture_bytes(layout.width, layout.height);
    if (bytes > kMaxPictureBytes) {
        fprintf(err, "varentis-vrt: the sheet would be %lld x %lld pixels and take %lld MB, more "
                     "than the bound of %lld MB; choose a smaller --size\n",
                static_cast<long long>(layout.width), static_cast<long long>(layout.height),
                static_cast<long long>((bytes + (1 << 20) - 1) >> 20), static_cast<long long>(kMaxPictureBytes >> 20));
        release_network(network);
        return ExitBadInput;
    }
    TTF_Font* font = open_picture_font(request.font, kCaptionPoints, err);
    SDL_Surface* sheet = font ? create_picture_surface(static_cast<int32_t>(layout.width), static_cast<int32_t>(layout.height)) : nullptr;
    int code = sheet ? paint_sheet(network, layout, font, sheet) : ExitBadInput;
    code = finish_picture(code, sheet, request.operands[1], err);
    if (font && !sheet) fprintf(err, "varentis-vrt: no surface for the sheet: %s\n", SDL_GetError());
    if (sheet) SDL_FreeSurface(sheet);
    if (font) close_picture_font(font);
    release_network(network);
    return code;
}

}  // namespace

int run_neurons_command(ArgumentList& arguments, FILE*, FILE* err) {
    NeuronsRequest request;
    int code = read_request(arguments, request, err);
    if (code != ExitOk) return code;
    return run_interruptible([&] { return write_neuron_sheet(request, err); });
}

extern const CommandEntry kNeuronsCommand = {
    "neurons", "FILE.vrt OUT.png [OPTIONS]",
    "Draws a sheet of small decision maps into OUT.png: one tile per hidden neuron (the first 50 "
    "of a layer), a row per hidden layer in order, each under its caption, painting the neuron's "
    "output from -1 (colour B) to 1 (colour A) with the training samples marked; then the "
    "network's own map and the legend of the colours. Ctrl-C stops the drawing between two tiles, "
    "and nothing is written.",
    kNeuronsOptions, NeuronsOptionCount};

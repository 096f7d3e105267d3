// vrt/: the companion command; includes net/, sets/, text/, files/, workshop/preview.h, workshop/summary.h.
#include "vrt/neurons_command.h"

#include <algorithm>

#include "net/network.h"
#include "vrt/network_input.h"
#include "vrt/picture_text.h"
#include "vrt/png_file.h"
#include "workshop/preview.h"

namespace {

constexpr int32_t kCaptionPoints = 13;

// [neurons-option] The options of neurons.
enum NeuronsOption : int32_t { OptionSize, OptionFont, NeuronsOptionCount };
constexpr OptionRow kNeuronsOptions[] = {
    {"--size", 1},  // OptionSize
    {"--font", 1},  // OptionFont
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

// Lines of tiles of a layer of size neurons.
int32_t line_count(int32_t size, int32_t columns) { return (size + columns - 1) / columns; }

// The height of the group of layer `layer`: its caption and its lines of tiles.
int64_t group_height(const Network& network, const SheetLayout& layout, int32_t layer) {
    const int32_t size = layer == network.layer_count - 1 ? 1 : network.layer_sizes[layer];
    const int64_t lines = line_count(size, layout.columns);
    return kSheetLabelHeight + lines * layout.tile + (lines - 1) * kSheetGap;
}

void draw_caption(SDL_Surface* sheet, TTF_Font* font, const Network& network,
                  const SheetLayout& layout, int32_t layer) {
    int32_t x = 0, y = 0;
    sheet_tile_origin(network, layout, layer, 0, x, y);
    char caption[96];
    if (layer == network.layer_count - 1) {
        snprintf(caption, sizeof caption, "the network's map");
    } else {
        snprintf(caption, sizeof caption, "hidden layer %ld: %ld neurons", static_cast<long>(layer),
                 static_cast<long>(network.layer_sizes[layer]));
    }
    SDL_Color black;
    black.r = black.g = black.b = 0;
    black.unused = 0;
    draw_picture_text(sheet, font, caption, x, y - kSheetLabelHeight + 3, AnchorTopLeft, black);
}

// Paints every tile of the sheet through one tile-sized surface. Returns 0 when no surface.
int32_t paint_tiles(Network& network, const SheetLayout& layout, SDL_Surface* sheet) {
    SDL_Surface* tile = create_picture_surface(layout.tile, layout.tile);
    if (!tile) return 0;
    for (int32_t layer = 1; layer < network.layer_count; ++layer) {
        const int32_t last = layer == network.layer_count - 1;
        const int32_t size = last ? 1 : network.layer_sizes[layer];
        for (int32_t neuron = 0; neuron < size; ++neuron) {
            if (last) draw_preview(network, tile, 1);
            if (!last) draw_neuron_preview(network, tile, layer, neuron);
            SDL_Rect at;
            int32_t x = 0, y = 0;
            sheet_tile_origin(network, layout, layer, neuron, x, y);
            at.x = static_cast<Sint16>(x);
            at.y = static_cast<Sint16>(y);
            SDL_BlitSurface(tile, nullptr, sheet, &at);
        }
    }
    SDL_FreeSurface(tile);
    return 1;
}

}  // namespace

SheetLayout layout_neuron_sheet(const Network& network, int32_t tile) {
    SheetLayout layout{tile, 1, 0, 0};
    for (int32_t layer = 1; layer < network.layer_count - 1; ++layer)
        layout.columns = std::max(layout.columns, std::min(network.layer_sizes[layer], kSheetColumns));
    layout.width = std::max<int64_t>(
        kSheetMinWidth, 2 * kSheetMargin + int64_t{layout.columns} * tile + (layout.columns - 1) * kSheetGap);
    layout.height = kSheetMargin;
    for (int32_t layer = 1; layer < network.layer_count; ++layer)
        layout.height += group_height(network, layout, layer) + kSheetMargin;
    return layout;
}

void sheet_tile_origin(const Network& network, const SheetLayout& layout, int32_t layer,
                       int32_t neuron, int32_t& x, int32_t& y) {
    int64_t top = kSheetMargin;
    for (int32_t before = 1; before < layer; ++before)
        top += group_height(network, layout, before) + kSheetMargin;
    const int32_t line = neuron / layout.columns;
    const int32_t column = neuron % layout.columns;
    x = kSheetMargin + column * (layout.tile + kSheetGap);
    y = static_cast<int32_t>(top + kSheetLabelHeight + line * (layout.tile + kSheetGap));
}

int run_neurons_command(ArgumentList& arguments, FILE*, FILE* err) {
    NeuronsRequest request;
    int code = read_request(arguments, request, err);
    if (code != ExitOk) return code;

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
    TTF_Font* font = open_picture_font(request.font, kCaptionPoints, err);
    SDL_Surface* sheet = font ? create_picture_surface(static_cast<int32_t>(layout.width), static_cast<int32_t>(layout.height)) : nullptr;
    code = ExitBadInput;
    if (sheet) {
        SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0xFF, 0xFF, 0xFF));
        for (int32_t layer = 1; layer < network.layer_count; ++layer)
            draw_caption(sheet, font, network, layout, layer);
        code = paint_tiles(network, layout, sheet) ? ExitOk : ExitBadInput;
    }
    char reason[256];
    if (code == ExitOk && !write_surface_png(sheet, request.operands[1], reason, sizeof reason)) {
        fprintf(err, "varentis-vrt: %s: %s\n", request.operands[1], reason);
        code = ExitBadInput;
    }
    if (font && !sheet) fprintf(err, "varentis-vrt: no surface for the sheet: %s\n", SDL_GetError());
    if (sheet) SDL_FreeSurface(sheet);
    if (font) close_picture_font(font);
    release_network(network);
    return code;
}

// vrt/: the companion command; includes net/, sets/, text/, files/, workshop/preview.h, workshop/summary.h.
#include "vrt/map_command.h"

#include "net/network.h"
#include "vrt/network_input.h"
#include "vrt/png_file.h"
#include "workshop/preview.h"

namespace {

// [map-option] The options of map.
enum MapOption : int32_t { OptionSize, MapOptionCount };
constexpr OptionRow kMapOptions[] = {
    {"--size", 1},  // OptionSize
};
static_assert(sizeof kMapOptions / sizeof kMapOptions[0] == MapOptionCount, "one row per option");

struct MapRequest {
    const char* operands[2] = {nullptr, nullptr};  // the network file, the picture
    int32_t operand_count = 0;
    long size = kDefaultMapSize;
};

int read_request(ArgumentList& arguments, MapRequest& request, FILE* err) {
    for (;;) {
        const Argument argument = take_argument(arguments, kMapOptions, MapOptionCount, err);
        if (argument.kind == ArgumentEnd) break;
        if (argument.kind == ArgumentWrong) return ExitBadUsage;
        if (argument.kind == ArgumentOption &&
            !read_bounded_integer(argument.values[0], 1, kMaxMapSize, request.size)) {
            return usage_error(err, "--size wants a whole number from 1 to %ld: %s", kMaxMapSize,
                               argument.values[0]);
        }
        if (argument.kind != ArgumentOperand) continue;
        if (request.operand_count == 2) return usage_error(err, "map takes 2 file names");
        request.operands[request.operand_count++] = argument.word;
    }
    if (request.operand_count < 2) return usage_error(err, "map takes 2 file names");
    return ExitOk;
}

}  // namespace

int run_map_command(ArgumentList& arguments, FILE*, FILE* err) {
    MapRequest request;
    int code = read_request(arguments, request, err);
    if (code != ExitOk) return code;

    Network network{};
    size_t file_size = 0;
    if (!load_network_path(request.operands[0], network, file_size, err)) return ExitBadInput;
    const int32_t side = static_cast<int32_t>(request.size);
    SDL_Surface* surface = create_picture_surface(side, side);
    if (!surface) {
        fprintf(err, "varentis-vrt: no surface of %ld x %ld pixels: %s\n", request.size,
                request.size, SDL_GetError());
        release_network(network);
        return ExitBadInput;
    }
    draw_preview(network, surface, 1);
    char reason[256];
    if (!write_surface_png(surface, request.operands[1], reason, sizeof reason)) {
        fprintf(err, "varentis-vrt: %s: %s\n", request.operands[1], reason);
        code = ExitBadInput;
    }
    SDL_FreeSurface(surface);
    release_network(network);
    return code;
}

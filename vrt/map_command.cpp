#include "vrt/map_command.h"

#include <algorithm>
#include <cstring>

#include "net/kernel.h"
#include "net/network.h"
#include "net/worker_pool.h"
#include "vrt/interrupt.h"
#include "vrt/network_input.h"
#include "vrt/png_file.h"
#include "view/preview.h"

namespace {

// [map-option] The options of map.
enum MapOption : int32_t { OptionSize, OptionMarks, MapOptionCount };
constexpr OptionRow kMapOptions[] = {
    {"--size", "N", "The side of the picture in pixels, from 1 to 4096; 400 by default."},  // OptionSize
    {"--marks", "white|class",
     "white (the default) marks each training sample with a white pixel, as the program does; "
     "class marks each with a square of about a 64th of the side (7 pixels at 400) in the colour "
     "of its class inside a thin dark outline, so that the samples on the wrong side of the map "
     "show, and each test sample, held out of training, with a ring 4 pixels wider in the colour "
     "of its class between two dark outlines, the map showing inside."},  // OptionMarks
};
static_assert(sizeof kMapOptions / sizeof kMapOptions[0] == MapOptionCount, "one row per option");

// The operands are pointers to the argument words, not copies, so those words must outlive the
// request.
struct MapRequest {
    const char* operands[2] = {nullptr, nullptr};  // the network file, the picture
    int32_t operand_count = 0;
    long size = kDefaultMapSize;
    int32_t class_marks = 0;  // 1: --marks class
};

// Everything that is not OptionMarks is taken as --size, so a third option would need its own
// branch before the number is read.
int apply_option(const Argument& argument, MapRequest& request, FILE* err) {
    const char* value = argument.values[0];
    if (argument.option == OptionMarks) {
        if (strcmp(value, "white") != 0 && strcmp(value, "class") != 0)
            return usage_error(err, "--marks wants white or class: %s", value);
        request.class_marks = strcmp(value, "class") == 0;
        return ExitOk;
    }
    if (read_bounded_integer(value, 1, kMaxMapSize, request.size)) return ExitOk;
    return usage_error(err, "--size wants a whole number from 1 to %ld: %s", kMaxMapSize, value);
}

// Takes arguments until ArgumentEnd, so options may stand before, between or after the two file
// names. The first error ends the reading with its code.
int read_request(ArgumentList& arguments, MapRequest& request, FILE* err) {
    for (;;) {
        const Argument argument = take_argument(arguments, kMapOptions, MapOptionCount, err);
        if (argument.kind == ArgumentEnd) break;
        if (argument.kind == ArgumentWrong) return ExitBadUsage;
        if (argument.kind == ArgumentOption) {
            const int code = apply_option(argument, request, err);
            if (code != ExitOk) return code;
            continue;
        }
        // Checked before storing, which keeps the index within the two slots of operands.
        if (request.operand_count == 2) return usage_error(err, "map takes 2 file names");
        request.operands[request.operand_count++] = argument.word;
    }
    if (request.operand_count < 2) return usage_error(err, "map takes 2 file names");
    return ExitOk;
}

// Bands of a shared map: as many rows as the run's threads get through in kSharedBandLooks times
// the time one thread takes for band_rows (some 20 ms between two looks at Ctrl-C), so that the
// pool stops and starts seldom and each job holds enough tasks to even out its threads.
constexpr int64_t kSharedBandLooks = 4;

// The map in bands of rows, looking at Ctrl-C after each, then the marks. Returns ExitOk, or
// ExitStopped when interrupted.
int paint_map(const Network& network, SDL_Surface* surface, int32_t class_marks) {
    const int32_t rows = preview_row_count(surface, 1);
    const int64_t threads = map_thread_count();
    const int64_t shared_band = band_rows(network, surface->w, rows) * (threads > 1 ? kSharedBandLooks * threads : 1);
    const int32_t band = static_cast<int32_t>(std::min<int64_t>(shared_band, rows));
    int code = interrupt_was_requested() ? ExitStopped : ExitOk;
    for (int32_t first = 0; first < rows && code == ExitOk; first += band) {
        draw_preview_rows(kernel_table(), network, surface, 1, first, std::min(rows, first + band));
        if (interrupt_was_requested()) code = ExitStopped;
    }
    if (code != ExitOk) return code;
    if (class_marks) mark_preview_classes(network, surface, class_mark_side(surface->w));
    if (class_marks) mark_preview_test_rings(network, surface, test_ring_side(surface->w));
    if (!class_marks) mark_preview_samples(network, surface, 1);
    return ExitOk;
}

// The largest map keeps within the memory bound of every picture, so that no map is refused.
static_assert(picture_bytes(kMaxMapSize, kMaxMapSize) <= kMaxPictureBytes, "a map within the bound");

// Loads the network, paints its map and writes it. A Ctrl-C from the loading to the last band
// of the painting ends it with ExitStopped, nothing written; one during the writing lets the
// file be finished (it is put in place whole).
int write_map(const MapRequest& request, FILE* err) {
    Network network{};
    size_t file_size = 0;
    if (!load_network_path(request.operands[0], network, file_size, err)) return ExitBadInput;
    // The narrowing loses nothing, as read_request lets through only 1 to kMaxMapSize.
    const int32_t side = static_cast<int32_t>(request.size);
    SDL_Surface* surface = create_picture_surface(side, side);
    if (!surface) {
        fprintf(err, "varentis-vrt: no surface of %ld x %ld pixels: %s\n", request.size,
                request.size, SDL_GetError());
        release_network(network);
        return ExitBadInput;
    }
    const int painted = paint_map(network, surface, request.class_marks);
    // Called even after a stop: it receives the painting's code and returns the one to report, so
    // the clean-up below serves both outcomes.
    const int code = finish_picture(painted, surface, request.operands[1], err);
    SDL_FreeSurface(surface);
    release_network(network);
    return code;
}

}  // namespace

// Usage errors return before the handler is installed. The lambda may hold request by reference
// because run_interruptible calls it before returning.
int run_map_command(ArgumentList& arguments, FILE*, FILE* err) {
    MapRequest request;
    int code = read_request(arguments, request, err);
    if (code != ExitOk) return code;
    return run_interruptible([&] { return write_map(request, err); });
}

extern const CommandEntry kMapCommand = {
    "map", "FILE.vrt OUT.png [OPTIONS]",
    "Paints the decision map of the network over the unit square of its points, in a blend of its "
    "two colours with the training samples marked, as the network page of the program paints it, "
    "into OUT.png. Ctrl-C stops the drawing between two bands of rows, and nothing is written.",
    kMapOptions, MapOptionCount};

/*
 * Paints a network's map on a surface in resumable bands, first coarse, then over it at one pixel
 * a cell. The two row counters in MapDrawing hold the progress: start_map_drawing sets them, each
 * paint_map_band moves one of them forward, and the "whole" tests compare them with the surface.
 * Sample marks go on after the rows, since painting rows covers them.
 */
#include "workshop/map_drawing.h"

#include <algorithm>

#include "gui/element.h"
#include "net/kernel.h"
#include "view/preview.h"

namespace {

constexpr int32_t kFullCellSize = 1;  // pixels a cell of the full map

int32_t quick_row_count(const MapDrawing& drawing) {
    return preview_row_count(drawing.surface, drawing.quick_cell_size);
}

// The samples over whatever the surface holds, as the map of cell_size pixels a cell marks them;
// over the full map (results) the samples classed wrong are crossed too.
void mark_samples(const MapDrawing& drawing, int32_t cell_size, bool results) {
    if (drawing.class_marks) {
        mark_preview_class_results(*drawing.network, drawing.surface, results);
    } else if (results) {
        mark_preview_results(*drawing.network, drawing.surface, cell_size);
    } else {
        mark_preview_samples(*drawing.network, drawing.surface, cell_size);
    }
}

}  // namespace

// The drawing keeps pointers to the network and the surface, so both must outlive it.
MapDrawing start_map_drawing(const Network& network, SDL_Surface* surface, int32_t quick_cell_size,
                             bool class_marks) {
    MapDrawing drawing{&network, surface, quick_cell_size, 0, 0, class_marks};
    // Counting the quick rows as done makes quick_map_whole true from the start, so the first band
    // already paints full rows.
    if (quick_cell_size <= kFullCellSize) drawing.quick_rows = quick_row_count(drawing);
    return drawing;
}

bool quick_map_whole(const MapDrawing& drawing) {
    return drawing.quick_rows >= quick_row_count(drawing);
}

bool map_drawing_whole(const MapDrawing& drawing) { return drawing.full_rows >= drawing.surface->h; }

bool paint_map_band(MapDrawing& drawing, int32_t rows) {
    if (map_drawing_whole(drawing)) return false;
    rows = std::max(rows, 1);
    const KernelTable& table = kernel_table();
    if (!quick_map_whole(drawing)) {
        const int32_t end = std::min(drawing.quick_rows + rows, quick_row_count(drawing));
        draw_preview_rows(table, *drawing.network, drawing.surface, drawing.quick_cell_size, drawing.quick_rows, end);
        drawing.quick_rows = end;
        if (!quick_map_whole(drawing)) return false;
        mark_samples(drawing, drawing.quick_cell_size, false);
        return !map_drawing_whole(drawing);
    }
    const int32_t end = std::min(drawing.full_rows + rows, drawing.surface->h);
    draw_preview_rows(table, *drawing.network, drawing.surface, kFullCellSize, drawing.full_rows, end);
    drawing.full_rows = end;
    if (map_drawing_whole(drawing)) mark_samples(drawing, kFullCellSize, true);
    return false;
}

void stop_map_drawing(MapDrawing& drawing) {
    // Without a full row no quick mark has been covered, and a whole drawing got its marks with
    // its last band.
    if (drawing.full_rows == 0 || map_drawing_whole(drawing)) return;
    mark_samples(drawing, kFullCellSize, true);
}

int32_t next_band_rows(int32_t rows, Uint32 elapsed_ms) {
    rows = std::max(rows, 1);
    if (elapsed_ms == 0) return rows * 2;
    // The product is taken in 64 bits. 8 rows in 100 ms give 8 * 25 / 100 = 2; 8 rows in 5 ms give
    // 40, held to 16 by the clamp.
    const int64_t sized = static_cast<int64_t>(rows) * kBandTargetMs / elapsed_ms;
    return static_cast<int32_t>(std::clamp<int64_t>(sized, 1, int64_t{rows} * 2));
}

void set_map_status(Gui& gui, bool drawn_whole, const char* whole_message) {
    if (drawn_whole) {
        set_status(gui, whole_message, false);
    } else {
        set_status(gui, kDrawingStoppedMessage, true);
    }
}

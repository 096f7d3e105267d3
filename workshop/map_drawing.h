// The full-resolution drawing of the decision map in the preview image: painted in bands of
// rows over the quick map, a few bands a frame (workshop/jobs.h), so that the window keeps
// answering and Escape or a closed window can stop it.
#ifndef VARENTIS_WORKSHOP_MAP_DRAWING_H
#define VARENTIS_WORKSHOP_MAP_DRAWING_H

#include <SDL.h>

#include <cstdint>

struct Gui;
struct Network;

// The status message of a drawing that was stopped before its last row, shown highlighted.
constexpr const char* kDrawingStoppedMessage = "Tracé interrompu : « Tracer » le dessine en entier";

// How long one band should take, in ms: short enough that a frame of bands ends within some
// 50 ms, long enough that timing each band costs little.
constexpr Uint32 kBandTargetMs = 25;

// One drawing in progress on a surface: first the quick map, whole, at quick_cell_size pixels a
// cell, then the map at one pixel a cell over it from the top. Rows of the quick map count
// cells of quick_cell_size pixels; rows of the full map count pixels.
struct MapDrawing {
    const Network* network;
    SDL_Surface* surface;
    int32_t quick_cell_size;  // pixels a cell of the quick map
    int32_t quick_rows;       // painted, of preview_row_count(surface, quick_cell_size)
    int32_t full_rows;        // painted, of surface->h
    bool class_marks;         // samples marked in their class colours (draw_class_preview), else
                              // white at each map's cell size (draw_preview)
};

// A drawing of the network's map on the surface with nothing painted yet, its samples marked
// as class_marks says. A quick cell size of 1 or less has no quick map to paint (it would cost
// as much as the map itself): the full rows are then painted over what the surface holds.
MapDrawing start_map_drawing(const Network& network, SDL_Surface* surface, int32_t quick_cell_size,
                             bool class_marks);

// Whether the quick map is whole (with its marks), or when there is none.
bool quick_map_whole(const MapDrawing& drawing);

// Whether every full row is painted and the samples are marked: the surface then holds exactly
// what draw_class_preview (or draw_preview, without class marks) paints at one pixel a cell.
bool map_drawing_whole(const MapDrawing& drawing);

// Paints the next band of up to `rows` rows (below 1 counts as 1): of the quick map while it is
// not whole, marking its samples with its last band; else of the full map, marking them again
// with its last band. Nothing once the drawing is whole. Returns true when that band
// ended the quick map: the full rows follow, each costing quick_cell_size times a quick row.
bool paint_map_band(MapDrawing& drawing, int32_t rows);

// Ends a drawing stopped before it was whole: marks the samples again when full rows were
// painted, so that those rows hold the full map's pixels and the rest the quick map's. Class
// marks have one size at every cell size; a white one-pixel mark lies inside the same sample's
// quick mark, which no full row has covered there.
void stop_map_drawing(MapDrawing& drawing);

// The rows of the next band for a band of `rows` rows that took `elapsed_ms`: grown or shrunk
// so that a band takes about kBandTargetMs, at most doubled at once, at least 1.
int32_t next_band_rows(int32_t rows, Uint32 elapsed_ms);

// The status after a drawing: whole_message (not highlighted) when drawn_whole is set, else
// kDrawingStoppedMessage, highlighted.
void set_map_status(Gui& gui, bool drawn_whole, const char* whole_message);

#endif

// The full-resolution drawing of the decision map in the preview image: painted in bands of
// rows over the quick map, shown after each band, with the event queue read between bands so
// that the window keeps answering and Escape or a closed window can stop it.
#ifndef VARENTIS_WORKSHOP_MAP_DRAWING_H
#define VARENTIS_WORKSHOP_MAP_DRAWING_H

#include <SDL.h>

#include <cstdint>
#include <functional>

struct Config;
struct Gui;
struct Network;
struct Workshop;

// The status message of a drawing that was stopped before its last row, shown highlighted.
constexpr const char* kDrawingStoppedMessage = "Tracé interrompu : « Tracer » le dessine en entier";

// How long one band should take, in ms: short enough that the queue is read at least every
// 50 ms with the band's showing on screen, long enough that reading and showing cost little.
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
};

// A drawing of the network's map on the surface with nothing painted yet. A quick cell size of
// 1 or less has no quick map to paint (it would cost as much as the map itself): the full
// rows are then painted over what the surface holds.
MapDrawing start_map_drawing(const Network& network, SDL_Surface* surface, int32_t quick_cell_size);

// Whether the quick map is whole (with its marks), or when there is none.
bool quick_map_whole(const MapDrawing& drawing);

// Whether every full row is painted and the samples are marked: the surface then holds exactly
// what draw_preview paints at one pixel a cell.
bool map_drawing_whole(const MapDrawing& drawing);

// Paints the next band of up to `rows` rows (below 1 counts as 1): of the quick map while it is
// not whole, marking its samples with its last band; else of the full map, marking the samples
// at one pixel with its last band. Nothing once the drawing is whole.
void paint_map_band(MapDrawing& drawing, int32_t rows);

// Ends a drawing stopped before it was whole: marks the samples at one pixel when full rows were
// painted, so that those rows hold draw_preview's pixels at one pixel a cell. The rest of a
// whole quick map keeps its pixels, since each one-pixel mark lies inside the same sample's
// quick mark, which no full row has covered there.
void stop_map_drawing(MapDrawing& drawing);

// The rows of the next band for a band of `rows` rows that took `elapsed_ms`: grown or shrunk
// so that a band takes about kBandTargetMs, at most doubled at once, at least 1.
int32_t next_band_rows(int32_t rows, Uint32 elapsed_ms);

// How a drawing in bands ended.
enum DrawingEnd : int32_t { DrawnWhole, StoppedByEscape, StoppedByQuit };

// The steps of a drawing in bands. paint_band paints the next band of up to `rows` rows and
// returns true when the rows after it cost more each (the next band then has one row); whole
// tells whether everything is painted; may_stop whether an Escape asked may end the drawing
// now; show puts what is painted on screen.
struct BandSteps {
    std::function<bool(int32_t rows)> paint_band;
    std::function<bool()> whole;
    std::function<bool()> may_stop;
    std::function<void()> show;
};

// Paints band after band until whole, each band sized by next_band_rows, shown, then the event
// queue read:
//   - an Escape press that is not a repeat of a held one (follow_escape tells them) stops the
//     drawing as soon as may_stop allows;
//   - a quit event stops it at once;
//   - every event but Escape's presses and releases (clicks, other keys, a quit) is put back on
//     the queue in its order when the drawing ends, for the main loop; of a run of motions only
//     the last is kept.
DrawingEnd draw_in_bands(Workshop& workshop, const BandSteps& steps);

// Draws the network's map at one pixel a cell into the preview image (IdPreview) over the
// quick map at config.apercu_resolution, in bands of next_band_rows; after each band the
// image is copied onto gui.screen at the element's dest and shown (draw_in_bands); Escape stops
// it once the quick map is whole: the full rows drawn stay, the quick map below.
// Returns true when the map was drawn whole, false when it was stopped. Nothing else is redrawn.
bool draw_full_map(const Gui& gui, Workshop& workshop, const Network& network, const Config& config);

// The status after a drawing: whole_message (not highlighted) when drawn_whole is set, else
// kDrawingStoppedMessage, highlighted.
void set_map_status(Gui& gui, bool drawn_whole, const char* whole_message);

#endif

// The points placed by hand on the drawing page (IdDrawingArea).
//
// workshop.placed_points holds the points in the order of placement. Each left press on the
// area is one stroke, frame by frame (t: SDL ticks, ms):
//
//   event or frame                          points laid
//   left down over the visible area         one under the pointer, at once, whatever follows:
//                                           a release in the same frame (a touchpad tap) too
//   frame, held, moved since the last one   one under the pointer when t is more than
//                                           dessin_ms after the stroke's last point and no
//                                           point of the stroke lies on that pixel yet
//   frame, held, not moved                  none
//   frame, held, off the area or hidden     none
//   left up                                 none; the stroke is over
#ifndef VARENTIS_WORKSHOP_POINT_EDITOR_H
#define VARENTIS_WORKSHOP_POINT_EDITOR_H

#include <cstddef>
#include <cstdint>

#include "sets/custom_set.h"

struct Config;
struct Gui;
struct Workshop;

// The stroke of the latest left press (workshop.stroke).
struct PointStroke {
    bool on_area;          // the press went down over the visible drawing area
    size_t first;          // index in placed_points of the stroke's first point
    uint32_t last_ticks;   // SDL ticks (ms) at which the stroke's last point was laid
};

// A left press at the screen position (x, y) at ticks: over the visible drawing area it lays
// the point there and starts a stroke; elsewhere it starts none. Returns whether a point was
// laid. The point is (position - area corner) / area size from the drawing area's dest and src
// size, with y turned upwards; its class is workshop.point_class.
bool press_drawing_area(const Gui& gui, Workshop& workshop, int32_t x, int32_t y, uint32_t ticks);

// A frame while the left button is held: lays the point under the pointer (gui.mouse_x,
// gui.mouse_y) when the press started a stroke, the area is visible with the pointer over it,
// ticks - (the stroke's last point) is more than dessin_ms, both taken as unsigned 32-bit (a
// negative dessin_ms acts as a huge one), and no point of the stroke is on that pixel. Returns
// whether a point was laid.
bool extend_stroke(const Gui& gui, Workshop& workshop, const Config& config, uint32_t ticks);

// Removes the newest point; nothing on an empty list.
void remove_last_point(Workshop& workshop);

// Removes every point and releases the storage.
void clear_points(Workshop& workshop);

// The drawing page's count of the points of each class, "Forme A : n" and "Forme B : m" on two
// lines, then, when test points are placed, "Test A : k" and "Test B : l" (a point of another
// class counts for none), cut to size bytes.
void format_point_counts(const Workshop& workshop, char* text, size_t size);

// Clears the drawing area's surface to black and draws every placed point as an 8 x 8 square
// centred on it, a test point as a ring 2 pixels thick of radius 4 about it (draw_clipped_ring),
// cut to the surface, later points over earlier ones: class 0 in the colour of
// the creation form's colour A field (id 24), class 1 in that of the colour B field (id 25),
// any other class in white. A field is read as hexadecimal by the scanf "%x" rules and its low
// 24 bits taken as RRGGBB; a field that does not read so gives its class's usual colour, orange
// FF8000 for A and blue 0080FF for B.
void draw_placed_points(const Gui& gui, const Workshop& workshop);

#endif

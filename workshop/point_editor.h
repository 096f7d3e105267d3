// The points placed by hand on the drawing page (IdDrawingArea).
//
// workshop.placed_points holds the points in the order of placement.
#ifndef VARENTIS_WORKSHOP_POINT_EDITOR_H
#define VARENTIS_WORKSHOP_POINT_EDITOR_H

#include <cstdint>

#include "sets/custom_set.h"

struct Config;
struct Gui;
struct Workshop;

// add_placed_point_at with the SDL tick count.
void add_placed_point(const Gui& gui, Workshop& workshop, const Config& config);

// Appends the point under the mouse unless ticks - (time of the last added point) is at most
// dessin_ms, both taken as unsigned 32-bit (a negative dessin_ms acts as a huge one). The time
// of the last added point is kept for the whole process, 0 at start, and clearing the list does
// not reset it. The point is (mouse - area corner) / area size from the drawing area's dest and
// src size, with y turned upwards; its class is workshop.point_class. Nothing happens without a drawing area.
void add_placed_point_at(const Gui& gui, Workshop& workshop, const Config& config, uint32_t ticks);

// Removes the newest point; nothing on an empty list.
void remove_last_point(Workshop& workshop);

// Removes every point and releases the storage.
void clear_points(Workshop& workshop);

// Clears the drawing area's surface to black and draws every placed point as an 8 x 8 square
// centred on it, a test point as a ring 2 pixels thick of radius 4 about it (draw_clipped_ring),
// cut to the surface, later points over earlier ones: class 0 in the colour of
// the creation form's colour A field (id 24), class 1 in that of the colour B field (id 25),
// any other class in white. A field is read as hexadecimal by the scanf "%x" rules and its low
// 24 bits taken as RRGGBB; a field that does not read so gives its class's usual colour, orange
// FF8000 for A and blue 0080FF for B.
void draw_placed_points(const Gui& gui, const Workshop& workshop);

#endif

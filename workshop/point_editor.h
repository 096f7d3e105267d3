// The points placed by hand on the drawing page.
#ifndef VARENTIS_WORKSHOP_POINT_EDITOR_H
#define VARENTIS_WORKSHOP_POINT_EDITOR_H

struct App;

// Adds a point under the mouse, of the class of the class switch, unless fewer than
// dessin_ms milliseconds (unsigned) have passed since the last added point.
void add_placed_point(App& app);

// Removes the newest point; nothing on an empty list.
void remove_last_point(App& app);

// Removes every point and releases the storage.
void clear_points(App& app);

// Clears the drawing area to black and draws every placed point on it.
void draw_placed_points(App& app);

#endif

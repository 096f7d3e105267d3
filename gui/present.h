// Putting the drawn screen in the window: at its own size, doubled pixel for pixel, or resized
// smoothly to any other size (a projector's window, full screen with bars around), and window
// positions read back in screen pixels.
#ifndef VARENTIS_GUI_PRESENT_H
#define VARENTIS_GUI_PRESENT_H

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "gui/window_scale.h"

struct Gui;

// Copies screen onto window at (left, top) with each pixel as a square of 2 x 2 window pixels.
// Both are 32-bit surfaces of one pixel format, the window holding twice the screen there.
void enlarge_screen(const SDL_Surface* screen, SDL_Surface* window, int32_t left, int32_t top);

// Resizes a picture of 32-bit pixels (from, rows from_pitch pixels apart) to columns.size() x
// rows.size() pixels at `to` (rows to_pitch pixels apart), each byte channel blended between the
// two nearest pixels across and down (bilinear) by the taps (resize_taps), rounded. scratch
// holds 2 x columns.size() pixels.
void resize_pixels(const uint32_t* from, int32_t from_pitch, uint32_t* to, int32_t to_pitch,
                   const std::vector<ResizeTap>& columns, const std::vector<ResizeTap>& rows, uint32_t* scratch);

// Shows what is drawn on gui.screen: flips it when it is the window itself (gui.window null),
// otherwise puts it into gui.window at gui.scaling.plan's picture (copied at its own size,
// enlarge_screen at twice it, resize_pixels at any other) and flips that.
void present_screen(const Gui& gui);

enum ScreenAxis : int32_t { AxisAcross, AxisDown, ScreenAxisCount };

// The screen pixel under a window pixel, along one axis: unchanged when gui.window is null,
// otherwise the screen pixel whose enlargement holds it (a pixel of the bars around a full-screen
// picture lies outside the screen: below 0 or past its last pixel).
int32_t screen_coordinate(const Gui& gui, int32_t window_coordinate, ScreenAxis axis);

#endif

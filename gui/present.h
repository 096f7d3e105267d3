// Putting the drawn screen in the window: at its own size, or enlarged by whole pixels into a
// larger window for a projector, and window positions read back in screen pixels.
#ifndef VARENTIS_GUI_PRESENT_H
#define VARENTIS_GUI_PRESENT_H

#include <SDL.h>
#include <cstdint>

struct Gui;

// Copies screen onto window with each pixel as a square of scale × scale window pixels, scale
// being window->w / screen->w. Both are 32-bit surfaces of one pixel format and window is
// screen's size times scale in both directions.
void enlarge_screen(const SDL_Surface* screen, SDL_Surface* window);

// Shows what is drawn on gui.screen: flips it when it is the window itself (gui.window null),
// otherwise enlarges it into gui.window and flips that.
void present_screen(Gui& gui);

// The screen pixel under a window pixel, one coordinate: the window's position divided by the
// scale (unchanged when gui.window is null).
int32_t screen_coordinate(const Gui& gui, int32_t window_coordinate);

#endif

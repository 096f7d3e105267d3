// Putting the drawn screen in the window: at its own size, or enlarged by whole pixels into a
// larger window for a projector, and window positions read back in screen pixels.
#ifndef VARENTIS_GUI_PRESENT_H
#define VARENTIS_GUI_PRESENT_H

#include <SDL.h>
#include <cstdint>

struct Gui;

// Window pixels across and down per screen pixel, in a window that enlarges its screen.
constexpr int32_t kWindowScale = 2;

// Copies screen onto window with each pixel as a square of kWindowScale × kWindowScale window
// pixels. Both are 32-bit surfaces of one pixel format, window kWindowScale times screen's
// width and height.
void enlarge_screen(const SDL_Surface* screen, SDL_Surface* window);

// Shows what is drawn on gui.screen: flips it when it is the window itself (gui.window null),
// otherwise enlarges it into gui.window and flips that.
void present_screen(const Gui& gui);

// The screen pixel under a window pixel, one coordinate: the window's position divided by
// kWindowScale when gui.window is set, unchanged otherwise.
int32_t screen_coordinate(const Gui& gui, int32_t window_coordinate);

#endif

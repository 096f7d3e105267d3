/*
 * Moves finished frames to the display and maps pointer positions back, both choosing by
 * gui.window, so that drawing and hit tests work in screen pixels whatever the window's size.
 */
#include "gui/present.h"

#include <cstring>

#include "gui/element.h"

// Each screen row becomes one window row of doubled pixels, copied to the row under it.
void enlarge_screen(const SDL_Surface* screen, SDL_Surface* window) {
    static_assert(kWindowScale == 2, "each pixel is written twice across and its row copied once");
    // When the lock fails the frame is skipped, and the window keeps its earlier pixels.
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return;
    const size_t row_bytes = static_cast<size_t>(window->w) * sizeof(Uint32);
    const Uint8* const screen_rows = static_cast<const Uint8*>(screen->pixels);
    for (int32_t y = 0; y < screen->h; ++y) {
        const Uint32* from = reinterpret_cast<const Uint32*>(screen_rows + y * screen->pitch);
        Uint8* upper = static_cast<Uint8*>(window->pixels) + 2 * y * window->pitch;
        Uint32* to = reinterpret_cast<Uint32*>(upper);
        for (int32_t x = 0; x < screen->w; ++x) {
            const Uint32 pixel = from[x];
            to[2 * x] = pixel;
            to[2 * x + 1] = pixel;
        }
        // The pitch may exceed the visible row, so only row_bytes are copied.
        memcpy(upper + window->pitch, upper, row_bytes);
    }
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
}

void present_screen(const Gui& gui) {
    if (!gui.window) {
        SDL_Flip(gui.screen);
        return;
    }
    enlarge_screen(gui.screen, gui.window);
    SDL_Flip(gui.window);
}

int32_t screen_coordinate(const Gui& gui, int32_t window_coordinate) {
    // Integer division maps both window pixels of a pair to one screen pixel: 10 and 11 give 5.
    return gui.window ? window_coordinate / kWindowScale : window_coordinate;
}

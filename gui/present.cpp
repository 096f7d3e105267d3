#include "gui/present.h"

#include <cstring>

#include "gui/element.h"

void enlarge_screen(const SDL_Surface* screen, SDL_Surface* window) {
    const int32_t scale = window->w / screen->w;
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return;
    const size_t row_bytes = static_cast<size_t>(window->w) * sizeof(Uint32);
    for (int32_t y = 0; y < screen->h; ++y) {
        const Uint32* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
        Uint8* first_row = static_cast<Uint8*>(window->pixels) + y * scale * window->pitch;
        Uint32* to = reinterpret_cast<Uint32*>(first_row);
        for (int32_t x = 0; x < screen->w; ++x, to += scale) {
            for (int32_t i = 0; i < scale; ++i) to[i] = from[x];
        }
        for (int32_t i = 1; i < scale; ++i) memcpy(first_row + i * window->pitch, first_row, row_bytes);
    }
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
}

void present_screen(Gui& gui) {
    if (!gui.window) {
        SDL_Flip(gui.screen);
        return;
    }
    enlarge_screen(gui.screen, gui.window);
    SDL_Flip(gui.window);
}

int32_t screen_coordinate(const Gui& gui, int32_t window_coordinate) {
    return gui.window ? window_coordinate / (gui.window->w / gui.screen->w) : window_coordinate;
}

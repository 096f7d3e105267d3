// Test helpers for the workshop's pictures: 400 x 400 canvases, the image elements that hold
// them, and reading their pixels back.
#ifndef VARENTIS_TESTS_SURFACE_PROBE_H
#define VARENTIS_TESTS_SURFACE_PROBE_H

#include <SDL.h>

#include <cstdint>
#include <ostream>

#include "gui/element.h"

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A 400 x 400 software surface of 32 bits, red in the high byte.
inline SDL_Surface* make_canvas() {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 400, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
}

// The pixel value at (x, y) of a 32-bit surface.
inline Uint32 read_pixel(const SDL_Surface* surface, int x, int y) {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
}

inline Rgb read_rgb(const SDL_Surface* surface, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(read_pixel(surface, x, y), surface->format, &r, &g, &b);
    return {r, g, b};
}

// The element id on page showing the 400 x 400 canvas at the screen position (200, 70), where
// both the preview and the drawing area sit.
inline GuiElement make_canvas_element(int32_t id, int32_t page, SDL_Surface* canvas) {
    GuiElement element{};
    element.kind = Image;
    element.image = canvas;
    element.dest.x = 200;
    element.dest.y = 70;
    element.src.w = 400;
    element.src.h = 400;
    element.id = id;
    element.page = page;
    return element;
}

#endif

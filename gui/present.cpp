#include "gui/present.h"

#include <cstring>
#include <utility>

#include "gui/element.h"

namespace {

// a and b blended, b weighing weight 256ths, rounded: two byte channels of each at once, in
// 16-bit lanes that hold 255 * 256 + 128.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t half = 0x00800080;
    const uint32_t odd = (((a & 0x00FF00FF) * keep + (b & 0x00FF00FF) * weight + half) >> 8) & 0x00FF00FF;
    const uint32_t even = (((a >> 8) & 0x00FF00FF) * keep + ((b >> 8) & 0x00FF00FF) * weight + half) & 0xFF00FF00;
    return odd | even;
}

// The first pixel of row y of a 32-bit surface.
inline Uint32* row_of(SDL_Surface* surface, int32_t y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

inline const Uint32* row_of(const SDL_Surface* surface, int32_t y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
}

// The screen copied at its own size at (left, top) of the window.
void copy_screen(const SDL_Surface* screen, SDL_Surface* window, int32_t left, int32_t top) {
    const size_t row_bytes = static_cast<size_t>(screen->w) * sizeof(Uint32);
    for (int32_t y = 0; y < screen->h; ++y) memcpy(row_of(window, top + y) + left, row_of(screen, y), row_bytes);
}

// Floor division of a by a positive b.
inline int32_t floor_divide(int64_t a, int64_t b) { return static_cast<int32_t>(a >= 0 ? a / b : -((b - 1 - a) / b)); }

}  // namespace

// Each screen row becomes one window row of doubled pixels, copied to the row under it.
void enlarge_screen(const SDL_Surface* screen, SDL_Surface* window, int32_t left, int32_t top) {
    const size_t row_bytes = static_cast<size_t>(2 * screen->w) * sizeof(Uint32);
    for (int32_t y = 0; y < screen->h; ++y) {
        const Uint32* from = row_of(screen, y);
        Uint32* to = row_of(window, top + 2 * y) + left;
        for (int32_t x = 0; x < screen->w; ++x) {
            const Uint32 pixel = from[x];
            to[2 * x] = pixel;
            to[2 * x + 1] = pixel;
        }
        memcpy(row_of(window, top + 2 * y + 1) + left, to, row_bytes);
    }
}

constexpr int32_t kBlendRun = 16;   // bytes blended by one run of blend_bytes

// count bytes of two rows blended, the lower weighing `down` 256ths, rounded as blend does.
inline void blend_bytes(const uint8_t* __restrict upper, const uint8_t* __restrict lower, uint16_t down,
                        int32_t count, uint8_t* __restrict to) {
    const uint16_t keep = static_cast<uint16_t>(256 - down);
    for (int32_t i = 0; i < count; ++i)
        to[i] = static_cast<uint8_t>(static_cast<uint16_t>(upper[i] * keep + lower[i] * down + 128) >> 8);
}

// Two rows blended down, byte by byte in 16 bits (255 * 256 + 128 fits), in runs of kBlendRun
// bytes whose fixed length lets the compiler make them 16-bit lanes of vectors at -O2 (SSE2 and
// NEON multiply those; 32-bit lanes need SSE4.1). The rows don't overlap.
void blend_rows(const uint8_t* upper, const uint8_t* lower, uint32_t weight, int32_t width, uint8_t* to) {
    const uint16_t down = static_cast<uint16_t>(weight);
    const int32_t bytes = 4 * width;
    int32_t i = 0;
    for (; i + kBlendRun <= bytes; i += kBlendRun) blend_bytes(upper + i, lower + i, down, kBlendRun, to + i);
    blend_bytes(upper + i, lower + i, down, bytes - i, to + i);
}

// One row resized across by the taps.
void resize_row(const uint32_t* from, const ResizeTap* taps, int32_t width, uint32_t* to) {
    for (int32_t x = 0; x < width; ++x) to[x] = blend(from[taps[x].from], from[taps[x].from + 1], taps[x].weight);
}

// Each source row is resized across once into one of two rows of scratch (the two that the
// window row being made reads), then each window row blends those two down: the across reads,
// which gather, are made once a source row, the blends down walk adjacent pixels.
void resize_pixels(const uint32_t* from, int32_t from_pitch, uint32_t* to, int32_t to_pitch,
                   const std::vector<ResizeTap>& columns, const std::vector<ResizeTap>& rows, uint32_t* scratch) {
    const int32_t width = static_cast<int32_t>(columns.size());
    uint32_t* upper = scratch;
    uint32_t* lower = scratch + width;
    int32_t upper_from = -1, lower_from = -1;   // the source rows they hold, -1 for none
    for (size_t y = 0; y < rows.size(); ++y) {
        const ResizeTap down = rows[y];
        if (down.from == lower_from) {
            std::swap(upper, lower);
            std::swap(upper_from, lower_from);
        }
        if (down.from != upper_from) {
            resize_row(from + static_cast<ptrdiff_t>(down.from) * from_pitch, columns.data(), width, upper);
            upper_from = down.from;
        }
        uint32_t* out = to + static_cast<ptrdiff_t>(y) * to_pitch;
        if (down.weight == 0) {
            memcpy(out, upper, static_cast<size_t>(width) * sizeof(uint32_t));
            continue;
        }
        if (down.from + 1 != lower_from) {
            resize_row(from + static_cast<ptrdiff_t>(down.from + 1) * from_pitch, columns.data(), width, lower);
            lower_from = down.from + 1;
        }
        blend_rows(reinterpret_cast<const uint8_t*>(upper), reinterpret_cast<const uint8_t*>(lower), down.weight, width,
                   reinterpret_cast<uint8_t*>(out));
    }
}

void present_screen(const Gui& gui) {
    if (!gui.window) {
        SDL_Flip(gui.screen);
        return;
    }
    SDL_Surface* window = gui.window;
    const WindowPlan& plan = gui.scaling.plan;
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return;
    if (plan.picture_width == gui.screen->w && plan.picture_height == gui.screen->h) {
        copy_screen(gui.screen, window, plan.left, plan.top);
    } else if (plan.picture_width == 2 * gui.screen->w && plan.picture_height == 2 * gui.screen->h) {
        enlarge_screen(gui.screen, window, plan.left, plan.top);
    } else {
        const int32_t pitch = window->pitch / static_cast<int32_t>(sizeof(Uint32));
        resize_pixels(row_of(gui.screen, 0), gui.screen->pitch / static_cast<int32_t>(sizeof(Uint32)),
                      row_of(window, plan.top) + plan.left, pitch, gui.scaling.columns, gui.scaling.rows,
                      gui.scaling.blended.data());
    }
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    SDL_Flip(window);
}

int32_t screen_coordinate(const Gui& gui, int32_t window_coordinate, ScreenAxis axis) {
    if (!gui.window) return window_coordinate;
    const WindowPlan& plan = gui.scaling.plan;
    const bool across = axis == AxisAcross;
    const int64_t into = window_coordinate - (across ? plan.left : plan.top);
    const int64_t screen_size = across ? gui.screen->w : gui.screen->h;
    return floor_divide(into * screen_size, across ? plan.picture_width : plan.picture_height);
}

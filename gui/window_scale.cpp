/*
 * Works out where the screen's picture sits in a window or on the desktop, opens that window
 * through SDL and switches between windowed and full screen. A WindowPlan carries the geometry
 * from the planning functions to open_window, which records it in gui.scaling with the resize taps
 * and scratch rows. toggle_full_screen picks the next plan and, if it can't be opened, falls back
 * to earlier ones. Once gui.screen is a surface apart from gui.window it stays so, even back at
 * scale 1.
 */
#include "gui/window_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "gui/element.h"

namespace {

constexpr int kBitsPerPixel = 32;

}  // namespace

WindowPlan plain_window(int32_t width, int32_t height) { return {width, height, 0, 0, width, height, false}; }

// Whole steps of the screen's sides divided by their greatest common divisor (4 x 3 for
// 800 x 600), as many as the box holds.
WindowPlan fitted_window(int32_t screen_width, int32_t screen_height, int32_t box_width, int32_t box_height) {
    // Euclid's algorithm: 800 and 600 leave a = 200, so a step is 4 x 3. Both sides must be
    // positive, since a divides below.
    int32_t a = screen_width, b = screen_height;
    while (b != 0) a = std::exchange(b, a % b);
    const int32_t across = screen_width / a, down = screen_height / a;
    // The tighter side decides: a 1920 x 1080 box holds min(480, 360) = 360 steps, a picture of
    // 1440 x 1080.
    const int32_t steps = std::min(box_width / across, box_height / down);
    return plain_window(steps * across, steps * down);
}

bool plan_full_screen(int32_t screen_width, int32_t screen_height, int32_t desktop_width, int32_t desktop_height,
                      WindowPlan& plan) {
    // An unknown desktop, 0 x 0, is refused here too, with plan left untouched.
    if (desktop_width < screen_width || desktop_height < screen_height) return false;
    const WindowPlan picture = fitted_window(screen_width, screen_height, desktop_width, desktop_height);
    plan = plain_window(desktop_width, desktop_height);
    plan.full_screen = true;
    plan.picture_width = picture.width;
    plan.picture_height = picture.height;
    // With that 1440 x 1080 picture on 1920 x 1080, left is 240 and top 0.
    plan.left = (desktop_width - plan.picture_width) / 2;
    plan.top = (desktop_height - plan.picture_height) / 2;
    return true;
}

std::vector<ResizeTap> resize_taps(int32_t from, int32_t to) {
    std::vector<ResizeTap> taps(static_cast<size_t>(to));
    for (int32_t i = 0; i < to; ++i) {
        // The clamp keeps the outer pixels from reading past the edge: from 800 to 1440, pixel 0
        // falls at -0.22 and becomes 0.
        const double at = std::clamp((i + 0.5) * from / to - 0.5, 0.0, from - 1.0);
        // Stopping at from - 2 keeps first + 1 valid; the last pixel, at 799, gets first 798 and
        // weight 256, so weights run from 0 to 256 inclusive.
        const int32_t first = std::min(static_cast<int32_t>(at), from - 2);
        taps[i] = {first, static_cast<uint32_t>(std::lround((at - first) * 256.0))};
    }
    return taps;
}

bool open_window(Gui& gui, const WindowPlan& plan, int32_t screen_width, int32_t screen_height) {
    const bool plain = !plan.full_screen && plan.width == screen_width && plan.height == screen_height;
    const Uint32 flags = SDL_HWSURFACE | (plan.full_screen ? SDL_FULLSCREEN : 0);
    if (!gui.screen && plain) {
        gui.screen = SDL_SetVideoMode(plan.width, plan.height, kBitsPerPixel, flags);
        gui.window = nullptr;
        gui.scaling.plan = plan;
        return gui.screen != nullptr;
    }
    // The drawing survives a new window: a screen that was the window's own surface is copied
    // off it first, since SDL frees that surface.
    SDL_Surface* drawn = gui.window ? gui.screen : nullptr;
    if (gui.screen && !gui.window) {
        const SDL_PixelFormat* f = gui.screen->format;
        drawn = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_width, screen_height, kBitsPerPixel, f->Rmask, f->Gmask,
                                     f->Bmask, 0);
        if (!drawn) return false;
        SDL_BlitSurface(gui.screen, nullptr, drawn, nullptr);
    }
    SDL_Surface* window = SDL_SetVideoMode(plan.width, plan.height, kBitsPerPixel, flags);
    if (!window) {
        // Frees only the copy made in this call; a screen already off the window still belongs to
        // gui.
        if (drawn && drawn != gui.screen) SDL_FreeSurface(drawn);
        return false;
    }
    if (!drawn) {
        const SDL_PixelFormat* f = window->format;
        drawn = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_width, screen_height, kBitsPerPixel, f->Rmask, f->Gmask,
                                     f->Bmask, 0);
        if (!drawn) return false;
    }
    gui.screen = drawn;
    gui.window = window;
    gui.scaling.plan = plan;
    gui.scaling.columns = resize_taps(screen_width, plan.picture_width);
    gui.scaling.rows = resize_taps(screen_height, plan.picture_height);
    gui.scaling.blended.assign(2 * static_cast<size_t>(plan.picture_width), 0);
    // Blackens the bars, which lie outside the picture.
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    return true;
}

void toggle_full_screen(Gui& gui) {
    WindowScaling& s = gui.scaling;
    const int32_t width = gui.screen->w, height = gui.screen->h;
    WindowPlan next = s.windowed;
    // Leaving full screen skips the planning and keeps next as the windowed plan.
    if (!s.plan.full_screen && !plan_full_screen(width, height, s.desktop_width, s.desktop_height, next)) {
        set_status(gui, "Plein écran impossible : taille de l'écran inconnue ou trop petite", true);
        return;
    }
    const WindowPlan was = s.plan;
    if (open_window(gui, next, width, height)) return;
    // Reports SDL's error before the retries below can replace it.
    fprintf(stderr, "no window of %dx%d: %s\n", static_cast<int>(next.width), static_cast<int>(next.height),
            SDL_GetError());
    if (!open_window(gui, was, width, height)) open_window(gui, plain_window(width, height), width, height);
    set_status(gui, next.full_screen ? "Plein écran impossible" : "Retour à la fenêtre impossible", true);
}

// The window's scale: the window and the place of the screen's picture in it, opening that
// window with the surface it shows, and full screen (F11).
#ifndef VARENTIS_GUI_WINDOW_SCALE_H
#define VARENTIS_GUI_WINDOW_SCALE_H

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct Gui;

constexpr size_t kScaleNoticeCapacity = 128;

// A window and the place of the screen's picture in it, pixels. The picture keeps the screen's
// shape; in a full-screen window it is centred with bars around it.
struct WindowPlan {
    int32_t width, height;                    // the window
    int32_t left, top;                        // the picture's top-left corner in the window
    int32_t picture_width, picture_height;
    bool full_screen;
};

// One window column (or row) of the picture: the screen column it starts from and the weight, in
// 256ths, of the column after it; `from + 1` is always a column of the screen.
struct ResizeTap {
    int32_t from;
    uint32_t weight;
};

// Everything the window's scale keeps for the whole run, in the Gui record.
struct WindowScaling {
    WindowPlan plan;                      // the window as it is now
    WindowPlan windowed;                  // the window that F11 goes back to from full screen
    int32_t desktop_width, desktop_height;  // as SDL reported it before the window; 0 unknown
    std::vector<ResizeTap> columns, rows;   // the picture's, when its size is neither 1 nor 2 times
    mutable std::vector<uint32_t> blended;  // present_screen's scratch: two rows of the picture
    char notice[kScaleNoticeCapacity];      // why the scale asked for is not had (French); ""
};

// A window of width x height showing the picture at its own size, at its top-left corner.
WindowPlan plain_window(int32_t width, int32_t height);

// The largest window within box_width x box_height of the screen's shape exactly, in whole
// pixels (multiples of 4 x 3 for an 800 x 600 screen); 0 x 0 when the box holds none.
WindowPlan fitted_window(int32_t screen_width, int32_t screen_height, int32_t box_width, int32_t box_height);

// The full-screen window of a desktop, false when the desktop is unknown or smaller than the
// screen.
bool plan_full_screen(int32_t screen_width, int32_t screen_height, int32_t desktop_width, int32_t desktop_height,
                      WindowPlan& plan);

// The taps of a resize from `from` pixels to `to` (both at least 2): the centre of each new
// pixel read back on the old ones, between the two nearest.
std::vector<ResizeTap> resize_taps(int32_t from, int32_t to);

// Opens the window of plan and the screen of screen_width x screen_height it shows: at scale 1
// and not full screen on the first opening the screen is the window's own surface (gui.window
// null); otherwise gui.screen is a surface of the window's format that present_screen puts
// into gui.window, its drawing kept when the window is opened again. Sets gui.scaling.plan and
// the taps. Returns false when the window can't be had (SDL_GetError says why); gui.screen is
// then left as it was when it was off the window, null otherwise.
bool open_window(Gui& gui, const WindowPlan& plan, int32_t screen_width, int32_t screen_height);

// F11: from the window to full screen, or back to gui.scaling.windowed. When full screen can't
// be had, the status line says why and the window stays.
void toggle_full_screen(Gui& gui);

#endif

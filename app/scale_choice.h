// Which window the scale's word (echelle, or VARENTIS_SCALE) asks for on a desktop of a given
// size, and why, in French, when it can't be had.
#ifndef VARENTIS_APP_SCALE_CHOICE_H
#define VARENTIS_APP_SCALE_CHOICE_H

#include <cstddef>
#include <cstdint>

#include "gui/window_scale.h"

constexpr double kLargestScale = 4.0;       // the largest window pixels per screen pixel

// [scale-mode] What a scale's word asks for.
enum ScaleMode : int32_t {
    ScaleFactor,    // a number from 1 to kLargestScale: "1", "2", "1.5"
    ScaleAuto,      // "auto": the largest scale the desktop holds, at least 1
    ScaleFull,      // "plein": full screen, the picture as large as the desktop holds it
    ScaleUnknown,   // any other word
    ScaleModeCount
};

struct ScaleRequest {
    ScaleMode mode;
    double factor;   // ScaleFactor's number; 1 for the other modes
};

// The request of a word ("1", "2", "1.5", "auto", "plein"; nothing else around it).
ScaleRequest read_scale_word(const char* word);

// The window that word asks for, for a screen of screen_width x screen_height on a desktop of
// desktop_width x desktop_height (0 x 0: unknown). A fixed scale whose window the desktop
// cannot hold, full screen on an unknown desktop or one smaller than the screen, and an unknown
// word give the window at scale 1 and a French sentence in notice saying why; notice is "" when
// the request is had. "auto" on an unknown desktop, or one smaller than the screen, is scale 1.
WindowPlan plan_window(const char* word, int32_t screen_width, int32_t screen_height, int32_t desktop_width,
                       int32_t desktop_height, char* notice, size_t capacity);

#endif

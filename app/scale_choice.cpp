/*
 * Turns the scale's word into a window plan in two steps: the word is parsed into a mode and a
 * factor, then the mode is weighed against the desktop's size. A request that can't be had falls
 * back to the plan at scale 1, with the reason in the caller's buffer. No state is kept between
 * calls.
 */
#include "app/scale_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "text/scan.h"

ScaleRequest read_scale_word(const char* word) {
    if (strcmp(word, "auto") == 0) return {ScaleAuto, 1.0};
    if (strcmp(word, "plein") == 0) return {ScaleFull, 1.0};
    double factor = 0.0;
    Scan scan;
    // The first character must be a digit, so a leading blank, sign or point is refused; the scan
    // must also end the word, so "2x" is refused.
    const bool number = *word >= '0' && *word <= '9' && scan_real_comma(word, factor, scan) && *scan.end == '\0';
    // Written as a negated range so that a NaN would fail it too.
    if (!number || !(factor >= 1.0 && factor <= kLargestScale)) return {ScaleUnknown, 1.0};
    return {ScaleFactor, factor};
}

WindowPlan plan_window(const char* word, int32_t screen_width, int32_t screen_height, int32_t desktop_width,
                       int32_t desktop_height, char* notice, size_t capacity) {
    // Emptied first, since the paths that grant the request return without writing it.
    snprintf(notice, capacity, "%s", "");
    const WindowPlan at_one = plain_window(screen_width, screen_height);
    const ScaleRequest request = read_scale_word(word);
    const bool known = desktop_width > 0 && desktop_height > 0;
    switch (request.mode) {
    case ScaleFactor: {
        // Each side is rounded on its own, halves upward: 801 at 1.5 gives 1202.
        const WindowPlan scaled = plain_window(static_cast<int32_t>(std::lround(screen_width * request.factor)),
                                               static_cast<int32_t>(std::lround(screen_height * request.factor)));
        // With the desktop unknown, the factor is taken unchecked.
        if (!known || (scaled.width <= desktop_width && scaled.height <= desktop_height)) return scaled;
        snprintf(notice, capacity, "Échelle %s impossible : écran de %dx%d, fenêtre à l'échelle 1", word,
                 static_cast<int>(desktop_width), static_cast<int>(desktop_height));
        return at_one;
    }
    case ScaleAuto: {
        if (!known) return at_one;
        // Only the width is capped: a screen 1000 wide on a desktop 5120 wide is fitted into 4000.
        const int32_t largest_width = static_cast<int32_t>(screen_width * kLargestScale);
        const WindowPlan fitted =
            fitted_window(screen_width, screen_height, std::min(desktop_width, largest_width), desktop_height);
        return fitted.width > screen_width ? fitted : at_one;
    }
    case ScaleFull: {
        WindowPlan full;
        if (plan_full_screen(screen_width, screen_height, desktop_width, desktop_height, full)) return full;
        if (known) {
            snprintf(notice, capacity, "Plein écran impossible : écran de %dx%d, fenêtre à l'échelle 1",
                     static_cast<int>(desktop_width), static_cast<int>(desktop_height));
        } else {
            snprintf(notice, capacity, "%s",
                     "Plein écran impossible : taille de l'écran inconnue, fenêtre à l'échelle 1");
        }
        return at_one;
    }
    // Only these modes reach the notice below the switch.
    case ScaleUnknown:
    case ScaleModeCount: break;
    }
    snprintf(notice, capacity, "Échelle « %s » inconnue (de 1 à 4, auto ou plein), fenêtre à l'échelle 1", word);
    return at_one;
}


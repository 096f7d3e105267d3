/*
 * Turns a learning curve into pixels: a frame is fitted to the data first, the row and column
 * functions then map errors and sample counts through it, and lines are laid down as small filled
 * squares. The frame is the only state passed between these steps.
 */
#include "view/curve_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "net/learning_curve.h"

CurveFrame fit_curve_frame(const LearningCurve& curve, double threshold, int32_t left, int32_t top,
                           int32_t right, int32_t bottom) {
    // A span of 1 keeps sample_column's divisor above zero for a curve without points.
    CurveFrame frame{left, top, right, bottom, 1, -3, 0, 0};
    double low = threshold > 0.0 ? threshold : INFINITY;
    double high = threshold > 0.0 ? threshold : 0.0;
    for (const CurvePoint& point : curve.points) {
        frame.sample_span = std::max(frame.sample_span, point.samples);
        for (const double value : {point.lowest_error, point.highest_error, point.squared_error, point.test_squared_error}) {
            // The negated test also drops NaN; a zero or infinity would give a logarithm that no
            // int32_t holds.
            if (!(value > 0.0) || !std::isfinite(value)) continue;
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    if (high > 0.0) {
        // A value that is a power of ten gets a decade beyond it, off the plot's edge.
        frame.decade_low = static_cast<int32_t>(std::ceil(std::log10(low))) - 1;
        // Values from 0.01 to 0.5 give decades -3 and 0, so high always exceeds low and error_row
        // can divide by the difference.
        frame.decade_high = static_cast<int32_t>(std::floor(std::log10(high))) + 1;
    }
    return frame;
}

int32_t error_row(const CurveFrame& frame, double mean_error) {
    if (!(mean_error > 0.0)) return frame.bottom;
    const double share = (std::log10(mean_error) - frame.decade_low) / (frame.decade_high - frame.decade_low);
    const double row = frame.bottom - share * (frame.bottom - frame.top);
    // Clamping before rounding brings even an infinite error to the top row.
    return static_cast<int32_t>(std::lround(std::clamp<double>(row, frame.top, frame.bottom)));
}

int32_t sample_column(const CurveFrame& frame, int64_t samples) {
    // Not clamped: a count outside the frame's range lands outside its columns.
    const double share = static_cast<double>(samples - frame.sample_start) /
                         static_cast<double>(frame.sample_span - frame.sample_start);
    return frame.left + static_cast<int32_t>(std::lround(share * (frame.right - frame.left)));
}

void fill_rgb(SDL_Surface* surface, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb) {
    SDL_Rect rect;
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(w);
    rect.h = static_cast<Uint16>(h);
    SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                                            static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb)));
}

void draw_thick_line(SDL_Surface* surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t rgb) {
    const int32_t dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int32_t dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int32_t error = dx + dy;
    for (;;) {
        fill_rgb(surface, x0, y0, 2, 2, rgb);
        if (x0 == x1 && y0 == y1) return;
        // Both tests use the value from before either step, so one pass can move diagonally: (0,0)
        // to (3,1) visits (1,0), then (2,1).
        const int32_t doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

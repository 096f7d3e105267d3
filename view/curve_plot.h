// The pieces every plot of a learning curve (net/learning_curve.h) is drawn with: the frame of
// its axes, a sample count's column and an error's row on a logarithmic scale, and the lines.
#ifndef VARENTIS_VIEW_CURVE_PLOT_H
#define VARENTIS_VIEW_CURVE_PLOT_H

#include <SDL.h>

#include <cstdint>

struct LearningCurve;

// Where a plot lies on its surface and what its axes span: columns left..right stand for
// sample_start..sample_span samples, rows bottom..top for 10^decade_low..10^decade_high (log
// scale).
struct CurveFrame {
    int32_t left, top, right, bottom;  // pixels, inclusive
    int64_t sample_span;
    int32_t decade_low, decade_high;
    int64_t sample_start;              // below sample_span; 0 unless the plot sets it
};

// The frame at the given pixels for the curve and the threshold: the fewest whole decades that
// hold every point's range and squared errors (training and test) above 0, and the threshold
// when it is above 0, strictly inside, a power of ten too (10^-3..10^0 when there is none), and the samples up to
// the last point's (at least 1).
CurveFrame fit_curve_frame(const LearningCurve& curve, double threshold, int32_t left, int32_t top,
                           int32_t right, int32_t bottom);

// The row of a mean error (clamped into the frame; a value at most 0 goes to the bottom) and the
// column of a sample count (sample_start at left, sample_span at right).
int32_t error_row(const CurveFrame& frame, double mean_error);
int32_t sample_column(const CurveFrame& frame, int64_t samples);

// Fills w x h pixels at (x, y) in rgb (0xRRGGBB), cut to the surface.
void fill_rgb(SDL_Surface* surface, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb);

// A line two pixels thick from (x0, y0) to (x1, y1), by Bresenham's steps, cut to the surface.
void draw_thick_line(SDL_Surface* surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t rgb);

#endif

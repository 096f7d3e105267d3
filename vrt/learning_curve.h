// The plot of a learning curve (net/learning_curve.h) as a picture: the mean error of the cycles
// with the range of each group as a band, the set's mean squared error, the threshold and
// labelled axes.
#ifndef VARENTIS_VRT_LEARNING_CURVE_H
#define VARENTIS_VRT_LEARNING_CURVE_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>

#include "net/learning_curve.h"

constexpr int32_t kCurveWidth = 800;        // pixels of the picture
constexpr int32_t kCurveHeight = 500;
constexpr int32_t kCurveFontPoints = 14;    // size of the tick labels and titles

// Where the plot lies in the picture and what its axes span: columns left..right stand for
// 0..sample_span samples, rows bottom..top for 10^decade_low..10^decade_high (log scale).
struct CurveFrame {
    int32_t left, top, right, bottom;  // pixels, inclusive
    int64_t sample_span;
    int32_t decade_low, decade_high;
};

// The frame for the curve and the threshold: the fewest whole decades that hold every point's
// range and squared error above 0, and the threshold when it is above 0, strictly inside, a
// power of ten too (10^-3..10^0 when there is none), and the samples up to the last point's (at
// least 1).
CurveFrame make_curve_frame(const LearningCurve& curve, double threshold);

// The row of a mean error (clamped into the frame; a value at most 0 goes to the bottom) and the
// column of a sample count.
int32_t error_row(const CurveFrame& frame, double mean_error);
int32_t sample_column(const CurveFrame& frame, int64_t samples);

// Colours of the picture, as 0xRRGGBB.
constexpr uint32_t kCurveBackground = 0xFFFFFF;
constexpr uint32_t kCurveAxis = 0x000000;
constexpr uint32_t kCurveGrid = 0xDDDDDD;
constexpr uint32_t kCurveLine = 0x1F4FB4;
constexpr uint32_t kCurveBand = 0xBCCBEE;      // the range of each group of cycles
constexpr uint32_t kCurveSquared = 0x1E8A3C;   // the set's mean squared error
constexpr uint32_t kCurveThreshold = 0xD02020;

// Paints the curve onto surface (kCurveWidth x kCurveHeight, 32 bits): white ground, grey grid
// lines at the ticks, black axes with tick labels in font (samples learnt across, with k, M and
// G for thousands, millions and billions; the errors up, one label a decade, and at 2 and 5 too
// when the axis spans at most two decades), the threshold as a red line across the plot when it
// is above 0 (else a note in the title line that there is none), each group's range as a pale
// band, the set's squared error in green, the cycles' mean error in blue over them (ending at
// the last cycle; a curve of one point is a dot), the threshold's label last where no curve
// passes, the title and the legend. cycle_size goes into the title.
void plot_learning_curve(const LearningCurve& curve, double threshold, int32_t cycle_size,
                         TTF_Font* font, SDL_Surface* surface);

#endif

// The learning curve of a training run: the mean error of its cycles against the samples learnt,
// kept in at most kCurvePointLimit points, and its plot as a picture with the threshold and
// labelled axes.
#ifndef VARENTIS_VRT_LEARNING_CURVE_H
#define VARENTIS_VRT_LEARNING_CURVE_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <vector>

constexpr int32_t kCurvePointLimit = 2048;  // points of a curve, however long the run
constexpr int32_t kCurveWidth = 800;        // pixels of the picture
constexpr int32_t kCurveHeight = 500;
constexpr int32_t kCurveFontPoints = 14;    // size of the tick labels and titles

// One point: the mean of the cycle means of a group of consecutive cycles, at the samples learnt
// when the group's last cycle ended.
struct CurvePoint {
    int64_t samples;
    double mean_error;
};

// Every point holds group_size cycles; the cycles of a group not yet complete wait in pending.
// When the points reach kCurvePointLimit, neighbours are merged two by two and groups double.
struct LearningCurve {
    std::vector<CurvePoint> points;
    int64_t group_size = 1;
    int64_t pending_cycles = 0;
    double pending_sum = 0.0;   // sum of the pending cycles' means
    int64_t pending_samples = 0;
};

// Adds one cycle whose mean error is mean_error and after which samples had been learnt in all.
// A mean that is not a finite number (a cycle of no sample) is left out.
void add_curve_cycle(LearningCurve& curve, int64_t samples, double mean_error);

// Makes the pending cycles, if any, a last point of their own.
void close_learning_curve(LearningCurve& curve);

// Where the plot lies in the picture and what its axes span: columns left..right stand for
// 0..sample_span samples, rows bottom..top for 10^decade_low..10^decade_high (log scale).
struct CurveFrame {
    int32_t left, top, right, bottom;  // pixels, inclusive
    int64_t sample_span;
    int32_t decade_low, decade_high;
};

// The frame for the curve and the threshold: the fewest whole decades that hold every point's
// mean above 0 and the threshold when it is above 0 strictly inside, a power of ten too
// (10^-3..10^0 when there is neither), and the samples up to the last point's (at least 1).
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
constexpr uint32_t kCurveThreshold = 0xD02020;

// Paints the curve onto surface (kCurveWidth x kCurveHeight, 32 bits): white ground, grey grid
// lines at the ticks, black axes with tick labels in font (samples learnt across, with k, M and
// G for thousands, millions and billions; the mean error up, one label a decade, and at 2 and 5
// too when the axis spans at most two decades), the threshold as a red line across the plot when
// it is above 0, the curve in blue, and the titles. cycle_size goes into the title.
void plot_learning_curve(const LearningCurve& curve, double threshold, int32_t cycle_size,
                         TTF_Font* font, SDL_Surface* surface);

#endif

// The plot of a learning curve (net/learning_curve.h) as a picture: the mean error of the cycles
// with the range of each group as a band, the set's mean squared error and the test set's, the
// threshold and labelled axes.
#ifndef VARENTIS_VRT_LEARNING_CURVE_H
#define VARENTIS_VRT_LEARNING_CURVE_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>

#include "net/learning_curve.h"
#include "view/curve_plot.h"

constexpr int32_t kCurveWidth = 800;        // pixels of the picture
constexpr int32_t kCurveHeight = 500;
constexpr int32_t kCurveFontPoints = 14;    // size of the tick labels and titles

// The frame of the picture's plot (view/curve_plot.h) for the curve and the threshold.
CurveFrame make_curve_frame(const LearningCurve& curve, double threshold);

// Colours of the picture, as 0xRRGGBB.
constexpr uint32_t kCurveBackground = 0xFFFFFF;
constexpr uint32_t kCurveAxis = 0x000000;
constexpr uint32_t kCurveGrid = 0xDDDDDD;
constexpr uint32_t kCurveLine = 0x1F4FB4;
constexpr uint32_t kCurveBand = 0xBCCBEE;      // the range of each group of cycles
constexpr uint32_t kCurveSquared = 0x1E8A3C;   // the set's mean squared error
constexpr uint32_t kCurveTest = 0xE07800;      // the test set's mean squared error
constexpr uint32_t kCurveThreshold = 0xD02020;

// Paints the curve onto surface (kCurveWidth x kCurveHeight, 32 bits): white ground, grey grid
// lines at the ticks, black axes with tick labels in font (samples learnt across, with k, M and
// G for thousands, millions and billions; the errors up, one label a decade, and at 2 and 5 too
// when the axis spans at most two decades), the threshold as a red line across the plot when it
// is above 0 (else a note in the title line that there is none), each group's range as a pale
// band, the set's squared error in green, the test set's in orange when the curve has any, the
// cycles' mean error in blue over them (ending at the last cycle; a curve of one point is a dot),
// the threshold's label last where no curve passes, the title and the legend (shorter words when
// it holds the test line too). cycle_size goes into the title.
void plot_learning_curve(const LearningCurve& curve, double threshold, int32_t cycle_size,
                         TTF_Font* font, SDL_Surface* surface);

#endif

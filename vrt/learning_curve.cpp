#include "vrt/learning_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "view/curve_plot.h"
#include "vrt/picture_text.h"

namespace {

// The plot's place in the picture: room for the labels left and below, the titles above.
constexpr int32_t kPlotLeft = 78;
constexpr int32_t kPlotTop = 62;
constexpr int32_t kLegendTop = 32;   // pixels: the legend's line, under the title's
constexpr int32_t kDotSide = 6;      // pixels of the dot of a curve of one point
constexpr int32_t kPlotRight = kCurveWidth - 28;
constexpr int32_t kPlotBottom = kCurveHeight - 58;
constexpr int32_t kTickLength = 5;   // pixels
constexpr int32_t kWantedSampleTicks = 6;

SDL_Color text_colour(uint32_t rgb) {
    SDL_Color colour;
    colour.r = static_cast<Uint8>(rgb >> 16);
    colour.g = static_cast<Uint8>(rgb >> 8);
    colour.b = static_cast<Uint8>(rgb);
    colour.unused = 0;
    return colour;
}

// The largest of 1, 2 and 5 times a power of ten that is at most span / wanted, at least 1.
int64_t nice_step(int64_t span, int32_t wanted) {
    const double rough = std::max(1.0, static_cast<double>(span) / wanted);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (const double factor : {2.0, 5.0, 10.0}) {
        if (factor * power <= rough) step = factor * power;
    }
    return std::max<int64_t>(1, static_cast<int64_t>(step));
}

// A sample count with k, M or G for thousands, millions or billions: "0", "500", "2.5k", "1M".
void format_samples(int64_t samples, char* text, size_t capacity) {
    const double value = static_cast<double>(samples);
    if (value >= 1e9) snprintf(text, capacity, "%gG", value / 1e9);
    else if (value >= 1e6) snprintf(text, capacity, "%gM", value / 1e6);
    else if (value >= 1e3) snprintf(text, capacity, "%gk", value / 1e3);
    else snprintf(text, capacity, "%lld", static_cast<long long>(samples));
}

void draw_sample_axis(const CurveFrame& frame, TTF_Font* font, SDL_Surface* surface) {
    const int64_t step = nice_step(frame.sample_span, kWantedSampleTicks);
    for (int64_t samples = 0; samples <= frame.sample_span; samples += step) {
        const int32_t x = sample_column(frame, samples);
        if (samples > 0) fill_rgb(surface, x, frame.top, 1, frame.bottom - frame.top, kCurveGrid);
        fill_rgb(surface, x, frame.bottom + 1, 1, kTickLength, kCurveAxis);
        char label[32];
        format_samples(samples, label, sizeof label);
        draw_picture_text(surface, font, label, x, frame.bottom + kTickLength + 3, AnchorTopCentre,
                          text_colour(kCurveAxis));
    }
    draw_picture_text(surface, font, "samples learnt", (frame.left + frame.right) / 2,
                      kCurveHeight - 6, AnchorBottomCentre, text_colour(kCurveAxis));
}

// A mean error as a tick label: "0.001", "0.05", "2", "1e-07".
void format_error(double value, char* text, size_t capacity) { snprintf(text, capacity, "%g", value); }

void draw_error_axis(const CurveFrame& frame, TTF_Font* font, SDL_Surface* surface) {
    const int32_t decades = frame.decade_high - frame.decade_low;
    for (int32_t decade = frame.decade_low; decade <= frame.decade_high; ++decade) {
        for (int32_t factor = 1; factor <= 9; ++factor) {
            const double value = factor * std::pow(10.0, decade);
            if (decade == frame.decade_high && factor > 1) break;
            const int32_t y = error_row(frame, value);
            const int32_t labelled = factor == 1 || (decades <= 2 && (factor == 2 || factor == 5));
            const int32_t length = factor == 1 ? kTickLength : kTickLength - 2;
            if (factor == 1 && decade > frame.decade_low)
                fill_rgb(surface, frame.left + 1, y, frame.right - frame.left, 1, kCurveGrid);
            fill_rgb(surface, frame.left - length, y, length, 1, kCurveAxis);
            if (!labelled) continue;
            char label[32];
            format_error(value, label, sizeof label);
            draw_picture_text(surface, font, label, frame.left - kTickLength - 4, y, AnchorMiddleRight,
                              text_colour(kCurveAxis));
        }
    }
}

// The threshold's line across the plot, when it is above 0.
void draw_threshold_line(const CurveFrame& frame, double threshold, SDL_Surface* surface) {
    if (!(threshold > 0.0)) return;
    fill_rgb(surface, frame.left + 1, error_row(frame, threshold), frame.right - frame.left, 1, kCurveThreshold);
}

// The colour at (x, y) as 0xRRGGBB; the surface is locked or needs no lock.
uint32_t colour_at(const SDL_Surface* surface, int32_t x, int32_t y) {
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 pixel = 0;
    memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}

// 1 when the box of w x h pixels at (x, y) lies in the plot and holds only ground and grid.
int32_t box_is_free(const CurveFrame& frame, const SDL_Surface* surface, int32_t x, int32_t y, int32_t w,
                    int32_t h) {
    if (x <= frame.left || y <= frame.top || x + w >= frame.right || y + h >= frame.bottom) return 0;
    for (int32_t row = y; row < y + h; ++row) {
        for (int32_t column = x; column < x + w; ++column) {
            const uint32_t colour = colour_at(surface, column, row);
            if (colour != kCurveBackground && colour != kCurveGrid) return 0;
        }
    }
    return 1;
}

// The threshold's label, drawn last, just above or below its line where no curve passes: the
// right-most free place, above before below; with none free, at the right above the line on a
// white box, so that it is read all the same.
void draw_threshold_label(const CurveFrame& frame, double threshold, TTF_Font* font, SDL_Surface* surface) {
    if (!(threshold > 0.0)) return;
    char label[48];
    snprintf(label, sizeof label, "threshold %g", threshold);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, label, &w, &h) != 0) return;
    const int32_t line = error_row(frame, threshold);
    const int32_t tops[2] = {line - 3 - h, line + 3};
    int32_t chosen_x = frame.right - 4 - w, chosen_y = tops[0];
    int32_t found = 0;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int32_t x = frame.right - 4 - w; x > frame.left && !found; x -= 8) {
        for (const int32_t y : tops) {
            if (!box_is_free(frame, surface, x - 2, y, w + 4, h)) continue;
            chosen_x = x;
            chosen_y = y;
            found = 1;
            break;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!found) fill_rgb(surface, chosen_x - 2, chosen_y, w + 4, h, kCurveBackground);
    draw_picture_text(surface, font, label, chosen_x, chosen_y, AnchorTopLeft, text_colour(kCurveThreshold));
}

// Each group's range, lowest to highest, across the columns from the previous point to its own.
void draw_bands(const LearningCurve& curve, const CurveFrame& frame, SDL_Surface* surface) {
    int32_t from = frame.left + 1;
    for (const CurvePoint& point : curve.points) {
        const int32_t to = sample_column(frame, point.samples);
        const int32_t top = error_row(frame, point.highest_error);
        const int32_t bottom = error_row(frame, point.lowest_error);
        if (bottom > top) fill_rgb(surface, from, top, std::max(1, to - from + 1), bottom - top + 1, kCurveBand);
        from = to;
    }
}

// A line through the points of one series (a value that is not a number leaves a gap), or a dot
// for a series of one point.
template <typename Value>
void draw_series(const LearningCurve& curve, const CurveFrame& frame, Value value, uint32_t rgb,
                 SDL_Surface* surface) {
    int32_t drawn = 0;
    int32_t last_x = 0, last_y = 0;
    for (const CurvePoint& point : curve.points) {
        const double v = value(point);
        if (std::isnan(v)) continue;
        const int32_t x = sample_column(frame, point.samples), y = error_row(frame, v);
        draw_thick_line(surface, drawn ? last_x : x, drawn ? last_y : y, x, y, rgb);
        last_x = x;
        last_y = y;
        ++drawn;
    }
    if (drawn == 1) fill_rgb(surface, last_x - kDotSide / 2, last_y - kDotSide / 2, kDotSide, kDotSide, rgb);
}

// Whether any point of the curve holds the test set's squared error.
bool has_test_line(const LearningCurve& curve) {
    for (const CurvePoint& point : curve.points) {
        if (!std::isnan(point.test_squared_error)) return true;
    }
    return false;
}

struct LegendItem {
    uint32_t swatch;
    const char* text;
};

// The legend's items: without a test line, and with one in words short enough for four.
constexpr LegendItem kLegend[] = {
    {kCurveLine, "mean error of the cycles"},
    {kCurveBand, "their lowest to highest"},
    {kCurveSquared, "mean squared error over the set"},
};
constexpr LegendItem kLegendWithTest[] = {
    {kCurveLine, "mean error of the cycles"},
    {kCurveBand, "lowest to highest"},
    {kCurveSquared, "squared error, training"},
    {kCurveTest, "test"},
};

// The title, the legend under it, and the note that there is no threshold line.
void draw_titles(double threshold, int32_t cycle_size, bool test_line, TTF_Font* font, SDL_Surface* surface) {
    char title[96];
    snprintf(title, sizeof title, "mean error of a cycle of %ld sample%s (log scale)",
             static_cast<long>(cycle_size), cycle_size == 1 ? "" : "s");
    draw_picture_text(surface, font, title, 8, 8, AnchorTopLeft, text_colour(kCurveAxis));
    if (!(threshold > 0.0)) {
        draw_picture_text(surface, font, "threshold 0: no line", kCurveWidth - 8, 8, AnchorTopRight,
                          text_colour(kCurveThreshold));
    }
    const LegendItem* items = test_line ? kLegendWithTest : kLegend;
    const size_t count = test_line ? sizeof kLegendWithTest / sizeof kLegendWithTest[0] : sizeof kLegend / sizeof kLegend[0];
    int32_t x = kPlotLeft;
    for (const LegendItem* item = items; item != items + count; ++item) {
        fill_rgb(surface, x, kLegendTop + 5, 18, 8, item->swatch);
        x += 24 + draw_picture_text(surface, font, item->text, x + 24, kLegendTop, AnchorTopLeft,
                                    text_colour(kCurveAxis));
        x += 28;
    }
}

}  // namespace

CurveFrame make_curve_frame(const LearningCurve& curve, double threshold) {
    return fit_curve_frame(curve, threshold, kPlotLeft, kPlotTop, kPlotRight, kPlotBottom);
}

void plot_learning_curve(const LearningCurve& curve, double threshold, int32_t cycle_size,
                         TTF_Font* font, SDL_Surface* surface) {
    const CurveFrame frame = make_curve_frame(curve, threshold);
    fill_rgb(surface, 0, 0, surface->w, surface->h, kCurveBackground);
    draw_sample_axis(frame, font, surface);
    draw_error_axis(frame, font, surface);
    draw_threshold_line(frame, threshold, surface);
    draw_bands(curve, frame, surface);
    draw_series(curve, frame, [](const CurvePoint& p) { return p.squared_error; }, kCurveSquared, surface);
    draw_series(curve, frame, [](const CurvePoint& p) { return p.test_squared_error; }, kCurveTest, surface);
    draw_series(curve, frame, [](const CurvePoint& p) { return p.mean_error; }, kCurveLine, surface);
    fill_rgb(surface, frame.left, frame.top, 1, frame.bottom - frame.top + 1, kCurveAxis);
    fill_rgb(surface, frame.left, frame.bottom, frame.right - frame.left + 1, 1, kCurveAxis);
    draw_threshold_label(frame, threshold, font, surface);
    draw_titles(threshold, cycle_size, has_test_line(curve), font, surface);
}

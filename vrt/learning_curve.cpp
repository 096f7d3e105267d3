// vrt/: the companion command; includes net/, sets/, text/, files/, workshop/preview.h, workshop/summary.h.
#include "vrt/learning_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "vrt/picture_text.h"

namespace {

// The plot's place in the picture: room for the labels left and below, the titles above.
constexpr int32_t kPlotLeft = 78;
constexpr int32_t kPlotTop = 44;
constexpr int32_t kPlotRight = kCurveWidth - 28;
constexpr int32_t kPlotBottom = kCurveHeight - 58;
constexpr int32_t kTickLength = 5;   // pixels
constexpr int32_t kWantedSampleTicks = 6;

Uint32 map_rgb(const SDL_Surface* surface, uint32_t rgb) {
    return SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                      static_cast<Uint8>(rgb));
}

SDL_Color text_colour(uint32_t rgb) {
    SDL_Color colour;
    colour.r = static_cast<Uint8>(rgb >> 16);
    colour.g = static_cast<Uint8>(rgb >> 8);
    colour.b = static_cast<Uint8>(rgb);
    colour.unused = 0;
    return colour;
}

void fill(SDL_Surface* surface, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb) {
    SDL_Rect rect;
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(w);
    rect.h = static_cast<Uint16>(h);
    SDL_FillRect(surface, &rect, map_rgb(surface, rgb));
}

// A line two pixels thick from (x0, y0) to (x1, y1), by Bresenham's steps, cut to the surface.
void draw_line(SDL_Surface* surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t rgb) {
    const int32_t dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int32_t dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int32_t error = dx + dy;
    for (;;) {
        fill(surface, x0, y0, 2, 2, rgb);
        if (x0 == x1 && y0 == y1) return;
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
        if (samples > 0) fill(surface, x, frame.top, 1, frame.bottom - frame.top, kCurveGrid);
        fill(surface, x, frame.bottom + 1, 1, kTickLength, kCurveAxis);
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
                fill(surface, frame.left + 1, y, frame.right - frame.left, 1, kCurveGrid);
            fill(surface, frame.left - length, y, length, 1, kCurveAxis);
            if (!labelled) continue;
            char label[32];
            format_error(value, label, sizeof label);
            draw_picture_text(surface, font, label, frame.left - kTickLength - 4, y, AnchorMiddleRight,
                              text_colour(kCurveAxis));
        }
    }
}

void draw_threshold(const CurveFrame& frame, double threshold, TTF_Font* font, SDL_Surface* surface) {
    if (!(threshold > 0.0)) return;
    const int32_t y = error_row(frame, threshold);
    fill(surface, frame.left + 1, y, frame.right - frame.left, 1, kCurveThreshold);
    char label[48];
    snprintf(label, sizeof label, "threshold %g", threshold);
    draw_picture_text(surface, font, label, frame.right, y - 2, AnchorBottomRight,
                      text_colour(kCurveThreshold));
}

void draw_curve(const LearningCurve& curve, const CurveFrame& frame, SDL_Surface* surface) {
    for (size_t p = 0; p < curve.points.size(); ++p) {
        const int32_t x = sample_column(frame, curve.points[p].samples);
        const int32_t y = error_row(frame, curve.points[p].mean_error);
        const CurvePoint& from = curve.points[p == 0 ? 0 : p - 1];
        draw_line(surface, sample_column(frame, from.samples), error_row(frame, from.mean_error), x, y,
                  kCurveLine);
    }
}

}  // namespace

void add_curve_cycle(LearningCurve& curve, int64_t samples, double mean_error) {
    if (!std::isfinite(mean_error)) return;
    curve.pending_sum += mean_error;
    curve.pending_samples = samples;
    if (++curve.pending_cycles < curve.group_size) return;
    close_learning_curve(curve);
    if (static_cast<int32_t>(curve.points.size()) < kCurvePointLimit) return;
    // Two neighbours of equal groups make one point of twice the group.
    const size_t halves = curve.points.size() / 2;
    for (size_t p = 0; p < halves; ++p) {
        const CurvePoint& first = curve.points[2 * p];
        const CurvePoint& second = curve.points[2 * p + 1];
        curve.points[p] = {second.samples, (first.mean_error + second.mean_error) / 2.0};
    }
    curve.points.resize(halves);
    curve.group_size *= 2;
}

void close_learning_curve(LearningCurve& curve) {
    if (curve.pending_cycles == 0) return;
    curve.points.push_back({curve.pending_samples, curve.pending_sum / curve.pending_cycles});
    curve.pending_cycles = 0;
    curve.pending_sum = 0.0;
}

CurveFrame make_curve_frame(const LearningCurve& curve, double threshold) {
    CurveFrame frame{kPlotLeft, kPlotTop, kPlotRight, kPlotBottom, 1, -3, 0};
    double low = threshold > 0.0 ? threshold : INFINITY;
    double high = threshold > 0.0 ? threshold : 0.0;
    for (const CurvePoint& point : curve.points) {
        frame.sample_span = std::max(frame.sample_span, point.samples);
        if (!(point.mean_error > 0.0)) continue;
        low = std::min(low, point.mean_error);
        high = std::max(high, point.mean_error);
    }
    if (high > 0.0) {
        // A value that is a power of ten gets a decade beyond it, off the plot's edge.
        frame.decade_low = static_cast<int32_t>(std::ceil(std::log10(low))) - 1;
        frame.decade_high = static_cast<int32_t>(std::floor(std::log10(high))) + 1;
    }
    return frame;
}

int32_t error_row(const CurveFrame& frame, double mean_error) {
    if (!(mean_error > 0.0)) return frame.bottom;
    const double share = (std::log10(mean_error) - frame.decade_low) / (frame.decade_high - frame.decade_low);
    const double row = frame.bottom - share * (frame.bottom - frame.top);
    return static_cast<int32_t>(std::lround(std::clamp<double>(row, frame.top, frame.bottom)));
}

int32_t sample_column(const CurveFrame& frame, int64_t samples) {
    const double share = static_cast<double>(samples) / static_cast<double>(frame.sample_span);
    return frame.left + static_cast<int32_t>(std::lround(share * (frame.right - frame.left)));
}

void plot_learning_curve(const LearningCurve& curve, double threshold, int32_t cycle_size,
                         TTF_Font* font, SDL_Surface* surface) {
    const CurveFrame frame = make_curve_frame(curve, threshold);
    fill(surface, 0, 0, surface->w, surface->h, kCurveBackground);
    draw_sample_axis(frame, font, surface);
    draw_error_axis(frame, font, surface);
    draw_threshold(frame, threshold, font, surface);
    draw_curve(curve, frame, surface);
    fill(surface, frame.left, frame.top, 1, frame.bottom - frame.top + 1, kCurveAxis);
    fill(surface, frame.left, frame.bottom, frame.right - frame.left + 1, 1, kCurveAxis);
    char title[96];
    snprintf(title, sizeof title, "mean error of a cycle of %ld samples (log scale)",
             static_cast<long>(cycle_size));
    draw_picture_text(surface, font, title, 8, 10, AnchorTopLeft, text_colour(kCurveAxis));
}

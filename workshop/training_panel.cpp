#include "workshop/training_panel.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "gui/element.h"
#include "gui/render.h"
#include "net/learning_curve.h"
#include "text/rate.h"
#include "view/curve_plot.h"
#include "workshop/screens/ids.h"

namespace {

constexpr int kLineHeight = 24;  // pixels between two lines of figures, as the labels
constexpr int kPlotTopPastLines = 34;  // pixels from the last line's top to the plot's
constexpr int kPlotBottom = kPanelTop + kPanelHeight - 26;
constexpr uint32_t kPlotGround = 0x101828;
constexpr uint32_t kPlotGrid = 0x283448;
constexpr uint32_t kPlotAxis = 0x8090A8;
constexpr uint32_t kPlotCurve = 0xFFFFFF;
constexpr uint32_t kPlotThreshold = 0xFF8000;
constexpr int kLegendDash = 10;  // pixels

// [squared-series] The sets' mean squared errors that a plot draws beside the cycles' error
// figure, where the curve's points have them: the training set's and the test set's, measured
// together, so that the two lines compare like with like.
enum SquaredSeries : int32_t { TrainingSquared, TestSquared, SquaredSeriesCount };
struct SeriesLook {
    const char* legend;
    uint32_t rgb;
};
constexpr SeriesLook kSeriesLooks[] = {
    {"appr.", 0xA0A0A0},  // TrainingSquared
    {"test", 0x60E060},   // TestSquared
};
static_assert(std::size(kSeriesLooks) == SquaredSeriesCount, "one look per series");

// Every sample learnt, the cycle under way included.
int64_t samples_of(const TrainingFigures& f) { return f.tally.samples + f.cycle_part; }

double rate_of(const TrainingFigures& f) { return f.seconds > 0.0 ? samples_of(f) / f.seconds : 0.0; }

// The page's background under the panel's box.
void clear_panel(Gui& gui) {
    const int32_t index = find_element(gui, IdBackground);
    SDL_Rect box = {kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight};
    if (index < 0 || !gui.elements[index].image) {
        SDL_FillRect(gui.screen, &box, 0);
        return;
    }
    // The same coordinates serve as source and destination. The blit writes the clipped rectangle
    // into its destination argument, hence the copy.
    SDL_Rect at = box;
    SDL_BlitSurface(gui.elements[index].image, &box, gui.screen, &at);
}

// A power of ten as a tick label: "1", "0.01", "1e-05".
void format_decade(int32_t decade, char* text, size_t capacity) {
    snprintf(text, capacity, "%g", std::pow(10.0, decade));
}

// A line through the curve's points (then its last cycle, when a group not yet closed lies past
// them), one point a pixel column: the mean error of the cycles that end in it, so that a plot
// narrower than the curve shows its trend rather than every cycle's noise. The last column is
// the last cycle's error itself, the figure the threshold was held against, so that the line
// ends where the run ended (on or under the threshold line when it was reached); the first
// column's point is drawn from the left edge.
void draw_curve_line(SDL_Surface* surface, const LearningCurve& curve, const CurveFrame& frame) {
    bool drawn = false;
    int32_t last_x = 0, last_y = 0;
    int32_t column = -1;
    double error_sum = 0.0;   // of the column's points, weighted by their cycles
    int64_t cycles = 0;
    auto close_column = [&]() {
        if (cycles == 0) return;
        const int32_t y = error_row(frame, error_sum / cycles);
        draw_thick_line(surface, drawn ? last_x : frame.left, drawn ? last_y : y, column, y, kPlotCurve);
        last_x = column;
        last_y = y;
        drawn = true;
    };
    auto add = [&](const CurvePoint& point) {
        const int32_t x = sample_column(frame, point.samples);
        if (x != column) {
            close_column();
            column = x;
            error_sum = 0.0;
            cycles = 0;
        }
        error_sum += point.mean_error * point.cycles;
        cycles += point.cycles;
    };
    for (const CurvePoint& point : curve.points) add(point);
    if (curve.last.cycles > 0 && (curve.points.empty() || curve.last.samples > curve.points.back().samples))
        add(curve.last);
    if (curve.last.cycles > 0) {
        error_sum = curve.last.mean_error;
        cycles = 1;
    }
    close_column();
}

double series_value(const CurvePoint& point, int32_t series) {
    return series == TestSquared ? point.test_squared_error : point.squared_error;
}

// A series as a line through the points that have it, left to right.
void draw_series_line(SDL_Surface* surface, const LearningCurve& curve, const CurveFrame& frame, int32_t series) {
    bool drawn = false;
    int32_t last_x = 0, last_y = 0;
    for (const CurvePoint& point : curve.points) {
        const double value = series_value(point, series);
        if (!std::isfinite(value)) continue;
        const int32_t x = sample_column(frame, point.samples);
        const int32_t y = error_row(frame, value);
        draw_thick_line(surface, drawn ? last_x : x, drawn ? last_y : y, x, y, kSeriesLooks[series].rgb);
        last_x = x;
        last_y = y;
        drawn = true;
    }
}

bool has_series(const LearningCurve& curve, int32_t series) {
    const auto measured = [series](const CurvePoint& point) { return std::isfinite(series_value(point, series)); };
    return std::any_of(curve.points.begin(), curve.points.end(), measured);
}

// A figure of the plot, measured in the tiny font, at (x, y) of the plot's surface.
PlotFigure measured(const Gui& gui, const char* text, int x, int y, int32_t style) {
    PlotFigure f{};
    snprintf(f.text, sizeof f.text, "%s", text);
    f.x = x;
    f.y = y;
    f.w = text_line_width(gui, f.text, style);
    f.h = text_line_height(gui, style);
    f.style = style;
    return f;
}

// The curve under line_count lines of figures.
void draw_curve(Gui& gui, const TrainingFigures& figures, const LearningCurve& curve, int32_t line_count) {
    const int plot_top = kPanelTop + line_count * kLineHeight + kPlotTopPastLines;
    draw_text_line(gui, "Erreur par cycle", kPanelLeft, plot_top - 28, StyleAccent);
    const SDL_Rect box = {kPanelLeft + 2, static_cast<Sint16>(plot_top), kPanelWidth - 6,
                          static_cast<Uint16>(kPlotBottom - plot_top + 1)};
    draw_curve_plot(gui, gui.screen, curve, figures.threshold, box);
}

}  // namespace

CurveFrame fit_plot_frame(const LearningCurve& curve, double threshold, const SDL_Rect& box) {
    LearningCurve framed = curve;
    if (curve.last.cycles > 0) framed.points.push_back(curve.last);   // the frame holds it too
    CurveFrame frame = fit_curve_frame(framed, threshold, box.x, box.y, box.x + box.w - 1, box.y + box.h - 1);
    if (!curve.points.empty() && curve.points.front().samples < frame.sample_span)
        frame.sample_start = curve.points.front().samples;
    return frame;
}

CurveFrame draw_curve_plot(const Gui& gui, SDL_Surface* surface, const LearningCurve& curve, double threshold,
                           const SDL_Rect& box) {
    const CurveFrame frame = fit_plot_frame(curve, threshold, box);
    fill_rgb(surface, box.x, box.y, box.w, box.h, kPlotGround);
    for (int32_t decade = frame.decade_low + 1; decade < frame.decade_high; ++decade)
        fill_rgb(surface, frame.left, error_row(frame, std::pow(10.0, decade)), box.w, 1, kPlotGrid);
    if (threshold > 0.0) fill_rgb(surface, frame.left, error_row(frame, threshold), box.w, 1, kPlotThreshold);
    fill_rgb(surface, frame.left, frame.top, 1, box.h, kPlotAxis);
    fill_rgb(surface, frame.left, frame.bottom, box.w, 1, kPlotAxis);
    PlotFigure figures[kPlotFigureLimit];
    const int32_t count = place_plot_figures(gui, curve, threshold, frame, figures);
    for (int32_t i = 0; i < count; ++i)
        draw_text_on(gui, surface, figures[i].text, figures[i].x, figures[i].y, figures[i].style);
    // A dash of a series' colour before its legend says which line it names.
    for (int32_t i = 0; i < count; ++i) {
        for (const SeriesLook& look : kSeriesLooks) {
            if (std::strcmp(figures[i].text, look.legend) != 0) continue;
            fill_rgb(surface, figures[i].x - kLegendDash - 3, figures[i].y + figures[i].h / 2, kLegendDash, 2, look.rgb);
        }
    }
    // The lines last: where they cross a figure, the curve stays whole and the figure gives way.
    for (int32_t series = 0; series < SquaredSeriesCount; ++series) draw_series_line(surface, curve, frame, series);
    draw_curve_line(surface, curve, frame);
    return frame;
}

int32_t place_plot_figures(const Gui& gui, const LearningCurve& curve, double threshold, const CurveFrame& frame,
                           PlotFigure figures[kPlotFigureLimit]) {
    const int height = text_line_height(gui, StyleTiny);
    if (curve.last.cycles == 0) {
        const char* empty = "Courbe au prochain apprentissage";
        const int width = text_line_width(gui, empty, StyleTiny);
        figures[0] = measured(gui, empty, (frame.left + frame.right - width) / 2,
                              (frame.top + frame.bottom - height) / 2, StyleTiny);
        return 1;
    }
    char text[32];
    const int left = frame.left + 3;
    format_decade(frame.decade_high, text, sizeof text);
    figures[0] = measured(gui, text, left, frame.top, StyleTiny);
    format_decade(frame.decade_low, text, sizeof text);
    figures[1] = measured(gui, text, left, frame.bottom - height, StyleTiny);
    format_rate(static_cast<double>(frame.sample_span), text, sizeof text);
    figures[2] = measured(gui, text, 0, frame.bottom - height, StyleTiny);
    figures[2].x = frame.right - 2 - figures[2].w;
    int32_t count = 3;
    // The legends at the top right, the last series rightmost.
    int right = frame.right - 2;
    for (int32_t series = SquaredSeriesCount - 1; series >= 0; --series) {
        if (!has_series(curve, series)) continue;
        figures[count] = measured(gui, kSeriesLooks[series].legend, 0, frame.top, StyleTiny);
        figures[count].x = right - figures[count].w;
        right = figures[count].x - kLegendDash - 8;
        ++count;
    }
    if (!(threshold > 0.0)) return count;
    snprintf(text, sizeof text, "%g", threshold);
    const int row = error_row(frame, threshold);
    const int above = row - height + 2;
    const int y = above >= frame.top + height ? above : row + 1;
    figures[count] = measured(gui, text, left + std::max(figures[0].w, figures[1].w) + 6, y, StyleTiny | StyleAccent);
    return count + 1;
}

double last_cycle_error(const TrainingFigures& figures) {
    // An error sum of 12 over 500 samples gives 0.024.
    return figures.cycle_size > 0 ? figures.tally.last_error_sum / figures.cycle_size : 0.0;
}

// "Bien classés : 97.5 %", or "--" before the first measure.
void format_accuracy(char* line, const char* caption, double percent) {
    if (std::isnan(percent)) snprintf(line, kPanelLineCapacity, "%s : --", caption);
    else snprintf(line, kPanelLineCapacity, "%s : %.1f %%", caption, percent);
}

int32_t format_panel_lines(const TrainingFigures& f, char lines[kPanelLineCount][kPanelLineCapacity]) {
    snprintf(lines[0], kPanelLineCapacity, "Points appris : %lld", static_cast<long long>(samples_of(f)));
    snprintf(lines[1], kPanelLineCapacity, "Cycles : %lld", static_cast<long long>(f.tally.cycles));
    char rate[32];
    format_rate(rate_of(f), rate, sizeof rate);
    snprintf(lines[2], kPanelLineCapacity, "Vitesse : %s/s", rate);
    snprintf(lines[3], kPanelLineCapacity, "Erreur : %.4f / %g", last_cycle_error(f), f.threshold);
    format_accuracy(lines[4], "Bien classés", f.accuracy_percent);
    int32_t count = 5;
    if (f.with_test) format_accuracy(lines[count++], "Bien classés (test)", f.test_accuracy_percent);
    snprintf(lines[count++], kPanelLineCapacity, "Temps : %.1f s", f.seconds);
    return count;
}

void draw_training_panel(Gui& gui, const TrainingFigures& figures, const LearningCurve& curve) {
    clear_panel(gui);
    char lines[kPanelLineCount][kPanelLineCapacity];
    const int32_t count = format_panel_lines(figures, lines);
    for (int32_t i = 0; i < count; ++i)
        draw_text_line(gui, lines[i], kPanelLeft, kPanelTop + i * kLineHeight, 0);
    draw_curve(gui, figures, curve, count);
}

void format_training_result(const TrainingFigures& f, char* text, size_t capacity) {
    const char* end = f.reached ? "seuil atteint" : "interrompu";
    if (f.learnt_nothing) {
        snprintf(text, capacity, "Résultat de l'Apprentissage : %s, mais rien appris (%.1f %% bien classés)", end,
                 f.accuracy_percent);
        return;
    }
    char test[32] = "";
    if (f.with_test) snprintf(test, sizeof test, " (test : %.1f %%)", f.test_accuracy_percent);
    snprintf(text, capacity, "Résultat de l'Apprentissage : %s, %lld points en %.1f s, %.1f %% bien classés%s", end,
             static_cast<long long>(samples_of(f)), f.seconds, f.accuracy_percent, test);
}

void format_result_lines(const TrainingFigures& f, char* text, size_t capacity) {
    snprintf(text, capacity, "%s %.1f s\n%lld points%s\n%.1f %% bien classés",
             f.reached ? "Seuil atteint en" : "Interrompu après", f.seconds, static_cast<long long>(samples_of(f)),
             f.learnt_nothing ? ", rien appris" : " appris", f.accuracy_percent);
}

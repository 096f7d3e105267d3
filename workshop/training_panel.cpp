#include "workshop/training_panel.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gui/element.h"
#include "gui/render.h"
#include "net/learning_curve.h"
#include "text/rate.h"
#include "view/curve_plot.h"
#include "workshop/screens/ids.h"

namespace {

constexpr int kLineHeight = 24;  // pixels between two lines of figures, as the labels
constexpr int kPlotTop = kPanelTop + kPanelLineCount * kLineHeight + 34;
constexpr int kPlotBottom = kPanelTop + kPanelHeight - 26;
constexpr uint32_t kPlotGround = 0x101828;
constexpr uint32_t kPlotGrid = 0x283448;
constexpr uint32_t kPlotAxis = 0x8090A8;
constexpr uint32_t kPlotCurve = 0xFFFFFF;
constexpr uint32_t kPlotThreshold = 0xFF8000;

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

void draw_curve(Gui& gui, const TrainingFigures& figures, const LearningCurve& curve) {
    draw_text_line(gui, "Erreur par cycle", kPanelLeft, kPlotTop - 28, StyleAccent);
    const SDL_Rect box = {kPanelLeft + 2, kPlotTop, kPanelWidth - 6, kPlotBottom - kPlotTop + 1};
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
    // The line last: where it crosses a figure, the curve stays whole and the figure gives way.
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
    if (!(threshold > 0.0)) return 3;
    snprintf(text, sizeof text, "%g", threshold);
    const int row = error_row(frame, threshold);
    const int above = row - height + 2;
    const int y = above >= frame.top + height ? above : row + 1;
    figures[3] = measured(gui, text, left + std::max(figures[0].w, figures[1].w) + 6, y, StyleTiny | StyleAccent);
    return 4;
}

double last_cycle_error(const TrainingFigures& figures) {
    return figures.cycle_size > 0 ? figures.tally.last_error_sum / figures.cycle_size : 0.0;
}

void format_panel_lines(const TrainingFigures& f, char lines[kPanelLineCount][kPanelLineCapacity]) {
    snprintf(lines[0], kPanelLineCapacity, "Points appris : %lld", static_cast<long long>(samples_of(f)));
    snprintf(lines[1], kPanelLineCapacity, "Cycles : %lld", static_cast<long long>(f.tally.cycles));
    char rate[32];
    format_rate(rate_of(f), rate, sizeof rate);
    snprintf(lines[2], kPanelLineCapacity, "Vitesse : %s/s", rate);
    snprintf(lines[3], kPanelLineCapacity, "Erreur : %.4f / %g", last_cycle_error(f), f.threshold);
    if (std::isnan(f.accuracy_percent)) snprintf(lines[4], kPanelLineCapacity, "Bien classés : --");
    else snprintf(lines[4], kPanelLineCapacity, "Bien classés : %.1f %%", f.accuracy_percent);
    snprintf(lines[5], kPanelLineCapacity, "Temps : %.1f s", f.seconds);
}

void draw_training_panel(Gui& gui, const TrainingFigures& figures, const LearningCurve& curve) {
    clear_panel(gui);
    char lines[kPanelLineCount][kPanelLineCapacity];
    format_panel_lines(figures, lines);
    for (int32_t i = 0; i < kPanelLineCount; ++i)
        draw_text_line(gui, lines[i], kPanelLeft, kPanelTop + i * kLineHeight, 0);
    draw_curve(gui, figures, curve);
}

void format_training_result(const TrainingFigures& f, char* text, size_t capacity) {
    const char* end = f.reached ? "seuil atteint" : "interrompu";
    if (f.learnt_nothing) {
        snprintf(text, capacity, "Résultat de l'Apprentissage : %s, mais rien appris (%.1f %% bien classés)", end,
                 f.accuracy_percent);
        return;
    }
    snprintf(text, capacity, "Résultat de l'Apprentissage : %s, %lld points en %.1f s, %.1f %% bien classés", end,
             static_cast<long long>(samples_of(f)), f.seconds, f.accuracy_percent);
}

void format_result_lines(const TrainingFigures& f, char* text, size_t capacity) {
    snprintf(text, capacity, "%s %.1f s\n%lld points%s\n%.1f %% bien classés",
             f.reached ? "Seuil atteint en" : "Interrompu après", f.seconds, static_cast<long long>(samples_of(f)),
             f.learnt_nothing ? ", rien appris" : " appris", f.accuracy_percent);
}

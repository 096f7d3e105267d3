// The figures of a training run in the window, and the panel that shows them beside the map
// while the network learns: samples, cycles, speed, the last cycle's error figure against the
// threshold, the accuracy over the set, the time, and the learning curve under them.
#ifndef VARENTIS_WORKSHOP_TRAINING_PANEL_H
#define VARENTIS_WORKSHOP_TRAINING_PANEL_H

#include <SDL.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "net/train.h"
#include "view/curve_plot.h"

struct Gui;
struct LearningCurve;

// One run, as far as it has gone.
struct TrainingFigures {
    TrainingTally tally;       // this run's whole cycles and their samples, the last cycle's error sum
    int32_t cycle_size;        // samples a cycle (pts_boucle, a negative count as 0)
    double threshold;          // the network's, which its mean error figure is held against
    double seconds;            // wall-clock seconds of learning, pauses left out
    double accuracy_percent;   // share of the set classed right at the last measure; NaN before
    bool reached;              // the threshold ended the run
    bool learnt_nothing;       // at its end, no more samples right than one class everywhere
    int32_t cycle_part = 0;    // samples learnt of the cycle under way
    bool with_test = false;    // the network has a test set, measured beside the training set
    double test_accuracy_percent = NAN;  // share of the test set classed right at the last measure
};

// The panel's box on the screen, pixels: the column right of the map.
constexpr int kPanelLeft = 608;
constexpr int kPanelTop = 70;
constexpr int kPanelWidth = 184;
constexpr int kPanelHeight = 400;

// The panel's lines of figures, each cut to kPanelLineCapacity bytes: samples, cycles, speed,
// error, accuracy, with a test set the test set's accuracy ("Bien classés (test)"), and time.
// Returns how many it wrote: kPanelLineCount with a test set, one fewer without.
constexpr int32_t kPanelLineCount = 7;
constexpr size_t kPanelLineCapacity = 48;
int32_t format_panel_lines(const TrainingFigures& figures, char lines[kPanelLineCount][kPanelLineCapacity]);

// The mean error figure of the last cycle, the one the threshold is held against (0 before any
// cycle or for empty cycles).
double last_cycle_error(const TrainingFigures& figures);

// Paints the panel onto gui.screen: the background sheet under its box, the lines of figures
// in gui.font_small, then the curve (the error figure of the cycles against the samples learnt
// by the network, on a logarithmic axis, with the threshold as a line) under them. Does not flip.
void draw_training_panel(Gui& gui, const TrainingFigures& figures, const LearningCurve& curve);

// The frame of the plot of the curve in box: its decades hold the points, the last cycle and
// the threshold; its samples run from the first point's (0 for a single point) at the left to
// the last cycle's at the right, so that a short training fills the width.
CurveFrame fit_plot_frame(const LearningCurve& curve, double threshold, const SDL_Rect& box);

// Plots the curve (its points, then its last cycle) into box on surface: a dark ground, the
// decades as faint lines, the threshold in orange when it is above 0, the error figure of the
// cycles in white against the samples (the last pixel column at the last cycle's error
// exactly), the mean squared errors of the training set (grey) and of the test set (green)
// through the points that have them, the axes left and below, and the figures of
// place_plot_figures. Returns the plot's frame.
CurveFrame draw_curve_plot(const Gui& gui, SDL_Surface* surface, const LearningCurve& curve, double threshold,
                           const SDL_Rect& box);

// A figure of a plot: its text in the tiny font and the box it takes on the plot's surface.
struct PlotFigure {
    char text[40];
    int x, y, w, h;   // pixels
    int32_t style;    // StyleTiny, with StyleAccent for the threshold
};
constexpr int32_t kPlotFigureLimit = 6;

// The figures draw_curve_plot writes in frame, measured in gui's tiny font: the errors at the
// top and the bottom of the axis (left), the samples at the right end (bottom), the threshold's
// value in orange just above its line (under it when the top figure is in the way), when it is
// above 0, and at the top right the legend of each squared error line drawn ("appr.", "test"),
// each after a dash of its colour; with no cycle, only the line saying that the curve comes with
// the next training. Returns how many it put in figures.
int32_t place_plot_figures(const Gui& gui, const LearningCurve& curve, double threshold, const CurveFrame& frame,
                           PlotFigure figures[kPlotFigureLimit]);

// The status line after a run: "Résultat de l'Apprentissage : seuil atteint" or "... :
// interrompu", then the samples, the time and the accuracy (with a test set, the test set's
// after it), or that nothing was learnt.
void format_training_result(const TrainingFigures& figures, char* text, size_t capacity);

// The same result in three lines of the tiny font, short enough for the network page's corner
// left of "Sauvegarder": how it ended and the time, the samples (and "rien appris" when nothing
// was), the accuracy.
void format_result_lines(const TrainingFigures& figures, char* text, size_t capacity);

#endif

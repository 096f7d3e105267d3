// The window's training job: the core's training run (net/training_run.h) advanced by the frame
// a slice of time at a time, the quick decision map redrawn on a timer and the panel of figures
// drawn over every frame; Space pauses, Right learns one cycle while paused, Escape or a quit
// stops, all of them reaching the job through the shell's one dispatch of events.
#ifndef VARENTIS_WORKSHOP_TRAINING_SESSION_H
#define VARENTIS_WORKSHOP_TRAINING_SESSION_H

#include <SDL.h>

#include <chrono>
#include <cstdint>

#include "net/training_run.h"

struct Config;
struct Gui;
struct Network;
struct Workshop;

// The status line while a network learns, and while its training is paused. The arrow of the
// Right key is written "->", Latin-1 having no arrow.
constexpr const char* kTrainingMessage = "[ESC] = Arrêter l'apprentissage à ce stade.";
constexpr const char* kPauseMessage = "Pause : [ESPACE] reprendre, [->] un cycle, [ESC] arrêter";

using JobClock = std::chrono::steady_clock;

// A training in progress (workshop.job.training); its figures are workshop.training.
struct TrainingJob {
    TrainingRun run;
    bool with_panel;                       // the panel of figures is drawn beside the map
    bool paused;
    int32_t steps;                         // cycles asked by Right while paused, still to learn
    bool stop_asked;                       // Escape or a quit: the training ends at the next slice
    int64_t chunk;                         // samples learnt between two looks at the clock
    double learnt_before;                  // seconds of learning before the latest resume
    JobClock::time_point resumed;     // when learning last began or resumed
    Uint32 last_redraw;                    // SDL ticks of the last redraw of the quick map
    int64_t start_ms;                      // processor time at the start, ms
};

// Starts training the network online in cycles of config.pts_boucle samples (a negative count
// acts as 0) onto workshop.curve: workshop.training holds this run's figures, reset, and the job
// nothing learnt yet. with_panel: the panel is drawn beside the map (draw_training_panel).
void start_training(Workshop& workshop, const Network& network, const Config& config, bool with_panel);

// One slice of the training, learning until slice_end, when a stop is asked, when the threshold
// is reached, or (paused) once the cycles Right asked for are learnt; a paused training without
// steps learns nothing. Each whole cycle goes into workshop.training and onto workshop.curve; a
// cycle longer than a slice is split across slices, the stop rule judging it whole. When more than
// apprentissage_ms (unsigned) have passed since the last redraw (or the start), and after each
// cycle Right asked for, the quick map is drawn into the image of IdPreview at apercu_resolution
// and, with the panel, the accuracy measured within kMeasuringShare of the run (always after a
// step), the test set's too when there is one, with both sets' squared errors then noted on
// workshop.curve. Returns true when the training is over: the threshold reached, or a stop asked.
bool advance_training_slice(Gui& gui, Workshop& workshop, Network& network, const Config& config,
                            JobClock::time_point slice_end);

// Space: pauses a running training (status kPauseMessage, the quick map and the accuracy shown
// as they stand) or resumes a paused one (status kTrainingMessage). Right while paused: one more
// cycle to learn (the one under way completed, when the pause came inside it). Escape or a quit:
// the training stops at the next slice, whatever it was doing.
void toggle_training_pause(Gui& gui, Workshop& workshop, const Network& network, const Config& config);
void step_training(Workshop& workshop);
void stop_training(Workshop& workshop);

// Ends the training: the network is then unsaved (note_network_changed), the processor time of
// the run (std::clock, ms) is added to network.time_spent (saturating at the largest int32_t), and
// the figures are closed: the accuracy measured at the end, whether the threshold ended the run
// (the end reason is the one that ended it, whatever came after), whether the network learnt
// nothing (it classes right no more samples than one class everywhere would). The time of the
// figures is wall-clock, pauses left out; the weight changes of every sample learnt remain.
void finish_training(Workshop& workshop, Network& network);

// The status message the training keeps while it runs: kPauseMessage or kTrainingMessage.
const char* training_message(const Workshop& workshop);

// How long after a training sequence an Escape press still belongs to it. Escape pressed twice
// quickly to stop a training must not end the program and lose the network: on a fast
// processor the result is drawn before the second press arrives. Half a second is about a
// double click's time, shorter than a person takes to see the result and decide to quit.
constexpr Uint32 kEscapeGraceMs = 500;

#endif

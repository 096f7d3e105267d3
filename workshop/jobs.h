// The long work of the window, one job at a time, which the shell's frame advances a slice at a
// time between its events and its drawing: the training of a sequence and then its full map,
// the full map's drawing alone, and the painting of a page of neurons. Every event reaches a
// job through the shell's one dispatch (handle_event); no job reads the event queue.
#ifndef VARENTIS_WORKSHOP_JOBS_H
#define VARENTIS_WORKSHOP_JOBS_H

#include <SDL.h>

#include <cstdint>

#include "gui/keys.h"
#include "workshop/map_drawing.h"
#include "workshop/neuron_page.h"
#include "workshop/training_session.h"

struct Config;
struct Gui;
struct Network;
struct Workshop;

// [job] What runs.
enum JobKind : int32_t {
    JobNone,
    JobTraining,        // a training; its full map follows (JobMapDrawing, after_training)
    JobMapDrawing,      // the full map in bands over the quick map
    JobNeuronPainting,  // the tiles (and, as the page opens, the map) of the page of neurons
    JobKindCount
};

// Why a job is ended before it is done.
enum JobEnd : int32_t {
    EndByEscape,  // a drawing stops once its quick map is whole, the training at once
    EndByQuit,    // everything at once, so that the quit is decided on the page it leaves
    EndByAction,  // an action that would disturb a drawing: the quick map whole first
    JobEndCount
};

// The job in progress (workshop.job); kind JobNone when none.
struct Job {
    JobKind kind = JobNone;
    bool fresh;                 // started by this frame's events: its work begins next frame,
                                // after the frame has shown it starting
    bool after_training;        // the map drawing ends a training sequence: the result page follows
    const char* message;        // the status message kept while the job runs, or null
    bool message_highlight;
    bool status_taken;          // an action's message came during the drawing: its end keeps it
    int32_t band_rows;          // rows of a drawing's next band (next_band_rows)
    bool escape_asked;          // the drawing stops as soon as its quick map is whole
    TrainingJob training;
    MapDrawing map;
    NeuronPainting painting;
};

bool job_running(const Workshop& workshop);

// Whether a training sequence runs (its training or its map): the pages are hidden meanwhile.
bool training_sequence_running(const Workshop& workshop);

// "Améliorer", and the tail of a successful build: the preview alone while the network learns
// (the menu bar and the pages hidden, kTrainingMessage), then the final map, the summary and
// the network page with the menu bar and the result in the status line.
void start_training_sequence(Gui& gui, Workshop& workshop, Network& network, const Config& config,
                             bool with_panel);

// "Tracer", and the network page showing a loaded network: the full map over the quick map in
// the preview (status "Traçage du Résultat..."), then "Résultat du Dernier Apprentissage" or,
// stopped, kDrawingStoppedMessage (set_map_status).
void start_map_job(Gui& gui, Workshop& workshop, const Network& network, const Config& config);

// The page of neurons workshop.neuron_page, shown: its tiles painted in bands (and its map and
// scale when it opens), then its status; stopped, the network page.
void start_neuron_job(Gui& gui, Workshop& workshop, const Network& network, bool opening);

// The frame's work on the job: keeps its status message up while the status line would be free
// (a tooltip may take the line meanwhile), then, unless the job started in this frame, learns or
// paints until about draw_by (SDL ticks: when the frame would be drawn), at least one band or
// chunk of samples, and ends the job when it is done.
void advance_job(Gui& gui, Workshop& workshop, Network& network, const Config& config, Uint32 draw_by);

// Draws over the rendered frame what the job shows beside the elements: the training's panel.
void draw_job(Gui& gui, const Workshop& workshop);

// A fresh Escape press (not a repeat of a held one) while a job runs: the training stops, a
// drawing of the map stops once its quick map is whole, the painting of neurons stops at once.
void escape_job(Gui& gui, Workshop& workshop, Network& network, const Config& config);

// Space and Right while a training runs (toggle_training_pause, step_training); returns true when
// the key was the job's, false for every other key and job.
bool job_takes_key(Gui& gui, Workshop& workshop, const Network& network, const Config& config, Key key);

// Ends the running job now (nothing when none): the training's figures closed and its sequence
// brought to its result page, the map stopped where it is (EndByQuit) or once the quick map is
// whole, the painting of neurons stopped and the network page shown.
void end_job(Gui& gui, Workshop& workshop, Network& network, const Config& config, JobEnd how);

#endif

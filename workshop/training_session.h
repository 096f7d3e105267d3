// The window's training session: cycles of the core training step, with the quick decision
// map redrawn on a timer and the event queue read between cycles.
#ifndef VARENTIS_WORKSHOP_TRAINING_SESSION_H
#define VARENTIS_WORKSHOP_TRAINING_SESSION_H

#include <SDL.h>

#include <cstdint>

struct Config;
struct Gui;
struct Network;
struct Workshop;

// The status line while a network learns, and while its training is paused. The arrow of the
// Right key is written "->", Latin-1 having no arrow.
constexpr const char* kTrainingMessage = "[ESC] = Arrêter l'apprentissage à ce stade.";
constexpr const char* kPauseMessage = "Pause : [ESPACE] reprendre, [->] un cycle, [ESC] arrêter";

// Trains the network online in cycles of config.pts_boucle samples (a negative count acts as
// 0), each drawn with random_draw() modulo point_count; a network without samples learns
// nothing. Ends when a cycle's error sum is at most pts_boucle x threshold. Every cycle goes
// into workshop.training (this run's figures, reset first) and onto workshop.curve
// (counting samples on from the curve's last cycle).
//
// After each cycle, when more than apprentissage_ms (unsigned) have passed since the last
// redraw (or the start), draws the preview into the image of the element IdPreview at
// apercu_resolution, copies it onto gui.screen at the element's dest, paints the panel of
// figures beside it when with_panel is set (measuring the accuracy while that has taken at most
// kMeasuringShare of the run) and flips; then reads the event queue:
//   - Escape (key down) stops; a quit event stops and is queued again for the main loop;
//   - Space pauses: the status line says kPauseMessage and the training waits for events,
//     sleeping between looks; there each Right press learns one cycle and redraws the map and
//     the panel, Space resumes (status kTrainingMessage again), Escape or a quit stops;
//   - every other event is dropped.
// The network is then unsaved (note_network_changed), and the figures closed: the accuracy
// measured at the end, how the run ended, whether the network learnt nothing (it classes right
// no more samples than one class everywhere would). Returns true when the threshold was
// reached, false on Escape or quit; the weight changes of every cycle run remain. Adds the
// processor time of the call (std::clock, ms) to network.time_spent, saturating at the
// largest int32_t. The time of the figures is wall-clock, pauses left out.
bool train_network(Gui& gui, Workshop& workshop, Network& network, const Config& config, bool with_panel);

// Escape through a training sequence. SDL's key repeat turns a held key into further key
// presses with no release between them, so the presses of one held Escape can't be told apart
// from new ones; what tells them is that Escape has been released since. follow_escape, for
// every event the sequence takes: an Escape press sets workshop.escape_held, its release clears it.
// The main loop ignores Escape presses while workshop.escape_held is set and clears it on the release.
void follow_escape(Workshop& workshop, const SDL_Event& event);

// How long after a training sequence an Escape press still belongs to it. Escape pressed twice
// quickly to stop a training must not end the program and lose the network: on a fast
// processor the result is drawn before the second press arrives. Half a second is about a
// double click's time, shorter than a person takes to see the result and decide to quit.
constexpr Uint32 kEscapeGraceMs = 500;

// Ends a training sequence, before the main loop draws the network page: takes every key event
// queued while the network learnt or its map was drawn (keys meant for the training),
// following Escape through them, and has the main loop ignore Escape presses for
// kEscapeGraceMs; other events, a quit above all, stay queued for the main loop.
void drop_training_keys(Workshop& workshop);

#endif

// The window's training session: cycles of the core training step, with the quick decision
// map redrawn on a timer and the event queue read between cycles.
#ifndef VARENTIS_WORKSHOP_TRAINING_SESSION_H
#define VARENTIS_WORKSHOP_TRAINING_SESSION_H

#include <cstdint>

struct App;
struct Network;

// Trains the network online in cycles of app.config.pts_boucle samples (a negative count acts as
// 0), each drawn with random_draw() modulo point_count; a network without samples learns
// nothing. After each cycle, when more than apprentissage_ms (unsigned) have passed since the
// last redraw (or the start), draws the preview into the image of element id 28 at
// apercu_resolution, copies it onto app.screen at the element's dest and flips; then drains the
// event queue: Escape (key down) stops, a quit event stops and clears app.running, every other
// event is dropped. Ends when a cycle's error sum is at most pts_boucle x threshold.
// Returns 1 when the threshold was reached, 0 on Escape or quit; the weight changes of every
// cycle run remain. Adds the processor time of the call (std::clock, ms) to
// network.time_spent, saturating at the largest int32_t.
int32_t train_network(Network& network, App& app);

#endif

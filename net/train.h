// The training loop: cycles of random samples until the threshold or Escape.
#ifndef VARENTIS_NET_TRAIN_H
#define VARENTIS_NET_TRAIN_H

#include <cstdint>

struct App;
struct Network;

// Trains the network in cycles of app.config.pts_boucle samples, polling the event queue once
// per cycle and redrawing the preview (element id 28) at most every apprentissage_ms.
// Returns 1 when a cycle's mean error reached the threshold, 0 on Escape or a quit event
// (which also clears app.running). Adds the time spent to network.time_spent.
int32_t train_network(Network& network, App& app);

#endif

// What every activated element does.
#ifndef VARENTIS_WORKSHOP_DISPATCH_H
#define VARENTIS_WORKSHOP_DISPATCH_H

#include "workshop/screens/screens.h"

struct Config;
struct Gui;
struct Network;
struct Workshop;

// Runs an activated element's action: switches pages, sets a choice, or runs one of the network
// sequences (build, train, draw, load, save, destroy) and the point editor. Always ends with no
// element focused. loop_ended: an earlier event of the frame has ended the main loop (a quit went
// through); the action still runs, but a drawing of the full map draws nothing. Returns true
// when the action ends the main loop now (a quit that went through), false otherwise.
bool dispatch_action(Action action, Gui& gui, Workshop& workshop, Network& network,
                     const Config& config, bool loop_ended);

#endif

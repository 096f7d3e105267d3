// What every activated element does.
#ifndef VARENTIS_WORKSHOP_DISPATCH_H
#define VARENTIS_WORKSHOP_DISPATCH_H

#include "workshop/screens/screens.h"

struct App;

// Runs an activated element's action: switches pages, sets a choice, or runs one of the network
// sequences (build, train, draw, load, save, destroy) and the point editor. Always ends with no
// element focused.
void dispatch_action(Action action, App& app);

#endif

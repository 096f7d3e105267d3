// What every activated element does.
#ifndef VARENTIS_WORKSHOP_DISPATCH_H
#define VARENTIS_WORKSHOP_DISPATCH_H

#include <cstdint>

struct App;
struct Network;

// Runs the action of the element id: switches pages, sets a choice, or runs one of the network
// sequences (build, train, draw, load, save, destroy) and the point editor. Always ends with no
// element focused.
void dispatch_action(int32_t id, App& app, Network& network);

#endif

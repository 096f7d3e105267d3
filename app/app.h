// The one application record main owns for the whole run: the toolkit's record, the workshop's,
// the settings and the network.
#ifndef VARENTIS_APP_APP_H
#define VARENTIS_APP_APP_H

#include <cstdint>

#include "app/config.h"
#include "gui/element.h"
#include "net/network.h"
#include "workshop/workshop.h"

struct App {
    Gui gui;
    Workshop workshop;
    Config config;
    Network network;              // holds a network while network_held(network)
    bool running;                 // while the main loop goes on
    unsigned char dead_key;       // pending dead key of text entry: 0, '^', 0xA8 or '~'
    int32_t queued_before_text;   // sdl12-compat: events queued when SDL 2's text event came
};

#endif

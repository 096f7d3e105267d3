// The one application record the shell owns for the whole run: the toolkit's record, the
// workshop's and the settings. The Network is held beside it by main.
#ifndef VARENTIS_APP_APP_H
#define VARENTIS_APP_APP_H

#include <cstdint>

#include "app/config.h"
#include "gui/element.h"
#include "workshop/workshop.h"

struct App {
    Gui gui;
    Workshop workshop;
    Config config;
    bool running;                 // while the main loop goes on
    unsigned char dead_key;       // pending dead key of text entry: 0, '^', 0xA8 or '~'
    int32_t queued_before_text;   // sdl12-compat: events queued when SDL 2's text event came
};

#endif

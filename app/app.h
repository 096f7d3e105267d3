// The one application record the shell owns for the whole run.
#ifndef VARENTIS_APP_APP_H
#define VARENTIS_APP_APP_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <string>

#include "app/config.h"
#include "gui/element.h"

struct PlacedPoint;   // sets/custom_set.h

struct App {
    SDL_Surface* screen;          // the 800 x 600 window surface
    SDL_Surface** images;         // shared image sheets, image_count of them
    int32_t image_count;
    TTF_Font* font_small;         // 18 points
    TTF_Font* font_large;         // 32 points
    int32_t element_count;
    GuiElement* elements;         // build order = drawing, hit-test and Tab order
    GuiElement* focused;          // one entry of elements, or null
    int32_t running;              // 1 while the main loop goes on
    int16_t mouse_x, mouse_y;     // last pointer position of a motion event
    int32_t mouse_held;           // 1 from a left press to the next left release
    unsigned char dead_key;       // pending dead key: 0, '^', 0xA8 or '~'
    Config config;
    int32_t network_present;      // 1 while the Network record holds a network
    int32_t placed_count;
    PlacedPoint* placed_points;   // placed_count records, or null when empty
    int32_t escape_held;          // 1 from an Escape press met by a training, or that asked
                                  // before quitting, until its release
    Uint32 escape_ignored_until;  // SDL ticks: Escape presses before then end nothing
    int32_t queued_before_text;   // sdl12-compat: events queued when SDL 2's text event came
    // What no file holds (workshop/unsaved_work.h keeps these in step).
    int32_t network_unsaved;      // 1 while the held network has changes that no file holds
    int32_t points_unsaved;       // 1 while the placed points have changes that no file holds
    int32_t points_in_network;    // 1 while the held network's set is the placed points as they are
    std::string network_file;     // the file the held network was loaded from or last saved to
    int32_t pending_confirm;      // the Confirm that asked last, ConfirmNone (0) when none
    Uint32 confirm_until;         // SDL ticks: its second press goes on before then
    std::string confirm_subject;  // the file a question about replacing one is about
};

#endif

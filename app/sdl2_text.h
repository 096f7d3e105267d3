// Text that SDL 2 delivers without a key press, brought into the SDL 1.2 event queue.
//
// Under sdl12-compat (the SDL 1.2 interface over SDL 2) a key gives two SDL 2 events, the key
// press and its text. The library holds the press back until the text comes and then queues it
// with the text's first character as its unicode; a text that comes with no press held is
// dropped, and so is every character after the first. SDL 2 sends no press for a key whose
// keycode it cannot name (a letter mapped on the fly to a spare keycode, as typing tools and
// on-screen keyboards do), so such letters would never reach the program, where classic SDL 1.2
// queues them as key presses with their unicode.
#ifndef VARENTIS_APP_SDL2_TEXT_H
#define VARENTIS_APP_SDL2_TEXT_H

#include <cstdint>

struct App;

// When SDL 2 is loaded in the process (sdl12-compat), watches SDL 2's text events: every
// character that the library gave to no key press is queued as an SDL_KEYDOWN of its own (sym
// SDLK_UNKNOWN, unicode the character, mod the modifiers held), right after what the library
// queued for that text. Characters below 0x20, 0x7F and beyond 0xFFFF are left out. Uses
// app.queued_before_text. Call after SDL_SetVideoMode, which moves the library's own watch to
// the end of SDL 2's list (this one must come after it); SDL_Quit removes both.
// Returns true when the watch is on, false under classic SDL 1.2 or when SDL 2 already has an event
// filter that is not this one.
bool watch_sdl2_text(App& app);

#endif

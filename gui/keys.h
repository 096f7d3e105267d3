// The one place where SDL key symbols are translated, for the main loop's dispatch of events.
#ifndef VARENTIS_GUI_KEYS_H
#define VARENTIS_GUI_KEYS_H

#include <SDL.h>

#include <cstdint>

// [key] What a key press means, from its key symbol alone.
enum Key : int32_t {
    KeyEscape, KeyTab, KeyReturn, KeyBackspace, KeyDelete, KeySpace, KeyLeft, KeyRight, KeyHome,
    KeyEnd, KeyPageUp, KeyPageDown, KeyUp, KeyDown, KeyFullScreen, KeyOther, KeyCount
};

Key translate_key(SDLKey sym);

// Whether the event is a press or a release of Escape.
bool is_escape_event(const SDL_Event& event);

#endif

#include "gui/keys.h"

Key translate_key(SDLKey sym) {
    switch (sym) {
    case SDLK_ESCAPE: return KeyEscape;
    case SDLK_TAB: return KeyTab;
    case SDLK_RETURN: return KeyReturn;
    case SDLK_BACKSPACE: return KeyBackspace;
    case SDLK_DELETE: return KeyDelete;
    case SDLK_SPACE: return KeySpace;
    case SDLK_LEFT: return KeyLeft;
    case SDLK_RIGHT: return KeyRight;
    case SDLK_HOME: return KeyHome;
    case SDLK_END: return KeyEnd;
    case SDLK_PAGEUP: return KeyPageUp;
    case SDLK_PAGEDOWN: return KeyPageDown;
    case SDLK_UP: return KeyUp;
    case SDLK_DOWN: return KeyDown;
    case SDLK_F11: return KeyFullScreen;
    default: return KeyOther;
    }
}

bool is_escape_event(const SDL_Event& event) {
    // The type is tested first because event.key is meaningful only for keyboard events.
    return (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
           translate_key(event.key.keysym.sym) == KeyEscape;
}

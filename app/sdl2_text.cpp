#include "app/sdl2_text.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstddef>

#include "app/app.h"
#include "text/utf8.h"

namespace {

// The few parts of SDL 2's stable binary interface the watch needs; SDL 2's headers cannot be
// included beside SDL 1.2's. Every SDL 2 event starts with its Uint32 type.
constexpr const char* kSdl2Library = "libSDL2-2.0.so.0";
constexpr Uint32 kSdl2TextInput = 0x303;  // SDL_TEXTINPUT
struct Sdl2TextEvent {                    // SDL_TextInputEvent
    Uint32 type;
    Uint32 timestamp;
    Uint32 window_id;
    char text[32];                        // UTF-8, zero-terminated
};
using Sdl2EventFilter = int (*)(void* userdata, void* event);
using Sdl2SetFilter = void (*)(Sdl2EventFilter, void*);        // SDL_SetEventFilter, watches
using Sdl2GetFilter = int (*)(Sdl2EventFilter*, void**);       // SDL_GetEventFilter

// sdl12-compat's queue holds at most this many events.
constexpr int kQueueCapacity = 128;

int queued_events() {
    SDL_Event events[kQueueCapacity];
    return SDL_PeepEvents(events, kQueueCapacity, SDL_PEEKEVENT, SDL_ALLEVENTS);
}

// Queues the character as a key press of its own.
void queue_key_press(uint32_t code_point) {
    if (code_point < 0x20 || code_point == 0x7F || code_point > 0xFFFF) return;
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_UNKNOWN;
    event.key.keysym.mod = SDL_GetModState();
    event.key.keysym.unicode = static_cast<Uint16>(code_point);
    SDL_PushEvent(&event);
}

// SDL 2 runs its filter before every watch, so this one sees the queue as it was before the
// library met the text. It keeps every event.
int before_library(void* userdata, void* event) {
    if (static_cast<const Sdl2TextEvent*>(event)->type == kSdl2TextInput) {
        static_cast<App*>(userdata)->queued_before_text = queued_events();
    }
    return 1;
}

// A text that the library gave to the key press it held has just queued that press: its first
// character is typed already.
int after_library(void* userdata, void* event) {
    const Sdl2TextEvent& text = *static_cast<const Sdl2TextEvent*>(event);
    if (text.type != kSdl2TextInput) return 1;
    const App& app = *static_cast<const App*>(userdata);
    bool first_taken = queued_events() > app.queued_before_text;
    for (size_t i = 0; i < sizeof text.text && text.text[i] != '\0';) {
        const uint32_t code_point = next_code_point(text.text, i);
        if (!first_taken) queue_key_press(code_point);
        first_taken = false;
    }
    return 1;
}

}  // namespace

bool watch_sdl2_text(App& app) {
    void* sdl2 = dlopen(kSdl2Library, RTLD_LAZY | RTLD_NOLOAD);
    if (!sdl2) return false;
    // The library holds SDL 2 loaded until the process ends, so these stay valid after dlclose.
    const auto get_filter = reinterpret_cast<Sdl2GetFilter>(dlsym(sdl2, "SDL_GetEventFilter"));
    const auto set_filter = reinterpret_cast<Sdl2SetFilter>(dlsym(sdl2, "SDL_SetEventFilter"));
    const auto add_watch = reinterpret_cast<Sdl2SetFilter>(dlsym(sdl2, "SDL_AddEventWatch"));
    const auto del_watch = reinterpret_cast<Sdl2SetFilter>(dlsym(sdl2, "SDL_DelEventWatch"));
    dlclose(sdl2);
    if (!get_filter || !set_filter || !add_watch || !del_watch) return false;
    Sdl2EventFilter filter = nullptr;
    void* filter_data = nullptr;
    if (get_filter(&filter, &filter_data) && filter != before_library) return false;
    set_filter(before_library, &app);
    del_watch(after_library, &app);
    add_watch(after_library, &app);
    return true;
}

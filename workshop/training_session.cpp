#include "workshop/training_session.h"

#include <SDL.h>

#include <ctime>

#include "gui/element.h"
#include "gui/keys.h"
#include "workshop/screens/screens.h"
#include "net/network.h"
#include "net/propagate.h"
#include "net/train.h"
#include "view/preview.h"
#include "workshop/settings.h"
#include "workshop/unsaved_work.h"
#include "workshop/workshop.h"

namespace {

// The preview image, or null when there is none to draw into.
const GuiElement* find_preview(const Gui& gui) {
    int32_t index = find_element(gui, IdPreview);
    if (index < 0 || !gui.elements[index].image) return nullptr;
    return &gui.elements[index];
}

// Redraws the decision map into the preview image, copies it onto the screen and flips.
// Nothing else on the screen is redrawn.
void show_preview(const Gui& gui, const Network& network, const Config& config,
                  const GuiElement& preview) {
    draw_preview(network, preview.image, config.apercu_resolution);
    SDL_Rect dest = preview.dest;   // the blit writes the clipped rectangle back
    SDL_BlitSurface(preview.image, nullptr, gui.screen, &dest);
    SDL_Flip(gui.screen);
}

// Takes every pending event. Returns false after an Escape key press or a quit event.
// A quit is put back on the queue once it is drained, so that the main loop decides on it as on
// any window close (asking first when work is unsaved). Clicks, motion, other keys and key
// releases are dropped.
bool drain_events(Workshop& workshop) {
    bool go_on = true;
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        follow_escape(workshop, event);
        switch (event.type) {
        case SDL_KEYDOWN:
            if (translate_key(event.key.keysym.sym) == KeyEscape) go_on = false;
            break;
        case SDL_QUIT:
            go_on = false;
            quit = true;
            break;
        default:
            break;
        }
    }
    if (quit) {
        SDL_Event again{};
        again.type = SDL_QUIT;
        SDL_PushEvent(&again);
    }
    return go_on;
}

// Processor time of the process, in ms.
int64_t clock_ms() { return static_cast<int64_t>(std::clock()) * 1000 / CLOCKS_PER_SEC; }

}  // namespace

// One cycle per pass, so that the queue is read after every cycle.
bool train_network(const Gui& gui, Workshop& workshop, Network& network, const Config& config) {
    Uint32 last_redraw = SDL_GetTicks();
    const GuiElement* preview = find_preview(gui);
    TrainingTally tally{};
    PassWork work = make_pass_work(network);
    int64_t start_ms = clock_ms();

    bool go_on;
    bool reached;
    do {
        reached = learn_cycles(network, work, config.pts_boucle, 1, tally);
        if (preview && SDL_GetTicks() - last_redraw > static_cast<Uint32>(config.apprentissage_ms)) {
            show_preview(gui, network, config, *preview);
            last_redraw = SDL_GetTicks();
        }
        go_on = drain_events(workshop);
    } while (go_on && !reached);

    add_time_spent(network, clock_ms() - start_ms);
    note_network_changed(workshop);
    return go_on;   // still set only when the threshold ended the loop
}

void follow_escape(Workshop& workshop, const SDL_Event& event) {
    if (is_escape_event(event)) workshop.escape_held = event.type == SDL_KEYDOWN;
}

void drop_training_keys(Workshop& workshop) {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWNMASK | SDL_KEYUPMASK) > 0) {
        follow_escape(workshop, event);
    }
    workshop.escape_ignored_until = SDL_GetTicks() + kEscapeGraceMs;
}

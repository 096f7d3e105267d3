#include "workshop/training_session.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "gui/element.h"
#include "gui/keys.h"
#include "gui/present.h"
#include "gui/render.h"
#include "workshop/screens/screens.h"
#include "net/learning_curve.h"
#include "net/measure.h"
#include "net/network.h"
#include "net/propagate.h"
#include "net/train.h"
#include "view/preview.h"
#include "workshop/settings.h"
#include "workshop/training_panel.h"
#include "workshop/unsaved_work.h"
#include "workshop/workshop.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long a paused training sleeps between two looks at the event queue, ms.
constexpr Uint32 kPauseWaitMs = 10;

// One training run in progress, and the records it works on.
struct Session {
    Gui& gui;
    Workshop& workshop;
    Network& network;
    const Config& config;
    const GuiElement* preview;    // null when there is none to draw into
    bool with_panel;
    PassWork work;
    int64_t curve_base;           // samples the network had learnt on the curve before the run
    double learnt_before;         // seconds of learning before the latest resume
    Clock::time_point resumed;    // when learning last began or resumed
    double measuring;             // seconds spent measuring the set for the panel
    Uint32 last_redraw;           // SDL ticks
};

// What the events read between two cycles ask of a running training.
enum TrainingEvent : int32_t { EventGoOn, EventPause, EventStop, TrainingEventCount };

// The preview image, or null when there is none to draw into.
const GuiElement* find_preview(const Gui& gui) {
    int32_t index = find_element(gui, IdPreview);
    if (index < 0 || !gui.elements[index].image) return nullptr;
    return &gui.elements[index];
}

double seconds_learnt(const Session& s) {
    return s.learnt_before + std::chrono::duration<double>(Clock::now() - s.resumed).count();
}

double percent_right(const AccuracyFigures& figures) {
    return accuracy_percent(figures.correct_count, figures.sample_count);
}

// Measures the set's accuracy for the panel, when measuring has so far taken at most
// kMeasuringShare of the run (always when forced, as after a single cycle asked for).
void measure_for_panel(Session& s, bool forced) {
    if (!forced && s.measuring > kMeasuringShare * s.workshop.training.seconds) return;
    const Clock::time_point start = Clock::now();
    s.workshop.training.accuracy_percent = percent_right(measure_outputs(s.network));
    s.measuring += std::chrono::duration<double>(Clock::now() - start).count();
}

// One cycle learnt, added to the run's figures and to the network's curve. Returns true when
// it reached the threshold.
bool learn_one_cycle(Session& s) {
    TrainingFigures& figures = s.workshop.training;
    const bool reached = learn_cycles(s.network, s.work, s.config.pts_boucle, 1, figures.tally);
    add_curve_cycle(s.workshop.curve, s.curve_base + figures.tally.samples,
                    figures.tally.last_error_sum / figures.cycle_size);
    figures.seconds = seconds_learnt(s);
    return reached;
}

// Redraws the decision map into the preview image, copies it onto the screen, paints the panel
// beside it and flips. Nothing else on the screen is redrawn.
void show_learning(Session& s, bool measure_forced) {
    s.last_redraw = SDL_GetTicks();
    if (!s.preview) return;
    draw_preview(s.network, s.preview->image, s.config.apercu_resolution);
    SDL_Rect dest = s.preview->dest;   // the blit writes the clipped rectangle back
    SDL_BlitSurface(s.preview->image, nullptr, s.gui.screen, &dest);
    if (s.with_panel) {
        measure_for_panel(s, measure_forced);
        draw_training_panel(s.gui, s.workshop.training, s.workshop.curve);
    }
    present_screen(s.gui);
}

// The whole view with a new status message: the GUI as it stands, the panel, one flip.
void show_with_status(Session& s, const char* message) {
    set_status(s.gui, message, false);
    render_gui(s.gui);
    if (s.with_panel) draw_training_panel(s.gui, s.workshop.training, s.workshop.curve);
    present_screen(s.gui);
}

void queue_quit() {
    SDL_Event again{};
    again.type = SDL_QUIT;
    SDL_PushEvent(&again);
}

// Takes the pending events up to a Space press, which asks for a pause and leaves the events
// after it queued for the pause. An Escape press or a quit event stops; a quit is put back on
// the queue once the rest is drained, so that the main loop decides on it as on any window
// close (asking first when work is unsaved). Clicks, motion, other keys and releases are dropped.
TrainingEvent drain_events(Workshop& workshop) {
    TrainingEvent asked = EventGoOn;
    bool quit = false;
    SDL_Event event;
    while (asked != EventPause && SDL_PollEvent(&event)) {
        follow_escape(workshop, event);
        if (event.type == SDL_QUIT) {
            quit = true;
            asked = EventStop;
        }
        if (event.type != SDL_KEYDOWN) continue;
        const Key key = translate_key(event.key.keysym.sym);
        if (key == KeyEscape) asked = EventStop;
        if (key == KeySpace && asked == EventGoOn) asked = EventPause;
    }
    if (quit) queue_quit();
    return asked;
}

// A paused training, until Space resumes it (returns true) or Escape or a quit stops it (false;
// a quit is queued again). Each Right press learns one cycle and shows the map and the panel;
// a cycle that reaches the threshold ends the pause (reached set). Sleeps while nothing comes.
bool pause_training(Session& s, bool& reached) {
    s.learnt_before = seconds_learnt(s);
    show_learning(s, true);
    show_with_status(s, kPauseMessage);
    for (;;) {
        SDL_Event event;
        if (!SDL_PollEvent(&event)) {
            SDL_Delay(kPauseWaitMs);
            continue;
        }
        follow_escape(s.workshop, event);
        if (event.type == SDL_QUIT) {
            queue_quit();
            return false;
        }
        if (event.type != SDL_KEYDOWN) continue;
        const Key key = translate_key(event.key.keysym.sym);
        if (key == KeyEscape) return false;
        if (key != KeySpace && key != KeyRight) continue;
        s.resumed = Clock::now();
        if (key == KeySpace) break;
        reached = learn_one_cycle(s);
        s.learnt_before = s.workshop.training.seconds;
        show_learning(s, true);
        if (reached) break;
    }
    show_with_status(s, kTrainingMessage);
    return true;
}

// Processor time of the process, in ms.
int64_t clock_ms() { return static_cast<int64_t>(std::clock()) * 1000 / CLOCKS_PER_SEC; }

// The run's last figures: the accuracy measured once more, and whether the network classes
// right no more samples than one class everywhere would.
void close_figures(const Network& network, TrainingFigures& figures, bool reached) {
    const AccuracyFigures measured = measure_outputs(network);
    int32_t class_a = 0;
    for (int32_t p = 0; p < network.point_count; ++p) class_a += is_class_a(sample_targets(network, p));
    const int32_t larger_class = class_a > network.point_count - class_a ? class_a : network.point_count - class_a;
    figures.accuracy_percent = percent_right(measured);
    figures.reached = reached;
    figures.learnt_nothing = network.point_count > 0 && measured.correct_count <= larger_class;
}

}  // namespace

// One cycle per pass, so that the queue is read after every cycle.
bool train_network(Gui& gui, Workshop& workshop, Network& network, const Config& config, bool with_panel) {
    TrainingFigures& figures = workshop.training;
    figures = TrainingFigures{{0, 0, 0.0}, config.pts_boucle > 0 ? config.pts_boucle : 0, network.threshold,
                              0.0, NAN, false, false};
    Session s{gui, workshop, network, config, find_preview(gui), with_panel, make_pass_work(network),
              workshop.curve.last.samples, 0.0, Clock::now(), 0.0, SDL_GetTicks()};
    const int64_t start_ms = clock_ms();
    if (with_panel && s.preview) {   // beside the map from the start, before the first redraw
        draw_training_panel(gui, figures, workshop.curve);
        present_screen(gui);
    }

    bool go_on = true;
    bool reached;
    do {
        reached = learn_one_cycle(s);
        if (SDL_GetTicks() - s.last_redraw > static_cast<Uint32>(config.apprentissage_ms)) show_learning(s, false);
        const TrainingEvent asked = drain_events(workshop);
        if (asked == EventStop) go_on = false;
        if (asked == EventPause && !reached) go_on = pause_training(s, reached);
    } while (go_on && !reached);

    add_time_spent(network, clock_ms() - start_ms);
    note_network_changed(workshop);
    close_figures(network, figures, go_on);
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

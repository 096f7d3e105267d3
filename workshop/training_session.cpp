#include "workshop/training_session.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "app/app.h"
#include "gui/element.h"
#include "gui/keys.h"
#include "gui/render.h"
#include "workshop/screens/screens.h"
#include "net/learning_curve.h"
#include "net/measure.h"
#include "net/network.h"
#include "net/propagate.h"
#include "net/train.h"
#include "view/preview.h"
#include "workshop/training_panel.h"
#include "workshop/unsaved_work.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long a paused training sleeps between two looks at the event queue, ms.
constexpr Uint32 kPauseWaitMs = 10;

// One training run in progress.
struct Session {
    GuiElement* preview;          // null when there is none to draw into
    bool with_panel;
    PassWork work;
    int64_t curve_base;           // samples the network had learnt on the curve before the run
    double learnt_before;         // seconds of learning before the latest resume
    Clock::time_point resumed;    // when learning last began or resumed
    double measuring;             // seconds spent measuring the set for the panel
    Uint32 last_redraw;           // SDL ticks
};

// [training-event] What the events read between two cycles ask of a running training.
enum TrainingEvent : int32_t { EventGoOn, EventPause, EventStop, TrainingEventCount };

// The preview image, or null when there is none to draw into.
GuiElement* find_preview(App& app) {
    int32_t index = find_element(app.gui, IdPreview);
    if (index < 0 || !app.gui.elements[index].image) return nullptr;
    return &app.gui.elements[index];
}

double seconds_learnt(const Session& s) {
    return s.learnt_before + std::chrono::duration<double>(Clock::now() - s.resumed).count();
}

double accuracy_percent(const AccuracyFigures& figures) {
    return figures.sample_count > 0 ? 100.0 * figures.correct_count / figures.sample_count : NAN;
}

// Measures the set's accuracy for the panel, when measuring has so far taken at most
// kMeasuringShare of the run (always when forced, as after a single cycle asked for).
void measure_for_panel(App& app, Session& s, bool forced) {
    if (!forced && s.measuring > kMeasuringShare * app.workshop.training.seconds) return;
    const Clock::time_point start = Clock::now();
    app.workshop.training.accuracy_percent = accuracy_percent(measure_outputs(app.network));
    s.measuring += std::chrono::duration<double>(Clock::now() - start).count();
}

// One cycle learnt, added to the run's figures and to the network's curve. Returns true when
// it reached the threshold.
bool learn_one_cycle(App& app, Session& s) {
    TrainingFigures& figures = app.workshop.training;
    const bool reached = learn_cycles(app.network, s.work, app.config.pts_boucle, 1, figures.tally);
    add_curve_cycle(app.workshop.curve, s.curve_base + figures.tally.samples,
                    figures.tally.last_error_sum / figures.cycle_size);
    figures.seconds = seconds_learnt(s);
    return reached;
}

// Redraws the decision map into the preview image, copies it onto the screen, paints the panel
// beside it and flips. Nothing else on the screen is redrawn.
void show_learning(App& app, Session& s, bool measure_forced) {
    s.last_redraw = SDL_GetTicks();
    if (!s.preview) return;
    draw_preview(app.network, s.preview->image, app.config.apercu_resolution);
    SDL_Rect dest = s.preview->dest;   // the blit writes the clipped rectangle back
    SDL_BlitSurface(s.preview->image, nullptr, app.gui.screen, &dest);
    if (s.with_panel) {
        measure_for_panel(app, s, measure_forced);
        draw_training_panel(app.gui, app.workshop.training, app.workshop.curve);
    }
    SDL_Flip(app.gui.screen);
}

// The whole view with a new status message: the GUI as it stands, the panel, one flip.
void show_with_status(App& app, Session& s, const char* message) {
    set_status(app.gui, message, false);
    render_gui(app.gui);
    if (s.with_panel) draw_training_panel(app.gui, app.workshop.training, app.workshop.curve);
    SDL_Flip(app.gui.screen);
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
TrainingEvent drain_events(App& app) {
    TrainingEvent asked = EventGoOn;
    bool quit = false;
    SDL_Event event;
    while (asked != EventPause && SDL_PollEvent(&event)) {
        follow_escape(app, event);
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
bool pause_training(App& app, Session& s, bool& reached) {
    s.learnt_before = seconds_learnt(s);
    show_learning(app, s, true);
    show_with_status(app, s, kPauseMessage);
    for (;;) {
        SDL_Event event;
        if (!SDL_PollEvent(&event)) {
            SDL_Delay(kPauseWaitMs);
            continue;
        }
        follow_escape(app, event);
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
        reached = learn_one_cycle(app, s);
        s.learnt_before = app.workshop.training.seconds;
        show_learning(app, s, true);
        if (reached) break;
    }
    show_with_status(app, s, kTrainingMessage);
    return true;
}

// Processor time of the process, in ms.
int64_t clock_ms() { return static_cast<int64_t>(std::clock()) * 1000 / CLOCKS_PER_SEC; }

// The run's last figures: the accuracy measured once more, and whether the network classes
// right no more samples than one class everywhere would.
void close_figures(const Network& network, TrainingFigures& figures, bool reached) {
    const AccuracyFigures measured = measure_outputs(network);
    int32_t class_a = 0;
    for (int32_t p = 0; p < network.point_count; ++p) class_a += is_class_a(network.targets[p]);
    const int32_t larger_class = class_a > network.point_count - class_a ? class_a : network.point_count - class_a;
    figures.accuracy_percent = accuracy_percent(measured);
    figures.reached = reached;
    figures.learnt_nothing = network.point_count > 0 && measured.correct_count <= larger_class;
}

}  // namespace

// One cycle per pass, so that the queue is read after every cycle.
bool train_network(App& app, bool with_panel) {
    TrainingFigures& figures = app.workshop.training;
    figures = TrainingFigures{{0, 0, 0.0}, app.config.pts_boucle > 0 ? app.config.pts_boucle : 0,
                              app.network.threshold, 0.0, NAN, false, false};
    Session s{find_preview(app), with_panel, make_pass_work(app.network), app.workshop.curve.last.samples,
              0.0, Clock::now(), 0.0, SDL_GetTicks()};
    const int64_t start_ms = clock_ms();
    if (with_panel && s.preview) {   // beside the map from the start, before the first redraw
        draw_training_panel(app.gui, figures, app.workshop.curve);
        SDL_Flip(app.gui.screen);
    }

    bool go_on = true;
    bool reached;
    do {
        reached = learn_one_cycle(app, s);
        if (SDL_GetTicks() - s.last_redraw > static_cast<Uint32>(app.config.apprentissage_ms))
            show_learning(app, s, false);
        const TrainingEvent asked = drain_events(app);
        if (asked == EventStop) go_on = false;
        if (asked == EventPause && !reached) go_on = pause_training(app, s, reached);
    } while (go_on && !reached);

    add_time_spent(app.network, clock_ms() - start_ms);
    note_network_changed(app.workshop);
    close_figures(app.network, figures, go_on);
    return go_on;   // still set only when the threshold ended the loop
}

void follow_escape(App& app, const SDL_Event& event) {
    if (is_escape_event(event)) app.workshop.escape_held = event.type == SDL_KEYDOWN;
}

void drop_training_keys(App& app) {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWNMASK | SDL_KEYUPMASK) > 0) {
        follow_escape(app, event);
    }
    app.workshop.escape_ignored_until = SDL_GetTicks() + kEscapeGraceMs;
}

// Speed of the window's training: the training job advanced by the frames of the one loop
// (run_frame: events, the job's slice, bindings, the whole window drawn, paced to 40 ms) on the
// real screen, fonts and images (SDL's dummy video driver), with the panel beside the map and
// without it, at the default redraw interval, and with the panel on a set with test points. Each run starts from the same weights and seed,
// learns towards a threshold it never reaches and is stopped by an Escape that an SDL timer
// queues after kRunMs; the map drawn after it is left out of the time. The counter
// samples_per_second is read against the kernel's (train/fast/10_10 in bench_network.cpp).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/app.h"
#include "app/shell.h"
#include "gui/build.h"
#include "net/network.h"
#include "sets/network_recipe.h"
#include "workshop/screens/screens.h"
#include "workshop/settings.h"
#include "workshop/jobs.h"

namespace {

constexpr Uint32 kRunMs = 3000;   // a run, some six redraws of the map at the default interval

// Queues an Escape press, from the timer's thread (SDL's queue takes events from any thread).
Uint32 queue_escape(Uint32, void*) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
    return 0;
}

// The window and its elements as start-up leaves them, with a polar spiral network of "10 10"
// on 194 points, test_percent of them held out as test points.
struct Session {
    App app{};
    bool ready = false;
    std::vector<double> weights;   // the network's weights before any run
    explicit Session(int32_t test_percent) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (chdir(VARENTIS_WORK_DIR) != 0) return;
        set_config_defaults(app.config);
        if (!start_video(app, kScreenWidth, kScreenHeight) || !open_screens(app)) return;
        if (SDL_InitSubSystem(SDL_INIT_TIMER) != 0) return;
        NetworkRecipe recipe;
        recipe.layers = "10 10";
        recipe.has_seed = true;
        recipe.seed = 1;
        recipe.point_count = 194;
        recipe.mode = Polar;
        recipe.epsilon = 0.05;
        recipe.threshold = -1.0;
        recipe.test_percent = test_percent;
        ready = make_network(recipe, app.network) == MakeOk;
        if (!ready) return;
        show_page(app.gui, NetworkPage, true, true);
        weights = weight_list(app.network);
    }
    ~Session() {
        if (ready) release_network(app.network);
        if (app.gui.elements) destroy_gui(app.gui);
        stop_video(app.gui);
    }
};

void training_session(benchmark::State& state, bool with_panel, int32_t test_percent) {
    Session w(test_percent);
    if (!w.ready) {
        state.SkipWithError("the window, the interface or the network could not be set up");
        return;
    }
    int64_t samples = 0;
    for (auto _ : state) {
        set_weight_list(w.app.network, w.weights.data());
        w.app.workshop.curve = LearningCurve{};
        srand(3);
        w.app.workshop.escape_held = false;
        start_training_sequence(w.app.gui, w.app.workshop, w.app.network, w.app.config, with_panel);
        SDL_TimerID timer = SDL_AddTimer(kRunMs, queue_escape, nullptr);
        uint32_t previous_tick = SDL_GetTicks();
        while (w.app.workshop.job.kind == JobTraining) run_frame(w.app, previous_tick);
        SDL_RemoveTimer(timer);
        state.PauseTiming();
        while (job_running(w.app.workshop)) run_frame(w.app, previous_tick);
        state.ResumeTiming();
        samples += w.app.workshop.training.tally.samples + w.app.workshop.training.cycle_part;
    }
    state.counters["samples_per_second"] =
        benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK_CAPTURE(training_session, panel, true, 0)->Name("training_session/panel")->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(training_session, bare, false, 0)->Name("training_session/bare")->Iterations(2)->Unit(benchmark::kMillisecond);
// 30 % of the points held out: the panel measures the 136 training and 58 test points, as many as
// the 194 of the panel's run without a test set, and the curve takes the test error.
BENCHMARK_CAPTURE(training_session, panel_test, true, 30)
    ->Name("training_session/panel_test30")->Iterations(2)->Unit(benchmark::kMillisecond);

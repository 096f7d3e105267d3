// Cost of one idle frame of the interface: the binding step and render_gui on the real elements, fonts and images
// (SDL's dummy video driver), every text rendered anew as in the running program. The counter
// frame_share is the frame's time as a share of the 40 ms frame pace.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "app/app.h"
#include "workshop/settings.h"
#include "app/shell.h"
#include "gui/build.h"
#include "gui/element.h"
#include "workshop/screens/screens.h"
#include "gui/render.h"
#include "net/network.h"
#include "workshop/bindings.h"

namespace {

// The window and every element as start-up leaves them, in the folder with ressources/.
struct Session {
    App app{};
    Network& network = app.network;
    bool ready = false;
    Session() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (chdir(VARENTIS_WORK_DIR) != 0) return;
        set_config_defaults(app.config);
        ready = start_video(app, kScreenWidth, kScreenHeight) && open_screens(app);
    }
    ~Session() {
        if (ready) destroy_gui(app.gui);
        stop_video(app.gui.screen);
    }
};

// One frame as the main loop draws it: the binding step, then the drawing.
void frame(Session& w) {
    update_bindings(w.app.gui, w.app.workshop, w.app.network);
    render_gui(w.app.gui);
}

void idle_frames(benchmark::State& state, int32_t page) {
    Session w;
    if (!w.ready) {
        state.SkipWithError("the window or the interface could not be set up");
        return;
    }
    if (page != HomePage) show_page(w.app.gui, page, true, true);
    frame(w);   // the first frame also opens the page's sub-pages
    for (auto _ : state) frame(w);
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameMs / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(idle_frames, home, HomePage)->Name("frame/home")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(idle_frames, creation, CreationPage)->Name("frame/creation")->Unit(benchmark::kMillisecond);

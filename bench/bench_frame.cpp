// Cost of one idle frame of the interface: the binding step and render_gui on the real elements,
// fonts and images (SDL's dummy video driver), every text rendered anew as in the running
// program; and the enlarging of the drawn screen that each flip of a larger window adds.
// The counter frame_share is the time as a share of the 40 ms frame pace.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "app/app.h"
#include "workshop/settings.h"
#include "app/shell.h"
#include "gui/build.h"
#include "gui/element.h"
#include "gui/present.h"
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
    explicit Session(const char* scale = "1") {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (chdir(VARENTIS_WORK_DIR) != 0) return;
        set_config_defaults(app.config);
        snprintf(app.config.echelle, sizeof app.config.echelle, "%s", scale);
        ready = start_video(app, kScreenWidth, kScreenHeight) && open_screens(app);
    }
    ~Session() {
        if (ready) destroy_gui(app.gui);
        stop_video(app.gui);
    }
};

// One frame as the main loop draws it: the binding step, then the drawing.
void frame(Session& w) {
    update_bindings(w.app.gui, w.app.workshop, w.app.network);
    render_gui(w.app.gui);
}

void count_frame_share(benchmark::State& state) {
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameMs / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
    count_frame_share(state);
}

// present_screen at a scale on the home page: the 800 x 600 screen put into the larger window,
// doubled at "2" (1600 x 1200), resized bilinearly at "1.8" (1440 x 1080, what "auto" gives on a
// 1920 x 1080 projector); the dummy driver's flip itself copies nothing.
void enlarged_presents(benchmark::State& state, const char* scale) {
    Session w(scale);
    if (!w.ready || !w.app.gui.window) {
        state.SkipWithError("the scaled window or the interface could not be set up");
        return;
    }
    frame(w);
    for (auto _ : state) present_screen(w.app.gui);
    count_frame_share(state);
}

}  // namespace

BENCHMARK_CAPTURE(idle_frames, home, HomePage)->Name("frame/home")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(idle_frames, creation, CreationPage)->Name("frame/creation")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(enlarged_presents, x2, "2")->Name("frame/present_x2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(enlarged_presents, x1_8, "1.8")->Name("frame/present_x1.8")->Unit(benchmark::kMillisecond);

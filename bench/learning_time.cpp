// varentis_learning: how long the two spirals take to learn, and the memory of a whole session.
//
// Opens the window on SDL's dummy video driver and builds the real interface, then for each
// setting below builds a seeded network over the 194-point spiral set and trains it by the
// training loop's rule (cycles of pts_boucle samples drawn with random_draw() modulo the point
// count; the end when a cycle's error sum is at most pts_boucle x threshold), redrawing the
// quick map into the preview image every apprentissage_ms as the loop does. A setting that has
// not reached its threshold after its time limit stops there, as a user would with Escape; a
// setting may draw its initial weights from another interval than interval_poids's 1.0. Then
// it paints the final map at one pixel per cell and measures the share of training samples the
// network classes right. Prints one line per setting (its weight interval, cycles and samples
// learnt, seconds, samples per second, the lowest mean error of a cycle, the accuracy on the
// training set, the final map's milliseconds) and, last, the peak resident memory of the process.
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "workshop/settings.h"
#include "app/shell.h"
#include "gui/build.h"
#include "gui/element.h"
#include "workshop/screens/screens.h"
#include "gui/present.h"
#include "gui/render.h"
#include "net/network.h"
#include "net/propagate.h"
#include "sets/network_recipe.h"
#include "vrt/accuracy_command.h"
#include "workshop/bindings.h"
#include "view/preview.h"

namespace {

constexpr int32_t IdPreview = 28;
constexpr int32_t kSpiralPoints = 194;

struct Setting {
    const char* layers;
    CoordMode mode;
    double epsilon;
    double threshold;
    unsigned seed;
    double limit_seconds;   // training stops here when the threshold is not reached
    double interval = 1.0;  // interval_poids: the width of the interval of the initial weights
};

// Polar coding, the settings the workshop suggests, three seeds each; then cartesian coding,
// which a network without bias does not fit to the spirals: those stop at their time limit;
// then wide layers and a negative epsilon.
constexpr Setting kSettings[] = {
    {"10 10", Polar, 0.05, 0.1, 1, 30.0},      {"10 10", Polar, 0.05, 0.1, 2, 30.0},
    {"10 10", Polar, 0.05, 0.1, 3, 30.0},      {"10 10", Polar, 0.05, 0.05, 1, 30.0},
    {"10 10", Polar, 0.05, 0.05, 2, 30.0},     {"10 10", Polar, 0.05, 0.05, 3, 30.0},
    {"8 8 8", Polar, 0.05, 0.1, 1, 30.0},      {"8 8 8", Polar, 0.05, 0.1, 2, 30.0},
    {"8 8 8", Polar, 0.05, 0.1, 3, 30.0},      {"8 8 8", Polar, 0.05, 0.05, 1, 30.0},
    {"8 8 8", Polar, 0.05, 0.05, 2, 30.0},     {"8 8 8", Polar, 0.05, 0.05, 3, 30.0},
    {"10 10", Cartesian, 0.05, 0.1, 1, 30.0},  {"20 20", Cartesian, 0.05, 0.1, 1, 30.0},
    // Wide layers: with the default interval their sums saturate tanh and the training ends at
    // once; a tenth of it lets them learn. A negative epsilon ends at once too.
    {"100 100", Polar, 0.05, 0.1, 1, 30.0},    {"200 200", Polar, 0.05, 0.1, 1, 30.0},
    {"200 200", Polar, 0.05, 0.1, 1, 300.0, 0.1}, {"10 10", Polar, -0.05, 0.1, 1, 30.0},
};

struct Outcome {
    int32_t reached;    // 1: a cycle's mean error reached the threshold
    int64_t cycles;
    double lowest_mean; // the lowest mean error of a cycle
    double seconds;     // wall-clock time of the training, redraws included
    double map_ms;      // the final map at one pixel per cell
    AccuracyFigures accuracy;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The quick map into the preview image, copied onto the screen, as the training loop shows it.
void redraw_preview(App& app, Network& network, GuiElement& preview) {
    draw_preview(network, preview.image, app.config.apercu_resolution);
    SDL_Rect at = preview.dest;
    SDL_BlitSurface(preview.image, nullptr, app.gui.screen, &at);
    present_screen(app.gui);
}

Outcome train_and_draw(App& app, Network& network, const Setting& s) {
    GuiElement& preview = app.gui.elements[find_element(app.gui, IdPreview)];
    const int32_t cycle = app.config.pts_boucle;
    const double limit = cycle * network.threshold;
    double output[2];
    PassWork work = make_pass_work(network);
    Outcome outcome{};
    outcome.lowest_mean = HUGE_VAL;
    const auto start = std::chrono::steady_clock::now();
    Uint32 last_redraw = SDL_GetTicks();
    while (!outcome.reached && seconds_since(start) < s.limit_seconds) {
        double sum = 0.0;
        for (int32_t n = 0; n < cycle; ++n) {
            const int32_t p = random_draw() % network.point_count;
            sum += propagate(network, work, sample_inputs(network, p), output, sample_targets(network, p));
        }
        ++outcome.cycles;
        outcome.lowest_mean = std::min(outcome.lowest_mean, sum / cycle);
        if (SDL_GetTicks() - last_redraw > static_cast<Uint32>(app.config.apprentissage_ms)) {
            redraw_preview(app, network, preview);
            last_redraw = SDL_GetTicks();
        }
        outcome.reached = !(sum > limit);
    }
    outcome.seconds = seconds_since(start);
    const auto map_start = std::chrono::steady_clock::now();
    draw_preview(network, preview.image, 1);
    outcome.map_ms = seconds_since(map_start) * 1000.0;
    outcome.accuracy = measure_accuracy(network);
    return outcome;
}

void print_outcome(const Setting& s, const Outcome& o, int32_t cycle) {
    const double samples = static_cast<double>(o.cycles) * cycle;
    printf("%-7s %-9s %5.2f %5.2f %7.2f %4u  %-8s %9lld %11.0f %8.2f %6.2fM %8.4f %7.1f%% %7.1f\n",
           s.layers, s.mode == Polar ? "polar" : "cartesian", s.epsilon, s.threshold, s.interval, s.seed,
           o.reached ? "reached" : "stopped", static_cast<long long>(o.cycles), samples, o.seconds,
           samples / o.seconds / 1e6, o.lowest_mean, 100.0 * o.accuracy.correct_count / o.accuracy.sample_count,
           o.map_ms);
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    App app{};
    Network& network = app.network;
    if (chdir(VARENTIS_WORK_DIR) != 0) {
        perror(VARENTIS_WORK_DIR);
        return 1;
    }
    set_config_defaults(app.config);
    if (!start_video(app, kScreenWidth, kScreenHeight) || !open_screens(app)) return 1;
    show_page(app.gui, NetworkPage, true, true);   // where the preview is

    printf("layers  coding     eps   thr  weights seed  end         cycles     samples  seconds    rate"
           "  lowest  accuracy  map ms\n");
    for (const Setting& s : kSettings) {
        NetworkRecipe recipe;
        recipe.layers = s.layers;
        recipe.weight_interval = s.interval;
        recipe.has_seed = true;
        recipe.seed = s.seed;
        recipe.point_count = kSpiralPoints;
        recipe.mode = s.mode;
        recipe.epsilon = s.epsilon;
        recipe.threshold = s.threshold;
        make_network(recipe, network);
        const Outcome outcome = train_and_draw(app, network, s);
        update_bindings(app.gui, app.workshop, app.network);
        render_gui(app.gui);
        print_outcome(s, outcome, app.config.pts_boucle);
        fflush(stdout);
    }

    release_network(network);
    destroy_gui(app.gui);
    stop_video(app.gui);
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    printf("peak resident memory of the session: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}

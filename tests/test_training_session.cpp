// The window's training session against a real SDL screen (dummy driver) and a preview element id 28.
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "app/app.h"
#include "app/shell.h"
#include "workshop/screens/screens.h"
#include "gui/element.h"
#include "net/network.h"
#include "net/propagate.h"
#include "tests/core/four_points.h"
#include "tests/surface_probe.h"
#include "workshop/training_session.h"

namespace {

class Training : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        app.gui.screen = SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE);
        ASSERT_NE(app.gui.screen, nullptr) << SDL_GetError();
        preview_image = make_canvas();
        ASSERT_NE(preview_image, nullptr);
        elements.assign(1, make_canvas_element(28, 4, preview_image));
        app.gui.elements = elements.data();
        app.gui.element_count = 1;
        app.config.pts_boucle = 100;
        app.config.apprentissage_ms = -1;   // as unsigned: never redraw unless a test asks
        app.config.apercu_resolution = 8;

        srand(1);   // the same initial weights on every run
        build({2, 6, 2}, network);
        drain_queue();
    }
    void TearDown() override {
        release_network(network);
        SDL_FreeSurface(preview_image);
        SDL_Quit();
    }

    static void build(const std::vector<int32_t>& sizes, Network& net) { build_four_point_network(net, sizes); }

    void rebuild(const std::vector<int32_t>& sizes) {
        release_network(network);
        build(sizes, network);
    }

    std::vector<double> weights() const {
        return weight_list(network);
    }

    // Replays training on a twin of the network with the same weights: cycles of `cycle`
    // samples drawn from the generator seeded with seed, until a cycle's error sum is at most
    // limit or `most` cycles ran. Returns the twin's weights and the number of cycles.
    std::vector<double> replay(unsigned seed, int cycle, double limit, int most, int& cycles) const {
        Network twin{};
        std::vector<int32_t> sizes(network.layer_sizes.begin(), network.layer_sizes.end());
        build(sizes, twin);
        set_weight_list(twin, weight_list(network).data());
        srand(seed);
        double output[2];
        PassWork work = make_pass_work(twin);
        for (cycles = 1; cycles <= most; ++cycles) {
            double sum = 0.0;
            for (int n = 0; n < cycle; ++n) {
                int32_t p = random_draw() % twin.point_count;
                sum += propagate(twin, work, sample_inputs(twin, p), output, sample_targets(twin, p));
            }
            if (sum <= limit) break;
        }
        std::vector<double> result = weight_list(twin);
        release_network(twin);
        return result;
    }

    // The weights after one cycle of count samples.
    std::vector<double> weights_after(unsigned seed, int count) const {
        int cycles = 0;
        return replay(seed, count, 0.0, 1, cycles);
    }

    static void push_key(Uint8 type, SDLKey key) {
        SDL_Event event{};
        event.type = type;
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    static void push_type(Uint8 type) {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    static void drain_queue() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }

    static int pending_events() {
        SDL_PumpEvents();
        SDL_Event events[8];
        return SDL_PeepEvents(events, 8, SDL_PEEKEVENT, SDL_ALLEVENTS);
    }

    App app{};
    std::vector<GuiElement> elements;
    SDL_Surface* preview_image = nullptr;
    Network& network = app.network;
};

TEST_F(Training, OneCycleWhenItsMeanErrorIsWithinTheThreshold) {
    struct Case {
        const char* what;
        double threshold;
        int32_t cycle;
    };
    // The first limit lies far above any error sum; an empty cycle ends training whatever the
    // threshold, since its sum 0 is never above 0 x threshold.
    const Case cases[] = {{"large threshold", 1e9, 37}, {"empty cycles", -1.0, 0}};
    for (const Case& c : cases) {
        network.threshold = c.threshold;
        app.config.pts_boucle = c.cycle;
        std::vector<double> expected = weights_after(11, c.cycle);
        srand(11);
        EXPECT_EQ(train_network(app.gui, app.workshop, app.network, app.config, false), 1) << c.what;
        EXPECT_EQ(weights(), expected) << c.what << ": exactly one cycle of " << c.cycle << " samples";
    }
}

TEST_F(Training, CyclesGoOnUntilTheirMeanErrorIsWithinTheThreshold) {
    network.threshold = 0.1;
    app.config.pts_boucle = 20;
    int cycles = 0;
    std::vector<double> expected = replay(3, 20, 20 * 0.1, 100000, cycles);
    ASSERT_GT(cycles, 1) << "the samples are meant to need several cycles";
    ASSERT_LE(cycles, 100000) << "the samples are meant to be learnt";
    srand(3);
    EXPECT_EQ(train_network(app.gui, app.workshop, app.network, app.config, false), 1);
    EXPECT_EQ(weights(), expected) << "the same " << cycles << " cycles";
}

TEST_F(Training, EscapeOrQuitStopsAfterTheCycleAndKeepsItsLearning) {
    struct Case {
        const char* what;
        double threshold;
        Uint8 event;
        int queued_after;  // a quit stays for the main loop, which decides on it
    };
    // A negative threshold never ends training by itself; a reached one does not beat Escape.
    const Case cases[] = {
        {"Escape, negative threshold", -1.0, SDL_KEYDOWN, 0},
        {"Escape, threshold reached", 1e9, SDL_KEYDOWN, 0},
        {"quit, negative threshold", -1.0, SDL_QUIT, 1},
    };
    for (const Case& c : cases) {
        app.workshop.network_unsaved = 0;
        network.threshold = c.threshold;
        app.config.pts_boucle = 25;
        if (c.event == SDL_KEYDOWN) {
            push_key(SDL_KEYDOWN, SDLK_ESCAPE);
        } else {
            push_type(SDL_QUIT);
        }
        std::vector<double> expected = weights_after(5, 25);
        srand(5);
        EXPECT_EQ(train_network(app.gui, app.workshop, app.network, app.config, false), 0) << c.what;
        EXPECT_EQ(weights(), expected) << c.what;
        EXPECT_EQ(app.workshop.network_unsaved, 1) << c.what << ": the trained network is unsaved";
        EXPECT_EQ(pending_events(), c.queued_after) << c.what;
        SDL_Event left{};
        if (c.queued_after) {
            ASSERT_EQ(SDL_PollEvent(&left), 1);
            EXPECT_EQ(left.type, SDL_QUIT) << c.what;
        }
    }
}

TEST_F(Training, OtherEventsAreDroppedWithoutStopping) {
    network.threshold = 1e9;
    push_key(SDL_KEYUP, SDLK_ESCAPE);
    push_key(SDL_KEYDOWN, SDLK_a);
    push_key(SDL_KEYDOWN, SDLK_RETURN);
    push_type(SDL_MOUSEBUTTONDOWN);
    push_type(SDL_MOUSEBUTTONUP);
    push_type(SDL_MOUSEMOTION);
    ASSERT_GT(pending_events(), 0);
    EXPECT_EQ(train_network(app.gui, app.workshop, app.network, app.config, false), 1);
    EXPECT_EQ(pending_events(), 0);
}

TEST_F(Training, ANetworkWithoutSamplesLearnsNothing) {
    // A state the program never trains in, but one that must not divide by zero.
    release_training_set(network);
    network.point_count = 0;
    network.threshold = 0.0;
    std::vector<double> before = weights();
    EXPECT_EQ(train_network(app.gui, app.workshop, app.network, app.config, false), 1);
    EXPECT_EQ(weights(), before);

    // A negative cycle size learns nothing either and ends as an empty cycle does.
    rebuild({2, 2});
    app.config.pts_boucle = -40;
    before = weights();
    EXPECT_EQ(train_network(app.gui, app.workshop, app.network, app.config, false), 1);
    EXPECT_EQ(weights(), before);
}

TEST_F(Training, TimeSpentAddsUpOverCalls) {
    network.threshold = 1e9;
    app.config.pts_boucle = 2000;
    network.time_spent = 1234;
    ASSERT_EQ(train_network(app.gui, app.workshop, app.network, app.config, false), 1);
    int32_t after_first = network.time_spent;
    EXPECT_GE(after_first, 1234);
    ASSERT_EQ(train_network(app.gui, app.workshop, app.network, app.config, false), 1);
    EXPECT_GE(network.time_spent, after_first);

    // The counter stays at its largest value instead of wrapping to a negative time.
    network.time_spent = INT32_MAX;
    ASSERT_EQ(train_network(app.gui, app.workshop, app.network, app.config, false), 1);
    EXPECT_EQ(network.time_spent, INT32_MAX);
}

TEST_F(Training, PreviewIsRedrawnAndCopiedToTheScreen) {
    const Uint32 screen_fill = SDL_MapRGB(app.gui.screen->format, 1, 2, 3);
    const Uint32 image_fill = SDL_MapRGB(preview_image->format, 0, 255, 0);
    SDL_FillRect(app.gui.screen, nullptr, screen_fill);
    SDL_FillRect(preview_image, nullptr, image_fill);

    // The redraw comes only once more than apprentissage_ms have passed: the cycle is made long
    // enough for the tick count to move on.
    rebuild({2, 32, 32, 2});
    network.colours[0][0] = 255;
    network.colours[1][2] = 255;
    network.threshold = 1e9;
    app.config.apprentissage_ms = 0;
    app.config.pts_boucle = 20000;
    ASSERT_EQ(train_network(app.gui, app.workshop, app.network, app.config, false), 1);

    int changed = 0;
    for (int y = 0; y < 400; y += 7) {
        for (int x = 0; x < 400; x += 7) {
            Uint32 drawn = read_pixel(preview_image, x, y);
            changed += drawn != image_fill;
            ASSERT_EQ(read_pixel(app.gui.screen, 200 + x, 70 + y), drawn) << "pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(changed, 0);
    const int outside[4][2] = {{199, 70}, {600, 70}, {200, 69}, {200, 470}};
    for (const auto& p : outside) {
        EXPECT_EQ(read_pixel(app.gui.screen, p[0], p[1]), screen_fill) << "(" << p[0] << ", " << p[1] << ")";
    }
}

TEST_F(Training, NoRedrawBeforeTheIntervalHasPassed) {
    const Uint32 image_fill = SDL_MapRGB(preview_image->format, 0, 255, 0);
    SDL_FillRect(preview_image, nullptr, image_fill);
    network.threshold = 1e9;
    app.config.apprentissage_ms = -1;   // unsigned: about 49 days
    ASSERT_EQ(train_network(app.gui, app.workshop, app.network, app.config, false), 1);
    EXPECT_EQ(read_pixel(preview_image, 100, 100), image_fill);
}

// The same redraw with the program's own interface: element id 28 is the preview of the network
// page, its image a converted copy of "apercu.png".
TEST(TrainingWithTheInterface, PreviewLandsOnTheNetworkPagePicture) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    App app{};
    ASSERT_TRUE(start_video(app, kScreenWidth, kScreenHeight));
    ASSERT_TRUE(open_screens(app));
    int32_t index = find_element(app.gui, 28);
    ASSERT_GE(index, 0);
    const GuiElement& preview = app.gui.elements[index];
    ASSERT_NE(preview.image, nullptr);
    std::vector<Uint32> blank(400 * 400);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) blank[y * 400 + x] = read_pixel(preview.image, x, y);
    }

    Network& network = app.network;
    srand(2);
    const int32_t sizes[] = {2, 32, 32, 2};
    allocate_network(network, 4, sizes, 1.0);
    allocate_training_set(network, 1);
    sample_inputs(network, 0)[0] = 0.5;
    sample_targets(network, 0)[0] = 1.0;
    network.epsilon = 0.01;
    network.threshold = 1e9;
    network.colours[0][0] = 255;
    network.colours[1][2] = 255;
    app.config.apprentissage_ms = 0;
    app.config.apercu_resolution = 8;
    app.config.pts_boucle = 20000;   // long enough for the tick count to move on
    EXPECT_EQ(train_network(app.gui, app.workshop, app.network, app.config, false), 1);

    int changed = 0;
    for (int y = 0; y < 400; y += 5) {
        for (int x = 0; x < 400; x += 5) {
            Uint32 drawn = read_pixel(preview.image, x, y);
            changed += drawn != blank[y * 400 + x];
            ASSERT_EQ(read_rgb(app.gui.screen, preview.dest.x + x, preview.dest.y + y), read_rgb(preview.image, x, y))
                << "pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(changed, 0);

    release_network(network);
    destroy_gui(app.gui);
    stop_video(app.gui);
}

}  // namespace

// The window's training job with the real interface (dummy driver): the sequence started as
// "Améliorer" starts it and advanced by the frames of the one loop, events pushed onto SDL's
// queue between frames; the weights checked against a replay of the same samples.
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/element.h"
#include "net/learning_curve.h"
#include "net/measure.h"
#include "net/network.h"
#include "net/propagate.h"
#include "tests/core/four_points.h"
#include "sets/network_file.h"
#include "sets/spirals.h"
#include "tests/companion_fixture.h"
#include "tests/gui_fixture.h"
#include "tests/surface_probe.h"
#include "workshop/jobs.h"
#include "workshop/training_panel.h"
#include "workshop/training_session.h"
#include "workshop/unsaved_work.h"

namespace {

class Training : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (HasFatalFailure()) return;
        app.config.pts_boucle = 100;
        app.config.apprentissage_ms = -1;   // as unsigned: never redraw unless a test asks
        app.config.apercu_resolution = 8;
        srand(1);   // the same initial weights on every run
        build({2, 6, 2}, network);
        act(IdNetworkMenu);
    }
    void TearDown() override {
        release_network(network);
        GuiTest::TearDown();
    }

    static void build(const std::vector<int32_t>& sizes, Network& net) { build_four_point_network(net, sizes); }

    void rebuild(const std::vector<int32_t>& sizes) {
        release_network(network);
        build(sizes, network);
    }

    std::vector<double> weights() const {
        return weight_list(network);
    }

    // Replays training on a twin of the network with the same weights: samples drawn from the
    // generator seeded with seed, in cycles of `cycle` until a cycle's error sum is at most limit,
    // `most` cycles ran or `samples` samples were learnt. Returns the twin's weights and the
    // number of cycles begun.
    std::vector<double> replay(unsigned seed, int64_t cycle, double limit, int64_t most, int64_t samples,
                               int64_t& cycles) const {
        Network twin{};
        std::vector<int32_t> sizes(network.layer_sizes.begin(), network.layer_sizes.end());
        build(sizes, twin);
        set_weight_list(twin, weight_list(network).data());
        srand(seed);
        double output[2];
        PassWork work = make_pass_work(twin);
        int64_t learnt = 0;
        for (cycles = 1; cycles <= most && learnt < samples; ++cycles) {
            double sum = 0.0;
            for (int64_t n = 0; n < cycle && learnt < samples; ++n, ++learnt) {
                int32_t p = random_draw() % twin.point_count;
                sum += propagate(twin, work, sample_inputs(twin, p), output, sample_targets(twin, p));
            }
            if (sum <= limit) break;
        }
        std::vector<double> result = weight_list(twin);
        release_network(twin);
        return result;
    }

    // The weights after one cycle of count samples, and after count samples in all.
    std::vector<double> weights_after(unsigned seed, int64_t count) const {
        int64_t cycles = 0;
        return replay(seed, count, 0.0, 1, count, cycles);
    }

    // The whole sequence, as "Améliorer" runs it: true when the threshold ended the training.
    bool train() {
        start(IdImprove);
        run_job_frames();
        return app.workshop.training.reached;
    }

    // Frames until the training itself is over (its map may follow); returns the frames run.
    int frames_of_training() {
        int frames = 0;
        while (app.workshop.job.kind == JobTraining && frames < 100000) {
            one_frame();
            ++frames;
        }
        return frames;
    }

    static void push_key(Uint8 type, SDLKey key) {
        SDL_Event event = key_event(key, 0);
        event.type = event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    static void push_type(Uint8 type) {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    static int pending_events() {
        SDL_PumpEvents();
        SDL_Event events[8];
        return SDL_PeepEvents(events, 8, SDL_PEEKEVENT, SDL_ALLEVENTS);
    }

    // A training that no cycle ends, on a new curve, paused by Space once it has learnt `cycles` cycles.
    void pause_endless_training(int64_t cycles) {
        network.threshold = -1.0;
        app.workshop.curve = LearningCurve{};
        start(IdImprove);
        while (app.workshop.training.tally.cycles < cycles) one_frame();
        push_key(SDL_KEYDOWN, SDLK_SPACE);
        one_frame();
        ASSERT_TRUE(app.workshop.job.training.paused);
    }

    SDL_Surface* preview_image() { return by_id(IdPreview).image; }
    std::string status_text() { return by_id(IdStatusLine).text; }
};

TEST_F(Training, OneCycleWhenItsMeanErrorIsWithinTheThreshold) {
    struct Case {
        const char* what;
        double threshold;
        int32_t cycle;
    };
    // The first limit lies above the first cycle's error sum (a threshold of 2 or more is
    // refused); an empty cycle ends training whatever the threshold, since its sum 0 is never
    // above 0 x threshold.
    const Case cases[] = {{"large threshold", 1.9, 37}, {"empty cycles", -1.0, 0}};
    for (const Case& c : cases) {
        network.threshold = c.threshold;
        app.config.pts_boucle = c.cycle;
        std::vector<double> expected = weights_after(11, c.cycle);
        srand(11);
        EXPECT_EQ(train(), 1) << c.what;
        EXPECT_EQ(weights(), expected) << c.what << ": exactly one cycle of " << c.cycle << " samples";
        EXPECT_EQ(app.workshop.training.tally.cycles, 1) << c.what;
    }
}

TEST_F(Training, CyclesGoOnUntilTheirMeanErrorIsWithinTheThreshold) {
    network.threshold = 0.1;
    app.config.pts_boucle = 20;
    int64_t cycles = 0;
    std::vector<double> expected = replay(3, 20, 20 * 0.1, 100000, INT64_MAX, cycles);
    ASSERT_GT(cycles, 1) << "the samples are meant to need several cycles";
    ASSERT_LE(cycles, 100000) << "the samples are meant to be learnt";
    srand(3);
    EXPECT_EQ(train(), 1);
    EXPECT_EQ(weights(), expected) << "the same " << cycles << " cycles";
    EXPECT_EQ(app.workshop.training.tally.cycles, cycles);
}

// Escape or a quit stops the training in the frame that meets it; every sample learnt until
// then stays learnt, the cycle under way too. A quit then asks for the unsaved network.
TEST_F(Training, EscapeOrQuitStopsInTheFrameAndKeepsItsLearning) {
    struct Case {
        const char* what;
        Uint8 event;
        int32_t pending_confirm;
    };
    const Case cases[] = {{"Escape", SDL_KEYDOWN, ConfirmNone}, {"quit", SDL_QUIT, ConfirmWindowClose}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.workshop.network_unsaved = 0;
        app.workshop.escape_held = false;
        app.workshop.pending_confirm = ConfirmNone;
        network.threshold = -1.0;   // never reached
        app.config.pts_boucle = 25;
        const std::vector<double> start_weights = weights();
        srand(5);
        start(IdImprove);
        one_frame();
        one_frame();
        ASSERT_EQ(app.workshop.job.kind, JobTraining);
        if (c.event == SDL_KEYDOWN) {
            push_key(SDL_KEYDOWN, SDLK_ESCAPE);
        } else {
            push_type(SDL_QUIT);
        }
        one_frame();
        EXPECT_NE(app.workshop.job.kind, JobTraining) << "the training goes on after the frame";
        run_job_frames();
        const TrainingFigures& figures = app.workshop.training;
        const int64_t learnt = figures.tally.samples + figures.cycle_part;
        ASSERT_GT(learnt, 0);
        std::vector<double> learnt_weights = weights();
        set_weight_list(network, start_weights.data());
        EXPECT_EQ(learnt_weights, weights_after(5, learnt)) << learnt << " samples";
        set_weight_list(network, learnt_weights.data());
        EXPECT_FALSE(figures.reached);
        EXPECT_EQ(app.workshop.network_unsaved, 1) << "the trained network is unsaved";
        EXPECT_EQ(app.workshop.pending_confirm, c.pending_confirm);
        EXPECT_EQ(app.running, 1);
        EXPECT_EQ(pending_events(), 0);
    }
}

// The end reason is what ended the training: a cycle that reaches the threshold with an Escape
// just after it has reached it; an Escape met before the threshold has interrupted it.
TEST_F(Training, TheEndReasonIsWhatEndedTheTraining) {
    struct Case {
        const char* what;
        int frames_before_escape;   // after "Améliorer": 1 shows it, the 2nd learns
        bool reached;
        const char* head;
    };
    const Case cases[] = {{"threshold, then Escape", 2, true, "Résultat de l'Apprentissage : seuil atteint"},
                          {"Escape, then the threshold", 1, false, "Résultat de l'Apprentissage : interrompu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.workshop.escape_held = false;
        network.threshold = 1.9;   // the first cycle reaches it
        start(IdImprove);
        for (int f = 0; f < c.frames_before_escape; ++f) one_frame();
        push_key(SDL_KEYDOWN, SDLK_ESCAPE);
        run_job_frames();
        EXPECT_EQ(app.workshop.training.reached, c.reached);
        char result[192];
        format_training_result(app.workshop.training, result, sizeof result);
        EXPECT_EQ(std::string(result).substr(0, std::string(c.head).size()), c.head);
    }
}

// A cycle of ten million samples is learnt across many frames; Space pauses it and Escape stops
// it within one frame each, the samples learnt of the cycle kept.
TEST_F(Training, ALongCycleAnswersEachKeyWithinAFrame) {
    network.threshold = -1.0;
    app.config.pts_boucle = 10000000;
    const std::vector<double> start_weights = weights();
    srand(9);
    start(IdImprove);
    one_frame();
    one_frame();
    const TrainingFigures& figures = app.workshop.training;
    ASSERT_EQ(figures.tally.cycles, 0) << "the cycle is meant to last many frames";
    const int32_t after_one = figures.cycle_part;
    one_frame();
    EXPECT_GT(figures.cycle_part, after_one) << "the cycle goes on in the next frame";

    push_key(SDL_KEYDOWN, SDLK_SPACE);
    one_frame();
    EXPECT_TRUE(app.workshop.job.training.paused);
    EXPECT_EQ(status_text(), kPauseMessage);
    const int32_t paused_part = figures.cycle_part;
    one_frame();
    EXPECT_EQ(figures.cycle_part, paused_part) << "a paused training learns nothing";

    push_key(SDL_KEYDOWN, SDLK_SPACE);
    one_frame();
    EXPECT_GT(figures.cycle_part, paused_part) << "resumed";
    push_key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_EQ(frames_of_training(), 1) << "Escape is answered in its frame";
    run_job_frames();
    EXPECT_EQ(figures.tally.cycles, 0);
    EXPECT_FALSE(figures.reached);
    const std::vector<double> learnt_weights = weights();
    set_weight_list(network, start_weights.data());
    EXPECT_EQ(learnt_weights, weights_after(9, figures.cycle_part)) << figures.cycle_part << " samples";
}

TEST_F(Training, OtherEventsReachTheWindowWithoutStopping) {
    network.threshold = 1.9;
    push_key(SDL_KEYUP, SDLK_ESCAPE);
    push_key(SDL_KEYDOWN, SDLK_a);
    push_key(SDL_KEYDOWN, SDLK_RETURN);
    push_type(SDL_MOUSEBUTTONDOWN);
    push_type(SDL_MOUSEBUTTONUP);
    push_type(SDL_MOUSEMOTION);
    ASSERT_GT(pending_events(), 0);
    EXPECT_EQ(train(), 1);
    EXPECT_EQ(pending_events(), 0);
}

TEST_F(Training, ANetworkWithoutSamplesLearnsNothing) {
    // A state the program never trains in, but one that must not divide by zero.
    release_training_set(network);
    network.point_count = 0;
    network.threshold = 0.0;
    std::vector<double> before = weights();
    EXPECT_EQ(train(), 1);
    EXPECT_EQ(weights(), before);

    // A negative cycle size learns nothing either and ends as an empty cycle does.
    rebuild({2, 2});
    app.config.pts_boucle = -40;
    before = weights();
    EXPECT_EQ(train(), 1);
    EXPECT_EQ(weights(), before);
}

TEST_F(Training, TimeSpentAddsUpOverCalls) {
    network.threshold = 1.9;
    app.config.pts_boucle = 2000;
    network.time_spent = 1234;
    ASSERT_EQ(train(), 1);
    int32_t after_first = network.time_spent;
    EXPECT_GE(after_first, 1234);
    ASSERT_EQ(train(), 1);
    EXPECT_GE(network.time_spent, after_first);

    // The counter stays at its largest value instead of wrapping to a negative time.
    network.time_spent = INT32_MAX;
    ASSERT_EQ(train(), 1);
    EXPECT_EQ(network.time_spent, INT32_MAX);
}

// The quick map is redrawn into the preview of the network page only once more than
// apprentissage_ms have passed, and the frames show it at the preview's place.
// With a test set, each measure of the panel measures the test set too: paused mid-training, the
// panel's "Bien classés (test)" is the test set's accuracy of the weights as they stand and the
// curve's latest point holds its mean squared error; at the end, the result gives it again.
TEST_F(Training, ThePanelAndTheCurveShowTheTestSetAsMeasured) {
    ASSERT_TRUE(generate_spirals(network, 60, 0, Polar));
    srand(4);
    ASSERT_TRUE(hold_out_test_share(network, 30));
    ASSERT_EQ(network.test_count, 18);
    pause_endless_training(20);

    const AccuracyFigures test = measure_outputs(network, TestPoint);
    char expected[kPanelLineCapacity];
    snprintf(expected, sizeof expected, "Bien classés (test) : %.1f %%",
             accuracy_percent(test.correct_count, test.sample_count));
    char lines[kPanelLineCount][kPanelLineCapacity];
    ASSERT_EQ(format_panel_lines(app.workshop.training, lines), kPanelLineCount);
    EXPECT_STREQ(lines[5], expected);
    EXPECT_EQ(std::string(lines[6]).rfind("Temps : ", 0), 0u) << lines[6];
    ASSERT_FALSE(app.workshop.curve.points.empty());
    EXPECT_EQ(app.workshop.curve.points.back().test_squared_error, test.mean_squared_error);
    EXPECT_EQ(app.workshop.curve.points.back().squared_error, measure_outputs(network).mean_squared_error)
        << "the training set's, measured with it";

    push_key(SDL_KEYDOWN, SDLK_ESCAPE);
    run_job_frames();
    const AccuracyFigures last = measure_outputs(network, TestPoint);
    char result[32];
    snprintf(result, sizeof result, "(test : %.1f %%)", accuracy_percent(last.correct_count, last.sample_count));
    EXPECT_NE(status_text().find(result), std::string::npos) << status_text();

    // The companion's accuracy of the network as saved says the same of its test points.
    std::vector<uint8_t> bytes;
    encode_network(network, bytes);
    const std::string path = "neu/panel-test.vrt";
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    fclose(file);
    const RunResult run = run_vrt({"accuracy", path});
    remove(path.c_str());
    ASSERT_EQ(run.code, 0) << run.err;
    const size_t at = run.out.find("Test accuracy: ");
    ASSERT_NE(at, std::string::npos) << run.out;
    char told[32];
    snprintf(told, sizeof told, "(test : %.1f %%)", std::strtod(run.out.c_str() + at + 15, nullptr));
    EXPECT_NE(status_text().find(told), std::string::npos) << status_text() << " against " << run.out;
}

// Without a test set the panel has its six lines, the time last, and the curve no squared error.
TEST_F(Training, WithoutATestSetThePanelAndTheCurveAreAsBefore) {
    pause_endless_training(5);
    char lines[kPanelLineCount][kPanelLineCapacity];
    ASSERT_EQ(format_panel_lines(app.workshop.training, lines), kPanelLineCount - 1);
    EXPECT_EQ(std::string(lines[5]).rfind("Temps : ", 0), 0u) << lines[5];
    for (const CurvePoint& point : app.workshop.curve.points)
        EXPECT_TRUE(std::isnan(point.test_squared_error) && std::isnan(point.squared_error));
    push_key(SDL_KEYDOWN, SDLK_ESCAPE);
    run_job_frames();
    EXPECT_EQ(status_text().find("test"), std::string::npos) << status_text();
}

TEST_F(Training, ThePreviewIsRedrawnOnItsTimerAndShown) {
    rebuild({2, 32, 32, 2});
    network.colours[0][0] = 255;
    network.colours[1][2] = 255;
    network.threshold = -1.0;
    const Uint32 image_fill = SDL_MapRGB(preview_image()->format, 0, 255, 0);
    struct Case {
        const char* what;
        int32_t interval_ms;
        bool redrawn;
    };
    const Case cases[] = {{"never", -1, false}, {"every frame", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.workshop.escape_held = false;
        app.config.apprentissage_ms = c.interval_ms;
        start(IdImprove);
        one_frame();
        SDL_FillRect(preview_image(), nullptr, image_fill);
        SDL_Delay(2);   // the tick count moves on
        one_frame();
        one_frame();
        ASSERT_EQ(app.workshop.job.kind, JobTraining);
        int changed = 0;
        const GuiElement& preview = by_id(IdPreview);
        for (int y = 0; y < 400; y += 5) {
            for (int x = 0; x < 400; x += 5) {
                changed += read_pixel(preview_image(), x, y) != image_fill;
                ASSERT_EQ(read_rgb(app.gui.screen, preview.dest.x + x, preview.dest.y + y),
                          read_rgb(preview_image(), x, y))
                    << "pixel (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(changed > 0, c.redrawn);
        push_key(SDL_KEYDOWN, SDLK_ESCAPE);
        run_job_frames();
    }
}

}  // namespace

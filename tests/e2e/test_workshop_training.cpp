// Teaching a network the two spirals from the creation form: the training view while it learns,
// the network page when the threshold is reached, and Escape or closing the window during a
// training that would not end by itself.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"

namespace {

class LearningFromTheForm : public ::testing::Test {
protected:
    void SetUp() override {
        start_with_settings(s, kQuickTraining);
        open_form(s);
    }

    ProgramSession s;
};

TEST_F(LearningFromTheForm, PolarSpiralsAreLearntThenShownOnTheNetworkPage) {
    // Big enough hidden layers for a training of about a second, whose view can be caught.
    FormEntry entry;
    entry.layers = "30 30";
    fill_form(s, entry);
    click_box(s, kLearnButton);
    TrainingShots shots;
    ASSERT_TRUE(follow_training(s, shots)) << "no network page after \"Apprendre\"";
    const Rgb a = rgb_of(entry.colour_a), b = rgb_of(entry.colour_b);

    // While it learns: the preview alone, at the cell size of the quick map, with 8 x 8 marks.
    ASSERT_TRUE(shots.training_seen) << "the training view was never on screen";
    MapCount quick = count_map(shots.training, a, b);
    EXPECT_GT(quick.white, 150 * 8 * 4) << "the marks of the quick map are not 8 pixels wide";

    // The result: the menu bar with "Réseau", the message, the summary and the live settings.
    const Image& shot = shots.result;
    EXPECT_TRUE(shows_same(shot, with_status(s, bare_reference(s), "Résultat de l'Apprentissage",
                                             false),
                           kStatusLine))
        << "the status line does not read \"Résultat de l'Apprentissage\"";
    expect_summary(s, shot, spiral_summary("30 30", 60, "0.050000", "0.100000"),
                   {kSpiralTimeLine});
    expect_live_fields(s, shot, "0.050000", "0.100000", entry.colour_a, entry.colour_b);

    // The full-resolution map: both colours, one white pixel per sample, on its class's colour.
    MapCount full = count_map(shot, a, b);
    const int area = kPreview.w * kPreview.h;
    EXPECT_GT(full.a, area / 4) << "colour A covers too little of the map";
    EXPECT_GT(full.b, area / 4) << "colour B covers too little of the map";
    EXPECT_GE(full.white, 150) << "too few sample marks";
    EXPECT_LE(full.white, 194) << "more white than one pixel per sample";
    const std::vector<Mark> marks = polar_spiral_marks();
    const int learnt = marks_on_their_colour(shot, marks, a, b);
    EXPECT_GE(learnt, static_cast<int>(marks.size()) * 9 / 10)
        << "samples on the colour of their class: " << learnt << " of " << marks.size();
}

// Trainings that never reach their threshold, stopped with Escape.
struct EndlessCase {
    const char* name;
    bool polar;
    const char* threshold;
    const char* threshold_shown;
};

void PrintTo(const EndlessCase& c, std::ostream* out) { *out << c.name; }

class EndlessLearning : public LearningFromTheForm,
                        public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(EndlessLearning, EscapeInterruptsAndTheResultIsShown) {
    const EndlessCase& c = GetParam();
    // Hidden layers big enough that the final map takes a while to compute, which is when the
    // message of the interruption is on screen.
    FormEntry entry;
    entry.layers = "60 60";
    entry.polar = c.polar;
    entry.threshold = c.threshold;
    fill_form(s, entry);
    click_box(s, kLearnButton);

    const Image training = training_reference(s);
    Image first, later;
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_training_view(i, training); }, first,
        kTrainingWaitMs))
        << "no training view after \"Apprendre\"";
    ASSERT_TRUE(wait_for_screen(
        s,
        [&](const Image& i) {
            return shows_training_view(i, training) && match_share(i, first, kPreview, 8) < 0.99;
        },
        later))
        << "the preview is not redrawn while the network learns";

    press_key(s, "Escape");
    const Image interrupted = with_status(
        s, bare_reference(s), "L'apprentissage a été interrompu. Calcul du Résultat...", true);
    const Image network_page = network_reference(s);
    bool message_seen = false;
    Image shot;
    ASSERT_TRUE(wait_for_screen(
        s,
        [&](const Image& i) {
            if (shows_same(i, interrupted, kStatusLine)) message_seen = true;
            return shows_network_page(i, network_page);
        },
        shot, kTrainingWaitMs))
        << "Escape did not end the training";
    EXPECT_TRUE(message_seen) << "no orange \"L'apprentissage a été interrompu...\"";
    EXPECT_TRUE(shows_same(shot, with_status(s, bare_reference(s), "Résultat de l'Apprentissage",
                                             false),
                           kStatusLine))
        << "the status line does not read \"Résultat de l'Apprentissage\"";
    expect_summary(s, shot, spiral_summary("60 60", 120, "0.050000", c.threshold_shown),
                   {kSpiralTimeLine});
    MapCount full = count_map(shot, rgb_of(entry.colour_a), rgb_of(entry.colour_b));
    EXPECT_GE(full.white, 150) << "too few sample marks";
    EXPECT_LE(full.white, 194) << "more white than one pixel per sample";

    // Escape went to the training, not to the main loop: the program goes on.
    EXPECT_FALSE(wait_program_end(s, 500).ended) << "the program ended on Escape";
}

INSTANTIATE_TEST_SUITE_P(
    Trainings, EndlessLearning,
    ::testing::Values(EndlessCase{"CartesianNeverReachesALowThreshold", false, "0.01", "0.010000"},
                      EndlessCase{"NegativeThresholdNeverEnds", true, "-1", "-1.000000"}),
    [](const auto& test_param) { return std::string(test_param.param.name); });

TEST_F(LearningFromTheForm, ClosingTheWindowDuringAnEndlessTrainingEndsTheProgram) {
    FormEntry entry;
    entry.threshold = "-1";
    fill_form(s, entry);
    click_box(s, kLearnButton);
    const Image training = training_reference(s);
    Image shot;
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_training_view(i, training); }, shot,
        kTrainingWaitMs))
        << "no training view after \"Apprendre\"";
    request_close(s.x, s.window.id);
    ChildEnd end = wait_program_end(s, kTrainingWaitMs);
    ASSERT_TRUE(end.ended) << "the program goes on after its window was closed";
    EXPECT_EQ(describe(end), "exit code 0");
    EXPECT_EQ(program_output(s), "");
}

}  // namespace

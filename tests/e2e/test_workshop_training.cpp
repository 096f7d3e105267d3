// Teaching a network the two spirals from the creation form: the training view while it learns,
// the network page when the threshold is reached, and Escape or closing the window during a
// training that would not end by itself.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"
#include "workshop/training_panel.h"
#include "workshop/training_session.h"

namespace {

// The latest training's result left of "Sauvegarder", in the tiny font: its first line begins
// with head, the two lines under it hold text.
void expect_result(const ProgramSession& s, const Image& shot, const std::string& head) {
    constexpr int kTinyLineHeight = 14;
    const Image page = network_reference(s);
    const Box at = element_box(IdTrainingResult);
    const Image expected = with_tiny_line(s, page, head, at.x, at.y, kWhite);
    EXPECT_TRUE(shows_same(shot, expected, Box{at.x, at.y, tiny_line_width(s, head), kTinyLineHeight}))
        << "the result does not begin with \"" << head << "\"";
    for (int line = 1; line < 3; ++line) {
        const Box below{at.x, at.y + line * kTinyLineHeight, element_box(IdSave).x - at.x, kTinyLineHeight};
        EXPECT_GT(text_pixels(shot, page, below, kWhite), 20) << "no line " << line + 1 << " of the result";
    }
}

class LearningFromTheForm : public ::testing::Test {
protected:
    void SetUp() override {
        start_with_settings(s, kQuickTraining);
        open_form(s);
    }

    ProgramSession s;
};

TEST_F(LearningFromTheForm, PolarSpiralsAreLearntThenShownOnTheNetworkPage) {
    FormEntry entry;
    entry.layers = "30 30";
    fill_form(s, entry);
    click_box(s, kLearnButton);
    TrainingShots shots;
    ASSERT_TRUE(follow_training(s, shots)) << "no network page after \"Apprendre\"";
    const Rgb a = rgb_of(entry.colour_a), b = rgb_of(entry.colour_b);

    // The result: the menu bar with "Réseau", the message, the summary and the live settings.
    const Image& shot = shots.result;
    EXPECT_TRUE(status_begins_with(s, shot, "Résultat de l'Apprentissage : seuil atteint"))
        << "the status line does not read \"Résultat de l'Apprentissage : seuil atteint\"";
    expect_summary(s, shot, spiral_summary("30 30", 60, "0.050000", "0.100000") + "\nPrécision: ",
                   {kSpiralTimeLine, kSpiralAccuracyLine});
    expect_live_fields(s, shot, "0.050000", "0.100000", entry.colour_a, entry.colour_b);

    // The full-resolution map: both colours, one outlined mark per sample (those near the
    // centre overlap), on its class's colour.
    MapCount full = count_map(shot, a, b);
    const int area = kPreview.w * kPreview.h;
    EXPECT_GT(full.a, area / 4) << "colour A covers too little of the map";
    EXPECT_GT(full.b, area / 4) << "colour B covers too little of the map";
    EXPECT_GE(full.outline, 150 * mark_outline_pixels() / 2) << "too few sample marks";
    EXPECT_LE(full.outline, 194 * mark_outline_pixels()) << "more outline than one mark per sample";
    const std::vector<Mark> marks = polar_spiral_marks();
    const int learnt = marks_on_their_colour(shot, marks, a, b);
    EXPECT_GE(learnt, static_cast<int>(marks.size()) * 9 / 10)
        << "samples on the colour of their class: " << learnt << " of " << marks.size();
    expect_result(s, shot, "Seuil atteint en ");

    // Once the status line has faded, the result still shows beside the buttons.
    rest_pointer(s);
    const Image faded_status = network_reference(s);
    Image faded;
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_same(i, faded_status, kStatusLine); }, faded, kTrainingWaitMs))
        << "the status line does not fade";
    expect_result(s, faded, "Seuil atteint en ");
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
                        public ::testing::WithParamInterface<EndlessCase> {
protected:
    // The final map on one thread with the plain vector table, so that it takes long enough on
    // any processor for the message of the interruption to be seen while it is drawn.
    void SetUp() override {
        s.env = {{"VARENTIS_THREADS", "1"}, {"VARENTIS_SIMD", "portable"}};
        LearningFromTheForm::SetUp();
    }
};

TEST_P(EndlessLearning, EscapeInterruptsAndTheResultIsShown) {
    const EndlessCase& c = GetParam();
    // Hidden layers big enough that the final map takes a while to compute, which is when the
    // message of the interruption is on screen.
    FormEntry entry;
    entry.layers = "100 100";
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
    // While it learns: the preview alone, the quick map with the outlined marks of the samples.
    const MapCount quick = count_map(first, rgb_of(entry.colour_a), rgb_of(entry.colour_b));
    EXPECT_GE(quick.outline, 150 * mark_outline_pixels() / 2) << "too few sample marks on the quick map";
    EXPECT_LE(quick.outline, 200 * mark_outline_pixels()) << "more outline than one mark per sample";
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
    EXPECT_TRUE(status_begins_with(s, shot, "Résultat de l'Apprentissage : interrompu"))
        << "the status line does not read \"Résultat de l'Apprentissage : interrompu\"";
    expect_result(s, shot, "Interrompu après ");
    expect_summary(s, shot, spiral_summary("100 100", 200, "0.050000", c.threshold_shown, c.polar),
                   {kSpiralTimeLine});
    MapCount full = count_map(shot, rgb_of(entry.colour_a), rgb_of(entry.colour_b));
    EXPECT_GE(full.outline, 150 * mark_outline_pixels() / 2) << "too few sample marks";
    EXPECT_LE(full.outline, 200 * mark_outline_pixels()) << "more outline than one mark per sample";

    // Escape went to the training, not to the main loop: the program goes on.
    EXPECT_FALSE(wait_program_end(s, 500).ended) << "the program ended on Escape";
}

INSTANTIATE_TEST_SUITE_P(
    Trainings, EndlessLearning,
    ::testing::Values(EndlessCase{"CartesianNeverReachesALowThreshold", false, "0.01", "0.010000"},
                      EndlessCase{"NegativeThresholdNeverEnds", true, "-1", "-1.000000"}),
    [](const auto& test_param) { return std::string(test_param.param.name); });

// Space pauses an endless training: the pause's message, the map and the panel stand still;
// Right learns one cycle and redraws them; Escape stops the paused training and the network
// page says it was interrupted, the program still running.
TEST_F(LearningFromTheForm, SpacePausesThenEscapeShowsTheNetworkPage) {
    FormEntry entry;
    entry.layers = "30 30";
    entry.threshold = "-1";
    fill_form(s, entry);
    click_box(s, kLearnButton);
    const Image training = training_reference(s);
    Image running;
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_training_view(i, training); }, running, kTrainingWaitMs))
        << "no training view with its panel after \"Apprendre\"";

    press_key(s, "space");
    const Image paused_reference = with_status(s, bare_reference(s), kPauseMessage, false);
    Image paused;
    ASSERT_TRUE(wait_for_screen(s, [&](const Image& i) { return shows_training_view(i, paused_reference); }, paused))
        << "no pause's message after Space";
    pause_ms(300);
    const Image still = shoot(s);
    EXPECT_TRUE(shows_same(still, paused, kPreview)) << "the map changes while paused";
    EXPECT_TRUE(shows_same(still, paused, kTrainingPanel))
        << "the panel changes while paused";

    press_key(s, "Right");
    Image stepped;
    EXPECT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return !shows_same(i, paused, Box{kPanelLeft, kPanelTop, kPanelWidth, 48}); },
        stepped))
        << "Right learnt no cycle: the panel's figures stand still";

    press_key(s, "Escape");
    const Image network_page = network_reference(s);
    Image shot;
    ASSERT_TRUE(wait_for_screen(s, [&](const Image& i) { return shows_network_page(i, network_page); }, shot,
                                kTrainingWaitMs))
        << "Escape did not end the paused training";
    EXPECT_TRUE(status_begins_with(s, shot, "Résultat de l'Apprentissage : interrompu"))
        << "the status line does not read \"Résultat de l'Apprentissage : interrompu\"";
    EXPECT_FALSE(wait_program_end(s, 500).ended) << "the program ended on Escape";
}

// Takes screenshots until the network page shows; false, with why in `why`, when the program
// ends first or the page does not come within kTrainingWaitMs.
bool network_page_while_running(ProgramSession& s, const Image& network_page, std::string& why) {
    const long long deadline = now_ms() + kTrainingWaitMs;
    for (;;) {
        const ChildEnd end = wait_program_end(s, 0);
        if (end.ended) {
            why = "the program ended: " + describe(end);
            return false;
        }
        const Image shot = shoot(s);
        if (shows_network_page(shot, network_page)) return true;
        if (now_ms() >= deadline) {
            why = "no network page; last screenshot kept in " + keep_failed_shot(shot);
            return false;
        }
        pause_ms(50);
    }
}

// Escape held to stop an endless training, and pressed again while a large network's final map
// is drawn: each ends its training only, and the network is still there to save. A new press of
// Escape on the network page then ends the program.
TEST_F(LearningFromTheForm, TheEscapeThatStopsATrainingDoesNotEndTheProgram) {
    run_x_tool(s.x, {"xset", "r", "on"});
    ASSERT_NE(run_x_tool(s.x, {"xset", "q"}).find("auto repeat:  on"), std::string::npos)
        << "the X server does not repeat held keys";
    const Image training = training_reference(s);
    const Image network_page = network_reference(s);

    FormEntry entry;
    entry.layers = "20 20";
    entry.polar = false;  // cartesian spirals are not learnt: the training goes on until Escape
    entry.threshold = "0.01";
    fill_form(s, entry);
    click_box(s, kLearnButton);
    Image shot;
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_training_view(i, training); }, shot,
        kTrainingWaitMs))
        << "no training view after \"Apprendre\"";
    key_down(s, "Escape");
    pause_ms(700);  // the key repeats from 250 ms on, every 40 ms
    key_up(s, "Escape");
    std::string why;
    ASSERT_TRUE(network_page_while_running(s, network_page, why)) << "held Escape: " << why;
    ASSERT_FALSE(wait_program_end(s, 500).ended) << "the held Escape ended the program";

    // More training of the same network, stopped by a quick double tap: the small map is drawn
    // before the second press, which still belongs to the training.
    click_box(s, kImproveButton);
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_training_view(i, training); }, shot,
        kTrainingWaitMs))
        << "no training view after \"Améliorer\"";
    press_key(s, "Escape");
    pause_ms(80);
    press_key(s, "Escape");
    rest_pointer(s);  // off "Améliorer", whose tooltip would cover the status line
    ASSERT_TRUE(network_page_while_running(s, network_page, why)) << "double Escape: " << why;
    ASSERT_FALSE(wait_program_end(s, 500).ended) << "the second Escape of a double tap ended the program";

    // A large network, whose final map takes seconds: Escape again while it is drawn.
    click_box(s, kCreateButton);
    click_box(s, kLayersField);
    for (int n = 0; n < 6; ++n) press_key(s, "BackSpace");
    type_text(s, "1000 1000");
    click_box(s, kThresholdField);
    for (int n = 0; n < 6; ++n) press_key(s, "BackSpace");
    type_text(s, "-1");
    // The network trained above is unsaved: "Apprendre" asks before replacing it.
    click_box(s, kLearnButton);
    ASSERT_TRUE(wait_for_status(
        s, "Réseau non sauvegardé : Apprendre à nouveau pour le remplacer (5 s)", true, shot))
        << "\"Apprendre\" replaced the unsaved network without asking";
    click_box(s, kLearnButton);
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_training_view(i, training); }, shot,
        kTrainingWaitMs))
        << "no training view for \"1000 1000\"";
    press_key(s, "Escape");
    const Image drawing = with_status(
        s, bare_reference(s), "L'apprentissage a été interrompu. Calcul du Résultat...", true);
    bool drawn_already = false;
    ASSERT_TRUE(wait_for_screen(
        s,
        [&](const Image& i) {
            drawn_already = shows_network_page(i, network_page);
            return drawn_already || shows_same(i, drawing, kStatusLine);
        },
        shot, kTrainingWaitMs))
        << "no \"Calcul du Résultat...\" after Escape";
    ASSERT_FALSE(drawn_already) << "the map was drawn before Escape could be pressed again";
    press_key(s, "Escape");
    ASSERT_TRUE(network_page_while_running(s, network_page, why)) << "Escape while drawing: " << why;
    ASSERT_FALSE(wait_program_end(s, 500).ended) << "the Escape pressed while drawing ended the program";

    click_box(s, kSaveNameField);
    type_text(s, "garde");
    click_box(s, kSaveButton);
    const Image saved = with_status(s, bare_reference(s), "Réseau Sauvegardé avec succès", false);
    EXPECT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_same(i, saved, kStatusLine); }, shot))
        << "no \"Réseau Sauvegardé avec succès\"";
    EXPECT_FALSE(saved_network(s, "garde").empty()) << "neu/garde.vrt";

    press_key(s, "Escape");
    ChildEnd end = wait_program_end(s);
    ASSERT_TRUE(end.ended) << "a new Escape on the network page did not end the program";
    EXPECT_EQ(describe(end), "exit code 0");
}

TEST_F(LearningFromTheForm, ClosingTheWindowTwiceDuringAnEndlessTrainingEndsTheProgram) {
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
    // The training stops; the network it leaves is unsaved, so the close asks, and a second
    // close ends the program.
    request_close(s.x, s.window.id);
    ASSERT_TRUE(wait_for_status(
        s, "Réseau non sauvegardé : fermer à nouveau la fenêtre pour quitter (5 s)", true, shot,
        kTrainingWaitMs))
        << "the close during the training did not ask";
    ASSERT_FALSE(wait_program_end(s, 300).ended) << "the first close ended the program";
    request_close(s.x, s.window.id);
    ChildEnd end = wait_program_end(s);
    ASSERT_TRUE(end.ended) << "the program goes on after its window was closed twice";
    EXPECT_EQ(describe(end), "exit code 0");
    EXPECT_EQ(program_output(s), "");
}

}  // namespace

// Teaching a network the two spirals from the creation form: the training view while it learns,
// the network page when the threshold is reached, and Escape during a training that would not
// end by itself.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"

namespace {

// Where a sample of the spirals is marked on the final map in polar coding, and its class.
struct Mark {
    int x, y;  // window pixels
    int colour;  // +1 for class A, -1 for class B, as class_colour_near tells them
};

// Step m of the spirals lies at radius and angle t = 0.2 (m + 1) (phase and offset 0); class B
// is class A turned by half a turn. Polar coding scales the radius by the largest one, and the
// map puts radius 1 at 200 pixels from the centre of the preview.
std::vector<Mark> polar_spiral_marks(int point_count) {
    std::vector<Mark> marks;
    const double largest = 0.2 * (point_count / 2);
    for (int i = 0; i < point_count; ++i) {
        double t = 0.2 * (i / 2 + 1);
        double side = i % 2 == 0 ? 1.0 : -1.0;
        double x = side * t * std::cos(t) / largest, y = side * t * std::sin(t) / largest;
        marks.push_back(Mark{kPreview.x + static_cast<int>(200 + 200 * x),
                             kPreview.y + static_cast<int>(200 - 200 * y), i % 2 == 0 ? 1 : -1});
    }
    return marks;
}

// The summary of the spiral network of the scenario, but for the time spent, which its last
// line shows after "Temps passé: ".
std::string summary_before_time(const std::string& layers, int neurons,
                                const std::string& threshold) {
    return "> Configuration: \n" + layers + " \nNombre de Neurones: " + std::to_string(neurons) +
           "\n\n> Forme\nType de Forme: Spirales\nNombre de Points: 194\nOffset: 0\n"
           "Phase: 0.000000\n\n> Apprentissage\nEpsilon: 0.050000\nSeuil: " +
           threshold + "\nTemps passé: ";
}

constexpr int kSummaryLines = 14;  // the time spent is the last one

Box summary_line(int line) {
    return Box{0, kSummaryY + line * kLineHeight, kPreview.x, kLineHeight};
}

// The summary's lines match the expected text left of the preview, which covers the rest; the
// time line only up to its number, which must follow.
void expect_summary(const ProgramSession& s, const Image& shot, const std::string& text) {
    const Image expected = with_label(s, network_reference(s), text, kSummaryX, kSummaryY, kWhite);
    for (int line = 0; line < kSummaryLines - 1; ++line) {
        EXPECT_TRUE(shows_same(shot, expected, summary_line(line))) << "summary line " << line + 1;
    }
    Box time = summary_line(kSummaryLines - 1);
    const int prefix = kSummaryX + label_width(s, "Temps passé: ");
    EXPECT_TRUE(shows_same(shot, expected, Box{0, time.y, prefix, time.h})) << "\"Temps passé\"";
    EXPECT_GT(text_pixels(shot, expected, Box{prefix, time.y, 100, time.h}, kWhite), 20)
        << "no time after \"Temps passé: \"";
}

// The live fields of the network page show the network's settings in their standard forms.
void expect_live_fields(const ProgramSession& s, const Image& shot, const FormEntry& entry,
                        const std::string& epsilon, const std::string& threshold) {
    const Image page = network_reference(s);
    struct Field {
        Box at;
        std::string text;
    };
    for (const Field& f : {Field{kLiveEpsilonField, epsilon}, Field{kLiveThresholdField, threshold},
                           Field{kLiveColourAField, entry.colour_a},
                           Field{kLiveColourBField, entry.colour_b}}) {
        EXPECT_TRUE(shows_same(shot, with_field_text(s, page, f.at, f.text), f.at))
            << "the field at " << describe(f.at) << " does not read " << f.text;
    }
}

class Training : public ::testing::Test {
protected:
    void SetUp() override {
        start_with_settings(s, kQuickTraining);
        open_form(s);
    }

    ProgramSession s;
};

TEST_F(Training, PolarSpiralsAreLearntThenShownOnTheNetworkPage) {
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
    expect_summary(s, shot, summary_before_time("30 30", 60, "0.100000"));
    expect_live_fields(s, shot, entry, "0.050000", "0.100000");

    // The full-resolution map: both colours, one white pixel per sample, on its class's colour.
    MapCount full = count_map(shot, a, b);
    const int area = kPreview.w * kPreview.h;
    EXPECT_GT(full.a, area / 4) << "colour A covers too little of the map";
    EXPECT_GT(full.b, area / 4) << "colour B covers too little of the map";
    EXPECT_GE(full.white, 150) << "too few sample marks";
    EXPECT_LE(full.white, 194) << "more white than one pixel per sample";
    int learnt = 0;
    const std::vector<Mark> marks = polar_spiral_marks(194);
    for (const Mark& m : marks) {
        if (class_colour_near(shot, m.x, m.y, a, b) == m.colour) ++learnt;
    }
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

class Endless : public Training, public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(Endless, EscapeInterruptsAndTheResultIsShown) {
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
    expect_summary(s, shot, summary_before_time("60 60", 120, c.threshold_shown));
    MapCount full = count_map(shot, rgb_of(entry.colour_a), rgb_of(entry.colour_b));
    EXPECT_GE(full.white, 150) << "too few sample marks";
    EXPECT_LE(full.white, 194) << "more white than one pixel per sample";

    // Escape went to the training, not to the main loop: the program goes on.
    EXPECT_FALSE(wait_program_end(s, 500).ended) << "the program ended on Escape";
}

INSTANTIATE_TEST_SUITE_P(
    Trainings, Endless,
    ::testing::Values(EndlessCase{"CartesianNeverReachesALowThreshold", false, "0.01", "0.010000"},
                      EndlessCase{"NegativeThresholdNeverEnds", true, "-1", "-1.000000"}),
    [](const auto& test_param) { return std::string(test_param.param.name); });

}  // namespace

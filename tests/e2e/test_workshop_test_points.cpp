// Spirals with a share of their points held out as test points: the panel's test figure while the
// network learns, then the network page's summary, the rings of the test points on the map and
// the table of classes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"
#include "workshop/training_panel.h"
#include "workshop/training_session.h"

namespace {

constexpr int kPanelLineHeight = 24;   // pixels between the panel's lines, as between labels
constexpr int kTestAccuracyLine = 5;   // the panel's line of the test points' accuracy
constexpr Rgb kTableGround{0x10, 0x18, 0x28};

// Whether the panel's test line begins with its caption.
bool shows_test_caption(const ProgramSession& s, const Image& shot, const Image& paused) {
    const std::string caption = "Bien classés (test) : ";
    const int y = kPanelTop + kTestAccuracyLine * kPanelLineHeight;
    const Image expected = with_label(s, paused, caption, kPanelLeft, y, kWhite);
    return shows_same(shot, expected, Box{kPanelLeft, y, label_width(s, caption) - 1, kPanelLineHeight});
}

TEST(TestPoints, SpiralsWithThirtyPerCentHeldOutShowTheirTestFiguresAndRings) {
    ProgramSession s;
    start_with_settings(s, kQuickTraining);
    open_form(s);
    FormEntry entry;
    entry.threshold = "-1";   // never reached: the panel is looked at paused, then Escape ends it
    entry.test_share = "30";
    fill_form(s, entry);
    click_box(s, kLearnButton);

    const Image learning = training_reference(s);
    Image shot;
    ASSERT_TRUE(wait_for_screen(s, [&](const Image& i) { return shows_training_view(i, learning); }, shot))
        << "no training view after \"Apprendre\"";
    press_key(s, "space");
    ASSERT_TRUE(wait_for_status(s, kPauseMessage, false, shot)) << "Space does not pause the training";
    const Image paused = with_status(s, bare_reference(s), kPauseMessage, false);
    ASSERT_TRUE(wait_for_screen(s, [&](const Image& i) { return shows_test_caption(s, i, paused); }, shot))
        << "the panel has no line \"Bien classés (test) : \"";
    const int value_x = kPanelLeft + label_width(s, "Bien classés (test) : ");
    EXPECT_GT(text_pixels(shot, paused,
                          Box{value_x, kPanelTop + kTestAccuracyLine * kPanelLineHeight, 60, kPanelLineHeight}, kWhite),
              20)
        << "no figure after \"Bien classés (test) : \"";

    press_key(s, "Escape");
    TrainingShots shots;
    ASSERT_TRUE(follow_training(s, shots)) << "no network page after Escape";
    shot = shots.result;
    // 58 of the 194 points are test points; their precision's line takes the place of the blank
    // line before "> Apprentissage".
    const std::string summary =
        "> Configuration: \n10 10 \nNombre de Neurones: 20\n\n> Forme\nType de Forme: Spirales\n"
        "Codage: Polaires\nPoints: 136 + 58 de test\nOffset: 0, Phase: 0.000000\n> Apprentissage\n"
        "Epsilon: 0.050000\nSeuil: -1.000000\nTemps passé: \nPrécision: \nPrécision (test): ";
    expect_summary(s, shot, summary, {kSpiralTimeLine - 1, kSpiralAccuracyLine - 1, kSpiralAccuracyLine});
    const Image page = network_reference(s);

    // Away from the centre, where marks lie apart, about 30 % of the marks are rings.
    int outer = 0, rings = 0;
    const int cx = kPreview.x + kPreview.w / 2, cy = kPreview.y + kPreview.h / 2;
    for (const Mark& m : polar_spiral_marks()) {
        if (std::hypot(m.x - cx, m.y - cy) < 60.0) continue;
        ++outer;
        rings += ring_around(shot, m.x, m.y);
    }
    EXPECT_GE(rings, outer / 6) << rings << " rings of " << outer << " marks";
    EXPECT_LE(rings, outer / 2) << rings << " rings of " << outer << " marks";

    const Box& table = kClassedAsTable;
    EXPECT_GT(count_new(shot, page, table, kTableGround, 6), table.w * table.h / 2)
        << "no table of classes under \"Neurones\"";
    EXPECT_GT(text_pixels(shot, page, table, kWhite), 50) << "the table of classes has no figures";

    // Saved, destroyed and loaded back: the same points are test points, ringed where they were.
    std::vector<bool> ringed;
    for (const Mark& m : polar_spiral_marks()) ringed.push_back(ring_around(shot, m.x, m.y));
    ASSERT_TRUE(save_destroy_and_load(s, "trente"));
    EXPECT_EQ(saved_network(s, "trente").substr(0, 4), "VRT2") << "a test set needs the second file version";
    click_box(s, kNetworkButton);
    rest_pointer(s);
    ASSERT_TRUE(wait_for_network_page(s, "Résultat du Dernier Apprentissage", page, shot))
        << "no network page after \"Réseau\"";
    expect_summary(s, shot, summary, {kSpiralTimeLine - 1, kSpiralAccuracyLine - 1, kSpiralAccuracyLine});
    const std::vector<Mark> marks = polar_spiral_marks();
    int same = 0;
    for (size_t i = 0; i < marks.size(); ++i) same += ring_around(shot, marks[i].x, marks[i].y) == ringed[i];
    EXPECT_EQ(same, static_cast<int>(marks.size())) << "rings where there were none, or none where there were";
}

}  // namespace

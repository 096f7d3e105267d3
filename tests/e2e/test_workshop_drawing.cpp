// A point set drawn by hand: the shape "Personnalisée", points of both classes laid by holding
// the button on the drawing area, "Annuler" and "Effacer", and the network that learns them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"

namespace {

// A point every second at most while the button is held, so that a stroke that waits for each
// point before it moves on lays exactly one per place, and a release right after a point keeps
// it alone.
const std::string kSettings = std::string(kQuickTraining) + "dessin_ms=1000;";

struct Spot {
    int x, y;  // window pixels on the drawing area
};

// Two strokes apart, one per class, that a network without bias tells apart; and a spot
// between them for a point that is placed and taken back.
const std::vector<Spot> kStrokeA = {{240, 120}, {258, 180}, {276, 240},
                                    {294, 300}, {312, 360}, {330, 420}};
const std::vector<Spot> kStrokeB = {{560, 120}, {542, 180}, {524, 240},
                                    {506, 300}, {488, 360}, {470, 420}};
constexpr Spot kStray{400, 270};

class HandPlacedPoints : public ::testing::Test {
protected:
    void SetUp() override {
        start_with_settings(s, kSettings);
        open_form(s);
        entry.spirals = false;
        entry.polar = false;
        fill_form(s, entry);
    }

    // Waits until the box no longer looks as it does in the reference, or looks like it again.
    void wait_for_change(const Image& reference, const Box& box, bool changed, const char* what) {
        auto looks_changed = [&](const Image& i) {
            return match_share(i, reference, box, 8) < 0.75;
        };
        Image shot;
        ASSERT_TRUE(wait_for_screen(
            s, [&](const Image& i) { return looks_changed(i) == changed; }, shot))
            << what;
    }

    // Chooses "Personnalisée" in the shape list and opens the drawing page with "Dessiner".
    void open_drawing_page() {
        const Image form = form_reference(s);
        click_box(s, kShapeSwitch);
        wait_for_change(form, kCustomItem, true, "the shape list does not open");
        click_box(s, kCustomItem);
        const Image draw_button = compose(
            ressources_of(s), {Layer{"bouton3.png", Box{0, 0, kDrawButton.w, kDrawButton.h},
                                     kDrawButton.x, kDrawButton.y, false}});
        wait_for_change(draw_button, kDrawButton, false,
                        "no \"Dessiner\" after \"Personnalisée\"");
        click_box(s, kDrawButton);
        rest_pointer(s);
        wait_for_change(drawing, kClassSwitch, false, "\"Dessiner\" does not open its page");
    }

    // Chooses a class in the class list.
    void choose_class(const Box& item) {
        click_box(s, kClassSwitch);
        wait_for_change(drawing, item, true, "the class list does not open");
        click_box(s, item);
        rest_pointer(s);
        wait_for_change(drawing, kUndoButton, false, "the class list stays open");
    }

    // Holds the button along the spots, waiting on each until its point shows in colour, dx
    // pixels right of the spot (3 for a test point's ring).
    void stroke(const std::vector<Spot>& spots, Rgb colour, int dx = 0) {
        press_at(s, spots.front().x, spots.front().y);
        for (const Spot& spot : spots) {
            move_to(s, spot.x, spot.y);
            Image shot;
            ASSERT_TRUE(wait_for_screen(
                s, [&](const Image& i) { return near(pixel(i, spot.x + dx, spot.y), colour, 8); }, shot))
                << "no point at (" << spot.x << ", " << spot.y << ") while the button is held";
        }
        release_at(s, spots.back().x, spots.back().y);
    }

    // "Retour" to the form, then "Apprendre": shot gets the network page it leads to, whose summary
    // must read from_points from its points' line on, the lines open with any value after their
    // last ": ".
    void learn_drawn_points(const std::string& from_points, const std::vector<int>& open, Image& shot) {
        click_box(s, kBackButton);
        rest_pointer(s);
        const Image form = form_reference(s);
        ASSERT_TRUE(wait_for_screen(
            s, [&](const Image& i) { return shows_form(i, form); }, shot))
            << "\"Retour\" does not lead back to the form";
        click_box(s, kLearnButton);
        TrainingShots shots;
        ASSERT_TRUE(follow_training(s, shots)) << "no network page after \"Apprendre\"";
        shot = shots.result;
        expect_summary(s, shot,
                       "> Configuration: \n10 10 \nNombre de Neurones: 20\n\n> Forme\n"
                       "Type de Forme: Personnalisée\nCodage: Cartésiennes\n" + from_points,
                       open);
    }

    bool shows_spots(const Image& shot, const std::vector<Spot>& spots, Rgb colour) {
        for (const Spot& spot : spots) {
            if (!near(pixel(shot, spot.x, spot.y), colour, 8)) return false;
        }
        return true;
    }

    ProgramSession s;
    FormEntry entry;
    const Rgb a = rgb_of(entry.colour_a), b = rgb_of(entry.colour_b);
    const Image drawing = drawing_reference(s, false);
};

TEST_F(HandPlacedPoints, AreLearntByTheNetwork) {
    open_drawing_page();
    stroke(kStrokeA, a);
    choose_class(kClassBItem);
    stroke(kStrokeB, b);

    // One more point of class B, which "Annuler" takes back alone.
    stroke({kStray}, b);
    click_box(s, kUndoButton);
    rest_pointer(s);
    Image shot;
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return near(pixel(i, kStray.x, kStray.y), kBlack, 8); }, shot))
        << "\"Annuler\" does not take the last point back";
    EXPECT_TRUE(shows_spots(shot, kStrokeA, a)) << "a point of class A is gone or recoloured";
    EXPECT_TRUE(shows_spots(shot, kStrokeB, b)) << "a point of class B is gone or recoloured";

    ASSERT_NO_FATAL_FAILURE(learn_drawn_points(
        "Nombre de Points: \n\n> Apprentissage\nEpsilon: 0.050000\nSeuil: 0.100000\nTemps passé: \nPrécision: ",
        {kCustomPointsLine, kCustomTimeLine, kCustomAccuracyLine}, shot));
    // The cartesian map puts each sample where it was placed, as a mark in the colour of its
    // class inside a whole dark outline, on the map's colour of its class; the point taken back
    // is no sample.
    MapCount count = count_map(shot, a, b);
    const int area = kPreview.w * kPreview.h;
    EXPECT_GT(count.a, area / 10) << "colour A covers too little of the map";
    EXPECT_GT(count.b, area / 10) << "colour B covers too little of the map";
    EXPECT_EQ(count.outline, static_cast<int>(kStrokeA.size() + kStrokeB.size()) * mark_outline_pixels())
        << "not one outlined mark per placed point";
    struct Stroke {
        const std::vector<Spot>& spots;
        Rgb fill;
        int colour;
    };
    // A mark's box, and a pixel more on each side: a placed point's position may come back a
    // hair short of its pixel, and its mark one pixel to the left or up.
    const int side = 2 * kMarkHalf + 3;
    for (const Stroke& st : {Stroke{kStrokeA, a, 1}, Stroke{kStrokeB, b, -1}}) {
        for (const Spot& spot : st.spots) {
            Box mark{spot.x - kMarkHalf - 1, spot.y - kMarkHalf - 1, side, side};
            EXPECT_EQ(count_new(shot, drawing, mark, kMarkOutline, 10), mark_outline_pixels())
                << "no whole mark outline around (" << spot.x << ", " << spot.y << ")";
            EXPECT_TRUE(near(pixel(shot, spot.x, spot.y), st.fill, 8))
                << "the mark at (" << spot.x << ", " << spot.y << ") is not in its class's colour";
            EXPECT_EQ(class_colour_near(shot, spot.x, spot.y, a, b), st.colour)
                << "the map around (" << spot.x << ", " << spot.y << ")";
        }
    }
    Box around_stray{kStray.x - kMarkHalf - 1, kStray.y - kMarkHalf - 1, side, side};
    EXPECT_EQ(count_new(shot, drawing, around_stray, kMarkOutline, 10), 0)
        << "the point taken back was learnt";
}

// Test points of both classes, placed with "Test A" and "Test B", are rings of their class colour
// on the drawing area; the network learns the training points only and its map draws the test
// points as white rings.
TEST_F(HandPlacedPoints, TestPointsOfBothClassesAreRingsAndStayOutOfTraining) {
    const std::vector<Spot> test_a = {{230, 260}, {280, 390}};
    const std::vector<Spot> test_b = {{570, 230}, {520, 390}};
    open_drawing_page();
    stroke(kStrokeA, a);
    choose_class(kClassBItem);
    stroke(kStrokeB, b);
    choose_class(kTestAItem);
    stroke(test_a, a, 3);
    choose_class(kTestBItem);
    stroke(test_b, b, 3);
    rest_pointer(s);
    Image shot = shoot(s);
    struct Ring {
        const std::vector<Spot>& spots;
        Rgb colour;
    };
    const auto expect_drawn_points = [&](const Image& drawn) {
        for (const Ring& ring : {Ring{test_a, a}, Ring{test_b, b}}) {
            for (const Spot& spot : ring.spots) {
                EXPECT_TRUE(near(pixel(drawn, spot.x, spot.y), kBlack, 8)) << "(" << spot.x << ", " << spot.y << ") is filled";
                for (const Spot& on : {Spot{spot.x - 4, spot.y}, Spot{spot.x, spot.y + 3}, Spot{spot.x, spot.y - 4}})
                    EXPECT_TRUE(near(pixel(drawn, on.x, on.y), ring.colour, 8))
                        << "no ring about (" << spot.x << ", " << spot.y << ")";
            }
        }
        EXPECT_TRUE(shows_spots(drawn, kStrokeA, a) && shows_spots(drawn, kStrokeB, b)) << "training points are filled";
    };
    expect_drawn_points(shot);

    // The line of the test points' precision takes the place of the blank line before "> Apprentissage".
    ASSERT_NO_FATAL_FAILURE(learn_drawn_points("Points: 12 + 4 de test\n> Apprentissage\nEpsilon: 0.050000\n"
                                               "Seuil: 0.100000\nTemps passé: \nPrécision: \nPrécision (test): ",
                                               {kCustomTimeLine - 1, kCustomAccuracyLine - 1, kCustomAccuracyLine}, shot));
    for (const std::vector<Spot>* spots : {&test_a, &test_b}) {
        for (const Spot& spot : *spots)
            EXPECT_TRUE(ring_around(shot, spot.x, spot.y)) << "no ring on the map at (" << spot.x << ", " << spot.y << ")";
    }
    for (const Spot& spot : kStrokeA) EXPECT_FALSE(ring_around(shot, spot.x, spot.y)) << "a training point as a ring";

    // Saved, destroyed and loaded back: the drawing page shows the test points as rings again.
    ASSERT_TRUE(save_destroy_and_load(s, "mains"));
    click_box(s, kDrawButton);
    rest_pointer(s);
    wait_for_change(drawing, kClassSwitch, false, "\"Dessiner\" does not open its page after the load");
    ASSERT_TRUE(wait_for_screen(s, [&](const Image& i) { return shows_spots(i, kStrokeA, a); }, shot))
        << "the loaded points are not drawn";
    expect_drawn_points(shot);
}

TEST_F(HandPlacedPoints, EffacerLeavesNothingToLearn) {
    open_drawing_page();
    stroke({kStrokeA.begin(), kStrokeA.begin() + 3}, a);
    click_box(s, kClearButton);
    rest_pointer(s);
    Image shot;
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_same(i, drawing, kDrawingArea); }, shot))
        << "\"Effacer\" leaves points on the drawing area";

    click_box(s, kBackButton);
    rest_pointer(s);
    click_box(s, kLearnButton);
    rest_pointer(s);
    const Image expected =
        with_status(s, form_reference(s), "Erreur Inconnu... Pas de Bol", true);
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_same(i, expected, kStatusLine); }, shot))
        << "no orange \"Erreur Inconnu... Pas de Bol\" for a custom shape without points";
    EXPECT_TRUE(shows_form(shot, expected)) << "the form is gone";
    EXPECT_TRUE(shows_same(shot, expected, kNetworkButton)) << "a network came out of no points";
}

// Ten clicks in quick succession, each pressed and released at once as a touchpad tap is, lay
// ten points, though dessin_ms would allow no more than one a second while the button is held;
// the counts under "Effacer" say so.
TEST_F(HandPlacedPoints, TenQuickClicksLayTenPoints) {
    open_drawing_page();
    std::vector<Spot> spots;
    for (int i = 0; i < 10; ++i) spots.push_back(Spot{230 + 36 * i, 200 + (i % 2) * 40});
    for (const Spot& spot : spots) click_at(s, spot.x, spot.y);
    rest_pointer(s);

    const Box counts_at = element_box(IdPointCounts);
    const std::string counts = "Forme A : 10\nForme B : 0";
    const Image expected = with_label(s, drawing, counts, counts_at.x, counts_at.y, kWhite);
    const Box counts_box{counts_at.x, counts_at.y, kDrawingArea.x - counts_at.x, 2 * kLineHeight};
    Image shot;
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_same(i, expected, counts_box) && shows_spots(i, spots, a); },
        shot))
        << "the counts do not say \"" << counts << "\" or a click laid no point";
    // Nothing but the ten points: the area holds black and the ten 8 x 8 squares.
    EXPECT_EQ(count_new(shot, drawing, kDrawingArea, a, 8), 10 * 8 * 8) << "more or less than ten points";
}

}  // namespace

// The creation form: reaching it from the menu bar, typing into its fields, dead-key
// composition and Tab.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"

namespace {

// The text fields of the form itself, and those of the spiral settings shown beside it while
// the shape is "Spirale" (at start).
const Box kFormFields[] = {kNameField,      kLayersField,  kEpsilonField,
                               kThresholdField, kColourAField, kColourBField};
const Box kSpiralFields[] = {kPointCountField, kPhaseField, kOffsetField};

bool shows_fields(const Image& shot, const Image& form, const Box* fields, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (match_share(shot, form, fields[i], 8) <= 0.9) return false;
    }
    return true;
}

// A text field is focused when its blinking caret shows: black pixels in an empty field.
bool shows_caret(const Image& shot, const Image& form, const Box& field) {
    return text_pixels(shot, form, field, kBlack) > 4;
}

class CreationForm : public ::testing::Test {
protected:
    void SetUp() override { start_at_home(s); }

    // The form opened, with the layer and epsilon fields emptied of the start form's texts and
    // nothing focused, for the tests of typing.
    void open_form_to_type() {
        open_form(s);
        erase_field(s, kLayersField);
        erase_field(s, kEpsilonField);
        click_at(s, kRestX, kRestY);
    }

    ProgramSession s;
    const Image home = home_reference(s);
    const Image form = form_reference(s, true);
    const Image start_form = start_form_reference(s);
    Image shot;
};

TEST_F(CreationForm, CreerShowsTheFormInPlaceOfTheHomePage) {
    for (const Box& field : kFormFields) {
        ASSERT_LT(match_share(home, form, field, 8), 0.5)
            << "the field at " << describe(field)
            << " looks like the background: the test can't tell";
    }
    open_form(s);
    rest_pointer(s);
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_same(i, start_form, kLayersField); }, shot))
        << "the layer field does not show the start form's \"10 10\"";
    for (const Box& field : kFormFields) {
        EXPECT_TRUE(shows_same(shot, start_form, field)) << "text field at " << describe(field);
    }
    EXPECT_TRUE(shows_same(shot, start_form, kCoordSwitch)) << "the coordinate switch is not on";
    // Heading, then orange section titles from x 96 and white captions from x 128.
    Box heading = text_bounds(shot, form, kHomeHeading, kOrange);
    EXPECT_GE(heading.h, 20) << "heading " << describe(heading);
    EXPECT_GT(heading.w, 150) << "\"Créer un Réseau\" is wider than \"Varentis\": "
                              << describe(heading);
    struct Row {
        int y;
        int x;
        Rgb colour;
    };
    for (Row row : {Row{104, 96, kOrange}, Row{128, 128, kWhite}, Row{160, 96, kOrange},
                    Row{240, 96, kOrange}, Row{264, 128, kWhite}, Row{296, 96, kOrange},
                    Row{320, 128, kWhite}, Row{344, 128, kWhite}, Row{408, 96, kOrange},
                    Row{432, 128, kWhite}}) {
        // From 4 pixels down: the base of the 32-point heading reaches into the first row.
        Box text = text_bounds(shot, form, Box{0, row.y + 4, 250, kLineHeight - 4}, row.colour);
        EXPECT_NEAR(text.x, row.x + 1, 3) << "row at y " << row.y << ": " << describe(text);
    }
    // The home page's usage heading at (32, 300) is gone; nothing of the form is left of x 90.
    EXPECT_EQ(text_pixels(shot, form, Box{0, 290, 90, 40}, kOrange), 0);
}

// A new user's first try: "Apprendre" on the form as it opens, without a settings file, learns
// the spirals to the threshold.
TEST_F(CreationForm, TheUntouchedFormLearnsTheSpiralsAtTheFirstTry) {
    open_form(s);
    click_box(s, kLearnButton);
    TrainingShots shots;
    ASSERT_TRUE(follow_training(s, shots)) << "no network page after \"Apprendre\"";
    EXPECT_TRUE(status_begins_with(s, shots.result, "Résultat de l'Apprentissage : seuil atteint"))
        << "the status line does not read \"Résultat de l'Apprentissage : seuil atteint\"";
    const MapCount map = count_map(shots.result, rgb_of("FF8000"), rgb_of("0080FF"));
    const int area = kPreview.w * kPreview.h;
    EXPECT_GT(map.a, area / 4) << "colour A covers too little of the map";
    EXPECT_GT(map.b, area / 4) << "colour B covers too little of the map";
}

TEST_F(CreationForm, ShapeSpiraleShowsTheSpiralSettings) {
    open_form(s);
    // They follow the shape switch from the frame after the page opened, with the start form's
    // 194 points, phase 0 and offset 0.
    EXPECT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_fields(i, start_form, kSpiralFields, 3); }, shot));
    for (const Box& field : kSpiralFields) {
        EXPECT_TRUE(shows_same(shot, start_form, field)) << "text field at " << describe(field);
    }
    for (int y : {344, 376}) {
        Box caption = text_bounds(shot, form, Box{0, y, 250, kLineHeight}, kWhite);
        EXPECT_NEAR(caption.x, 129, 3) << "caption at y " << y << ": " << describe(caption);
    }
    EXPECT_GT(text_pixels(shot, form, Box{424, 344, 128, kLineHeight}, kWhite), 20)
        << "no \"Nb de Points:\"";
    EXPECT_GT(text_pixels(shot, form, Box{400, 376, 64, kLineHeight}, kWhite), 20)
        << "no \"Offset:\"";
    // "Dessiner" (x 336 to 464 on the same row) would cover the gap after the phase field.
    Box gap{kPhaseField.x + kPhaseField.w, kPhaseField.y, 16, kPhaseField.h};
    EXPECT_GT(match_share(shot, form, gap, 8), 0.95) << "\"Dessiner\" is drawn";
}

TEST_F(CreationForm, TypingShowsTheTextInTheFocusedField) {
    open_form_to_type();
    click_at(s, 300, 190);
    type_text(s, "10 10");
    rest_pointer(s);
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return text_bounds(i, form, kLayersField, kBlack).w > 35; }, shot))
        << "no \"10 10\" in the layer field";
    Box text = text_bounds(shot, form, kLayersField, kBlack);
    EXPECT_NEAR(text.x, kLayersField.x + 3, 3) << "text starts at " << describe(text);
    EXPECT_EQ(text_pixels(shot, form, kNameField, kBlack), 0)
        << "text went into the name field too";
}

TEST_F(CreationForm, CircumflexThenEIsOneLetterAndTabMovesOn) {
    open_form_to_type();
    // "e" alone, then Tab: once the next field (epsilon) blinks, the layer field holds "e"
    // without a caret.
    click_at(s, 300, 190);
    press_key(s, "e");
    press_key(s, "Tab");
    rest_pointer(s);
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_caret(i, form, kEpsilonField); }, shot))
        << "Tab did not move the focus to the epsilon field";
    const Box one = text_bounds(shot, form, kLayersField, kBlack);
    ASSERT_GT(one.w, 4) << "no \"e\" in the layer field";

    // Then "^" and "e" in the same field, and Tab again.
    click_at(s, 450, 190);
    press_key(s, "asciicircum");
    press_key(s, "e");
    press_key(s, "Tab");
    rest_pointer(s);
    ASSERT_TRUE(wait_for_screen(
        s,
        [&](const Image& i) {
            return shows_caret(i, form, kEpsilonField) &&
                   text_bounds(i, form, kLayersField, kBlack).w > one.w;
        },
        shot))
        << "the composed letter did not show, or Tab did not move the focus";
    const Box two = text_bounds(shot, form, kLayersField, kBlack);
    int growth = two.w - one.w;
    EXPECT_GT(growth, one.w / 2) << "\"e\" " << describe(one) << ", then " << describe(two);
    EXPECT_LT(growth, one.w * 8 / 5)
        << "more than one letter was added: \"e\" " << describe(one) << ", then " << describe(two);
    EXPECT_LE(two.y, one.y - 3) << "the new letter has no accent above it: \"e\" " << describe(one)
                                << ", then " << describe(two);
    Box caret = text_bounds(shot, form, kEpsilonField, kBlack);
    EXPECT_LE(caret.h, 4) << "the epsilon field holds more than its caret: " << describe(caret);
}

// Keys typed into the layer field, editing keys among them, and the keys that type the same
// text into the name field directly, one Latin-1 character per key.
struct TypingCase {
    const char* name;
    std::vector<std::string> keys;
    std::vector<std::string> plain;
};

void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }

class Typing : public CreationForm, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, ShowsTheSameTextAsTheLettersTypedDirectly) {
    const TypingCase& c = GetParam();
    open_form_to_type();
    click_at(s, 300, 140);
    for (const auto& key : c.plain) press_key(s, key);
    click_at(s, 300, 190);
    for (const auto& key : c.keys) press_key(s, key);
    press_key(s, "Tab");
    rest_pointer(s);
    // Once the epsilon field blinks, neither field has a caret.
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_caret(i, form, kEpsilonField); }, shot))
        << "Tab did not move the focus to the epsilon field";
    Box typed = text_bounds(shot, form, kLayersField, kBlack);
    Box expected = text_bounds(shot, form, kNameField, kBlack);
    ASSERT_GT(expected.w, 4) << "nothing typed directly into the name field";
    EXPECT_EQ(typed.w, expected.w)
        << "typed " << describe(typed) << ", expected " << describe(expected);
    EXPECT_GT(match_share_at(shot, kLayersField, kNameField.x, kNameField.y, 8), 0.99)
        << "the layer field does not show what the name field shows";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Typing,
    ::testing::Values(
        TypingCase{"CircumflexE", {"asciicircum", "e"}, {"ecircumflex"}},
        TypingCase{"CircumflexCapitalA", {"asciicircum", "A"}, {"Acircumflex"}},
        TypingCase{"DiaeresisY", {"diaeresis", "y"}, {"ydiaeresis"}},
        TypingCase{"TildeN", {"asciitilde", "n"}, {"ntilde"}},
        TypingCase{"AccentedLetterKey", {"eacute"}, {"eacute"}},
        TypingCase{"CtrlLetterTypesNothing", {"ctrl+e", "x"}, {"x"}},
        TypingCase{"BackspaceRemovesTheLast", {"1", "0", "BackSpace", "2"}, {"1", "2"}},
        TypingCase{
            "BackspaceKeepsTheDeadKey", {"x", "asciicircum", "BackSpace", "o"}, {"ocircumflex"}},
        TypingCase{"LeftThenALetterGoesBefore", {"1", "0", "Left", "2"}, {"1", "2", "0"}},
        TypingCase{"HomeDeleteThenALetter", {"1", "0", "Home", "Delete", "2"}, {"2", "0"}},
        TypingCase{"EndAfterHome", {"1", "Home", "End", "2"}, {"1", "2"}},
        TypingCase{"BackspaceAtTheCursor", {"1", "2", "3", "Left", "BackSpace"}, {"1", "3"}},
        TypingCase{"RightStepsOverAnAccentedLetter", {"eacute", "x", "Home", "Right", "y"},
                   {"eacute", "y", "x"}},
        TypingCase{"CircumflexComposesAtTheCursor", {"a", "b", "Left", "asciicircum", "e"},
                   {"a", "ecircumflex", "b"}}),
    [](const auto& test_param) { return std::string(test_param.param.name); });

// A focused field shows its tooltip while the pointer rests on nothing; the status line empties
// once no element holds the focus.
bool shows_tooltip(const Image& shot, const Image& form) {
    return text_pixels(shot, form, kStatusLine, kWhite) > 50;
}

// How the layer field loses the focus it was given.
enum class FocusLoss { Return, ReleaseOutside, Count };

struct FocusCase {
    const char* name;
    FocusLoss loss;
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class FocusLeaves : public CreationForm, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusLeaves, ThenTypingGoesNowhereAndTabStartsAtTheFirstField) {
    const FocusLoss loss = GetParam().loss;
    open_form_to_type();
    press_at(s, 300, 190);
    if (loss == FocusLoss::Return) release_at(s, 300, 190);
    rest_pointer(s);
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_tooltip(i, form); }, shot))
        << "the focused layer field shows no tooltip";
    switch (loss) {
    case FocusLoss::Return: press_key(s, "Return"); break;
    case FocusLoss::ReleaseOutside: release_at(s, kRestX, kRestY); break;
    case FocusLoss::Count: FAIL();
    }
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return !shows_tooltip(i, form); }, shot))
        << "the layer field keeps the focus";
    press_key(s, "x");
    press_key(s, "Tab");
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_caret(i, form, kNameField); }, shot))
        << "Tab with nothing focused did not reach the name field";
    EXPECT_EQ(text_pixels(shot, form, kLayersField, kBlack), 0)
        << "a letter went into the layer field";
    EXPECT_LE(text_bounds(shot, form, kNameField, kBlack).h, 4)
        << "a letter went into the name field";
}

INSTANTIATE_TEST_SUITE_P(Ways, FocusLeaves,
                         ::testing::Values(FocusCase{"Return", FocusLoss::Return},
                                           FocusCase{"ReleaseOutside", FocusLoss::ReleaseOutside}),
                         [](const auto& test_param) { return std::string(test_param.param.name); });

}  // namespace

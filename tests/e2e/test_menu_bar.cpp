// The menu bar under the pointer: hover looks, tooltips in the status line, and a press that is
// released elsewhere.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"

namespace {

// Shared start for the menu bar tests: each begins on the home page with a first screenshot
// already in shot. The later waits reuse shot, so the checks after a wait judge the very picture
// that ended it.
class MenuBar : public ::testing::Test {
protected:
    void SetUp() override {
        start_at_home(s);
        shot = shoot(s);
    }

    ProgramSession s;
    // Initialised from s, so s must stay declared above it; both exist before SetUp starts the
    // program.
    const Image home = home_reference(s);
    Image shot;
};

TEST_F(MenuBar, HoveringCreerShowsItsTooltipUntilThePointerLeaves) {
    move_to(s, 84, 44);
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return text_pixels(i, home, kStatusLine, kWhite) > 50; }, shot))
        << "no tooltip in the status line";
    // The left edge may lie anywhere from x 2 to 8, and the width must pass 200, so a cut or
    // misplaced text fails even though it has the 50 white pixels the wait asked for.
    Box tooltip = text_bounds(shot, home, kStatusLine, kWhite);
    EXPECT_NEAR(tooltip.x, 5, 3) << describe(tooltip);
    EXPECT_GT(tooltip.w, 200) << "too short for the tooltip of \"Créer\": " << describe(tooltip);
    EXPECT_EQ(text_pixels(shot, home, kStatusLine, kOrange), 0) << "tooltips are white";

    const Image hovered = home_reference(s, Look::Hover);
    // No second wait here: the hover look must already be in the screenshot that showed the
    // tooltip.
    EXPECT_GT(match_share(shot, hovered, kCreateButton, 8), 0.75)
        << "\"Créer\" is not in its hover look";

    rest_pointer(s);
    EXPECT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return text_pixels(i, home, kStatusLine, kWhite) == 0; }, shot))
        << "the tooltip stays after the pointer left";
}

TEST_F(MenuBar, PressOnCreerReleasedElsewhereDoesNothing) {
    const Image pressed = home_reference(s, Look::Pressed);
    auto tooltip_shown = [&](const Image& i) {
        return text_pixels(i, home, kStatusLine, kWhite) > 50;
    };
    // Only the press is sent; the button stays down until release_at below, after the pointer has
    // moved away.
    press_at(s, 84, 44);
    ASSERT_TRUE(wait_for_screen(s, tooltip_shown, shot)) << "no tooltip while \"Créer\" is pressed";
    EXPECT_GT(match_share(shot, pressed, kCreateButton, 8), 0.75)
        << "\"Créer\" is not in its pressed look";

    // A pressed button keeps the focus, and with it its tooltip, until the release; so once the
    // status line is empty the release has been handled.
    rest_pointer(s);
    release_at(s, kRestX, kRestY);
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return !tooltip_shown(i); }, shot))
        << "\"Créer\" keeps the focus after a release elsewhere";
    EXPECT_GT(match_share(shot, home, kCreateButton, 8), 0.75) << "\"Créer\" stays pressed";
    EXPECT_FALSE(shows_form(shot, form_reference(s))) << "the release elsewhere opened the form";
    // Not showing the form is not enough, since another page could have opened; the home text must
    // still be there.
    EXPECT_GT(text_pixels(shot, home, Box{0, kPresentationTop, 800, kLineHeight}, kWhite), 100)
        << "the home page's text is gone";
}

// The title and the home icon both lead back to the home page.
struct HomeWay {
    const char* name;
    Box target;
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const HomeWay& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter, because MenuBar already brings in ::testing::Test;
// TestWithParam would add a second copy of that base.
class BackHome : public MenuBar, public ::testing::WithParamInterface<HomeWay> {};

TEST_P(BackHome, FromTheCreationForm) {
    const Box target = GetParam().target;
    // Leaving home first matters: otherwise the home text awaited below would be there without the
    // click.
    open_form(s);
    const Image form = form_reference(s);
    click_at(s, centre_x(target), target.y + target.h / 2);
    rest_pointer(s);
    const Box first_line{0, kPresentationTop, 800, kLineHeight};
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return text_pixels(i, home, first_line, kWhite) > 100; }, shot))
        << "no home page after the click";
    EXPECT_FALSE(shows_form(shot, form)) << "the form stays on screen";
    EXPECT_GT(match_share(shot, home, kNameField, 8), 0.5) << "the name field stays on screen";
}

// The lambda's result becomes the end of the test's name, as in
// Ways/BackHome.FromTheCreationForm/HomeIcon, so each name must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Ways, BackHome,
                         ::testing::Values(HomeWay{"Title", kTitle},
                                           HomeWay{"HomeIcon", kHomeIcon}),
                         [](const auto& test_param) { return std::string(test_param.param.name); });

TEST_F(MenuBar, TitleTurnsWhiteUnderThePointer) {
    // Uses the screenshot from SetUp, before the pointer moves; it proves orange can be found
    // here, which gives the later count of 0 its meaning.
    EXPECT_GT(text_pixels(shot, home, kTitle, kOrange), 20) << "the title is not orange at rest";
    move_to(s, centre_x(kTitle), 12);
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return text_pixels(i, home, kTitle, kWhite) > 20; }, shot))
        << "the title does not turn white under the pointer";
    EXPECT_EQ(text_pixels(shot, home, kTitle, kOrange), 0) << "orange is left in the hovered title";
    rest_pointer(s);
    EXPECT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return text_pixels(i, home, kTitle, kOrange) > 20; }, shot))
        << "the title stays white after the pointer left";
}

}  // namespace

// The menu bar under the pointer: hover looks, tooltips in the status line, and a press that is
// released elsewhere.
#include <gtest/gtest.h>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"

namespace {

class MenuBar : public ::testing::Test {
protected:
    void SetUp() override { start_at_home(s); }

    ProgramSession s;
    const Image home = home_reference(s);
    Image shot;
};

TEST_F(MenuBar, HoveringCreerShowsItsTooltipUntilThePointerLeaves) {
    move_to(s, 84, 44);
    ASSERT_TRUE(wait_for_screen(s, [&](const Image& i) { return text_pixels(i, home, kStatusLine, kWhite) > 50; }, shot))
        << "no tooltip in the status line";
    Box tooltip = text_bounds(shot, home, kStatusLine, kWhite);
    EXPECT_NEAR(tooltip.x, 5, 3) << describe(tooltip);
    EXPECT_GT(tooltip.w, 200) << "too short for the tooltip of \"Créer\": " << describe(tooltip);
    EXPECT_EQ(text_pixels(shot, home, kStatusLine, kOrange), 0) << "tooltips are white";

    const Image hovered = home_reference(s, Look::Hover);
    EXPECT_GT(match_share(shot, hovered, kCreateButton, 8), 0.75) << "\"Créer\" is not in its hover look";

    move_to(s, 796, 500);
    EXPECT_TRUE(wait_for_screen(s, [&](const Image& i) { return text_pixels(i, home, kStatusLine, kWhite) == 0; }, shot))
        << "the tooltip stays after the pointer left";
}

TEST_F(MenuBar, PressOnCreerReleasedElsewhereDoesNothing) {
    const Image pressed = home_reference(s, Look::Pressed);
    auto tooltip_shown = [&](const Image& i) { return text_pixels(i, home, kStatusLine, kWhite) > 50; };
    press_at(s, 84, 44);
    ASSERT_TRUE(wait_for_screen(s, tooltip_shown, shot)) << "no tooltip while \"Créer\" is pressed";
    EXPECT_GT(match_share(shot, pressed, kCreateButton, 8), 0.75) << "\"Créer\" is not in its pressed look";

    // A pressed button keeps the focus, and with it its tooltip, until the release; so once the
    // status line is empty the release has been handled.
    move_to(s, 796, 500);
    release_at(s, 796, 500);
    ASSERT_TRUE(wait_for_screen(s, [&](const Image& i) { return !tooltip_shown(i); }, shot))
        << "\"Créer\" keeps the focus after a release elsewhere";
    EXPECT_GT(match_share(shot, home, kCreateButton, 8), 0.75) << "\"Créer\" stays pressed";
    EXPECT_FALSE(shows_form(shot, form_reference(s))) << "the release elsewhere opened the form";
    EXPECT_GT(text_pixels(shot, home, Box{0, kPresentationTop, 800, kLineHeight}, kWhite), 100)
        << "the home page's text is gone";
}

}  // namespace

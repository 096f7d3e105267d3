// Start-up and the ways the program ends, on a real X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/fault_cases.h"

namespace {

TEST(StartUp, OpensCentredWindowNamedVarentis) {
    ProgramSession s;
    start_program(s);
    EXPECT_EQ(window_name(s.x, s.window.id), "Varentis");
    EXPECT_EQ(s.window.width, 800);
    EXPECT_EQ(s.window.height, 600);
    EXPECT_EQ(s.window.x, (kXScreenWidth - 800) / 2);
    EXPECT_EQ(s.window.y, (kXScreenHeight - 600) / 2);
}

TEST(StartUp, ShowsTheHomePage) {
    ProgramSession s;
    start_program(s);
    const Image reference = home_reference(s);
    Image shot;
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_home(i, reference); }, shot))
        << "no title and menu bar on screen";

    // Title: orange text centred in its box at the top.
    Box title = text_bounds(shot, reference, kTitle, kOrange);
    EXPECT_NEAR(centre_x(title), 400, 3) << "title text at " << describe(title);

    // Heading "Varentis": orange, in the large font, from x 8 at y 72.
    Box heading = text_bounds(shot, reference, kHomeHeading, kOrange);
    EXPECT_NEAR(heading.x, 9, 3) << describe(heading);
    EXPECT_GE(heading.y, 72) << describe(heading);
    EXPECT_GE(heading.h, 20) << "heading not in the large font: " << describe(heading);

    // Presentation: eight white lines centred on x 400, the fourth one empty.
    for (int line = 0; line < 8; ++line) {
        Box band{0, kPresentationTop + line * kLineHeight, 800, kLineHeight};
        Box text = text_bounds(shot, reference, band, kWhite);
        SCOPED_TRACE("presentation line " + std::to_string(line + 1) + ": " + describe(text));
        if (line == 3) {
            EXPECT_EQ(text.w, 0);
            continue;
        }
        EXPECT_GT(text.w, 150);  // the shortest line, the last, is 197 pixels wide
        EXPECT_NEAR(centre_x(text), 400, 4);
    }

    // Usage heading in orange at (32, 300), then seven white lines of notes from (64, 332).
    Box usage = text_bounds(shot, reference, Box{0, 300, 800, kLineHeight}, kOrange);
    EXPECT_NEAR(usage.x, 34, 3) << "usage heading " << describe(usage);
    for (int line = 0; line < 7; ++line) {
        Box band{0, 332 + line * kLineHeight, 800, kLineHeight};
        Box text = text_bounds(shot, reference, band, kWhite);
        EXPECT_NEAR(text.x, 66, 3) << "usage line " << line + 1 << ": " << describe(text);
    }
    // Credits in orange from x 300 and the address in white from x 500, at the bottom.
    Box credits = text_bounds(shot, reference, Box{0, 530, 800, 40}, kOrange);
    EXPECT_NEAR(credits.x, 301, 3) << "credits " << describe(credits);
    Box address = text_bounds(shot, reference, Box{0, 540, 800, 36}, kWhite);
    EXPECT_NEAR(address.x, 501, 3) << "address " << describe(address);

    // Menu bar: "Créer", the home icon and "Quitter [ESC]" at rest, with white captions on the
    // two buttons; "Réseau" hidden, since there is no network.
    for (Box button : {kCreateButton, kHomeIcon, kQuitButton}) {
        EXPECT_GT(match_share(shot, reference, button, 8), 0.75)
            << "menu sprite at " << describe(button);
    }
    for (Box button : {kCreateButton, kQuitButton}) {
        Box caption = text_bounds(shot, reference, button, kWhite);
        EXPECT_NEAR(centre_x(caption), centre_x(button), 3) << describe(caption);
    }
    EXPECT_GT(match_share(shot, reference, kNetworkButton, 8), 0.99) << "\"Réseau\" is drawn";

    // Status line: hidden and empty at start.
    EXPECT_EQ(text_pixels(shot, reference, kStatusLine, kWhite), 0);
    EXPECT_EQ(text_pixels(shot, reference, kStatusLine, kOrange), 0);
}

TEST(StartUp, OpensWithAMalformedSettingsFile) {
    ProgramSession s;
    // Records longer than the 256 bytes kept, keys without numbers, stray line breaks, and every
    // byte value: none of it may stop the start-up.
    std::string junk = "pts_boucle=" + std::string(400, '7') + ";interval_poids=abc;\r\n;;";
    junk += "apprentissage_ms" + std::string(300, '=') + ";dessin_ms=-5;";
    for (int b = 0; b < 256; ++b) junk += static_cast<char>(b);
    write_file(s.folder.at("varentis.conf"), junk);
    start_at_home(s);
    EXPECT_EQ(program_output(s), "");
}

// A missing resource: an image sheet or the font ends the start-up with one line naming the
// failure, exit code 1, and no window left on the screen; without its icon the program opens.
class MissingResourceAtStart : public ::testing::TestWithParam<MissingResource> {};

TEST_P(MissingResourceAtStart, EndsWithItsLineOrOpensWithoutTheIcon) {
    const MissingResource& r = GetParam();
    ProgramSession s({r.file});
    if (!r.message) {
        start_program(s);
        const Image reference = home_reference(s);
        Image shot;
        EXPECT_TRUE(wait_for_screen(
            s, [&](const Image& i) { return shows_home(i, reference); }, shot));
        expect_missing_line(r, program_output(s));
        return;
    }
    launch_program(s);
    ChildEnd end = wait_program_end(s);
    ASSERT_TRUE(end.ended) << "the program still runs without " << r.file;
    EXPECT_FALSE(end.signalled) << describe(end);
    EXPECT_EQ(end.code, 1) << describe(end);
    expect_missing_line(r, program_output(s));
    EXPECT_TRUE(find_windows(s.x, "Varentis").empty());
}

INSTANTIATE_TEST_SUITE_P(Resources, MissingResourceAtStart, ::testing::ValuesIn(kMissingResources),
                         [](const auto& test_param) {
                             std::string name = test_param.param.file;
                             return name.substr(0, name.find('.'));
                         });

// How the user ends the program, with or without a text field holding the focus.
enum class Ending { QuitButton, CloseWindow, Escape, Count };

struct EndingCase {
    const char* name;
    Ending ending;
    bool field_focused;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class Exit : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Exit, EndsWithCodeZero) {
    const EndingCase& c = GetParam();
    ProgramSession s;
    start_at_home(s);
    if (c.field_focused) {
        open_form(s);
        const Image form = form_reference(s);
        Image shot;
        click_at(s, 300, 140);
        rest_pointer(s);
        // The focused field's caret blinks: black pixels come and go at the end of its text.
        ASSERT_TRUE(wait_for_screen(
            s, [&](const Image& i) { return text_pixels(i, form, kNameField, kBlack) > 4; }, shot))
            << "the name field took no focus";
    }
    switch (c.ending) {
    case Ending::QuitButton: click_at(s, 718, 44); break;
    case Ending::CloseWindow: request_close(s.x, s.window.id); break;
    case Ending::Escape: press_key(s, "Escape"); break;
    case Ending::Count: FAIL();
    }
    ChildEnd end = wait_program_end(s);
    ASSERT_TRUE(end.ended) << "the program still runs";
    EXPECT_FALSE(end.signalled) << describe(end);
    EXPECT_EQ(end.code, 0) << describe(end);
    EXPECT_EQ(program_output(s), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, Exit,
                         ::testing::Values(EndingCase{"QuitButton", Ending::QuitButton, false},
                                           EndingCase{"CloseWindow", Ending::CloseWindow, false},
                                           EndingCase{"CloseWindowWhileTyping", Ending::CloseWindow,
                                                      true},
                                           EndingCase{"Escape", Ending::Escape, false},
                                           EndingCase{"EscapeWhileTyping", Ending::Escape, true}),
                         [](const auto& test_param) { return std::string(test_param.param.name); });

}  // namespace

// The window's scale on a real X server: at 2, 1600 x 1200, each pixel of the picture the window
// shows at scale 1 a square of four; "auto" on a 1920 x 1080 screen, 1440 x 1080; the mouse
// acting on what it points at; and a scale the screen can't hold said in the status line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "gui/present.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"

namespace {

// The 800 x 600 picture that a shot of the window at scale 2 enlarges: the top-left pixel of
// each square of four. `squares_whole` is set when the four pixels of every square are alike.
Image shrunk(const Image& shot, bool& squares_whole) {
    Image small;
    small.width = shot.width / 2;
    small.height = shot.height / 2;
    small.pixels.resize(static_cast<size_t>(small.width) * small.height);
    squares_whole = true;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            const size_t at = static_cast<size_t>(2 * y) * shot.width + 2 * x;
            const uint32_t p = shot.pixels[at];
            squares_whole = squares_whole && shot.pixels[at + 1] == p && shot.pixels[at + shot.width] == p &&
                            shot.pixels[at + shot.width + 1] == p;
            small.pixels[static_cast<size_t>(y) * small.width + x] = p;
        }
    }
    return small;
}

// Starts the program on a screen that holds the window at scale 2, with the pointer resting on
// plain background, at kRestX, kRestY of the picture.
void start_scaled(ProgramSession& s) {
    start_program(s);
    move_to(s, 2 * kRestX, 2 * kRestY);
}

// Waits for the scaled window to show, in whole squares, a picture for which ready holds;
// `picture` gets the last one.
template <class Ready>
bool wait_for_picture(const ProgramSession& s, Ready ready, Image& picture) {
    Image shot;
    return wait_for_screen(
        s,
        [&](const Image& i) {
            bool whole = false;
            picture = shrunk(i, whole);
            return whole && ready(picture);
        },
        shot);
}

TEST(ScaledWindow, VariableShowsTheHomePageAtTwiceItsSizePixelForPixel) {
    ProgramSession plain;
    start_at_home(plain);
    rest_pointer(plain);
    const Image home = home_reference(plain);
    Image at_one;
    ASSERT_TRUE(wait_for_screen(plain, [&](const Image& i) { return shows_home(i, home); }, at_one));

    ProgramSession s({}, kLargeXScreen);
    s.env = {{"VARENTIS_SCALE", "2"}};
    start_scaled(s);
    EXPECT_EQ(s.window.width, 1600);
    EXPECT_EQ(s.window.height, 1200);
    Image picture;
    ASSERT_TRUE(wait_for_picture(s, [&](const Image& i) { return shows_home(i, home); }, picture))
        << "no home page in squares of four";
    size_t unlike = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) unlike += picture.pixels[i] != at_one.pixels[i];
    EXPECT_EQ(unlike, 0u) << "pixels unlike the window at scale 1";
}

TEST(ScaledWindow, SettingOpensTheFormOnAClickOnCreerInWindowPixels) {
    ProgramSession s({}, kLargeXScreen);
    ASSERT_TRUE(write_file(s.folder.at("varentis.conf"), std::string("echelle=2;")));
    start_scaled(s);
    ASSERT_EQ(s.window.width, 1600);
    const Image home = home_reference(s);
    Image picture;
    ASSERT_TRUE(wait_for_picture(s, [&](const Image& i) { return shows_home(i, home); }, picture));

    click_at(s, 2 * centre_x(kCreateButton), 2 * (kCreateButton.y + kCreateButton.h / 2));
    move_to(s, 2 * kRestX, 2 * kRestY);
    const Image form = form_reference(s);
    EXPECT_TRUE(wait_for_picture(s, [&](const Image& i) { return shows_form(i, form); }, picture))
        << "\"Créer\" did not open the creation form";
}

// A reference picture as the program shows it at width x height: resized as the window does.
Image resized(const Image& picture, int width, int height) {
    Image big;
    big.width = width;
    big.height = height;
    big.pixels.resize(static_cast<size_t>(width) * height);
    std::vector<uint32_t> scratch(2 * static_cast<size_t>(width));
    resize_pixels(picture.pixels.data(), picture.width, big.pixels.data(), width,
                  resize_taps(picture.width, width), resize_taps(picture.height, height), scratch.data());
    return big;
}

// A box of the 800 x 600 picture in the window at 9 / 5 of its size.
Box at_nine_fifths(const Box& b) { return Box{b.x * 9 / 5, b.y * 9 / 5, b.w * 9 / 5, b.h * 9 / 5}; }

TEST(ScaledWindow, AutoOnAScreenOf1920x1080OpensAt1440x1080AndClicksLandWhereDrawn) {
    ProgramSession s({}, XScreenSize{1920, 1080});
    ASSERT_TRUE(write_file(s.folder.at("varentis.conf"), std::string("echelle=auto;")));
    start_program(s);
    ASSERT_EQ(s.window.width, 1440);
    ASSERT_EQ(s.window.height, 1080);
    move_to(s, kRestX * 9 / 5, kRestY * 9 / 5);
    const Image home = resized(home_reference(s), 1440, 1080);
    auto shows_big_home = [&](const Image& i) {
        return text_pixels(i, home, at_nine_fifths(kTitle), kOrange) > 60 &&
               match_share(i, home, at_nine_fifths(kQuitButton), 8) > 0.8;
    };
    Image shot;
    ASSERT_TRUE(wait_for_screen(s, shows_big_home, shot)) << "no home page at 1.8 times its size";

    // "Créer" covers screen pixels (4..163, 28..59), drawn at window (7..295, 50..107). Window
    // (250, 52) is screen (138, 28) at 1.8; read back at scale 1 or 2 it would miss the button.
    click_at(s, 250, 52);
    move_to(s, kRestX * 9 / 5, kRestY * 9 / 5);
    const Image form = resized(form_reference(s), 1440, 1080);
    auto shows_big_form = [&](const Image& i) {
        return match_share(i, form, at_nine_fifths(kNameField), 8) > 0.9 &&
               match_share(i, form, at_nine_fifths(kLayersField), 8) > 0.9;
    };
    EXPECT_TRUE(wait_for_screen(s, shows_big_form, shot))
        << "\"Créer\" did not open the creation form";
}

// The 1440 x 1080 picture in the middle of a shot of the 1920 x 1080 screen.
Image middle(const Image& shot) {
    Image picture;
    picture.width = 1440;
    picture.height = 1080;
    for (int y = 0; y < picture.height; ++y) {
        const auto row = shot.pixels.begin() + static_cast<ptrdiff_t>(y) * shot.width + 240;
        picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
    }
    return picture;
}

TEST(ScaledWindow, PleinFillsTheScreenWithBarsAroundAndF11GoesBackToTheWindow) {
    ProgramSession s({}, XScreenSize{1920, 1080});
    s.env = {{"VARENTIS_SCALE", "plein"}};
    start_program(s);
    ASSERT_EQ(s.window.width, 1920);
    ASSERT_EQ(s.window.height, 1080);
    // The picture 1440 x 1080 at x 240: window (490, 52) is screen (138, 28), in "Créer".
    move_to(s, 240 + kRestX * 9 / 5, kRestY * 9 / 5);
    const Image home = resized(home_reference(s), 1440, 1080);
    const Image form = resized(form_reference(s), 1440, 1080);
    Image shot;
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return match_share(middle(i), home, at_nine_fifths(kQuitButton), 8) > 0.8; }, shot))
        << "no home page in the middle of the screen";
    for (int x : {0, 239, 1680, 1919}) EXPECT_TRUE(near(pixel(shot, x, 500), kBlack, 0)) << "no bar at x " << x;
    click_at(s, 490, 52);
    move_to(s, 240 + kRestX * 9 / 5, kRestY * 9 / 5);
    EXPECT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return match_share(middle(i), form, at_nine_fifths(kNameField), 8) > 0.9; }, shot))
        << "\"Créer\" did not open the form";

    press_key(s, "F11");
    bool windowed = false;
    for (int tries = 0; tries < 150 && !windowed; ++tries) {   // 15 s at most
        const std::vector<unsigned long> ids = find_windows(s.x, "Varentis");
        for (unsigned long id : ids) windowed = windowed || window_place(s.x, id).width == 800;
        if (!windowed) usleep(100 * 1000);
    }
    EXPECT_TRUE(windowed) << "F11 did not give the window back at 800 x 600";
}

TEST(ScaledWindow, OnAScreenOf1080LinesScaleTwoKeepsTheWindowAndSaysWhyInTheStatusLine) {
    ProgramSession s({}, XScreenSize{1920, 1080});
    s.env = {{"VARENTIS_SCALE", "2"}};
    start_at_home(s);
    EXPECT_EQ(s.window.width, 800);
    EXPECT_EQ(s.window.height, 600);
    rest_pointer(s);
    const Image home = home_reference(s);
    Image shot;
    EXPECT_TRUE(wait_for_screen(s, [&](const Image& i) { return shows_home(i, home); }, shot))
        << "no home page at scale 1";
    const std::string notice = "Échelle 2 impossible : écran de 1920x1080, fenêtre à l'échelle 1";
    const Image said = with_status(s, home, notice, true);
    EXPECT_TRUE(wait_for_screen(s, [&](const Image& i) { return shows_same(i, said, kStatusLine); }, shot))
        << "the status line does not say why";
    const std::string errors = read_file<std::string>(s.folder.path + "/stderr.txt");
    EXPECT_NE(errors.find(notice + "\n"), std::string::npos) << errors;
}

}  // namespace

// The window's scale: the window each word asks for on each desktop and why it is refused, the
// smooth resize of fractional scales against a plain bilinear reading, window positions read
// back in screen pixels, the notice in the status line and full screen on F11 (dummy driver).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/scale_choice.h"
#include "gui/present.h"
#include "tests/gui_fixture.h"
#include "tests/surface_probe.h"

namespace {

// Runs plan_window on one word and one desktop size per row, with an 800 x 600 screen, and
// compares the whole plan and the notice. A refused word still yields a usable plan, the plain 800
// x 600 window, and the reason goes to the notice.
TEST(WindowScale, EachWordOnEachDesktopGivesItsWindowAndSaysWhyNot) {
    struct Case {
        const char* word;
        int32_t desktop_width, desktop_height;   // 0 x 0: unknown
        WindowPlan plan;
        const char* notice;
    };
    // In a plan the window's size comes first, then the picture's left and top, the picture's size
    // and the full screen flag. On 1920 x 1080, "auto" takes the smaller of 1920/800 = 2.4 and
    // 1080/600 = 1.8, hence 1440 x 1080. On 1280 x 1024, "plein" fits a picture of 1280 x 960 and
    // halves the 64 rows left over, hence a top of 32.
    const Case cases[] = {
        {"1", 1920, 1080, {800, 600, 0, 0, 800, 600, false}, ""},
        {"2", 1920, 1200, {1600, 1200, 0, 0, 1600, 1200, false}, ""},
        {"2", 1920, 1080, {800, 600, 0, 0, 800, 600, false},
         "Échelle 2 impossible : écran de 1920x1080, fenêtre à l'échelle 1"},
        {"2", 0, 0, {1600, 1200, 0, 0, 1600, 1200, false}, ""},
        {"1.5", 1920, 1080, {1200, 900, 0, 0, 1200, 900, false}, ""},
        {"1,5", 1280, 1024, {1200, 900, 0, 0, 1200, 900, false}, ""},
        {"1.5", 1024, 768, {800, 600, 0, 0, 800, 600, false},
         "Échelle 1.5 impossible : écran de 1024x768, fenêtre à l'échelle 1"},
        {"auto", 1920, 1080, {1440, 1080, 0, 0, 1440, 1080, false}, ""},
        {"auto", 1366, 768, {1024, 768, 0, 0, 1024, 768, false}, ""},
        {"auto", 1600, 1200, {1600, 1200, 0, 0, 1600, 1200, false}, ""},
        {"auto", 7680, 4320, {3200, 2400, 0, 0, 3200, 2400, false}, ""},
        {"auto", 800, 600, {800, 600, 0, 0, 800, 600, false}, ""},
        {"auto", 640, 480, {800, 600, 0, 0, 800, 600, false}, ""},
        {"auto", 0, 0, {800, 600, 0, 0, 800, 600, false}, ""},
        {"plein", 1920, 1080, {1920, 1080, 240, 0, 1440, 1080, true}, ""},
        {"plein", 1280, 1024, {1280, 1024, 0, 32, 1280, 960, true}, ""},
        {"plein", 800, 600, {800, 600, 0, 0, 800, 600, true}, ""},
        {"plein", 640, 480, {800, 600, 0, 0, 800, 600, false},
         "Plein écran impossible : écran de 640x480, fenêtre à l'échelle 1"},
        {"plein", 0, 0, {800, 600, 0, 0, 800, 600, false},
         "Plein écran impossible : taille de l'écran inconnue, fenêtre à l'échelle 1"},
        {"deux", 1920, 1080, {800, 600, 0, 0, 800, 600, false},
         "Échelle « deux » inconnue (de 1 à 4, auto ou plein), fenêtre à l'échelle 1"},
        {"0.5", 1920, 1080, {800, 600, 0, 0, 800, 600, false},
         "Échelle « 0.5 » inconnue (de 1 à 4, auto ou plein), fenêtre à l'échelle 1"},
        {"5", 7680, 4320, {800, 600, 0, 0, 800, 600, false},
         "Échelle « 5 » inconnue (de 1 à 4, auto ou plein), fenêtre à l'échelle 1"},
        {"2x", 1920, 1200, {800, 600, 0, 0, 800, 600, false},
         "Échelle « 2x » inconnue (de 1 à 4, auto ou plein), fenêtre à l'échelle 1"},
        {" 2", 1920, 1200, {800, 600, 0, 0, 800, 600, false},
         "Échelle «  2 » inconnue (de 1 à 4, auto ou plein), fenêtre à l'échelle 1"},
    };
    for (const Case& c : cases) {
        // The buffer starts with old text so that the rows expecting "" prove that plan_window
        // empties the notice when nothing is refused.
        char notice[kScaleNoticeCapacity] = "left over";
        const WindowPlan p = plan_window(c.word, 800, 600, c.desktop_width, c.desktop_height, notice, sizeof notice);
        const std::string where = std::string(c.word) + " on " + std::to_string(c.desktop_width) + "x" +
                                  std::to_string(c.desktop_height);
        EXPECT_EQ(p.width, c.plan.width) << where;
        EXPECT_EQ(p.height, c.plan.height) << where;
        EXPECT_EQ(p.left, c.plan.left) << where;
        EXPECT_EQ(p.top, c.plan.top) << where;
        EXPECT_EQ(p.picture_width, c.plan.picture_width) << where;
        EXPECT_EQ(p.picture_height, c.plan.picture_height) << where;
        EXPECT_EQ(p.full_screen, c.plan.full_screen) << where;
        EXPECT_STREQ(notice, c.notice) << where;
    }
}

// One channel of the bilinear reading of a picture at the window pixel's centre, in floating
// point: the reference the packed integer resize is held to.
double bilinear(const std::vector<uint32_t>& picture, int32_t width, int32_t height, double x, double y, int shift) {
    // Window pixels near the border fall outside the centres of the outermost picture pixels and
    // take the edge's colour: from 800 to 1440 columns, x = 0 reads at about -0.22, brought back
    // to 0.
    const double u = std::clamp(x, 0.0, width - 1.0), v = std::clamp(y, 0.0, height - 1.0);
    // The left and upper neighbours stop one short of the end so that x0 + 1 and y0 + 1 stay
    // inside the picture. At u = 799 of 800 columns, x0 is 798 and fx is 1, which gives all the
    // weight to the last pixel. The picture must be at least 2 x 2.
    const int32_t x0 = std::min(static_cast<int32_t>(u), width - 2), y0 = std::min(static_cast<int32_t>(v), height - 2);
    auto at = [&](int32_t px, int32_t py) { return (picture[static_cast<size_t>(py) * width + px] >> shift) & 0xFF; };
    const double fx = u - x0, fy = v - y0;
    // Mixes along x in the two rows first, then along y between the two results.
    const double upper = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
    const double lower = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
    return upper * (1 - fy) + lower * fy;
}

TEST(WindowScale, TheResizeReadsEachWindowPixelBetweenItsFourNearestScreenPixels) {
    struct Case {
        int32_t width, height, to_width, to_height;
    };
    // The last two sizes stretch the width and the height by different factors, so swapped axes or
    // taps would show.
    const Case cases[] = {{800, 600, 1440, 1080}, {800, 600, 1200, 900}, {40, 30, 97, 61}, {7, 5, 8, 6}};
    for (const Case& c : cases) {
        std::vector<uint32_t> picture(static_cast<size_t>(c.width) * c.height);
        // The product is cut to its low 32 bits: the fill is the same on every run, and pixels
        // side by side differ by 55 or more in each byte, so a wrong neighbour or weight stands
        // out.
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i * 2654435761u);
        std::vector<uint32_t> out(static_cast<size_t>(c.to_width) * c.to_height);
        std::vector<uint32_t> scratch(2 * static_cast<size_t>(c.to_width));
        resize_pixels(picture.data(), c.width, out.data(), c.to_width, resize_taps(c.width, c.to_width),
                      resize_taps(c.height, c.to_height), scratch.data());
        // The largest error over the whole picture is kept, which gives one check per size instead
        // of one per pixel.
        double worst = 0.0;
        for (int32_t y = 0; y < c.to_height; ++y) {
            for (int32_t x = 0; x < c.to_width; ++x) {
                // Maps centre to centre: from 800 to 1200 columns, x = 1 gives 1.5 * 800 / 1200 -
                // 0.5 = 0.5, halfway between pixels 0 and 1. Without the two halves the reference
                // would be shifted against the resize.
                const double sx = (x + 0.5) * c.width / c.to_width - 0.5;
                const double sy = (y + 0.5) * c.height / c.to_height - 0.5;
                // All four bytes are compared, the top one included, whatever the pixel format
                // keeps there.
                for (int shift = 0; shift < 32; shift += 8) {
                    const double got = (out[static_cast<size_t>(y) * c.to_width + x] >> shift) & 0xFF;
                    worst = std::max(worst, std::fabs(got - bilinear(picture, c.width, c.height, sx, sy, shift)));
                }
            }
        }
        // Two weights in 256ths and two roundings: within 2 of the exact reading, every channel.
        EXPECT_LE(worst, 2.0) << c.width << "x" << c.height << " to " << c.to_width << "x" << c.to_height;
    }
}

// The screen as the resize shows it at width x height, and the pixels of a part of the window.
std::vector<uint32_t> resized_screen(const SDL_Surface* screen, int32_t width, int32_t height) {
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    std::vector<uint32_t> scratch(2 * static_cast<size_t>(width));
    // The pitch is in bytes and the resize counts pixels, hence the division by 4, which holds
    // only for a 32-bit screen. Using the pitch rather than the width steps over any padding at
    // the end of a row.
    resize_pixels(static_cast<const uint32_t*>(screen->pixels), screen->pitch / 4, out.data(), width,
                  resize_taps(screen->w, width), resize_taps(screen->h, height), scratch.data());
    return out;
}

// Pixels come row by row without padding, the same layout as resized_screen returns, so the two
// vectors can be compared with ==.
std::vector<uint32_t> window_part(const SDL_Surface* window, int32_t left, int32_t top, int32_t width,
                                  int32_t height) {
    std::vector<uint32_t> out;
    for (int32_t y = top; y < top + height; ++y)
        for (int32_t x = left; x < left + width; ++x) out.push_back(read_pixel(window, x, y));
    return out;
}

class ScaleTest : public GuiTest {
protected:
    const char* status_text() { return app.gui.elements[app.gui.status_line].text; }
};

class ScaleOneAndAHalfTest : public ScaleTest {
protected:
    // googletest constructs the fixture before it calls SetUp, so the word is already in place
    // when SetUp runs.
    ScaleOneAndAHalfTest() { window_scale = "1.5"; }
};

class ScaleWordUnknownTest : public ScaleTest {
protected:
    ScaleWordUnknownTest() { window_scale = "deux"; }
};

TEST_F(ScaleOneAndAHalfTest, TheWindowIsTheScreenResizedAndPositionsComeBackToItsPixels) {
    // Stops the test here when there is no window, since the next lines dereference it.
    ASSERT_NE(app.gui.window, nullptr);
    EXPECT_EQ(app.gui.window->w, 1200);
    EXPECT_EQ(app.gui.window->h, 900);
    uint32_t previous_tick = 0;
    // The window is compared straight after this one frame, without a call to present_screen, so
    // the frame itself must fill it.
    run_frame(app, previous_tick);
    EXPECT_TRUE(window_part(app.gui.window, 0, 0, 1200, 900) == resized_screen(app.gui.screen, 1200, 900))
        << "the window is not the screen resized";

    struct Case {
        uint16_t x, y;           // window pixels
        int16_t screen_x, screen_y;
    };
    // Positions are multiplied by 2/3 and rounded down: 1 gives 0.67, so 0; 2 gives 1.33, so 1;
    // 1199 gives 799.33, so 799, the last column.
    const Case corners[] = {{0, 0, 0, 0},       {1, 1, 0, 0},       {2, 2, 1, 1},     {1199, 0, 799, 0},
                            {0, 899, 0, 599},   {1199, 899, 799, 599}, {600, 450, 400, 300}, {599, 449, 399, 299}};
    for (const Case& c : corners) {
        send(motion_event(c.x, c.y));
        EXPECT_EQ(app.gui.mouse_x, c.screen_x) << "window " << c.x << ", " << c.y;
        EXPECT_EQ(app.gui.mouse_y, c.screen_y) << "window " << c.x << ", " << c.y;
    }
    // "Créer" covers screen pixels (4..163, 28..59): window 246 is screen 164, past it.
    click(246, 60);
    // Window row 60 is screen row 40, well within the button, so the column alone makes this click
    // miss. Both misses come before the hit, which changes the page.
    EXPECT_EQ(page_shown(), 1) << "just past Créer";
    click(20, 41);
    EXPECT_EQ(page_shown(), 1) << "window (20, 41) is screen (13, 27), above Créer";
    // 245 * 2/3 = 163.33 and 89 * 2/3 = 59.33, which is screen pixel (163, 59), the button's lower
    // right corner.
    click(245, 89);
    EXPECT_EQ(page_shown(), 3) << "Créer's last pixel";
}

TEST_F(ScaleWordUnknownTest, TheStatusLineSaysWhyTheWindowKeepsItsOwnSize) {
    // A refused word leaves no separate window, and the screen keeps its own 800 x 600.
    EXPECT_EQ(app.gui.window, nullptr);
    EXPECT_EQ(app.gui.screen->w, 800);
    EXPECT_STREQ(status_text(), "Échelle « deux » inconnue (de 1 à 4, auto ou plein), fenêtre à l'échelle 1");
}

TEST_F(ScaleTest, F11GoesFullScreenWithBarsAndBackKeepingTheDrawing) {
    send(key_event(SDLK_F11, 0));
    EXPECT_EQ(app.gui.window, nullptr) << "the dummy driver's desktop is unknown";
    EXPECT_STREQ(status_text(), "Plein écran impossible : taille de l'écran inconnue ou trop petite");

    // The desktop size is set by hand so that the next F11 has room for the picture; the first
    // press was refused for want of it.
    app.gui.scaling.desktop_width = 1000;
    app.gui.scaling.desktop_height = 700;
    uint32_t previous_tick = 0;
    run_frame(app, previous_tick);
    // Taken after a frame has been drawn, this pixel is the witness looked for again after each
    // change of window.
    const Rgb title = read_rgb(app.gui.screen, 300, 4);
    send(key_event(SDLK_F11, 0));
    ASSERT_NE(app.gui.window, nullptr);
    EXPECT_EQ(app.gui.window->w, 1000);
    EXPECT_EQ(app.gui.window->h, 700);
    EXPECT_TRUE(app.gui.window->flags & SDL_FULLSCREEN);
    EXPECT_EQ(read_rgb(app.gui.screen, 300, 4), title) << "the drawing kept off the old window";
    // The window's pixels are read only after this call, which puts the screen into the new
    // window.
    present_screen(app.gui);
    // The picture 932 x 699 (233 steps of 4 x 3), centred: bars of 34 columns, and of a row.
    EXPECT_EQ(app.gui.scaling.plan.left, 34);
    EXPECT_EQ(app.gui.scaling.plan.picture_width, 932);
    EXPECT_EQ(read_rgb(app.gui.window, 20, 300), (Rgb{0, 0, 0})) << "left bar";
    // The single spare row is not split: (700 - 699) / 2 is 0 in whole numbers, so the picture
    // starts at row 0 and row 699 stays black below it.
    EXPECT_TRUE(window_part(app.gui.window, 34, 0, 932, 699) == resized_screen(app.gui.screen, 932, 699));
    // The picture ends before column 34 + 932 = 966, so column 980 is in the right bar.
    EXPECT_EQ(read_rgb(app.gui.window, 980, 699), (Rgb{0, 0, 0})) << "right bar and the row below";
    // One column left of the picture gives (33 - 34) * 800 / 932 = -0.86. Cutting that toward zero
    // would give 0, a real screen column, so the result has to stay negative.
    send(motion_event(33, 0));
    EXPECT_LT(app.gui.mouse_x, 0) << "a bar lies off the screen";
    // The picture's last pixel: 931 * 800 / 932 = 799.14 and 698 * 600 / 699 = 599.14, rounded
    // down to the screen's last column and row.
    send(motion_event(34 + 931, 698));
    EXPECT_EQ(app.gui.mouse_x, 799);
    EXPECT_EQ(app.gui.mouse_y, 599);

    send(key_event(SDLK_F11, 0));
    // Coming back from full screen leaves a window of its own even at scale 1, unlike the start of
    // the test, where the pointer was null.
    ASSERT_NE(app.gui.window, nullptr);
    EXPECT_EQ(app.gui.window->w, 800);
    EXPECT_EQ(app.gui.window->h, 600);
    EXPECT_FALSE(app.gui.window->flags & SDL_FULLSCREEN);
    present_screen(app.gui);
    EXPECT_EQ(read_rgb(app.gui.window, 300, 4), title);
    // At scale 1 positions pass unchanged, which also shows that the 34 columns of the left bar
    // are no longer subtracted.
    send(motion_event(123, 456));
    EXPECT_EQ(app.gui.mouse_x, 123);
    EXPECT_EQ(app.gui.mouse_y, 456);
}

}  // namespace

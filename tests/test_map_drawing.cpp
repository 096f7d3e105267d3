// The full-resolution map drawn in bands into the real preview image: a drawing stopped at any
// row holds the full map above and the quick map below, a finished one is the full map
// (draw_class_preview's for the window's preview, draw_preview's with white marks), and the events that the frames meet while it is drawn stop it or
// reach the window as any frame's do.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "workshop/screens/screens.h"
#include "net/network.h"
#include "sets/spirals.h"
#include "tests/gui_fixture.h"
#include "workshop/dispatch.h"
#include "workshop/map_drawing.h"
#include "view/preview.h"

namespace {

constexpr Uint32 kUnpainted = 0x00FF00;  // green 255: no blend of the two colours has it

class MapDrawingTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (HasFatalFailure()) return;
        preview = &by_id(IdPreview);
        ASSERT_NE(preview->image, nullptr);
        build_map_network(Polar);
        show_page(app.gui, NetworkPage, true, true);
        clear_image();
        SDL_PumpEvents();
        SDL_Event ignored;
        while (SDL_PollEvent(&ignored)) {
        }
    }

    void TearDown() override {
        release_network(network);
        GuiTest::TearDown();
    }

    // Weights wide enough that the map changes from row to row in both colours.
    void build_map_network(CoordMode mode) {
        release_network(network);
        ASSERT_TRUE(build_network(network, "12 12", 6.0));
        network.coord_mode = mode;
        ASSERT_TRUE(generate_spirals(network, 194, 0, mode));
        set_colour_rgb(network.colours[0], 0xC8280A);
        set_colour_rgb(network.colours[1], 0x1464FA);
    }

    void clear_image() {
        SDL_FillRect(preview->image, nullptr,
                     SDL_MapRGB(preview->image->format, kUnpainted >> 16, kUnpainted >> 8 & 0xFF,
                                kUnpainted & 0xFF));
    }

    // A copy of the preview image, in its format, holding the map at cell_size: with the
    // samples in their class colours (draw_class_preview) or white (draw_preview).
    SDL_Surface* reference_map(int32_t cell_size, bool class_marks = true) {
        SDL_Surface* copy = SDL_ConvertSurface(preview->image, preview->image->format, SDL_SWSURFACE);
        EXPECT_NE(copy, nullptr);
        if (copy && class_marks) draw_class_preview(network, copy, cell_size);
        if (copy && !class_marks) draw_preview(network, copy, cell_size);
        return copy;
    }

    // The pixel rows [top, bottom) of the image against those of a reference; reports the
    // first row that differs.
    void expect_rows(const SDL_Surface* reference, int top, int bottom, const std::string& what) {
        const SDL_Surface* image = preview->image;
        const size_t row_bytes = static_cast<size_t>(image->w) * image->format->BytesPerPixel;
        for (int y = top; y < bottom; ++y) {
            const auto* got = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
            const auto* want = static_cast<const uint8_t*>(reference->pixels) + y * reference->pitch;
            if (std::memcmp(got, want, row_bytes) != 0) {
                ADD_FAILURE() << what << ": pixel row " << y << " differs";
                return;
            }
        }
    }

    void expect_whole_map(int32_t cell_size, const std::string& what, bool class_marks = true) {
        SDL_Surface* reference = reference_map(cell_size, class_marks);
        if (!reference) return;
        expect_rows(reference, 0, preview->image->h, what);
        SDL_FreeSurface(reference);
    }

    // The preview as the screen shows it: the image at the element's place.
    void expect_on_screen(const std::string& what) {
        for (int y = 0; y < preview->image->h; y += 37) {
            for (int x = 0; x < preview->image->w; x += 41) {
                ASSERT_TRUE(same_colour(colour_at(app.gui.screen, preview->dest.x + x, preview->dest.y + y),
                                        colour_at(preview->image, x, y)))
                    << what << ": the screen does not show the image at (" << x << ", " << y << ")";
            }
        }
    }

    GuiElement* preview = nullptr;
};

// Where a drawing stops, and the map it stops on.
struct StopCase {
    const char* name;
    CoordMode mode;
    int32_t quick_cell_size;
    std::vector<int32_t> bands;  // rows of each full band painted before the stop
    bool class_marks;            // the window's preview; else white marks, as the page of neurons'
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StoppedDrawing : public MapDrawingTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppedDrawing, KeepsTheFullRowsAboveAndTheQuickMapBelow) {
    const StopCase& c = GetParam();
    build_map_network(c.mode);
    MapDrawing drawing = start_map_drawing(network, preview->image, c.quick_cell_size, c.class_marks);
    // The quick map in uneven bands, whole before any full row.
    for (int32_t rows = 1; !quick_map_whole(drawing); rows += 2) {
        ASSERT_EQ(drawing.full_rows, 0);
        paint_map_band(drawing, rows);
    }
    expect_whole_map(c.quick_cell_size, "the quick map once whole", c.class_marks);
    for (const int32_t rows : c.bands) paint_map_band(drawing, rows);
    const int stopped_at = drawing.full_rows;
    stop_map_drawing(drawing);
    ASSERT_FALSE(map_drawing_whole(drawing));

    SDL_Surface* full = reference_map(1, c.class_marks);
    SDL_Surface* quick = reference_map(c.quick_cell_size, c.class_marks);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(quick, nullptr);
    expect_rows(full, 0, stopped_at, "above the stop, the full map");
    expect_rows(quick, stopped_at, preview->image->h, "below the stop, the quick map");
    SDL_FreeSurface(full);
    SDL_FreeSurface(quick);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StoppedDrawing,
    ::testing::Values(StopCase{"PolarAfterOneRow", Polar, 8, {1}, true},
                      StopCase{"PolarInsideAQuickCell", Polar, 8, {2, 7, 34}, true},
                      StopCase{"CartesianUnevenCells", Cartesian, 7, {50, 150, 197}, true},
                      StopCase{"CartesianOneRowShort", Cartesian, 8, {200, 199}, true},
                      StopCase{"WhitePolarInsideAQuickCell", Polar, 8, {2, 7, 34}, false},
                      StopCase{"WhiteCartesianUnevenCells", Cartesian, 7, {50, 150, 197}, false}),
    [](const auto& test_param) { return std::string(test_param.param.name); });

TEST_F(MapDrawingTest, FinishedDrawingIsTheFullMapOnScreen) {
    act(IdTrace);
    expect_whole_map(1, "the finished drawing");
    expect_on_screen("the finished drawing");

    // Without a quick map (cell size 1) the full rows alone give the same map.
    clear_image();
    app.config.apercu_resolution = 1;
    act(IdTrace);
    expect_whole_map(1, "the drawing without a quick map");
}

// Events queued as "Tracer" starts the drawing, met by the frames that draw it.
struct EventCase {
    const char* name;
    std::vector<SDL_Event> events;
    int32_t escape_held;  // app.workshop.escape_held as the drawing starts
    int32_t whole;        // whether the map was drawn whole
    int32_t running;      // app.running after the drawing
};

void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }

SDL_Event key_release(SDLKey sym) {
    SDL_Event e = key_event(sym, 0);
    e.type = e.key.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    return e;
}

class DrawingEvents : public MapDrawingTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(DrawingEvents, StopOrReachTheWindow) {
    const EventCase& c = GetParam();
    for (SDL_Event e : c.events) ASSERT_EQ(SDL_PushEvent(&e), 0);
    app.workshop.escape_held = c.escape_held;
    act(IdTrace);
    EXPECT_EQ(std::string(by_id(IdStatusLine).text) != kDrawingStoppedMessage, c.whole != 0);

    if (c.whole) {
        expect_whole_map(1, "a drawing that went on");
    } else if (c.running) {
        // Escape is met during the quick map, which is finished first; no full row follows.
        expect_whole_map(app.config.apercu_resolution, "a drawing stopped by Escape");
    } else {
        const Uint32 bottom = static_cast<const Uint32*>(preview->image->pixels)[(preview->image->h - 1) *
                                                                               preview->image->pitch / 4];
        Uint8 r, g, b;
        SDL_GetRGB(bottom, preview->image->format, &r, &g, &b);
        EXPECT_EQ(g, 255) << "a quit did not stop the drawing at once: the bottom row is painted";
    }
    if (c.running) {
        one_frame();
        expect_on_screen(c.name);
    }
    EXPECT_EQ(app.running, c.running);
    EXPECT_EQ(app.gui.mouse_x, c.whole ? 20 : 0) << "the last motion is where the pointer is";

    // Every event reached the window: none is left in the queue.
    SDL_Event event;
    int left = 0;
    while (SDL_PollEvent(&event)) left += event.type != SDL_ACTIVEEVENT;
    EXPECT_EQ(left, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Queue, DrawingEvents,
    ::testing::Values(
        EventCase{"EscapeStops", {key_event(SDLK_ESCAPE, 27)}, 0, 0, 1},
        EventCase{"HeldEscapeRepeatsGoOn",
                  {key_event(SDLK_ESCAPE, 27), key_event(SDLK_ESCAPE, 27), motion_event(20, 20)}, 1, 1, 1},
        EventCase{"EscapeAfterTheHeldOnesReleaseStops",
                  {key_event(SDLK_ESCAPE, 27), key_release(SDLK_ESCAPE), key_event(SDLK_ESCAPE, 27)}, 1, 0, 1},
        EventCase{"KeysAndMotionsReachTheWindowAndTheDrawingGoesOn",
                  {key_event(SDLK_a, 'a'), key_release(SDLK_a), motion_event(10, 10), motion_event(20, 20)},
                  0, 1, 1},
        EventCase{"QuitStopsAtOnceAndEndsTheLoop", {quit_event(), key_event(SDLK_a, 'a')}, 0, 0, 0}),
    [](const auto& test_param) { return std::string(test_param.param.name); });

// A window closed earlier in the frame ends the loop: no frame advances the drawing "Tracer"
// starts after it.
TEST_F(MapDrawingTest, NothingIsDrawnOnceTheProgramIsEnding) {
    app.running = 0;
    start(IdTrace);
    one_frame();
    EXPECT_TRUE(same_colour(colour_at(preview->image, 200, 200), SDL_Color{0, 255, 0, 0}));
}

// "Tracer" stopped by Escape: the orange message, and the keys it met don't reach the main loop.
TEST_F(MapDrawingTest, TracerStoppedSaysSoInOrange) {
    SDL_Event escape = key_event(SDLK_ESCAPE, 27);
    ASSERT_EQ(SDL_PushEvent(&escape), 0);
    act(IdTrace);
    const GuiElement& status = by_id(IdStatusLine);
    EXPECT_STREQ(status.text, kDrawingStoppedMessage);
    EXPECT_NE(status.style & StyleAccent, 0) << "the message is not highlighted";
    EXPECT_TRUE(app.running) << "the Escape that stopped the drawing quit";

    // Without an event the drawing ends as before.
    act(IdTrace);
    EXPECT_STREQ(status.text, "Résultat du Dernier Apprentissage");
    EXPECT_EQ(status.style & StyleAccent, 0);
    expect_whole_map(1, "\"Tracer\" drawn whole");
}

TEST(BandRows, FollowTheBandsTimeWithinBounds) {
    struct Case {
        int32_t rows;
        Uint32 elapsed_ms;
        int32_t next;
    };
    const Case cases[] = {
        {1, 0, 2},      // too quick to time: doubled
        {1, 60, 1},     // one row is slower than a band should be: never below 1
        {4, 10, 8},     // 10 rows would fit, at most doubled at once
        {10, 50, 5},    // twice too long: halved
        {10, 25, 10},   // on target
        {30, 300, 2},   // shrinks at once
        {0, 5, 2},      // below 1 counts as 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(next_band_rows(c.rows, c.elapsed_ms), c.next) << c.rows << " rows in " << c.elapsed_ms << " ms";
    }
}

}  // namespace

// Placing, undoing and drawing the hand-placed points.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/app.h"
#include "app/shell.h"
#include "workshop/screens/screens.h"
#include "gui/element.h"
#include "tests/surface_probe.h"
#include "workshop/point_editor.h"

namespace {

// Tick counts for the tests, each far beyond every count used before, so that the process-wide
// time of the last point never blocks a test's first point.
uint32_t fresh_ticks() {
    static uint32_t ticks = 1000000;
    ticks += 1000000;
    return ticks;
}

const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};

class PointEditor : public ::testing::Test {
protected:
    void SetUp() override {
        area = make_canvas();
        ASSERT_NE(area, nullptr);
        elements.resize(2);
        add_text_element(0, 24, colour_a, sizeof colour_a);
        add_text_element(1, 25, colour_b, sizeof colour_b);
        elements.push_back(make_canvas_element(35, 5, area));
        app.gui.elements = elements.data();
        app.gui.element_count = static_cast<int32_t>(elements.size());
        app.config.dessin_ms = 0;
    }
    void TearDown() override {
        clear_points(app.workshop);
        SDL_FreeSurface(area);
    }

    void add_text_element(size_t index, int32_t id, char* buffer, int32_t capacity) {
        GuiElement& e = elements[index];
        e.kind = TextField;
        e.text = buffer;
        e.text_capacity = capacity;
        e.id = id;
        buffer[0] = '\0';
    }

    // Places a point with the mouse at the screen position (x, y).
    void place(int16_t x, int16_t y) {
        app.gui.mouse_x = x;
        app.gui.mouse_y = y;
        add_placed_point_at(app.gui, app.workshop, app.config, fresh_ticks());
    }

    Rgb pixel(int x, int y) const { return read_rgb(area, x, y); }

    // A pixel of the area and the colour it must have.
    struct Probe {
        int x, y;
        Rgb colour;
    };
    void expect_pixels(const std::vector<Probe>& probes) const {
        for (const Probe& p : probes) {
            EXPECT_EQ(pixel(p.x, p.y), p.colour) << "pixel (" << p.x << ", " << p.y << ")";
        }
    }

    App app{};
    std::vector<GuiElement> elements;
    SDL_Surface* area = nullptr;
    char colour_a[32];
    char colour_b[32];
};

TEST_F(PointEditor, PositionIsMeasuredAgainstTheArea) {
    struct Case {
        int16_t mouse_x, mouse_y;
        double x, y;
    };
    const Case cases[] = {
        {200, 70, 0.0, 1.0},                    // top-left pixel
        {599, 469, 399.0 / 400.0, 1.0 / 400.0}, // bottom-right pixel
        {400, 270, 0.5, 0.5},
    };
    for (const Case& c : cases) place(c.mouse_x, c.mouse_y);
    ASSERT_EQ(app.workshop.placed_points.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(app.workshop.placed_points[i].x, cases[i].x, 1e-12) << "point " << i;
        EXPECT_NEAR(app.workshop.placed_points[i].y, cases[i].y, 1e-12) << "point " << i;
    }
}

TEST_F(PointEditor, ClassIsTheOneChosen) {
    for (const int32_t point_class : {0, 1, 0}) {
        app.workshop.point_class = point_class;
        place(300, 200);
        ASSERT_FALSE(app.workshop.placed_points.empty());
        EXPECT_EQ(app.workshop.placed_points.back().point_class, point_class);
    }
}

TEST_F(PointEditor, RateLimitComparesUnsignedElapsedTime) {
    struct Step {
        uint32_t after;   // ms after the first call
        bool added;
    };
    struct Case {
        const char* what;
        uint32_t start;
        int32_t dessin_ms;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // Frames of 40 ms: 80 ms is not more than 100, so every third frame places a point.
        {"40 ms frames", fresh_ticks(), 100,
         {{0, true}, {40, false}, {80, false}, {120, true}, {160, false}, {200, false}, {240, true}}},
        {"exactly the interval", fresh_ticks(), 100, {{0, true}, {100, false}, {101, true}}},
        // The tick count wraps after 49 days; the elapsed time does not.
        {"tick count wrapping", 0xFFFFFFF0u, 100, {{0, true}, {0x60, false}, {0x75, true}}},
        // A negative interval reads as about 49 days.
        {"negative interval", fresh_ticks(), -1, {{0, false}, {1000000, false}, {0x7FFFFFFF, false}}},
    };
    for (const Case& c : cases) {
        clear_points(app.workshop);
        app.config.dessin_ms = c.dessin_ms;
        size_t expected = 0;
        for (const Step& step : c.steps) {
            add_placed_point_at(app.gui, app.workshop, app.config, c.start + step.after);
            expected += step.added;
            EXPECT_EQ(app.workshop.placed_points.size(), expected) << c.what << ", " << step.after << " ms after the start";
        }
    }
}

TEST_F(PointEditor, UndoAndClearShrinkTheList) {
    remove_last_point(app.workshop);
    clear_points(app.workshop);
    EXPECT_EQ(app.workshop.placed_points.size(), 0u);

    place(210, 80);
    place(220, 90);
    place(230, 100);
    remove_last_point(app.workshop);
    ASSERT_EQ(app.workshop.placed_points.size(), 2u);
    EXPECT_DOUBLE_EQ(app.workshop.placed_points[0].x, 10.0 / 400.0);
    EXPECT_DOUBLE_EQ(app.workshop.placed_points[1].x, 20.0 / 400.0);
    remove_last_point(app.workshop);
    remove_last_point(app.workshop);
    EXPECT_EQ(app.workshop.placed_points.size(), 0u);
    remove_last_point(app.workshop);
    EXPECT_EQ(app.workshop.placed_points.size(), 0u);

    place(210, 80);
    place(220, 90);
    clear_points(app.workshop);
    EXPECT_EQ(app.workshop.placed_points.size(), 0u);
    EXPECT_EQ(app.workshop.placed_points.capacity(), 0u) << "clearing gives the storage back";
}

TEST_F(PointEditor, PointsAreDrawnInTheFormColoursOverBlack) {
    SDL_FillRect(area, nullptr, SDL_MapRGB(area->format, 255, 0, 0));
    snprintf(colour_a, sizeof colour_a, "00FF00");
    snprintf(colour_b, sizeof colour_b, " ff");
    // (x, y, class): squares of 8 centred on (W x, H (1 - y)), their corner 4 pixels up and left.
    const PlacedPoint points[] = {
        {0.5, 0.5, 0},     // 196..203 both ways
        {0.25, 0.75, 1},   // 96..103
        {0.75, 0.25, 7},   // 296..303, white
        {0.0, 0.5, 0},     // x -4..3: only the right half shows
        {0.6, 0.4, 0},     // 236..243, then covered by the next
        {0.6, 0.4, 1},
    };
    app.workshop.placed_points.assign(points, points + 6);
    draw_placed_points(app.gui, app.workshop);

    const Rgb green{0, 255, 0};
    const Rgb blue{0, 0, 255};
    expect_pixels({
        {196, 196, green}, {203, 203, green}, {195, 200, kBlack}, {204, 200, kBlack},
        {96, 96, blue},    {103, 103, blue},  {296, 296, kWhite}, {303, 303, kWhite},
        {0, 196, green},   {3, 203, green},   {4, 200, kBlack},
        {236, 236, blue},  {243, 243, blue},
        {10, 10, kBlack},  {399, 399, kBlack},
    });
}

// A test point ("Test A", "Test B") is placed with its role and drawn hollow: a ring of its
// class colour, 2 pixels thick, of radius 4 about it, black inside.
TEST_F(PointEditor, TestPointsArePlacedAsSuchAndDrawnAsRings) {
    snprintf(colour_a, sizeof colour_a, "00FF00");
    snprintf(colour_b, sizeof colour_b, "0000FF");
    app.workshop.point_class = 1;
    app.workshop.point_test = true;
    place(200 + 100, 70 + 300);   // the area's corner is (200, 70): (0.25, 0.25)
    app.workshop.point_class = 0;
    place(200 + 200, 70 + 200);   // (0.5, 0.5)
    ASSERT_EQ(app.workshop.placed_points.size(), 2u);
    EXPECT_TRUE(app.workshop.placed_points[0].test && app.workshop.placed_points[1].test);
    EXPECT_EQ(app.workshop.placed_points[0].point_class, 1);
    app.workshop.point_test = false;
    place(200 + 300, 70 + 100);   // a training point of class A, (0.75, 0.75)
    EXPECT_FALSE(app.workshop.placed_points[2].test);
    draw_placed_points(app.gui, app.workshop);

    const Rgb green{0, 255, 0};
    const Rgb blue{0, 0, 255};
    expect_pixels({
        {196, 200, green}, {197, 200, green}, {203, 200, green}, {204, 200, green}, {200, 196, green},
        {200, 204, green}, {198, 200, kBlack}, {200, 200, kBlack}, {201, 201, kBlack}, {205, 200, kBlack},
        {96, 300, blue},   {104, 300, blue},  {100, 300, kBlack}, {100, 305, kBlack},
        {300, 100, green}, {297, 97, green},  // the training point's square stays filled
    });
}

TEST_F(PointEditor, ColourFieldsReadAsHexadecimal) {
    struct Case {
        const char* text_a;
        const char* text_b;
        Rgb a, b;
    };
    const Case cases[] = {
        {"FF8000", "0080ff", {255, 128, 0}, {0, 128, 255}},
        {"1FF8000", "ff", {255, 128, 0}, {0, 0, 255}},               // low 24 bits; "ff" is blue
        {"12zz", "  abcdef!", {0, 0, 0x12}, {0xAB, 0xCD, 0xEF}},      // trailing text ignored
        {"FFFFFFFFFFFFFFFFFFFFFFFF", "0x00FF00", {255, 255, 255}, {0, 255, 0}},
        // Text that reads as no number gives the usual class colours, orange and blue.
        {"", "zz", {255, 128, 0}, {0, 128, 255}},
    };
    app.workshop.placed_points = {{0.25, 0.5, 0}, {0.75, 0.5, 1}};
    for (const Case& c : cases) {
        snprintf(colour_a, sizeof colour_a, "%s", c.text_a);
        snprintf(colour_b, sizeof colour_b, "%s", c.text_b);
        draw_placed_points(app.gui, app.workshop);
        EXPECT_EQ(pixel(100, 200), c.a) << '"' << c.text_a << '"';
        EXPECT_EQ(pixel(300, 200), c.b) << '"' << c.text_b << '"';
    }
}

// The program's own drawing page: the area id 35, the class switch id 36 and the creation form's
// colour fields ids 24 and 25.
TEST(PointEditorWithTheInterface, PlacesAndDrawsOnTheDrawingPage) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    App app{};
    ASSERT_TRUE(start_video(app, kScreenWidth, kScreenHeight));
    ASSERT_TRUE(open_screens(app));
    const GuiElement& area = app.gui.elements[find_element(app.gui, 35)];
    write_text(app.gui.elements[find_element(app.gui, 24)], "00FF00");
    write_text(app.gui.elements[find_element(app.gui, 25)], "0000FF");
    app.workshop.point_class = 1;
    app.config.dessin_ms = 0;

    // The centre of the area, and its top-left pixel.
    const int16_t mouse[2][2] = {{400, 270}, {200, 70}};
    for (const auto& m : mouse) {
        app.gui.mouse_x = m[0];
        app.gui.mouse_y = m[1];
        add_placed_point_at(app.gui, app.workshop, app.config, fresh_ticks());
    }
    ASSERT_EQ(app.workshop.placed_points.size(), 2u);
    EXPECT_EQ(app.workshop.placed_points[0].point_class, 1);
    EXPECT_DOUBLE_EQ(app.workshop.placed_points[0].x, 0.5);
    EXPECT_DOUBLE_EQ(app.workshop.placed_points[0].y, 0.5);

    draw_placed_points(app.gui, app.workshop);
    EXPECT_EQ(read_rgb(area.image, 200, 200), (Rgb{0, 0, 255}));
    EXPECT_EQ(read_rgb(area.image, 0, 0), (Rgb{0, 0, 255}));
    EXPECT_EQ(read_rgb(area.image, 4, 4), (Rgb{0, 0, 0}));
    EXPECT_EQ(read_rgb(area.image, 100, 300), (Rgb{0, 0, 0}));

    clear_points(app.workshop);
    destroy_gui(app.gui);
    stop_video(app.gui);
}

}  // namespace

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
        elements.back().visible = true;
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

    // Places a point with a press at the screen position (x, y).
    void place(int16_t x, int16_t y) {
        app.gui.mouse_x = x;
        app.gui.mouse_y = y;
        press_drawing_area(app.gui, app.workshop, x, y, 0);
    }

    GuiElement& area_element() { return elements[2]; }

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

// One press of every length, frames of 40 ms while it is held: one point, and a trail of one
// point each time more than dessin_ms (50) has passed since the last, only while it moves.
TEST_F(PointEditor, EveryPressLaysOnePointAndATrailOnlyWhileMoving) {
    struct Case {
        uint32_t held_ms;
        bool moving;
        size_t points;
    };
    const Case cases[] = {
        {5, false, 1},   {20, false, 1},  {60, false, 1},  {100, false, 1}, {300, false, 1},
        // frames at 40, 80, ...: a point at 80, 160, 240 ms
        {5, true, 1},    {20, true, 1},   {60, true, 1},   {100, true, 2},  {300, true, 4},
    };
    app.config.dessin_ms = 50;
    const uint32_t start = 5000;
    for (const Case& c : cases) {
        clear_points(app.workshop);
        ASSERT_TRUE(press_drawing_area(app.gui, app.workshop, 300, 200, start));
        app.gui.mouse_x = 300;
        app.gui.mouse_y = 200;
        for (uint32_t t = 40; t < c.held_ms; t += 40) {
            if (c.moving) app.gui.mouse_x = static_cast<int16_t>(app.gui.mouse_x + 3);
            extend_stroke(app.gui, app.workshop, app.config, start + t);
        }
        EXPECT_EQ(app.workshop.placed_points.size(), c.points)
            << c.held_ms << " ms " << (c.moving ? "moving" : "still");
        EXPECT_DOUBLE_EQ(app.workshop.placed_points[0].x, 0.25) << "the first point is the press's";
    }
}

// A stroke's frames (ms after the press, pointer) and the points it lays in all.
TEST_F(PointEditor, AStrokeNeverLaysTwoPointsOnOnePixel) {
    struct Frame {
        uint32_t after;
        int16_t x, y;
    };
    struct Case {
        const char* what;
        uint32_t start;
        int32_t dessin_ms;
        std::vector<Frame> frames;
        size_t points;
    };
    const Case cases[] = {
        {"back on the press's pixel", 1000, 0, {{40, 310, 200}, {80, 300, 200}}, 2},
        {"back on a pixel of the trail", 1000, 0, {{40, 310, 200}, {80, 320, 200}, {120, 310, 200}}, 3},
        {"exactly the interval, then past it", 1000, 100, {{100, 310, 200}, {101, 310, 200}}, 2},
        // The tick count wraps after 49 days; the elapsed time does not.
        {"tick count wrapping", 0xFFFFFFF0u, 100, {{0x60, 310, 200}, {0x75, 310, 200}}, 2},
        // A negative interval reads as about 49 days.
        {"negative interval", 1000, -1, {{1000000, 310, 200}, {0x7FFFFFFF, 320, 200}}, 1},
        {"off the area", 1000, 0, {{40, 100, 200}, {80, 610, 200}}, 1},
    };
    for (const Case& c : cases) {
        clear_points(app.workshop);
        app.config.dessin_ms = c.dessin_ms;
        press_drawing_area(app.gui, app.workshop, 300, 200, c.start);
        for (const Frame& f : c.frames) {
            app.gui.mouse_x = f.x;
            app.gui.mouse_y = f.y;
            extend_stroke(app.gui, app.workshop, app.config, c.start + f.after);
        }
        EXPECT_EQ(app.workshop.placed_points.size(), c.points) << c.what;
    }
}

// Only a press on the visible area starts a stroke; the next press starts a new one, so its
// point may lie where the stroke before laid one.
TEST_F(PointEditor, OnlyAPressOnTheVisibleAreaStartsAStroke) {
    app.config.dessin_ms = 0;
    EXPECT_FALSE(press_drawing_area(app.gui, app.workshop, 150, 200, 1000)) << "left of the area";
    app.gui.mouse_x = 300;
    app.gui.mouse_y = 200;
    EXPECT_FALSE(extend_stroke(app.gui, app.workshop, app.config, 2000)) << "dragged in from outside";
    area_element().visible = false;
    EXPECT_FALSE(press_drawing_area(app.gui, app.workshop, 300, 200, 3000)) << "hidden area";
    EXPECT_TRUE(app.workshop.placed_points.empty());

    area_element().visible = true;
    EXPECT_TRUE(press_drawing_area(app.gui, app.workshop, 300, 200, 4000));
    EXPECT_TRUE(press_drawing_area(app.gui, app.workshop, 300, 200, 4001)) << "a second click on the spot";
    EXPECT_EQ(app.workshop.placed_points.size(), 2u);
}

TEST_F(PointEditor, CountsFollowTheClasses) {
    char text[64];
    format_point_counts(app.workshop, text, sizeof text);
    EXPECT_STREQ(text, "Forme A : 0\nForme B : 0");
    for (const int32_t point_class : {0, 1, 1, 2, 1}) {
        app.workshop.point_class = point_class;
        place(300, 200);
    }
    format_point_counts(app.workshop, text, sizeof text);
    EXPECT_STREQ(text, "Forme A : 1\nForme B : 3");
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
    show_page(app.gui, DrawingPage, true, true);

    // The centre of the area, and its top-left pixel.
    const int16_t mouse[2][2] = {{400, 270}, {200, 70}};
    for (const auto& m : mouse) {
        press_drawing_area(app.gui, app.workshop, m[0], m[1], 0);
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

// Every text of the catalogue, measured with the shipped font where the renderer draws it: the
// ink of a label stays clear of every other element shown with it and inside the window, a
// caption inside its button or switch, a tooltip inside the status line, and a focused colour
// field shows its six digits and the caret inside its inset. The network summary is measured for
// a typical spiral network and for a custom network of two hidden layers of 99 neurons.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "workshop/screens/screens.h"
#include "gui/render.h"
#include "net/measure.h"
#include "net/network.h"
#include "sets/custom_set.h"
#include "sets/spirals.h"
#include "text/number_text.h"
#include "tests/gui_fixture.h"
#include "workshop/build_form.h"
#include "workshop/load_form.h"
#include "workshop/map_drawing.h"
#include "workshop/neuron_page.h"
#include "workshop/save_network.h"
#include "workshop/point_editor.h"
#include "workshop/training_panel.h"
#include "workshop/training_session.h"
#include "view/summary.h"
#include "workshop/unsaved_work.h"

namespace {

constexpr int kSwitchCaptionOffset = 16;
constexpr int kFieldInset = 2;  // pixels between a field's edges and its text, on either side

// A rectangle of window pixels, right and bottom edges excluded.
struct Rect {
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

bool inside(const Rect& inner, const Rect& outer) {
    return inner.empty() || (inner.x0 >= outer.x0 && inner.y0 >= outer.y0 &&
                             inner.x1 <= outer.x1 && inner.y1 <= outer.y1);
}

std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "x " << r.x0 << " to " << r.x1 << ", y " << r.y0 << " to " << r.y1;
    return out.str();
}

// What the font library renders for a text: its surface size and the box of its inked pixels,
// relative to the surface's top-left corner.
struct Rendered {
    int w = 0, h = 0;
    Rect box{0, 0, 0, 0};
};

Rendered render(TTF_Font* font, const std::string& text) {
    Rendered r;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 0});
    if (!s) return r;
    r.w = s->w;
    r.h = s->h;
    r.box = Rect{s->w, s->h, 0, 0};
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & s->format->Amask) == 0) continue;
            r.box = Rect{std::min(r.box.x0, x), std::min(r.box.y0, y), std::max(r.box.x1, x + 1),
                         std::max(r.box.y1, y + 1)};
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return r;
}

Rect moved(const Rect& r, int x, int y) { return Rect{r.x0 + x, r.y0 + y, r.x1 + x, r.y1 + y}; }

// One drawn line of text: what it says, the box of its inked pixels, and its band: the line's
// height from the start of its ink to its right end.
struct Ink {
    std::string line;
    Rect at;
    Rect band;
};

Ink placed(const std::string& line, const Rendered& r, int x, int y, int line_height) {
    const Rect at = moved(r.box, x, y);
    return Ink{line, at, Rect{at.x0, y, at.x1, y + line_height}};
}

// Label pages shown together: a page of the menu with the always-on pages 0 and 2, and the
// creation page with either of its sub-pages 8 (spirals) or 9 ("Dessiner"). The choice lists
// (pages 6 and 7) open over the form by design; their items are measured against their own boxes.
const std::vector<std::vector<int32_t>> kScreens = {
    {0, 2, 1}, {0, 2, 3, 8}, {0, 2, 3, 9}, {0, 2, 4}, {0, 2, 5}, {0, 2, 10}};

class TextFit : public GuiTest {
protected:
    TTF_Font* font_of(const GuiElement& e) {
        if (e.style & StyleLarge) return app.gui.font_large;
        return (e.style & StyleTiny) ? app.gui.font_tiny : app.gui.font_small;
    }

    Rect box_of(const GuiElement& e) {
        return Rect{e.dest.x, e.dest.y, e.dest.x + e.src.w, e.dest.y + e.src.h};
    }

    // The lines of a label as the renderer draws them.
    std::vector<Ink> label_ink(const GuiElement& e) {
        std::vector<Ink> inks;
        const int line_height = label_line_height(e.style);
        std::istringstream lines(e.text);
        std::string line;
        for (int y = e.dest.y; std::getline(lines, line); y += line_height) {
            if (line.empty()) continue;
            const Rendered r = render(font_of(e), line);
            const int x = (e.style & StyleCentred) ? e.dest.x - r.w / 2 : e.dest.x;
            inks.push_back(placed(line, r, x, y, line_height));
        }
        return inks;
    }

    // A caption as the catalogue lays it out, at rest.
    Ink caption_ink(const GuiElement& e) {
        const Rendered r = render(font_of(e), e.text);
        const int x = e.kind == Switch ? e.dest.x + kSwitchCaptionOffset : e.dest.x + (e.src.w - r.w) / 2;
        const int y = e.dest.y + (e.src.h - r.h) / 2;
        return placed(e.text, r, x, y, e.src.h);
    }

    bool on_screen(const GuiElement& e, const std::vector<int32_t>& pages) {
        return std::find(pages.begin(), pages.end(), e.page) != pages.end();
    }

    // What an element takes on the screen: the box of anything but a label; for each line of a
    // label, its line's height from the start of its ink. The background and the status line
    // (which only texts of their own fill) take nothing here.
    std::vector<Rect> covered_by(int32_t index) {
        const GuiElement& e = app.gui.elements[index];
        if (index == 0 || e.id == IdStatusLine) return {};
        if (e.kind != Label) return {box_of(e)};
        std::vector<Rect> rects;
        for (const Ink& ink : label_ink(e)) rects.push_back(ink.band);
        return rects;
    }

    // r lies on the line's right: it starts at or after the line's first ink and fills at least
    // half of the line's height.
    static bool on_the_right(const Ink& ink, const Rect& r) {
        const int shared = std::min(ink.band.y1, r.y1) - std::max(ink.band.y0, r.y0);
        return r.x0 >= ink.at.x0 && 2 * shared >= ink.band.y1 - ink.band.y0;
    }

    // The other elements on any screen that shows element index.
    std::vector<int32_t> shown_with(int32_t index) {
        std::vector<int32_t> others;
        for (int32_t other = 0; other < app.gui.element_count; ++other) {
            if (other == index) continue;
            for (const std::vector<int32_t>& screen : kScreens) {
                if (on_screen(app.gui.elements[index], screen) && on_screen(app.gui.elements[other], screen)) {
                    others.push_back(other);
                    break;
                }
            }
        }
        return others;
    }

    // Every label line inside the window and above the status line, and ending before the next
    // element on its right: one that fills at least half of the line's height (a box, or another
    // label's line), on any screen that shows them both.
    void expect_labels_fit(int32_t index) {
        const GuiElement& label = app.gui.elements[index];
        const int status_top = by_id(IdStatusLine).dest.y;
        for (const Ink& ink : label_ink(label)) {
            EXPECT_TRUE(inside(ink.at, Rect{0, 0, kScreenWidth, status_top}))
                << "\"" << ink.line << "\" (element " << index << ") at " << describe(ink.at)
                << " leaves the window or reaches the status line";
            for (const int32_t other : shown_with(index)) {
                for (const Rect& r : covered_by(other)) {
                    if (!on_the_right(ink, r)) continue;
                    EXPECT_LE(ink.at.x1, r.x0)
                        << "\"" << ink.line << "\" (element " << index << ") at "
                        << describe(ink.at) << " runs into element " << other << " at " << describe(r);
                }
            }
        }
    }

    void expect_caption_fits(int32_t index) {
        const GuiElement& e = app.gui.elements[index];
        const Ink ink = caption_ink(e);
        EXPECT_TRUE(inside(ink.at, box_of(e))) << "caption \"" << ink.line << "\" (element " << index
                                               << ") at " << describe(ink.at) << " leaves its box "
                                               << describe(box_of(e));
    }

    // A tooltip, or a message, is drawn in the status line at its position.
    void expect_status_fits(const std::string& text, const char* what) {
        const GuiElement& status = by_id(IdStatusLine);
        const Rendered r = render(app.gui.font_small, text);
        const Rect at = moved(r.box, status.dest.x, status.dest.y);
        EXPECT_TRUE(inside(at, Rect{0, status.dest.y, kScreenWidth, kScreenHeight}))
            << what << " \"" << text << "\" at " << describe(at) << " leaves the status line";
    }

    void expect_tooltip_fits(const GuiElement& e) { expect_status_fits(e.tooltip, "tooltip"); }
};

TEST_F(TextFit, EveryCatalogueTextFitsItsPlace) {
    for (int32_t i = 0; i < app.gui.element_count; ++i) {
        const GuiElement& e = app.gui.elements[i];
        if (e.tooltip) expect_tooltip_fits(e);
        if (!e.text || e.text[0] == '\0') continue;
        if (e.kind == Label) expect_labels_fit(i);
        if (e.kind == Button || e.kind == Switch) expect_caption_fits(i);
    }
}

// The other caption the shape switch and the class switch take.
TEST_F(TextFit, SwitchCaptionsFitTheirSwitch) {
    for (const auto& [id, caption] : {std::pair<int32_t, const char*>{IdShapeSwitch, kCustomCaption},
                                      {IdClassSwitch, kClassBCaption}}) {
        GuiElement& e = by_id(id);
        write_text(e, "%s", caption);
        expect_caption_fits(find_element(app.gui, id));
    }
}

// Every question of unsaved work, for everything it may say is lost, and every reason of a
// failed save after its message, the longest substitutions included.
TEST_F(TextFit, QuestionsAndSaveFailuresFitTheStatusLine) {
    char text[256];
    for (int32_t confirm = ConfirmNone + 1; confirm < ConfirmCount; ++confirm) {
        for (const int32_t lost : {kNetworkUnsaved, kPointsUnsaved, kNetworkUnsaved | kPointsUnsaved}) {
            confirm_message(static_cast<Confirm>(confirm), lost, text, sizeof text);
            expect_status_fits(text, "question");
        }
    }
    const std::string failed = "Impossible de Sauvegarder le Réseau : ";
    const std::string too_long(300, 'W');
    for (const char* name : {"W/W", "W\\W", "W\x01", "..", too_long.c_str()}) {
        ASSERT_NE(check_network_name(name), NameOk) << name;
        save_result_text(SaveNameRefused, name, text, sizeof text);
        expect_status_fits(failed + text, "save failure");
    }
    for (int32_t result = Saved + 1; result < SaveResultCount; ++result) {
        save_result_text(static_cast<SaveResult>(result), "W", text, sizeof text);
        expect_status_fits(failed + text, "save failure");
    }
    expect_status_fits("Nom trop long, 251 caractères au plus", "name field");
}

// The form's refusals with their widest reasons (a long word at fault, the largest weight count,
// a threshold refused) and every reason of a failed load, for a name of a dozen wide letters.
TEST_F(TextFit, FormAndLoadFailuresFitTheStatusLine) {
    char text[256];
    const std::string wide_word(40, 'W');
    for (const std::string& layers : {wide_word, "10 " + wide_word, "1" + std::string(30, ';') + "1",
                                      std::string("99999999999 99999999999"), std::string("4 0")}) {
        write_text(by_id(IdLayers), "%s", layers.c_str());
        build_failure_text(BuildBadLayers, app.gui, text, sizeof text);
        expect_status_fits(text, "layer refusal");
    }
    struct Settings {
        const char* epsilon;
        const char* threshold;
    };
    for (const Settings& f : {Settings{"0", "0.1"}, Settings{"0.1", "2"}}) {
        write_text(by_id(IdEpsilon), "%s", f.epsilon);
        write_text(by_id(IdThreshold), "%s", f.threshold);
        build_failure_text(BuildCannotLearn, app.gui, text, sizeof text);
        expect_status_fits(text, "settings refusal");
    }
    write_text(by_id(IdEpsilon), "%s", "-1");
    build_failure_text(BuildBadEpsilon, app.gui, text, sizeof text);
    expect_status_fits(text, "negative epsilon");
    for (int32_t read = NetworkReadOk + 1; read < NetworkReadCount; ++read) {
        load_failure_text(static_cast<NetworkRead>(read), "WWWWWWWWWWWW", text, sizeof text);
        expect_status_fits(text, "load failure");
    }
}

// Real networks, since the summary measures how many samples each classes right: the custom one
// (cartesian coding) says "Cartésiennes", the widest coding. Both end above the heading below.
TEST_F(TextFit, SummariesStayLeftOfThePreview) {
    Network spiral{};
    ASSERT_TRUE(build_network(spiral, "10 10", 1.0));
    spiral.phase = 3.141593;
    ASSERT_TRUE(generate_spirals(spiral, 194, 12, Polar));
    spiral.epsilon = 0.05;
    spiral.threshold = 0.1;
    spiral.time_spent = 123456;
    Network custom{};
    ASSERT_TRUE(build_network(custom, "99 99", 1.0));
    std::vector<PlacedPoint> points(9999);
    for (size_t p = 0; p < points.size(); ++p) points[p] = {(p % 100) / 100.0, (p / 100) / 100.0, int32_t(p % 2)};
    ASSERT_TRUE(build_custom_set(custom, points.data(), static_cast<int32_t>(points.size()), Cartesian));
    custom.epsilon = 0.05;
    custom.threshold = 0.1;
    custom.time_spent = 9876543;
    // The same two with test points, the spiral's 30 %, the custom set's 90 %; and a network of
    // no hidden layer that classes all of its points right, every one of class A, 90 % of them
    // test points: the widest figures.
    Network spiral_test = spiral;
    Network custom_test = custom;
    ASSERT_TRUE(hold_out_test_share(spiral_test, 30));
    ASSERT_TRUE(hold_out_test_share(custom_test, 90));
    Network right{};
    ASSERT_TRUE(build_network(right, "", 1.0));
    const double towards_a[] = {1.0, 1.0, -1.0, -1.0};
    set_weight_list(right, towards_a);
    for (PlacedPoint& point : points) point = {0.1 + point.x / 2, 0.1 + point.y / 2, 0, point.x < 0.9};
    ASSERT_TRUE(build_custom_set(right, points.data(), static_cast<int32_t>(points.size()), Cartesian));
    right.epsilon = 0.05;
    right.threshold = 0.1;
    right.time_spent = 9876543;
    ASSERT_EQ(count_correct(right, TestPoint), right.test_count);
    ASSERT_EQ(count_correct(right), right.point_count);
    GuiElement& statistics = by_id(IdStatistics);
    const int heading_top = label_ink(by_id(IdKeepHeading)).front().at.y0;
    for (const Network* n : {&spiral, &custom, &spiral_test, &custom_test, &right}) {
        write_network_summary(*n, statistics.text, static_cast<size_t>(statistics.text_capacity));
        expect_labels_fit(find_element(app.gui, IdStatistics));
        EXPECT_LE(label_ink(statistics).back().band.y1, heading_top)
            << "\"" << label_ink(statistics).back().line << "\" runs into the heading below";
    }
    for (Network* n : {&spiral, &custom, &spiral_test, &custom_test, &right}) release_network(*n);
}

// The widest captions of each form under every tile (the long one with 4 digits, the short one
// with a layer of 3 digits and a neuron of 7), the widest page line and the status line's count.
TEST_F(TextFit, NeuronPageTextsFitTheirPlaces) {
    char text[32];
    for (const auto& [layer, neuron] : {std::pair<int32_t, int32_t>{88, 87}, {8, 887}, {254, 8888887}}) {
        write_neuron_caption(layer, neuron, text, sizeof text);
        for (int32_t slot = 0; slot < kNeuronTileCount; ++slot) write_text(by_id(IdNeuronCaption1 + slot), "%s", text);
        for (int32_t slot = 0; slot < kNeuronTileCount; ++slot) {
            const int32_t index = find_element(app.gui, IdNeuronCaption1 + slot);
            expect_labels_fit(index);
            const Rect tile = box_of(by_id(IdNeuronTile1 + slot));
            for (const Ink& ink : label_ink(app.gui.elements[index])) {
                EXPECT_TRUE(ink.at.x0 >= tile.x0 && ink.at.x1 <= tile.x1)
                    << "\"" << ink.line << "\" at " << describe(ink.at) << " is wider than its tile " << describe(tile);
            }
        }
    }
    write_text(by_id(IdNeuronsPageLine), "Page %d / %d", 8888, 8888);
    expect_labels_fit(find_element(app.gui, IdNeuronsPageLine));
    expect_status_fits("Neurones cachés 888881 à 888888 sur 888888", "status");
    expect_status_fits("Ce Réseau n'a pas de Neurone caché", "status");
}

// Messages that the program writes into the status line, drawn where the status line is.
TEST_F(TextFit, StatusMessagesFitTheStatusLine) {
    const GuiElement& status = by_id(IdStatusLine);
    for (const char* message : {kDrawingStoppedMessage}) {
        const Rendered r = render(app.gui.font_small, message);
        ASSERT_GT(r.w, 0) << "\"" << message << "\" does not render";
        const Rect at = moved(r.box, status.dest.x, status.dest.y);
        EXPECT_TRUE(inside(at, Rect{0, status.dest.y, kScreenWidth, kScreenHeight}))
            << "\"" << message << "\" at " << describe(at) << " leaves the status line";
    }
}

// The training's texts at their widest figures: the status lines while it learns, while it is
// paused and after it, and the panel's lines inside the panel's column, right of the map.
TEST_F(TextFit, TrainingTextsFitTheStatusLineAndThePanel) {
    expect_status_fits(kTrainingMessage, "training");
    expect_status_fits(kPauseMessage, "pause");
    // Hours of training at a few million samples a second, and a slow one of a big network.
    const TrainingFigures widest[] = {
        {{99999999, 9999999999, 12345.0}, 100, 0.000123, 99999.9, 100.0, false, false},
        {{12, 1200, 1.0}, 100, 1e9, 0.1, 50.0, true, true},
        // With a test set, its accuracy beside.
        {{99999999, 9999999999, 12345.0}, 100, 0.000123, 99999.9, 100.0, false, false, 0, true, 100.0},
    };
    for (const TrainingFigures& figures : widest) {
        for (const bool reached : {true, false}) {
            TrainingFigures f = figures;
            f.reached = reached;
            char text[192];
            format_training_result(f, text, sizeof text);
            expect_status_fits(text, "result");
        }
        // The result that stays on the network page, in its column above the status line.
        for (const bool reached : {true, false}) {
            TrainingFigures f = figures;
            f.reached = reached;
            GuiElement& result = by_id(IdTrainingResult);
            format_result_lines(f, result.text, static_cast<size_t>(result.text_capacity));
            SCOPED_TRACE(result.text);
            expect_labels_fit(find_element(app.gui, IdTrainingResult));
        }
        char lines[kPanelLineCount][kPanelLineCapacity];
        const int32_t count = format_panel_lines(figures, lines);
        for (int32_t i = 0; i < count; ++i) {
            const char* line = lines[i];
            const Rendered r = render(app.gui.font_small, line);
            ASSERT_GT(r.w, 0) << "\"" << line << "\" does not render";
            const Rect at = moved(r.box, kPanelLeft, kPanelTop);
            EXPECT_TRUE(inside(at, Rect{kPanelLeft, kPanelTop, kPanelLeft + kPanelWidth, kPanelTop + kPanelHeight}))
                << "\"" << line << "\" at " << describe(at) << " leaves the panel";
        }
    }
}

// The drawing page's counts at their widest, left of the drawing area.
TEST_F(TextFit, PointCountsFitLeftOfTheDrawingArea) {
    GuiElement& counts = by_id(IdPointCounts);
    for (const int32_t point_class : {0, 1}) {
        app.workshop.placed_points.assign(kMaxPointCount, PlacedPoint{0.5, 0.5, point_class});
        format_point_counts(app.workshop, counts.text, static_cast<size_t>(counts.text_capacity));
        SCOPED_TRACE(counts.text);
        expect_labels_fit(find_element(app.gui, IdPointCounts));
    }
    clear_points(app.workshop);
}

// Six hexadecimal digits and the caret, drawn 2 pixels in, fit every 64-pixel field: the renderer
// then shows them whole from the first digit, and their ink stays inside the field.
TEST_F(TextFit, FocusedColourFieldShowsSixDigitsAndTheCaret) {
    for (const char digit : std::string("0123456789ABCDEF")) {
        const std::string shown = std::string(6, digit) + "_";
        const Rendered r = render(app.gui.font_small, shown);
        for (const int32_t id : {IdColourA, IdColourB, IdLiveColourA, IdLiveColourB}) {
            const GuiElement& field = by_id(id);
            EXPECT_LE(kFieldInset + r.w, field.src.w) << "\"" << shown << "\" is clipped in the field of id " << id;
            EXPECT_LE(kFieldInset + r.box.x1, field.src.w)
                << "\"" << shown << "\" reaches the right edge of the field of id " << id;
        }
    }
}

// The texts a load or the network page writes into the number fields (format_real) show whole
// with the caret, from the first digit: six decimals up to 99999, and short exact texts, in
// every field; the 160-pixel live fields also hold sixteen or seventeen digits (a phase of pi,
// a third), which the 128-pixel fields of the form show by their end.
TEST_F(TextFit, WrittenNumbersShowWholeInTheirFields) {
    const int32_t form_and_live[] = {IdEpsilon, IdThreshold, IdPhase, IdLiveEpsilon, IdLiveThreshold};
    const int32_t live[] = {IdLiveEpsilon, IdLiveThreshold};
    struct Case {
        double value;
        const int32_t* ids;
        size_t id_count;
    };
    const Case cases[] = {
        {1e-7, form_and_live, 5}, {0.05, form_and_live, 5},        {-0.5, form_and_live, 5},
        {10.0, form_and_live, 5}, {-99999.0, form_and_live, 5},    {-1e-300, form_and_live, 5},
        {1.0 / 3.0, live, 2},     {-3.141592653589793, live, 2},   {-1e9, live, 2},
    };
    for (const Case& c : cases) {
        char text[kNumberTextSize];
        format_real(c.value, text, sizeof text);
        const std::string shown = std::string(text) + "_";
        const Rendered r = render(app.gui.font_small, shown);
        for (size_t i = 0; i < c.id_count; ++i) {
            EXPECT_LE(kFieldInset + r.w, by_id(c.ids[i]).src.w)
                << "\"" << shown << "\" is clipped in " << element_id_name(c.ids[i]);
        }
    }
}

}  // namespace

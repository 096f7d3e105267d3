// The GUI toolkit and the screens built with it: every row built into its element, ids, boxes
// inside the window and clear of each other where shown together, every action reachable;
// lookup, pages, the status line, the per-element update and the renderer, on real SDL surfaces
// with the real resources.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gui/element.h"
#include "gui/update.h"
#include "tests/gui_fixture.h"
#include "tests/workshop_fixture.h"

namespace {

// Pixels of the rectangle that differ between two screen copies.
int count_changed(SDL_Surface* a, SDL_Surface* b, int x0, int y0, int w, int h) {
    int changed = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (!same_colour(colour_at(a, x, y), colour_at(b, x, y))) ++changed;
    return changed;
}

// Pixels of the rectangle of the screen equal to colour and unlike the reference copy.
int count_drawn(SDL_Surface* screen, SDL_Surface* reference, SDL_Color colour, int x0, int y0,
                int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            SDL_Color c = colour_at(screen, x, y);
            if (same_colour(c, colour) && !same_colour(c, colour_at(reference, x, y))) ++n;
        }
    return n;
}

// Rows of the rectangle where screen and reference differ, top to bottom.
std::vector<int> changed_rows(SDL_Surface* screen, SDL_Surface* reference, int x0, int y0, int w,
                              int h) {
    std::vector<int> rows;
    for (int y = y0; y < y0 + h; ++y)
        if (count_changed(screen, reference, x0, y, w, 1) > 0) rows.push_back(y);
    return rows;
}

SDL_Surface* copy_of(SDL_Surface* s) {
    return SDL_ConvertSurface(s, s->format, SDL_SWSURFACE);
}

constexpr SDL_Color kOrange = {255, 128, 0, 0};
constexpr SDL_Color kWhite = {255, 255, 255, 0};
constexpr SDL_Color kBlack = {0, 0, 0, 0};

}  // namespace

// build_gui makes one element per row of kScreens, in the rows' order, each a copy of its row:
// its box, look, texts and image, the shared sheet it names or one of its own.
TEST_F(GuiTest, EachRowBuildsOneElementInOrder) {
    ASSERT_EQ(app.gui.element_count, kElementCount);
    ASSERT_EQ(row_count(kScreens), kElementCount);
    int32_t i = 0;
    for (int32_t s = 0; s < kScreens.span_count; ++s) {
        for (int32_t k = 0; k < kScreens.spans[s].count; ++k, ++i) {
            const ElementRow& r = kScreens.spans[s].rows[k];
            const GuiElement& e = app.gui.elements[i];
            const std::string where = "element " + std::to_string(i) + ", " + element_id_name(r.id);
            EXPECT_EQ(e.id, r.id) << where;
            EXPECT_EQ(e.id, kElementIdNumbers[i]) << where << ": the spans in the order of the ids' list";
            EXPECT_EQ(e.action, r.action) << where;
            EXPECT_EQ(e.kind, r.kind) << where;
            EXPECT_EQ(e.page, r.page) << where;
            EXPECT_EQ(e.dest.x, r.x) << where;
            EXPECT_EQ(e.dest.y, r.y) << where;
            EXPECT_EQ(e.src.x, 0) << where;
            EXPECT_EQ(e.src.y, 0) << where;
            EXPECT_EQ(e.src.w, r.w) << where;
            EXPECT_EQ(e.src.h, r.h) << where;
            EXPECT_EQ(e.visible, r.visible) << where;
            EXPECT_EQ(e.style, r.style) << where;
            EXPECT_EQ(e.state, Idle) << where;
            if (r.text) {
                ASSERT_NE(e.text, nullptr) << where;
                EXPECT_STREQ(e.text, r.text) << where;
                const int32_t capacity = r.capacity ? r.capacity : int32_t(strlen(r.text)) + 1;
                EXPECT_EQ(e.text_capacity, capacity) << where;
            } else {
                EXPECT_EQ(e.text, nullptr) << where;
            }
            if (r.tooltip) {
                ASSERT_NE(e.tooltip, nullptr) << where;
                EXPECT_STREQ(e.tooltip, r.tooltip) << where;
            } else {
                EXPECT_EQ(e.tooltip, nullptr) << where;
            }
            const bool own_image = r.from == OwnFile || r.from == OwnCanvas;
            if (r.from == SharedSheet) {
                EXPECT_EQ(e.image, app.gui.images[r.sheet]) << where;
            } else if (r.from == NoImage) {
                EXPECT_EQ(e.image, nullptr) << where;
            } else {
                EXPECT_NE(e.image, nullptr) << where;
            }
            EXPECT_EQ(e.owns, (own_image ? OwnsImage : 0) | (r.text ? OwnsText : 0)) << where;
        }
    }
}

// find_element finds each element by its id, so no two share one, and each id has a name of
// its own; numbers that no element has find nothing and have no name.
TEST_F(GuiTest, EveryIdNamesOneElement) {
    std::set<std::string> names;
    for (int32_t i = 0; i < app.gui.element_count; ++i) {
        const int32_t id = app.gui.elements[i].id;
        EXPECT_EQ(find_element(app.gui, id), i) << "id " << id << " of element " << i;
        const char* name = element_id_name(id);
        ASSERT_NE(name, nullptr) << "id " << id;
        EXPECT_TRUE(names.insert(name).second) << name << " names two ids";
    }
    for (const int32_t id : {-1, 0, 5, 27, static_cast<int32_t>(ElementIdCount)}) {
        EXPECT_EQ(find_element(app.gui, id), -1) << "id " << id;
        EXPECT_EQ(element_id_name(id), nullptr) << "id " << id;
    }
    EXPECT_STREQ(element_id_name(26), "IdLearn") << "the numbers users have always used stay";
    App empty{};
    EXPECT_EQ(find_element(empty.gui, 1), -1);
}

// Every box, or the whole image of an element drawn whole, lies inside the window.
TEST_F(GuiTest, EveryElementLiesInsideTheWindow) {
    for (int32_t i = 0; i < app.gui.element_count; ++i) {
        const GuiElement& e = app.gui.elements[i];
        const bool whole_image = e.src.w == 0 && e.src.h == 0 && e.image;
        const int w = whole_image ? e.image->w : e.src.w;
        const int h = whole_image ? e.image->h : e.src.h;
        EXPECT_TRUE(e.dest.x >= 0 && e.dest.y >= 0 && e.dest.x + w <= kScreenWidth && e.dest.y + h <= kScreenHeight)
            << element_id_name(e.id) << " at (" << e.dest.x << ", " << e.dest.y << ") " << w << " x " << h;
    }
}

TEST_F(GuiTest, ElementsThatOwnTheirImage) {
    ASSERT_EQ(app.gui.image_count, ImageSlotCount);
    for (int32_t i = 0; i < app.gui.image_count; ++i) ASSERT_NE(app.gui.images[i], nullptr) << i;
    const SDL_PixelFormat* display = app.gui.screen->format;

    const GuiElement& home = app.gui.elements[5];
    ASSERT_NE(home.image, nullptr);
    EXPECT_EQ(home.image->w, 48);
    EXPECT_EQ(home.image->h, 96);  // three rows of 48 x 32

    const GuiElement& preview = by_id(28);
    ASSERT_NE(preview.image, nullptr);
    EXPECT_EQ(preview.image->w, 400);
    EXPECT_EQ(preview.image->format->BitsPerPixel, display->BitsPerPixel);
    EXPECT_EQ(preview.image->format->Rmask, display->Rmask);

    const GuiElement& canvas = by_id(35);
    ASSERT_NE(canvas.image, nullptr);
    EXPECT_EQ(canvas.image->w, 400);
    EXPECT_EQ(canvas.image->h, 400);
    EXPECT_EQ(canvas.image->format->BitsPerPixel, 32);

    // bouton1.png keeps its alpha channel; the other sheets are in the display format.
    EXPECT_NE(app.gui.images[SlotButtonLarge]->format->Amask, 0u);
    EXPECT_EQ(app.gui.images[SlotButtonSmall]->format->Rmask, display->Rmask);
    EXPECT_EQ(app.gui.images[SlotBackground]->w, kScreenWidth);
}

// The actions that app/shell.cpp runs from a key rather than from an element: Escape on the page
// of neurons goes back to the network page.
constexpr Action kKeyActions[] = {ActionNetworkPage};

// Every action is asked for by some element or a key, and only by elements that can be
// activated: a button (its release), a switch (its press) or a field (Return).
TEST_F(GuiTest, EveryActionIsReachedFromWhatCanBeActivated) {
    bool reached[ActionCount] = {};
    for (const Action a : kKeyActions) reached[a] = true;
    for (int32_t i = 0; i < app.gui.element_count; ++i) {
        const GuiElement& e = app.gui.elements[i];
        if (e.action == ActionNone) continue;
        ASSERT_TRUE(e.action > ActionNone && e.action < ActionCount) << element_id_name(e.id);
        EXPECT_TRUE(e.kind == Button || e.kind == Switch || e.kind == TextField)
            << element_id_name(e.id) << " carries an action that nothing runs";
        reached[e.action] = true;
    }
    for (int32_t a = ActionNone + 1; a < ActionCount; ++a) EXPECT_TRUE(reached[a]) << "action " << a << " is reached by nothing";
}

// The screens as the program shows them, with a network held: each page through the action
// that shows it, with the form's shape and the choice lists open or closed, the binding step
// opening the sub-pages.
class ScreenLayout : public WorkshopTest {
protected:
    struct Screen {
        const char* name;
        Action shows;
        ShapeKind shape;
        bool shape_list, class_list;  // open
    };

    void show(const Screen& screen) {
        app.workshop.shape = screen.shape;
        run_action(app, screen.shows);
        by_id(IdShapeSwitch).state = screen.shape_list ? Active : Idle;
        by_id(IdClassSwitch).state = screen.class_list ? Active : Idle;
        frame();
    }

    // Visible elements that take a press: buttons, fields, switches, and the drawing area, which
    // places points under it.
    std::vector<int32_t> clickable_shown() {
        std::vector<int32_t> shown;
        for (int32_t i = 0; i < app.gui.element_count; ++i) {
            const GuiElement& e = app.gui.elements[i];
            const bool clickable = e.kind == Button || e.kind == Switch || e.kind == TextField || e.id == IdDrawingArea;
            if (e.visible && clickable) shown.push_back(i);
        }
        return shown;
    }

    bool overlap(const GuiElement& a, const GuiElement& b) {
        return a.dest.x < b.dest.x + b.src.w && b.dest.x < a.dest.x + a.src.w && a.dest.y < b.dest.y + b.src.h &&
               b.dest.y < a.dest.y + a.src.h;
    }
};

// Two boxes shown together that overlap would both take a press. An open choice list lies over
// the form by design: a press is offered to every element under it in array order, so the
// list's items, later in that order, take the focus and the click; what they cover must then
// not act on the press itself, as a switch does.
TEST_F(ScreenLayout, ClickableBoxesShownTogetherDoNotOverlap) {
    const Screen screens[] = {
        {"home", ActionHomePage, Spirals, false, false},
        {"creation, spirals", ActionCreationPage, Spirals, false, false},
        {"creation, spirals, shape list", ActionCreationPage, Spirals, true, false},
        {"creation, custom", ActionCreationPage, Custom, false, false},
        {"creation, custom, shape list", ActionCreationPage, Custom, true, false},
        {"network", ActionNetworkPage, Spirals, false, false},
        {"drawing", ActionDrawingPage, Spirals, false, false},
        {"drawing, class list", ActionDrawingPage, Spirals, false, true},
        {"neurons", ActionNeuronsPage, Spirals, false, false},
    };
    open_creation_page();
    fill_spiral_form();
    click_learn();
    ASSERT_TRUE(network_held(app.network));
    for (const Screen& screen : screens) {
        show(screen);
        ASSERT_EQ(by_id(IdSpiralItem).visible, screen.shape_list) << screen.name;
        ASSERT_EQ(by_id(IdClassAItem).visible, screen.class_list) << screen.name;
        ASSERT_TRUE(by_id(IdNetworkMenu).visible) << screen.name;
        const std::vector<int32_t> shown = clickable_shown();
        for (size_t i = 0; i < shown.size(); ++i) {
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const GuiElement& under = app.gui.elements[shown[i]];
                const GuiElement& over = app.gui.elements[shown[j]];
                if (!overlap(under, over)) continue;
                const bool list_over = over.page == ShapeListPage || over.page == ClassListPage;
                EXPECT_TRUE(list_over && under.kind != Switch)
                    << screen.name << ": " << element_id_name(under.id) << " and " << element_id_name(over.id)
                    << " overlap";
            }
        }
    }
}
TEST_F(GuiTest, ShowPageWithAndWithoutHidingTheOthers) {
    std::vector<bool> at_start;
    for (int32_t i = 0; i < app.gui.element_count; ++i) at_start.push_back(app.gui.elements[i].visible);
    show_page(app.gui, 3, 1, 1);
    for (int32_t i = 0; i < app.gui.element_count; ++i) {
        const GuiElement& e = app.gui.elements[i];
        if (e.page == 3) EXPECT_EQ(e.visible, 1) << i;
        else if (e.page == 0 || e.page == 2) EXPECT_EQ(e.visible, at_start[i]) << i;
        else EXPECT_EQ(e.visible, 0) << i;
    }
    show_page(app.gui, 6, 1, 0);
    EXPECT_EQ(by_id(12).visible, 1);
    EXPECT_EQ(by_id(13).visible, 1);
    EXPECT_EQ(by_id(15).visible, 1) << "page 3 left alone";
    show_page(app.gui, 6, 0, 0);
    EXPECT_EQ(by_id(12).visible, 0);
    EXPECT_EQ(by_id(15).visible, 1);

    // The status line's countdown survives a page change: page 0 is never hidden.
    set_status(app.gui, "message", 0);
    show_page(app.gui, 1, 1, 1);
    EXPECT_EQ(app.gui.status_frames, kStatusFrames);
    EXPECT_EQ(app.gui.elements[6].visible, 1);
}

TEST_F(GuiTest, SetStatusShowsTheMessageOrangeOrWhite) {
    GuiElement& status = by_id(1);
    EXPECT_STREQ(status.text, "");
    EXPECT_EQ(status.visible, 0);

    set_status(app.gui, "Impossible de Charger le Réseau", 1);
    EXPECT_STREQ(status.text, "Impossible de Charger le Réseau");
    EXPECT_EQ(app.gui.status_frames, 150);
    EXPECT_TRUE(status.style & StyleAccent);

    set_status(app.gui, "Réseau Chargé avec succès", 0);
    EXPECT_STREQ(status.text, "Réseau Chargé avec succès");
    EXPECT_FALSE(status.style & StyleAccent);

    const std::string long_message(400, 'm');
    set_status(app.gui, long_message.c_str(), 0);
    EXPECT_EQ(strlen(status.text), 255u);
}

TEST(StatusLine, MissingStatusLineIsReportedOnStandardOutput) {
    GuiElement only{};
    only.id = 2;
    App app{};
    app.gui.elements = &only;
    app.gui.element_count = 1;
    app.gui.status_line = -1;
    app.gui.no_status_line = kScreens.messages.no_status_line;
    testing::internal::CaptureStdout();
    set_status(app.gui, "perdu", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Erreur lors de l'obtention d'un element du GUI\n");
    EXPECT_EQ(only.visible, 0);
}

TEST_F(GuiTest, StatusMessageCountsDownAndYieldsToATooltip) {
    GuiElement& status = by_id(1);
    // Nothing under the pointer: the message is drawn in 149 frames.
    point_at(0, 300);
    set_status(app.gui, "Réseau détruit", 0);
    int drawn = 0;
    for (int i = 0; i < 200; ++i) {
        frame();
        if (status.visible) ++drawn;
    }
    EXPECT_EQ(drawn, 149);
    EXPECT_STREQ(status.text, "Réseau détruit");

    // Pointer resting on "Créer": 148 frames of message, then its tooltip.
    point_at(10, 40);
    set_status(app.gui, "Réseau détruit", 1);
    for (int i = 1; i <= 148; ++i) {
        frame();
        ASSERT_STREQ(status.text, "Réseau détruit") << "frame " << i;
    }
    frame();
    EXPECT_STREQ(status.text, "Créer / Charger un Réseau de Neurones");
    EXPECT_FALSE(status.style & StyleAccent) << "tooltips are white";
    EXPECT_GT(status.visible, 0);

    // The tooltip goes within two frames of leaving the button.
    point_at(0, 300);
    frame();
    frame();
    EXPECT_EQ(status.visible, 0);
}

TEST_F(GuiTest, FocusedFieldShowsItsTooltipUntilThePointerFindsAnother) {
    show_page(app.gui, 3, 1, 1);
    GuiElement& status = by_id(1);
    GuiElement& layers = by_id(15);
    app.gui.focused = &layers;
    point_at(0, 300);
    frame();
    frame();
    EXPECT_EQ(layers.state, Active);
    EXPECT_STREQ(status.text, "Un Réseau est composé de neurones organisés en Couches.");
    EXPECT_GT(status.visible, 0);

    point_at(520, 130);  // "Charger"
    frame();
    frame();
    EXPECT_STREQ(status.text, "Charge un réseau pré-existant (préciser le nom)");
}

TEST_F(GuiTest, HiddenElementTakesHoverButShowsNoTooltip) {
    GuiElement& learn = by_id(26);  // on the hidden creation page
    point_at(330, 500);
    frame();
    frame();
    EXPECT_EQ(learn.state, Hover);
    EXPECT_EQ(by_id(1).visible, 0);
}

TEST_F(GuiTest, SwitchThatIsOnStaysOnAndOnlyFocusedNonSwitchesTurnActive) {
    show_page(app.gui, 3, 1, 1);
    GuiElement& coords = by_id(18);
    coords.state = Active;
    point_at(0, 300);
    update_element(app.gui, find_element(app.gui, 18));
    EXPECT_EQ(coords.state, Active);

    GuiElement& shape = by_id(19);
    app.gui.focused = &shape;  // a switch keeps the state the press gave it
    update_element(app.gui, find_element(app.gui, 19));
    EXPECT_EQ(shape.state, Idle);
}

TEST_F(GuiTest, TitleIsOrangeAndTurnsWhiteUnderThePointer) {
    GuiElement& title = app.gui.elements[1];
    SDL_Surface* background = app.gui.images[SlotBackground];
    point_at(0, 300);
    frame();
    EXPECT_GT(count_drawn(app.gui.screen, background, kOrange, 320, 0, 160, 24), 10);
    EXPECT_EQ(count_drawn(app.gui.screen, background, kWhite, 320, 0, 160, 24), 0);

    point_at(400, 10);
    frame();
    EXPECT_EQ(title.state, Hover);
    EXPECT_GT(count_drawn(app.gui.screen, background, kWhite, 320, 0, 160, 24), 10);
    EXPECT_EQ(count_drawn(app.gui.screen, background, kOrange, 320, 0, 160, 24), 0);
}

TEST_F(GuiTest, TextFieldCaretBlinksEveryHalfSecondWhileFocused) {
    show_page(app.gui, 3, 1, 1);
    GuiElement& name = by_id(14);
    point_at(0, 300);
    auto render_in_half = [&](Uint32 parity) {
        // Waits for the wanted half-second, early enough in it to render before it ends.
        while ((SDL_GetTicks() / 500) % 2 != parity || SDL_GetTicks() % 500 > 300) SDL_Delay(5);
        frame();
        return copy_of(app.gui.screen);
    };
    app.gui.focused = &name;
    SDL_Surface* hidden = render_in_half(0);
    SDL_Surface* shown = render_in_half(1);
    app.gui.focused = nullptr;
    SDL_Surface* unfocused = render_in_half(1);

    const int x = name.dest.x, y = name.dest.y;
    EXPECT_GT(count_drawn(shown, hidden, kBlack, x, y, 40, 24), 3) << "caret drawn";
    EXPECT_EQ(count_changed(shown, hidden, 0, 0, x, kScreenHeight - 30), 0) << "only the field";
    EXPECT_EQ(count_changed(unfocused, hidden, x, y, name.src.w, 24), 0) << "no caret unfocused";
    const std::vector<int> rows = changed_rows(shown, hidden, x, y, 40, 24);
    ASSERT_FALSE(rows.empty());
    EXPECT_GT(rows.front(), y + 12) << "an underscore sits low in the field";
    SDL_FreeSurface(hidden);
    SDL_FreeSurface(shown);
    SDL_FreeSurface(unfocused);
}

// The caret blinks at the cursor: after the characters before it, 2 pixels in. Of a text too
// long for the field, the cursor at its start shows the start, the cursor at its end the end.
TEST_F(GuiTest, TheCaretStandsAtTheCursor) {
    show_page(app.gui, 4, 1, 1);
    GuiElement& name = by_id(34);  // 256 x 24 at (272, 508), nothing drawn right of it
    point_at(0, 300);
    const int x = name.dest.x, y = name.dest.y, w = name.src.w;
    auto render_in_half = [&](Uint32 parity) {
        while ((SDL_GetTicks() / 500) % 2 != parity || SDL_GetTicks() % 500 > 300) SDL_Delay(5);
        frame();
        return copy_of(app.gui.screen);
    };
    auto width_of = [&](const std::string& text) {
        int tw = 0, th = 0;
        TTF_SizeUTF8(app.gui.font_small, text.c_str(), &tw, &th);
        return tw;
    };
    const std::string long_text = std::string(30, 'M') + std::string(40, '.');
    struct Case {
        const char* name;
        std::string text;
        size_t tail;
        std::string before;  // what the caret follows in the field
    };
    const Case cases[] = {
        {"at the end", "abcdéf", 0, "abcdéf"},
        {"in the middle", "abcdéf", 3, "abcd"},  // 3 bytes: "é" and "f"
        {"at the start", "abcdéf", 7, ""},
        {"at the start of a long text", long_text, long_text.size(), ""},
    };
    app.gui.focused = &name;
    for (const Case& c : cases) {
        write_text(name, "%s", c.text.c_str());
        app.gui.cursor_tail = c.tail;
        SDL_Surface* hidden = render_in_half(0);
        SDL_Surface* shown = render_in_half(1);
        std::vector<int> columns;
        for (int cx = x; cx < x + w + 8; ++cx)
            if (count_changed(shown, hidden, cx, y + 14, 1, 10) > 0) columns.push_back(cx);
        ASSERT_FALSE(columns.empty()) << c.name;
        const int expected = x + 2 + width_of(c.before);
        EXPECT_GE(columns.front(), expected - 1) << c.name;
        EXPECT_LE(columns.front(), expected + 2) << c.name;
        EXPECT_LE(columns.back(), std::min(x + w, expected + width_of("_") + 1)) << c.name;
        SDL_FreeSurface(hidden);
        SDL_FreeSurface(shown);
    }
    // The long text from its start shows letters at the right edge, where its end shows dots
    // (above the caret's rows).
    SDL_Surface* from_start = copy_of(app.gui.screen);
    app.gui.cursor_tail = 0;
    frame();
    EXPECT_GT(count_changed(from_start, app.gui.screen, x + w - 60, y + 2, 60, 10), 0)
        << "the start of the text, then its end";
    SDL_FreeSurface(from_start);
    app.gui.focused = nullptr;
}

TEST_F(GuiTest, LongFieldTextShowsItsEndAgainstTheRightEdge) {
    show_page(app.gui, 4, 1, 1);
    GuiElement& name = by_id(34);  // 256 x 24 at (272, 508), nothing drawn right of it
    point_at(0, 300);
    frame();
    SDL_Surface* empty = copy_of(app.gui.screen);
    const int x = name.dest.x, y = name.dest.y, w = name.src.w;
    auto drawn_columns = [&](int from, int to, int top, int height) {
        std::vector<int> columns;
        for (int cx = from; cx < to; ++cx)
            if (count_changed(app.gui.screen, empty, cx, top, 1, height) > 0) columns.push_back(cx);
        return columns;
    };

    write_text(name, "%s", "court");
    frame();
    std::vector<int> columns = drawn_columns(x, x + w, y, 24);
    ASSERT_FALSE(columns.empty());
    EXPECT_GE(columns.front(), x + 2);
    EXPECT_LE(columns.front(), x + 4) << "a short text starts 2 pixels in";

    // Tall letters first, then dots: only the dots of the end may show at the right.
    const std::string long_text = std::string(30, 'M') + std::string(40, '.');
    write_text(name, "%s", long_text.c_str());
    frame();
    EXPECT_TRUE(drawn_columns(x + w, x + w + 40, y, 24).empty()) << "nothing past the field";
    columns = drawn_columns(x, x + w, y, 24);
    ASSERT_FALSE(columns.empty());
    EXPECT_GT(columns.back(), x + w - 16) << "the end of the text is in view";
    EXPECT_TRUE(drawn_columns(x + w - 60, x + w, y + 2, 10).empty()) << "the right shows dots";
    EXPECT_FALSE(drawn_columns(x, x + 60, y + 2, 10).empty()) << "the left shows letters";
    SDL_FreeSurface(empty);
}

TEST_F(GuiTest, LabelLinesAreOneLineHeightApartEmptyOnesIncluded) {
    struct Case { int32_t index; const char* text; int gap; };
    const Case cases[] = {
        {9, "I\n\nI", 48},  // 18-point label: an empty line between two lines
        {9, "I\nI", 24},
        {6, "I\nI", 32},    // large label
    };
    point_at(0, 300);
    for (const Case& c : cases) {
        GuiElement& label = app.gui.elements[c.index];
        write_text(label, "%s", "");
        frame();
        SDL_Surface* blank = copy_of(app.gui.screen);
        write_text(label, "%s", c.text);
        frame();
        const std::vector<int> rows = changed_rows(app.gui.screen, blank, label.dest.x,
                                                   label.dest.y, 40, 3 * c.gap);
        ASSERT_FALSE(rows.empty()) << c.text;
        int second_top = -1;
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i] != rows[i - 1] + 1) second_top = rows[i];
        EXPECT_EQ(second_top - rows.front(), c.gap) << "label " << c.index << " " << c.text;
        SDL_FreeSurface(blank);
    }
}

TEST_F(GuiTest, ButtonSpriteRowFollowsTheStateAndThePressedCaptionDrops) {
    // A sheet of three flat rows, so that the drawn row tells which one was picked.
    GuiElement& create = app.gui.elements[2];  // "Créer", 160 x 32 at (4, 28)
    SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 96, 32, 0, 0, 0, 0);
    const SDL_Color rows[] = {{200, 0, 0, 0}, {0, 200, 0, 0}, {0, 0, 200, 0}};
    for (int r = 0; r < 3; ++r) {
        SDL_Rect band = {0, static_cast<Sint16>(r * 32), 160, 32};
        SDL_FillRect(sheet, &band, SDL_MapRGB(sheet->format, rows[r].r, rows[r].g, rows[r].b));
    }
    SDL_Surface* shared = create.image;
    create.image = sheet;

    struct Case { ElementState state; int16_t mx, my; bool focused; };
    const Case cases[] = {{Idle, 0, 300, false}, {Hover, 10, 40, false}, {Active, 0, 300, true}};
    int caption_top[3] = {};
    for (const Case& c : cases) {
        point_at(c.mx, c.my);
        app.gui.focused = c.focused ? &create : nullptr;
        frame();
        ASSERT_EQ(create.state, c.state);
        EXPECT_TRUE(same_colour(colour_at(app.gui.screen, 5, 29), rows[c.state])) << "state " << c.state;
        EXPECT_TRUE(same_colour(colour_at(app.gui.screen, 162, 58), rows[c.state])) << "state " << c.state;
        caption_top[c.state] = -1;
        for (int y = 28; y < 60 && caption_top[c.state] < 0; ++y)
            for (int x = 4; x < 164; ++x)
                if (!same_colour(colour_at(app.gui.screen, x, y), rows[c.state])) {
                    caption_top[c.state] = y;
                    break;
                }
    }
    EXPECT_GT(caption_top[Idle], 28);
    EXPECT_EQ(caption_top[Hover], caption_top[Idle]);
    EXPECT_EQ(caption_top[Active], caption_top[Idle] + 2);

    create.image = shared;
    SDL_FreeSurface(sheet);
}

TEST_F(GuiTest, CentredLabelLinesAreCentredOnTheirX) {
    GuiElement& presentation = app.gui.elements[7];
    point_at(0, 300);
    write_text(presentation, "%s", "");
    frame();
    SDL_Surface* blank = copy_of(app.gui.screen);
    write_text(presentation, "%s", "MMMM");
    frame();
    int left = -1, right = -1;
    for (int x = 0; x < kScreenWidth; ++x)
        if (count_changed(app.gui.screen, blank, x, 104, 1, 24) > 0) {
            if (left < 0) left = x;
            right = x;
        }
    ASSERT_GE(left, 0);
    EXPECT_NEAR((left + right) / 2.0, 400.0, 3.0);
    SDL_FreeSurface(blank);
}

TEST_F(GuiTest, ImagesLookAsSDLBlitsThem) {
    // The renderer copies opaque images of the screen's format row by row; each must look as
    // SDL's blit draws it, also where it is cut by the screen's edge (SDL draws those) and for
    // every row of a sprite sheet. A sheet of three bands in the screen's format, of colours
    // that change along x and y, so that a row or column off by one shows.
    SDL_PixelFormat* f = app.gui.screen->format;
    SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 128, 72, 32, f->Rmask, f->Gmask, f->Bmask, 0);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 128; ++x) {
            SDL_Rect dot = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
            SDL_FillRect(sheet, &dot, SDL_MapRGB(sheet->format, x * 2, y * 3, (x + y) % 256));
        }
    struct Case {
        int16_t x, y;
        ElementState state;   // sprite row 0, 1 or 2 of 24 pixels
    };
    // Inside the screen; across its right edge; across its bottom edge; above and left of it.
    const Case cases[] = {{300, 200, Idle}, {730, 100, Active}, {40, 590, Idle}, {-50, -10, Active}};
    std::vector<GuiElement> own(2);
    own[0] = app.gui.elements[0];   // the window's background
    own[1].kind = Button;
    own[1].image = sheet;
    own[1].src = {0, 0, 128, 24};
    own[1].visible = 1;
    GuiElement* shared = app.gui.elements;
    const int32_t shared_count = app.gui.element_count;
    app.gui.elements = own.data();
    app.gui.element_count = 2;
    SDL_Surface* expected = SDL_CreateRGBSurface(SDL_SWSURFACE, kScreenWidth, kScreenHeight, 32, f->Rmask,
                                                 f->Gmask, f->Bmask, 0);
    for (const Case& c : cases) {
        own[1].dest = {c.x, c.y, 0, 0};
        app.gui.focused = c.state == Active ? &own[1] : nullptr;
        point_at(0, 0);
        frame();
        ASSERT_EQ(own[1].state, c.state);
        SDL_Rect at = {0, 0, 0, 0};
        SDL_BlitSurface(own[0].image, nullptr, expected, &at);
        SDL_Rect part = {0, static_cast<Sint16>(c.state * 24), 128, 24};
        at = {c.x, c.y, 0, 0};
        SDL_BlitSurface(sheet, &part, expected, &at);
        EXPECT_EQ(count_changed(app.gui.screen, expected, 0, 0, kScreenWidth, kScreenHeight), 0)
            << "sprite at (" << c.x << ", " << c.y << ")";
    }
    app.gui.elements = shared;
    app.gui.element_count = shared_count;
    app.gui.focused = nullptr;
    SDL_FreeSurface(expected);
    SDL_FreeSurface(sheet);
}

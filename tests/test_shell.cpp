// The shell: events handled one at a time, passes of the main loop, and start-up failures.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/text_entry.h"
#include "sets/network_file.h"
#include "tests/gui_fixture.h"
#include "tests/surface_probe.h"

namespace {

// send() hands one event straight to the shell, so a test can check the state between two events.
// Tests about a whole pass push to SDL's queue instead and call run_frame or run_main_loop.
class ShellTest : public GuiTest {
protected:
    // SDL 1.2 reports the key and the character it gives apart, so both are passed: Shift and C
    // come as SDLK_c with 'C'. A key that gives no character has unicode 0.
    void type(SDLKey sym, uint16_t unicode, SDLMod mod = KMOD_NONE) {
        send(key_event(sym, unicode, mod));
    }
};

}  // namespace

TEST_F(ShellTest, ButtonActsOnReleaseOverItAndNotElsewhere) {
    // Focus is a pointer to an element, so the checks compare addresses. The press at (10, 40)
    // falls on this button, "Créer".
    GuiElement& create = app.gui.elements[2];
    send(button_event(SDL_MOUSEBUTTONDOWN, 10, 40));
    EXPECT_EQ(app.gui.mouse_held, 1);
    EXPECT_EQ(app.gui.focused, &create);
    EXPECT_EQ(page_shown(), 1) << "nothing happens on the press";

    send(motion_event(400, 300));
    send(button_event(SDL_MOUSEBUTTONUP, 400, 300));
    EXPECT_EQ(app.gui.mouse_held, 0);
    EXPECT_EQ(app.gui.focused, nullptr);
    EXPECT_EQ(page_shown(), 1) << "a release elsewhere cancels";

    // The release need not be on the pressed pixel: (12, 45) is still over the same button, and
    // that is enough for the button to act.
    send(button_event(SDL_MOUSEBUTTONDOWN, 10, 40));
    send(button_event(SDL_MOUSEBUTTONUP, 12, 45));
    EXPECT_EQ(app.gui.focused, nullptr);
    EXPECT_EQ(page_shown(), 3);
}

TEST_F(ShellTest, MenuButtonsAndPageButtonsSwitchPages) {
    struct Case {
        const char* name;
        int32_t extra_page;  // shown beforehand (a page that the bindings would bring up)
        uint16_t x, y;
        // The page expected once the click is over.
        int32_t page;
    };
    // The rows run in order on one App and each starts from the page the row before left: "title"
    // is clicked from page 3, "Retour" from page 5. Moving a row can change what lies under its
    // click.
    const Case cases[] = {
        {"Créer", -1, 10, 40, 3},
        {"title", -1, 400, 10, 1},
        {"Créer again", -1, 160, 59, 3},
        {"home icon", -1, 600, 40, 1},
        {"Réseau", 2, 200, 40, 4},
        {"Dessiner", 9, 340, 380, 5},
        {"Retour", -1, 700, 440, 3},
    };
    for (const Case& c : cases) {
        // Here 2 is a mark and not a page given to show_page: it makes one button visible by hand,
        // in place of building a network.
        if (c.extra_page == 2) app.gui.elements[3].visible = 1;  // "Réseau" while a network exists
        if (c.extra_page == 9) show_page(app.gui, 9, 1, 0);
        click(c.x, c.y);
        EXPECT_EQ(page_shown(), c.page) << c.name;
        EXPECT_EQ(app.gui.focused, nullptr) << c.name;
        EXPECT_EQ(app.running, 1) << c.name;
    }
    // This click comes after the loop because it clears app.running, which the rows expect to be 1
    // and which nothing here sets back.
    click(700, 40);  // "Quitter [ESC]"
    EXPECT_EQ(app.running, 0);
}

TEST_F(ShellTest, SwitchTurnsOverOnThePressAndTheActionClearsTheFocus) {
    show_page(app.gui, 3, 1, 1);
    GuiElement& coords = by_id(18);  // 48 x 24 at (340, 320)
    send(button_event(SDL_MOUSEBUTTONDOWN, 350, 330));
    EXPECT_EQ(coords.state, Active);
    // A plain button holds the focus until its release; a switch has already acted on the press,
    // so no focus is left for the release to act on.
    EXPECT_EQ(app.gui.focused, nullptr);
    send(button_event(SDL_MOUSEBUTTONUP, 350, 330));
    EXPECT_EQ(coords.state, Active) << "the release does not turn it back";
    send(button_event(SDL_MOUSEBUTTONDOWN, 350, 330));
    EXPECT_EQ(coords.state, Idle);

    // A hidden switch takes no press.
    show_page(app.gui, 1, 1, 1);
    // The switch is Idle after the press before, so a press that still reached it at this place
    // would show as Active.
    send(button_event(SDL_MOUSEBUTTONDOWN, 350, 330));
    EXPECT_EQ(coords.state, Idle);
}

TEST_F(ShellTest, OverlappingElementsGiveTheFocusToTheLastHit) {
    show_page(app.gui, 3, 1, 1);
    // With a last argument of 0 the page is added to those shown; with 1, as for page 3 above, it
    // is shown alone.
    show_page(app.gui, 8, 1, 0);
    GuiElement& phase = by_id(22);   // (256, 376) 128 x 24
    GuiElement& spiral = by_id(12);  // (256, 368) 128 x 24, after the phase field
    // (300, 380) lies in both rectangles: the phase field spans rows 376 to 399 and the spiral
    // entry rows 368 to 391. While the entry is hidden, the field is the one hit.
    send(button_event(SDL_MOUSEBUTTONDOWN, 300, 380));
    EXPECT_EQ(app.gui.focused, &phase) << "list closed";
    send(button_event(SDL_MOUSEBUTTONUP, 300, 380));
    EXPECT_EQ(app.gui.focused, &phase) << "a field released over keeps the focus";

    show_page(app.gui, 6, 1, 0);
    send(button_event(SDL_MOUSEBUTTONDOWN, 300, 380));
    // Both elements are now visible under the pointer. The entry comes later in the array, so it
    // takes the focus from the field.
    EXPECT_EQ(app.gui.focused, &spiral) << "list open";
    send(button_event(SDL_MOUSEBUTTONUP, 300, 380));
    EXPECT_EQ(app.gui.focused, nullptr);

    // A press on nothing keeps the focus; its release elsewhere takes it away.
    send(button_event(SDL_MOUSEBUTTONDOWN, 300, 380));
    // This second press comes without a release of the first. It hits nothing and so leaves the
    // focus where the first press put it.
    send(button_event(SDL_MOUSEBUTTONDOWN, 700, 580));
    EXPECT_EQ(app.gui.focused, &spiral);
    send(button_event(SDL_MOUSEBUTTONUP, 700, 580));
    EXPECT_EQ(app.gui.focused, nullptr);
}

TEST_F(ShellTest, FieldPressedAndReleasedOutsideLosesTheFocus) {
    show_page(app.gui, 3, 1, 1);
    send(button_event(SDL_MOUSEBUTTONDOWN, 300, 190));
    EXPECT_EQ(app.gui.focused, &by_id(15));
    // Same column, 60 pixels lower and off the field. A release over the field would have kept the
    // focus, as typing needs it to.
    send(button_event(SDL_MOUSEBUTTONUP, 300, 250));
    EXPECT_EQ(app.gui.focused, nullptr);
}

TEST_F(ShellTest, OtherMouseButtonsDoNothing) {
    send(button_event(SDL_MOUSEBUTTONDOWN, 10, 40, SDL_BUTTON_RIGHT));
    send(button_event(SDL_MOUSEBUTTONUP, 10, 40, SDL_BUTTON_RIGHT));
    EXPECT_EQ(app.gui.mouse_held, 0);
    EXPECT_EQ(app.gui.focused, nullptr);
    EXPECT_EQ(page_shown(), 1);
    // At scale 1 the position is stored as the event gives it; the scaled tests below show it
    // halved.
    send(motion_event(123, 456));
    EXPECT_EQ(app.gui.mouse_x, 123);
    EXPECT_EQ(app.gui.mouse_y, 456);
}

TEST_F(ShellTest, TabWalksTheVisibleFieldsInArrayOrderWithoutWrapping) {
    type(SDLK_TAB, '\t');
    EXPECT_EQ(app.gui.focused, nullptr) << "no visible field on the home page";

    show_page(app.gui, 3, 1, 1);
    // The ids skip 18, which is a switch and not a text field. 25 stands twice because Tab on the
    // last field leaves the focus there.
    const int32_t order[] = {14, 15, 16, 17, 24, 25, 25};
    for (int32_t id : order) {
        type(SDLK_TAB, '\t');
        ASSERT_NE(app.gui.focused, nullptr);
        EXPECT_EQ(app.gui.focused->id, id);
    }

    // From a focused button, the next field after it.
    send(button_event(SDL_MOUSEBUTTONDOWN, 520, 130));  // "Charger", held
    type(SDLK_TAB, '\t');
    ASSERT_NE(app.gui.focused, nullptr);
    // The walk follows places in the array and not ids: "Charger" has id 8, yet the field after it
    // is 15, so it sits between fields 14 and 15.
    EXPECT_EQ(app.gui.focused->id, 15);
}

TEST_F(ShellTest, KeysTypedIntoTheFocusedField) {
    show_page(app.gui, 3, 1, 1);
    GuiElement& name = by_id(14);
    struct Case {
        const char* name;
        SDLKey sym;
        uint16_t unicode;
        SDLMod mod;
        const char* text;  // field text after the key, starting from "ab"
    };
    // Codes up to 0xFF are typed and stored as UTF-8, so 0xE9 adds the two bytes of "é". Unicode
    // 0, 0x263A and a letter with either Ctrl leave "ab" as it is.
    const Case cases[] = {
        {"letter", SDLK_c, 'c', KMOD_NONE, "abc"},
        {"shifted letter", SDLK_c, 'C', KMOD_LSHIFT, "abC"},
        {"Latin-1 letter", SDLK_WORLD_73, 0xE9, KMOD_NONE, "abé"},
        {"last Latin-1 code", SDLK_WORLD_95, 0xFF, KMOD_NONE, "abÿ"},
        {"left Ctrl", SDLK_c, 'c', KMOD_LCTRL, "ab"},
        {"right Ctrl", SDLK_c, 'c', KMOD_RCTRL, "ab"},
        {"no translation", SDLK_LSHIFT, 0, KMOD_NONE, "ab"},
        {"beyond Latin-1", SDLK_WORLD_0, 0x263A, KMOD_NONE, "ab"},
        {"Backspace", SDLK_BACKSPACE, 8, KMOD_NONE, "a"},
        {"Tab is not typed", SDLK_TAB, '\t', KMOD_NONE, "ab"},
    };
    for (const Case& c : cases) {
        write_text(name, "%s", "ab");
        app.gui.focused = &name;
        type(c.sym, c.unicode, c.mod);
        EXPECT_STREQ(name.text, c.text) << c.name;
    }
    write_text(name, "%s", "abé");
    // The Tab row, last in the table, moved the focus to another field, so it is set again before
    // Backspace.
    app.gui.focused = &name;
    type(SDLK_BACKSPACE, 8);
    EXPECT_STREQ(name.text, "ab") << "Backspace takes both bytes of the accented letter";
    // The field's own capacity bounds what it takes: 4 bytes hold "ab" and one byte more.
    const int32_t capacity = name.text_capacity;
    name.text_capacity = 4;
    // "ab" and its terminator take 3 of the 4 bytes. "é" needs two more and is refused whole:
    // storing one of them would leave a broken UTF-8 character. The plain 'c' that follows takes
    // the last byte.
    type(SDLK_WORLD_73, 0xE9);
    EXPECT_STREQ(name.text, "ab") << "an accented letter of two bytes in a field with room for one";
    type(SDLK_c, 'c');
    EXPECT_STREQ(name.text, "abc");
    name.text_capacity = capacity;

    app.gui.focused = nullptr;
    write_text(name, "%s", "ab");
    type(SDLK_c, 'c');
    type(SDLK_BACKSPACE, 8);
    EXPECT_STREQ(name.text, "ab") << "no focus, no typing";

    // The button is pressed but not released, so it has the focus without its load being started.
    send(button_event(SDL_MOUSEBUTTONDOWN, 520, 130));  // "Charger" focused, held
    type(SDLK_c, 'c');
    EXPECT_EQ(app.gui.focused, &by_id(8)) << "typing into a button does nothing";
}

// The editing keys reach the focused field at its cursor; a field newly focused, by a click or
// by Tab, has its cursor at the end of its text.
TEST_F(ShellTest, EditingKeysActAtTheCursorOfTheFocusedField) {
    show_page(app.gui, 3, 1, 1);
    GuiElement& name = by_id(14);
    GuiElement& layers = by_id(15);
    write_text(name, "%s", "aéc");
    write_text(layers, "%s", "10");
    send(button_event(SDL_MOUSEBUTTONDOWN, 300, 140));
    send(button_event(SDL_MOUSEBUTTONUP, 300, 140));
    ASSERT_EQ(app.gui.focused, &name);
    struct Step {
        SDLKey sym;
        uint16_t unicode;
        const char* text;  // the field's text after the key
    };
    // The cursor starts after "aéc". Two Lefts put it before "é", stepping over characters and not
    // bytes, so 'x' gives "axéc" and Delete then removes both bytes of "é". Home and Delete drop
    // the "a"; Right and Backspace drop the "x". Page Up changes nothing.
    const Step steps[] = {
        {SDLK_LEFT, 0, "aéc"},      {SDLK_LEFT, 0, "aéc"},     {SDLK_x, 'x', "axéc"},
        {SDLK_DELETE, 127, "axc"},  {SDLK_HOME, 0, "axc"},      {SDLK_DELETE, 127, "xc"},
        {SDLK_RIGHT, 0, "xc"},      {SDLK_BACKSPACE, 8, "c"},   {SDLK_END, 0, "c"},
        {SDLK_y, 'y', "cy"},        {SDLK_PAGEUP, 0, "cy"},     {SDLK_HOME, 0, "cy"},
    };
    for (const Step& step : steps) {
        type(step.sym, step.unicode);
        EXPECT_STREQ(name.text, step.text) << "after key " << SDL_GetKeyName(step.sym);
    }
    type(SDLK_TAB, '\t');
    ASSERT_EQ(app.gui.focused, &layers);
    type(SDLK_5, '5');
    EXPECT_STREQ(layers.text, "105") << "Tab puts the cursor at the end";
    // The last step left the cursor at the start of "cy". Had the click kept it there, 'z' would
    // give "zcy" and not "cyz".
    send(button_event(SDL_MOUSEBUTTONDOWN, 300, 140));
    send(button_event(SDL_MOUSEBUTTONUP, 300, 140));
    type(SDLK_z, 'z');
    EXPECT_STREQ(name.text, "cyz") << "a click puts the cursor at the end";

    // A name at the length a file name holds takes letters typed before it whole, the cursor
    // after each, and the status line says that it is now too long.
    const std::string full(kMaxNameFileBytes, 'a');
    // The field has to hold more than a file name can: kMaxNameFileBytes letters, the two typed
    // before them and the terminator. The length is reported in the status line and not enforced
    // by refusing letters.
    write_text(name, "%s", full.c_str());
    type(SDLK_HOME, 0);
    type(SDLK_b, 'b');
    type(SDLK_c, 'c');
    EXPECT_EQ(std::string(name.text), "bc" + full);
    // rfind with position 0 can match at the start alone, so this tests that the status line
    // begins with these words.
    EXPECT_EQ(std::string(by_id(1).text).rfind("Nom trop long", 0), 0u) << by_id(1).text;

    app.gui.focused = nullptr;
    type(SDLK_LEFT, 0);
    type(SDLK_DELETE, 127);
    EXPECT_EQ(std::string(name.text), "bc" + full) << "no focus, no editing";
}

// SDL 2's events, as sdl12-compat's own SDL 2 receives them from its driver: the few members
// of its SDL_Event (56 bytes, the type first) that a key press and a text use.
union Sdl2Event {
    Uint32 type;
    // The order and width of these members must follow SDL 2's own key event, since the union goes
    // to SDL_PushEvent through a cast pointer and the compiler cannot check the match.
    struct {
        Uint32 type, timestamp, window_id;
        Uint8 state, repeat, padding2, padding3;
        int32_t scancode, sym;
        Uint16 mod;
        Uint32 unused;
    } key;
    struct {
        Uint32 type, timestamp, window_id;
        char text[32];
    } text;
    // Brings the union to the full size of an SDL_Event. SDL_PushEvent copies a whole event, so a
    // smaller object would be read past its end.
    Uint8 padding[56];
};
constexpr Uint32 kSdl2KeyDown = 0x300, kSdl2KeyUp = 0x301, kSdl2TextInput = 0x303;
constexpr int32_t kSdl2ScancodeA = 4;

// Under sdl12-compat a text from SDL 2 reaches the field whether or not a key press came with
// it, each character once. (Classic SDL 1.2 has no SDL 2 beneath it; the end-to-end typing tests
// show the same letters on both.)
TEST_F(ShellTest, TextThatSdl2SendsWithOrWithoutAKeyPressIsTypedOnce) {
    // RTLD_NOLOAD gives a handle only if the library is already in the process. Without it, dlopen
    // could load an SDL 2 that classic SDL 1.2 does not use, and the test would not be skipped.
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!sdl2) GTEST_SKIP() << "classic SDL 1.2: no SDL 2 in the process";
    const auto push = reinterpret_cast<int (*)(Sdl2Event*)>(dlsym(sdl2, "SDL_PushEvent"));
    // This gives back just the reference taken by dlopen. sdl12-compat still holds the library, so
    // push stays valid.
    dlclose(sdl2);
    ASSERT_NE(push, nullptr);
    show_page(app.gui, 3, 1, 1);
    GuiElement& name = by_id(14);
    struct Case {
        const char* name;
        bool with_key;     // an "a" key press and release around the text
        const char* utf8;  // the text event
        const char* typed;
    };
    // In "two letters with a key" the press is an "a" but the text is "ñô": the field must get the
    // text and no "a". "€" is U+20AC, beyond 0xFF, so nothing is typed.
    const Case cases[] = {
        {"letter with its key", true, "a", "a"},
        {"Latin-1 letter alone", false, "é", "é"},
        {"two letters alone", false, "nñ", "nñ"},
        {"two letters with a key", true, "ñô", "ñô"},
        {"beyond Latin-1 alone", false, "€", ""},
    };
    for (const Case& c : cases) {
        write_text(name, "%s", "");
        app.gui.focused = &name;
        Sdl2Event key{};
        key.key.type = kSdl2KeyDown;
        key.key.state = SDL_PRESSED;
        key.key.scancode = kSdl2ScancodeA;
        key.key.sym = 'a';
        // The order is press, text, release. The same object serves for both key events, with its
        // type and state changed in between.
        if (c.with_key) push(&key);
        Sdl2Event text{};
        text.text.type = kSdl2TextInput;
        snprintf(text.text.text, sizeof text.text.text, "%s", c.utf8);
        push(&text);
        key.key.type = kSdl2KeyUp;
        key.key.state = SDL_RELEASED;
        if (c.with_key) push(&key);
        SDL_Event event;
        while (SDL_PollEvent(&event)) send(event);
        EXPECT_STREQ(name.text, c.typed) << c.name;
    }
}

TEST_F(ShellTest, ReturnActsForTheFocusedFieldAndEndsItsEditing) {
    show_page(app.gui, 3, 1, 1);
    // The focus is set directly, with no click, so Return is the one event that can take it away.
    app.gui.focused = &by_id(16);
    type(SDLK_RETURN, '\r');
    EXPECT_EQ(app.gui.focused, nullptr);
    EXPECT_STREQ(by_id(16).text, "") << "Return is not typed";

    send(button_event(SDL_MOUSEBUTTONDOWN, 10, 40));  // "Créer" held
    type(SDLK_RETURN, '\r');
    EXPECT_EQ(app.gui.focused, &app.gui.elements[2]) << "Return acts for text fields only";
}

TEST_F(ShellTest, DeadKeyComposesInTheNextFocusedField) {
    show_page(app.gui, 3, 1, 1);
    GuiElement& first = by_id(14);
    GuiElement& second = by_id(15);
    type(SDLK_TAB, '\t');
    type(SDLK_CARET, '^');
    // The waiting accent is kept in the App and not in a field. It therefore outlives the Tab,
    // joins the 'e' typed in the second field and is then cleared.
    EXPECT_EQ(app.dead_key, '^');
    type(SDLK_TAB, '\t');
    EXPECT_EQ(app.gui.focused, &second);
    type(SDLK_e, 'e');
    EXPECT_STREQ(first.text, "");
    EXPECT_STREQ(second.text, "ê");
    EXPECT_EQ(app.dead_key, 0);
}

TEST_F(ShellTest, EscapeEndsTheLoopEvenWhileAFieldHasTheFocus) {
    show_page(app.gui, 3, 1, 1);
    GuiElement& name = by_id(14);
    app.gui.focused = &name;
    type(SDLK_ESCAPE, 27);
    EXPECT_EQ(app.running, 0);
    EXPECT_STREQ(name.text, "");
}

TEST_F(ShellTest, PassInWhichTheLoopEndsIsCompleted) {
    struct Case { const char* name; SDL_Event ending; };
    const Case cases[] = {{"window closed", quit_event()}, {"Escape", key_event(SDLK_ESCAPE, 27)}};
    for (const Case& c : cases) {
        // The case before ended the loop, so the flag is set again for this one.
        app.running = 1;
        show_page(app.gui, 3, 1, 1);
        GuiElement& name = by_id(14);
        write_text(name, "%s", "");
        app.gui.focused = &name;
        // A new message starts its count at kStatusFrames and a drawn frame takes one off, so
        // kStatusFrames - 1 below proves that exactly one frame was drawn.
        set_status(app.gui, "message", 0);
        // SDL_PushEvent takes a pointer to a non-const event, hence a copy of the const case.
        SDL_Event ending = c.ending;
        SDL_Event after = key_event(SDLK_z, 'z');
        SDL_PushEvent(&ending);
        // Queued behind the ending event: the 'z' reaches the field only if the pass goes on
        // emptying the queue once running is 0.
        SDL_PushEvent(&after);
        uint32_t previous_tick = 0;
        run_frame(app, previous_tick);
        EXPECT_EQ(app.running, 0) << c.name;
        EXPECT_STREQ(name.text, "z") << c.name << ": events after the end are still handled";
        EXPECT_EQ(app.gui.status_frames, kStatusFrames - 1) << c.name << ": the frame was drawn";
        SDL_Event left;
        EXPECT_EQ(SDL_PollEvent(&left), 0) << c.name << ": the queue is drained";
    }
}

TEST_F(ShellTest, MainLoopRunsPassesUntilQuit) {
    // Escape has to be in the queue beforehand, since run_main_loop returns only when the loop has
    // ended.
    SDL_Event moves[] = {motion_event(10, 40), key_event(SDLK_ESCAPE, 27)};
    for (SDL_Event& e : moves) SDL_PushEvent(&e);
    run_main_loop(app);
    EXPECT_EQ(app.running, 0);
    EXPECT_EQ(app.gui.elements[2].state, Hover) << "the pass drew a frame after the motion";
}

TEST_F(ShellTest, PressAndReleaseWithinOnePassLeaveNothingHeld) {
    SDL_Event events[] = {button_event(SDL_MOUSEBUTTONDOWN, 300, 200),
                          button_event(SDL_MOUSEBUTTONUP, 300, 200)};
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    uint32_t previous_tick = 0;
    run_frame(app, previous_tick);
    EXPECT_EQ(app.gui.mouse_held, 0);
    EXPECT_LE(previous_tick, SDL_GetTicks());
}

// ---- the window at scale 2

namespace {

class ScaledShellTest : public ShellTest {
protected:
    // gtest constructs the fixture before calling SetUp(), so the scale is already chosen when
    // set-up begins.
    ScaledShellTest() { window_scale = "2"; }
};

// The first (x, y) of window whose pixel is not the screen pixel (x / 2, y / 2); (-1, -1) when
// every one is.
std::pair<int, int> first_unlike_enlarged(const SDL_Surface* screen, const SDL_Surface* window) {
    for (int y = 0; y < window->h; ++y) {
        for (int x = 0; x < window->w; ++x) {
            // Integer division maps window columns 0 and 1 to screen column 0, and 1598 and 1599
            // to 799. The screen must be at least half the window's size, or the reads leave it.
            if (read_pixel(window, x, y) != read_pixel(screen, x / 2, y / 2)) return {x, y};
        }
    }
    return {-1, -1};
}

}  // namespace

TEST_F(ShellTest, AtScaleOneTheScreenIsTheWindowItself) {
    // With no enlarging to do there is no second surface: window stays null and drawing goes
    // straight to SDL's video surface.
    EXPECT_EQ(app.gui.window, nullptr);
    EXPECT_EQ(app.gui.screen, SDL_GetVideoSurface());
    EXPECT_EQ(app.gui.screen->w, 800);
    EXPECT_EQ(app.gui.screen->h, 600);
}

TEST_F(ScaledShellTest, TheWindowIsTwiceTheScreenPixelForPixel) {
    ASSERT_NE(app.gui.window, nullptr);
    EXPECT_EQ(app.gui.window, SDL_GetVideoSurface());
    EXPECT_EQ(app.gui.window->w, 1600);
    EXPECT_EQ(app.gui.window->h, 1200);
    EXPECT_EQ(app.gui.screen->w, 800);
    EXPECT_EQ(app.gui.screen->h, 600);
    EXPECT_EQ(app.gui.screen->format->BitsPerPixel, 32);

    uint32_t previous_tick = 0;
    run_frame(app, previous_tick);
    EXPECT_EQ(first_unlike_enlarged(app.gui.screen, app.gui.window), std::make_pair(-1, -1));

    // Another page, with the pointer over "Créer": the window follows the next frame.
    click(2 * 10, 2 * 40);
    send(motion_event(2 * 80, 2 * 40));
    run_frame(app, previous_tick);
    EXPECT_EQ(page_shown(), 3);
    EXPECT_EQ(by_id(IdCreateMenu).state, Hover) << "the pointer read back at (80, 40)";
    EXPECT_EQ(first_unlike_enlarged(app.gui.screen, app.gui.window), std::make_pair(-1, -1));
}

TEST_F(ScaledShellTest, WindowPositionsActOnTheScreenPixelTheyEnlarge) {
    struct Case {
        const char* name;
        uint16_t x, y;   // window pixels
        int32_t page;    // shown after a click there
    };
    // "Créer" covers screen pixels (4..163, 28..59), the help icon (590..637, 28..59).
    const Case cases[] = {
        {"Créer at (10, 40)", 20, 80, 3},
        {"help icon at (600, 40)", 1200, 80, 1},
        {"Créer's last pixel (163, 59), by an odd window pixel", 327, 119, 3},
        {"help icon's first pixel (590, 28)", 1180, 56, 1},
        {"(164, 40), just past Créer", 328, 80, 1},
        {"window (10, 40) is screen (5, 20), above Créer", 10, 40, 1},
    };
    // Positions are halved and rounded down: 327 and 119 give (163, 59), still on "Créer", while
    // 328 gives 164, one past it. The last two rows start on page 1, which the help icon's row
    // leaves shown, so a click that wrongly reached "Créer" would show as page 3.
    for (const Case& c : cases) {
        click(c.x, c.y);
        EXPECT_EQ(page_shown(), c.page) << c.name;
    }
    // The window's last pixel must give the screen's last, (799, 599). Rounding up would give
    // (800, 600), outside the screen.
    send(motion_event(1599, 1199));
    EXPECT_EQ(app.gui.mouse_x, 799);
    EXPECT_EQ(app.gui.mouse_y, 599);
    send(motion_event(801, 3));
    EXPECT_EQ(app.gui.mouse_x, 400);
    EXPECT_EQ(app.gui.mouse_y, 1);
}

// ---- start-up failures

namespace {

bool starts_with(const std::string& s, const std::string& prefix) {
    // If s is shorter than prefix, compare takes what there is and finds them unequal, so the
    // result is false with no bounds error.
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

TEST(Startup, VideoThatCannotStartIsReported) {
    // No SDL driver has this name, so starting the video fails on a machine with or without a
    // display.
    setenv("SDL_VIDEODRIVER", "aucun_pilote", 1);
    // A plain TEST with its own App, because the GUI fixture needs a video that starts.
    App app{};
    testing::internal::CaptureStdout();
    EXPECT_EQ(start_video(app, kScreenWidth, kScreenHeight), 0);
    const std::string output = testing::internal::GetCapturedStdout();
    // What follows the prefix is SDL's own error text, which varies with the library, so just the
    // start is compared.
    EXPECT_TRUE(starts_with(output, "Impossible d'initialiser la SDL: ")) << output;
    SDL_Quit();
    // The environment belongs to the whole process: tests run after this one would otherwise
    // inherit the unknown driver. "dummy" is SDL's driver that needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

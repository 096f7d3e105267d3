#include "app/shell.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "app/sdl2_text.h"
#include "app/text_entry.h"
#include "files/replace_file.h"
#include "gui/build.h"
#include "gui/keys.h"
#include "app/scale_choice.h"
#include "gui/present.h"
#include "gui/window_scale.h"
#include "gui/render.h"
#include "net/network.h"
#include "text/utf8.h"
#include "workshop/bindings.h"
#include "workshop/build_form.h"
#include "workshop/dispatch.h"
#include "workshop/jobs.h"
#include "workshop/lesson_page.h"
#include "workshop/load_form.h"
#include "workshop/neuron_page.h"
#include "workshop/point_editor.h"
#include "workshop/screens/screens.h"
#include "workshop/save_network.h"
#include "workshop/unsaved_work.h"

namespace {

constexpr int kKeyRepeatDelayMs = 250;
constexpr int kKeyRepeatIntervalMs = 40;
constexpr const char* kNetworkFolder = "neu";  // where networks are saved, in the working folder

// The focused element when it is a text field, null otherwise.
GuiElement* focused_field(const App& app) {
    GuiElement* e = app.gui.focused;
    return (e && e->kind == TextField && e->text) ? e : nullptr;
}

// Tab: the first visible text field after the focused element (after none: from the first
// element); no wrap-around, so past the last field the focus stays.
void focus_next_field(App& app) {
    int32_t start = app.gui.focused ? static_cast<int32_t>(app.gui.focused - app.gui.elements) + 1 : 0;
    for (int32_t i = start; i < app.gui.element_count; ++i) {
        GuiElement& e = app.gui.elements[i];
        if (e.kind == TextField && e.visible) {
            move_focus(app.gui, app.workshop, app.network, &e);
            return;
        }
    }
}

// Types the key's character at the cursor, unless it has none (0) or lies beyond Latin-1 (255),
// or Ctrl is held.
void type_character(App& app, GuiElement& field, const SDL_keysym& key) {
    if (key.unicode < 1 || key.unicode > 255) return;
    if (key.mod & (KMOD_LCTRL | KMOD_RCTRL)) return;
    insert_char(field.text, static_cast<size_t>(field.text_capacity), app.gui.cursor_tail,
                static_cast<unsigned char>(key.unicode), app.dead_key);
}

// The cursor move of an arrow, Home or End key.
CursorMove cursor_move_of(Key key) {
    switch (key) {
    case KeyLeft: return CursorLeft;
    case KeyRight: return CursorRight;
    case KeyHome: return CursorHome;
    default: return CursorEnd;
    }
}

// Left and Page Up turn the page of neurons back, Right and Page Down forward, as its buttons
// do; before the first page and past the last one nothing happens.
void turn_neuron_page(App& app, Key key) {
    const bool back = key == KeyLeft || key == KeyPageUp;
    const int32_t page = app.workshop.neuron_page + (back ? -1 : 1);
    if (!network_held(app.network) || page < 0 || page >= neuron_page_count(app.network)) return;
    run_action(app, back ? ActionPreviousNeurons : ActionNextNeurons);
}

// The desktop's size as SDL reports it before the window opens; false when it is not known, or
// when the driver has no screen (the dummy driver of in-process runs reports a made-up one).
bool known_desktop_size(int& width, int& height) {
    char driver[32] = "";
    if (SDL_VideoDriverName(driver, sizeof driver) && strcmp(driver, "dummy") == 0) return false;
    const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
    if (!desktop || desktop->current_w <= 0 || desktop->current_h <= 0) return false;
    width = desktop->current_w;
    height = desktop->current_h;
    return true;
}

// Opens the window that the scale's word asks for (plan_window) on the desktop, which keeps
// its status line and buttons below on the screen. When that window can't be had, the reason
// goes to standard error and to gui.scaling.notice, which open_screens shows in the status
// line, and the window opens at scale 1. Returns false when no window at all can be had.
bool open_window_at_scale(Gui& gui, const char* word, int width, int height) {
    WindowScaling& s = gui.scaling;
    int desktop_width = 0, desktop_height = 0;
    if (!known_desktop_size(desktop_width, desktop_height)) desktop_width = desktop_height = 0;
    s.desktop_width = desktop_width;
    s.desktop_height = desktop_height;
    const WindowPlan plan = plan_window(word, width, height, desktop_width, desktop_height, s.notice, sizeof s.notice);
    const WindowPlan at_one = plain_window(width, height);
    s.windowed = plan.full_screen ? at_one : plan;
    if (!open_window(gui, plan, width, height)) {
        if (plan.width == width && plan.height == height && !plan.full_screen) return false;
        fprintf(stderr, "no window of %dx%d: %s\n", static_cast<int>(plan.width), static_cast<int>(plan.height),
                SDL_GetError());
        snprintf(s.notice, sizeof s.notice, "Échelle %s impossible : pas de fenêtre de %dx%d, fenêtre à l'échelle 1",
                 word, static_cast<int>(plan.width), static_cast<int>(plan.height));
        s.windowed = at_one;
        if (!open_window(gui, at_one, width, height)) return false;
    }
    if (s.notice[0]) fprintf(stderr, "%s\n", s.notice);
    return true;
}

// Whether an Escape press still belongs to the training sequence that ended last (the
// difference of ticks read as signed, so that the count may wrap).
bool escape_in_grace(const App& app) {
    return static_cast<int32_t>(app.workshop.escape_ignored_until - SDL_GetTicks()) > 0;
}

// A quit by Escape, "Quitter [ESC]" or the window ends the loop unless it asks first.
void quit_by(App& app, Confirm how) {
    if (request_quit(app.gui, app.workshop, app.network, how)) app.running = false;
}

// Escape on the page of neurons goes back to the network page instead of asking to quit.
bool neuron_page_shown(const App& app) { return element_with_id(app.gui, IdNeuronsHeading).visible; }

// Escape while a job runs is the job's; the key repeats of a held Escape are nobody's.
void escape_job_unless_held(App& app) {
    if (!app.workshop.escape_held) escape_job(app.gui, app.workshop, app.network, app.config);
    app.workshop.escape_held = true;
}

// Return on the page of the lessons chooses the selected one, as a click on its row does.
void choose_by_key(App& app) {
    const int32_t row_index = app.workshop.lesson_selected - app.workshop.lesson_first;
    if (row_index >= 0 && row_index < kLessonRows) run_action(app, static_cast<Action>(ActionChooseLesson1 + row_index));
}

void handle_key(App& app, const SDL_keysym& key) {
    GuiElement* field = focused_field(app);
    const Key meaning = translate_key(key.sym);
    if (job_takes_key(app.gui, app.workshop, app.network, app.config, meaning)) return;
    switch (meaning) {
    case KeyEscape:
        if (job_running(app.workshop)) {
            escape_job_unless_held(app);
            break;
        }
        if (app.workshop.escape_held || escape_in_grace(app)) break;
        if (neuron_page_shown(app)) {
            run_action(app, ActionNetworkPage);
        } else {
            quit_by(app, ConfirmEscape);
        }
        // The key repeats of the press that asked, or that went back, are not its second press.
        if (app.running) app.workshop.escape_held = true;
        break;
    case KeyTab: focus_next_field(app); break;
    case KeyFullScreen: toggle_full_screen(app.gui); break;
    case KeyReturn:   // the field's action is its page's main button; the action takes the
                      // focus away, so that the key repeats of a held Return press nothing
        if (field) {
            run_action(app, field->action);
        } else if (lessons_page_shown(app.gui)) {
            choose_by_key(app);
        }
        break;
    case KeyBackspace:
        if (field) delete_char_before(field->text, app.gui.cursor_tail);
        break;
    case KeyDelete:
        if (field) delete_char_after(field->text, app.gui.cursor_tail);
        break;
    case KeyLeft:   // a training takes Right first
    case KeyRight:
    case KeyPageUp:
    case KeyPageDown:
        if (neuron_page_shown(app)) {
            turn_neuron_page(app, meaning);
        } else if (field && meaning != KeyPageUp && meaning != KeyPageDown) {
            move_cursor(field->text, cursor_move_of(meaning), app.gui.cursor_tail);
        }
        break;
    case KeyUp:
    case KeyDown:
        if (lessons_page_shown(app.gui)) move_lesson_selection(app.gui, app.workshop, meaning == KeyUp ? -1 : 1);
        break;
    case KeyHome:
    case KeyEnd:
        if (field) move_cursor(field->text, cursor_move_of(meaning), app.gui.cursor_tail);
        break;
    case KeySpace:   // typed like any character, unless a training takes it
    case KeyOther:
        if (!field) break;
        type_character(app, *field, key);
        fit_name_field(app.gui, *field);
        break;
    case KeyCount: break;
    }
}

// A switch turns over and acts at once; the action clears the focus it took.
void toggle_switch(App& app, GuiElement& e) {
    if (e.state == Active) {
        e.state = Idle;
    } else {
        e.state = Active;
        move_focus(app.gui, app.workshop, app.network, &e);
    }
    run_action(app, e.action);
}

// Mouse timing, one row per event; a button acts on its release, a switch on its press:
//
//   event                   over "Créer"          elsewhere
//   left down               focus, pressed look   focus unchanged
//   motion (still held)     pressed look kept     pressed look kept
//   left up                 action, focus none    no action, focus none
//
// Every visible element under the press is tested in array order, so the last hit button or
// field takes the focus.
void press(App& app, int32_t x, int32_t y) {
    app.gui.mouse_held = true;
    app.gui.mouse_x = static_cast<int16_t>(x);
    app.gui.mouse_y = static_cast<int16_t>(y);
    if (press_drawing_area(app.gui, app.workshop, x, y, SDL_GetTicks())) note_points_changed(app.workshop);
    for (int32_t i = 0; i < app.gui.element_count; ++i) {
        GuiElement& e = app.gui.elements[i];
        if (!e.visible || !element_contains(e, x, y)) continue;
        switch (e.kind) {
        case Button:
        case TextField: move_focus(app.gui, app.workshop, app.network, &e); break;
        case Switch: toggle_switch(app, e); break;
        case Image:
        case Label:
        case ElementKindCount: break;
        }
    }
}

void release(App& app, int32_t x, int32_t y) {
    app.gui.mouse_held = false;
    GuiElement* e = app.gui.focused;
    if (!e) return;
    if (!e->visible || !element_contains(*e, x, y)) {
        move_focus(app.gui, app.workshop, app.network, nullptr);
        return;
    }
    if (e->kind == Button) run_action(app, e->action);
}

// While the left button is held, the press's stroke goes on at the pace dessin_ms allows
// (workshop/point_editor.h); the press itself laid its first point.
void place_while_held(App& app) {
    if (!app.gui.mouse_held) return;
    if (extend_stroke(app.gui, app.workshop, app.config, SDL_GetTicks())) note_points_changed(app.workshop);
}

// Waits out the rest of kFrameMs since the tick read on the previous pass. The tick is read
// before the sleep, so one pass's sleep counts toward the next pass's time.
void pace_frame(uint32_t& previous_tick) {
    const uint32_t now = SDL_GetTicks();
    const uint32_t elapsed = now - previous_tick;
    if (elapsed < kFrameMs) SDL_Delay(kFrameMs - elapsed);
    previous_tick = now;
}

}  // namespace

bool start_video(App& app, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        printf("Impossible d'initialiser la SDL: %s\n", SDL_GetError());
        return false;
    }
    if (TTF_Init() != 0) {
        printf("Erreur d'initialisation de TTF_Init : %s\n", TTF_GetError());
        return false;
    }
    setenv("SDL_VIDEO_WINDOW_POS", "center", 1);
    SDL_Surface* icon = IMG_Load("ressources/varentis.png");
    if (icon) {
        SDL_WM_SetIcon(icon, nullptr);
        SDL_FreeSurface(icon);
    }
    if (!open_window_at_scale(app.gui, app.config.echelle, width, height)) {
        printf("Impossible d'afficher en %ldx%ld: %s\n", static_cast<long>(width),
               static_cast<long>(height), SDL_GetError());
        return false;
    }
    SDL_WM_SetCaption("Varentis", nullptr);
    SDL_EnableUNICODE(1);
    watch_sdl2_text(app);
    SDL_EnableKeyRepeat(kKeyRepeatDelayMs, kKeyRepeatIntervalMs);
    return true;
}

bool open_screens(App& app) {
    app.running = true;
    app.dead_key = 0;
    app.workshop = Workshop{};
    const bool built = build_gui(app.gui, kScreens);
    if (built && app.gui.scaling.notice[0]) set_status(app.gui, app.gui.scaling.notice, true);
    return built;
}

void stop_video(Gui& gui) {
    if (gui.window) SDL_FreeSurface(gui.screen);
    gui.screen = nullptr;
    gui.window = nullptr;
    TTF_Quit();
    SDL_Quit();
}

void run_action(App& app, int32_t action) {
    if (dispatch_action(static_cast<Action>(action), app.gui, app.workshop, app.network, app.config)) {
        app.running = false;
    }
}

void handle_event(App& app, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:   // a job first reaches the page it leaves, where the quit is decided
        end_job(app.gui, app.workshop, app.network, app.config, EndByQuit);
        quit_by(app, ConfirmWindowClose);
        break;
    case SDL_KEYDOWN: handle_key(app, event.key.keysym); break;
    case SDL_KEYUP:
        if (translate_key(event.key.keysym.sym) == KeyEscape) app.workshop.escape_held = false;
        break;
    case SDL_MOUSEMOTION:
        app.gui.mouse_x = static_cast<int16_t>(screen_coordinate(app.gui, event.motion.x, AxisAcross));
        app.gui.mouse_y = static_cast<int16_t>(screen_coordinate(app.gui, event.motion.y, AxisDown));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        press(app, screen_coordinate(app.gui, event.button.x, AxisAcross),
              screen_coordinate(app.gui, event.button.y, AxisDown));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        release(app, screen_coordinate(app.gui, event.button.x, AxisAcross),
                screen_coordinate(app.gui, event.button.y, AxisDown));
        break;
    default: break;
    }
}

// Drains every queued event, even after one has ended the loop, advances the running job for
// the rest of the frame's time (not once the loop has ended), places a point while the button is
// held, runs the binding step, then draws, paces and flips. The only reader of the event queue.
void run_frame(App& app, uint32_t& previous_tick) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle_event(app, event);
    if (app.running) advance_job(app.gui, app.workshop, app.network, app.config, previous_tick + kFrameMs);
    place_while_held(app);
    follow_question(app.gui, app.workshop, SDL_GetTicks());
    update_bindings(app.gui, app.workshop, app.network);
    render_gui(app.gui);
    draw_job(app.gui, app.workshop);
    pace_frame(previous_tick);
    present_screen(app.gui);
}

void run_main_loop(App& app) {
    uint32_t previous_tick = 0;
    while (app.running) run_frame(app, previous_tick);
}

void make_network_folder() {
    remove_abandoned_temporaries(kNetworkFolder);
    if (make_folder(kNetworkFolder)) return;
    printf("Impossible de faire le dossier %s/ : %s\n", kNetworkFolder, strerror(errno));
}

void preset_form(App& app) {
    write_start_form(app.gui, app.workshop);
    if (load_network_into_form(app.gui, app.workshop, app.network, app.config, kPresetNetworkName) !=
        NetworkReadOk) {
        return;
    }
    release_network(app.network);
    clear_points(app.workshop);
}

void release_workshop(App& app) {
    release_network(app.network);
    clear_points(app.workshop);
}

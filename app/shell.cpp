#include "app/shell.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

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
#include "gui/present.h"
#include "gui/render.h"
#include "net/network.h"
#include "workshop/bindings.h"
#include "workshop/dispatch.h"
#include "workshop/jobs.h"
#include "workshop/load_form.h"
#include "workshop/point_editor.h"
#include "workshop/screens/screens.h"
#include "workshop/save_network.h"
#include "workshop/unsaved_work.h"

namespace {

constexpr int kBitsPerPixel = 32;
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

// Types the key's character, unless it has none (0) or lies beyond Latin-1 (255), or Ctrl is held.
void type_character(App& app, GuiElement& field, const SDL_keysym& key) {
    if (key.unicode < 1 || key.unicode > 255) return;
    if (key.mod & (KMOD_LCTRL | KMOD_RCTRL)) return;
    append_char(field.text, static_cast<size_t>(field.text_capacity), static_cast<unsigned char>(key.unicode), app.dead_key);
}

// Opens the window at kWindowScale times width x height and the surface of width x height
// that it enlarges, of the window's pixel format. Returns false, with no window kept, when
// either can't be had.
bool open_scaled_window(Gui& gui, int width, int height) {
    SDL_Surface* window =
        SDL_SetVideoMode(width * kWindowScale, height * kWindowScale, kBitsPerPixel, SDL_HWSURFACE);
    if (!window) return false;
    const SDL_PixelFormat* f = window->format;
    gui.screen =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, kBitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
    if (gui.screen) gui.window = window;
    return gui.screen != nullptr;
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

// Opens the enlarged window when the desktop has room for it (a desktop of unknown size is
// taken to have room): a window taller than the screen would hide the status line and the
// buttons below. Otherwise says why on standard error and leaves the window to scale 1.
void open_window_at_scale(Gui& gui, int width, int height) {
    const long scaled_width = static_cast<long>(width) * kWindowScale;
    const long scaled_height = static_cast<long>(height) * kWindowScale;
    int desktop_width = 0, desktop_height = 0;
    if (known_desktop_size(desktop_width, desktop_height) &&
        (desktop_width < scaled_width || desktop_height < scaled_height)) {
        fprintf(stderr, "scale %ld: the screen of %dx%d is smaller than the window of %ldx%ld, using 1\n",
                static_cast<long>(kWindowScale), desktop_width, desktop_height, scaled_width, scaled_height);
        return;
    }
    if (!open_scaled_window(gui, width, height)) {
        fprintf(stderr, "scale %ld: no window of %ldx%ld (%s), using 1\n", static_cast<long>(kWindowScale),
                scaled_width, scaled_height, SDL_GetError());
    }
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
    case KeyReturn:
        if (field) run_action(app, field->action);
        break;
    case KeyBackspace:
        if (field) delete_last_char(field->text);
        break;
    case KeySpace:   // typed like any character, unless a training takes them
    case KeyRight:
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

// While the left button is held over the visible drawing area, a point goes down at the pace
// dessin_ms allows. The Hover state is the one the previous frame's drawing computed, so a press
// and its release within one pass place nothing.
void place_while_held(App& app) {
    if (!app.gui.mouse_held) return;
    const GuiElement& area = element_with_id(app.gui, IdDrawingArea);
    if (!area.visible || area.state != Hover) return;
    const size_t count = app.workshop.placed_points.size();
    add_placed_point(app.gui, app.workshop, app.config);
    if (app.workshop.placed_points.size() != count) note_points_changed(app.workshop);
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
    if (app.config.echelle == kWindowScale) open_window_at_scale(app.gui, width, height);
    if (!app.gui.window) app.gui.screen = SDL_SetVideoMode(width, height, kBitsPerPixel, SDL_HWSURFACE);
    if (!app.gui.screen) {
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
    return build_gui(app.gui, kScreens);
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
        app.gui.mouse_x = static_cast<int16_t>(screen_coordinate(app.gui, event.motion.x));
        app.gui.mouse_y = static_cast<int16_t>(screen_coordinate(app.gui, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        press(app, screen_coordinate(app.gui, event.button.x), screen_coordinate(app.gui, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        release(app, screen_coordinate(app.gui, event.button.x), screen_coordinate(app.gui, event.button.y));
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

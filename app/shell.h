// Start-up, the main loop and shutdown.
#ifndef VARENTIS_APP_SHELL_H
#define VARENTIS_APP_SHELL_H

#include <SDL.h>
#include <cstdint>

struct App;
struct Gui;

constexpr uint32_t kFrameMs = 40;
constexpr const char* kPresetNetworkName = "default";  // the saved network that presets the form

// Starts SDL video and the font library, sets the window's position, icon ("ressources/
// varentis.png", skipped when missing) and caption, opens the window, and turns on Unicode
// translation (with the letters that sdl12-compat gives no key press, see watch_sdl2_text) and
// key repeat. The window is the one app.config.echelle asks for (plan_window): at scale 1 the
// window's own surface is gui.screen; otherwise everything is drawn on a width x height surface
// that present_screen puts into the window (enlarged, or full screen with bars around). When
// that window can't be had, a line on standard error and app.gui.scaling.notice say why
// (open_screens shows it in the status line) and the window is width x height. Returns true on
// success; on failure prints the French message on standard output and returns false.
bool start_video(App& app, int width, int height);

// Resets the run state (running, no dead key, an empty workshop) and builds the screens
// (build_gui with kScreens), then shows the window's scale notice, if any, in the status line.
// Returns build_gui's answer.
bool open_screens(App& app);

// Releases the surface a scaled window enlarges, shuts the font library and SDL down; SDL
// releases the display surface and closes the window. gui.screen and gui.window end null.
void stop_video(Gui& gui);

// Runs an element's action (an Action) through dispatch_action and ends the loop when the
// action says so.
void run_action(App& app, int32_t action);

// Handles one event of the queue by the main loop's event table. While a job runs
// (workshop/jobs.h) a fresh Escape press is the job's (escape_job), Space and Right are a
// training's (job_takes_key), and a quit first ends the job (end_job, EndByQuit). Otherwise quit
// and Escape end the loop through request_quit (with unsaved work they ask first, and end it on their own second press
// within kConfirmMs), except an Escape press while app.workshop.escape_held is set (the key repeats of
// an Escape held since a training, or of the press that asked), which the release of Escape
// clears, or before app.workshop.escape_ignored_until (just after a training sequence ended); on
// the page of neurons Escape goes back to the network page instead; Tab moves the focus; F11
// turns full screen on and off (toggle_full_screen); a name field says when it passes what a file name holds (fit_name_field);
// on the page of neurons Left and Page Up turn to the page before, Right and Page Down to the
// page after (nothing before the first and past the last); Return presses a focused text
// field's action (its page's main button); typed characters, Backspace and Delete edit a
// focused text field at its cursor, which Left, Right, Home and End move; motion sets the pointer;
// a left press sets the pointer, focuses or turns a switch over, and on the visible drawing
// area lays a point (press_drawing_area); a left release over the focused button acts.
// Other events do nothing.
void handle_event(App& app, const SDL_Event& event);

// One pass of the main loop, the only reader of SDL's event queue: drain the queue through
// handle_event, advance the running job until the frame is due (advance_job), go on with the
// stroke of a press on the drawing area while the left button is held (extend_stroke, paced by
// dessin_ms), keep a question in the status line while it waits (follow_question), bind, draw
// (then draw_job over it), pace to kFrameMs, flip.
// previous_tick is the tick count read before the sleep of the previous pass (0 at first).
void run_frame(App& app, uint32_t& previous_tick);

// Runs passes while app.running is set.
void run_main_loop(App& app);

// Removes from "neu/" the temporary files of saves that were killed (remove_abandoned_temporaries:
// never those of a running instance), then makes the folder when it is missing; when it can't,
// says so on standard output and the program goes on (each save then says why it fails).
void make_network_folder();

// Fills the creation form with the start form (write_start_form), then presets it from the saved
// network kPresetNetworkName when it can be loaded and releases that network and the placed
// points again: the program starts without a network. A missing or refused file leaves the start
// form and shows nothing. Needs the built GUI and no network held.
void preset_form(App& app);

// Releases app.network, if it holds one, and the placed points.
void release_workshop(App& app);

#endif

// Start-up, the main loop and shutdown.
#ifndef VARENTIS_APP_SHELL_H
#define VARENTIS_APP_SHELL_H

#include <SDL.h>
#include <cstdint>

struct App;
struct Network;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr uint32_t kFrameMs = 40;

// Starts SDL video and the font library and opens the window. Returns 1 on success; on failure
// prints the French message on standard output and returns 0.
int start_video(App& app, int width, int height);

// Shuts the font library and SDL down; SDL releases the display surface and closes the window.
void stop_video(SDL_Surface* screen);

// Handles one event of the queue by the main loop's event table.
void handle_event(App& app, Network& network, const SDL_Event& event);

// One pass of the main loop: drain the queue, continuous placing, draw, pace, flip.
// previous_tick is the tick count read before the sleep of the previous pass (0 at first).
void run_frame(App& app, Network& network, uint32_t& previous_tick);

// Runs passes while app.running is 1.
void run_main_loop(App& app, Network& network);

#endif

// A real SDL window on the dummy video driver with the whole GUI built from the real
// resources, started afresh for every test, and helpers to read pixels and make events.
#ifndef VARENTIS_TESTS_GUI_FIXTURE_H
#define VARENTIS_TESTS_GUI_FIXTURE_H

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "app/app.h"
#include "app/shell.h"
#include "gui/build.h"
#include "gui/render.h"
#include "net/network.h"
#include "workshop/bindings.h"
#include "workshop/dispatch.h"
#include "workshop/jobs.h"
#include "workshop/screens/screens.h"

inline SDL_Event key_event(SDLKey sym, uint16_t unicode, SDLMod mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.unicode = unicode;
    e.key.keysym.mod = mod;
    return e;
}

inline SDL_Event button_event(uint8_t type, uint16_t x, uint16_t y,
                              uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event motion_event(uint16_t x, uint16_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(chdir(VARENTIS_TESTWORK_DIR), 0);
        set_config_defaults(app.config);
        snprintf(app.config.echelle, sizeof app.config.echelle, "%s", window_scale);
        ASSERT_TRUE(start_video(app, kScreenWidth, kScreenHeight));
        ASSERT_TRUE(open_screens(app));
        // sdl12-compat queues window events (focus lost and gained, 16 of them) as the window
        // opens, where classic SDL 1.2 on the dummy driver queues none; the program's first
        // frame drains them. Each test starts from an empty queue on both.
        SDL_Event opening;
        while (SDL_PollEvent(&opening)) {}
    }

    void TearDown() override {
        destroy_gui(app.gui);
        stop_video(app.gui);
    }

    GuiElement& by_id(int32_t id) {
        int32_t index = find_element(app.gui, id);
        EXPECT_GE(index, 0) << "no element with id " << id;
        return app.gui.elements[index < 0 ? 0 : index];
    }

    // Activates the element id as a click or Return does: its action goes to the dispatcher,
    // then the frames of the one loop run until the job it started, if any, is done.
    void act(int32_t id) {
        start(id);
        run_job_frames();
    }

    // Activates the element id, leaving the job it starts, if any, to the frames.
    void start(int32_t id) { run_action(app, by_id(id).action); }

    // One frame of the one loop (run_frame), not paced: the job gets its least slice.
    void one_frame() {
        uint32_t previous_tick = 0;
        run_frame(app, previous_tick);
    }

    // Frames while a job runs and the loop goes on, at most kMostJobFrames; returns the frames run.
    int run_job_frames() {
        constexpr int kMostJobFrames = 20000;
        int frames = 0;
        while (app.running && job_running(app.workshop) && frames < kMostJobFrames) {
            one_frame();
            ++frames;
        }
        EXPECT_TRUE(!app.running || !job_running(app.workshop)) << "the job did not end within " << frames << " frames";
        return frames;
    }

    // An event through the main loop's handler; a left press and release at (x, y).
    void send(const SDL_Event& event) { handle_event(app, event); }
    void click(uint16_t x, uint16_t y) {
        send(button_event(SDL_MOUSEBUTTONDOWN, x, y));
        send(button_event(SDL_MOUSEBUTTONUP, x, y));
    }

    void frame() {
        update_bindings(app.gui, app.workshop, app.network);
        render_gui(app.gui);
    }

    // The page shown, told by an element that only that page has; -1 for none.
    int32_t page_shown() {
        struct Probe {
            int32_t id, page;   // the page's heading
        };
        const Probe probes[] = {{IdHomeHeading, 1}, {IdCreationHeading, 3}, {IdNetworkHeading, 4},
                                {IdDrawingHeading, 5}, {IdNeuronsHeading, 10}};
        int32_t shown = -1;
        for (const Probe& p : probes) {
            if (element_with_id(app.gui, p.id).visible) {
                EXPECT_EQ(shown, -1) << "two pages at once";
                shown = p.page;
            }
        }
        return shown;
    }

    // Puts the pointer at (x, y) as a motion event does.
    void point_at(int16_t x, int16_t y) {
        app.gui.mouse_x = x;
        app.gui.mouse_y = y;
    }

    const char* window_scale = "1";  // app.config.echelle for start_video; a fixture may set it
    App app{};
    Network& network = app.network;
};

// Colour of the pixel at (x, y) of a 32-bit surface.
inline SDL_Color colour_at(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
    SDL_UnlockSurface(surface);
    SDL_Color c{};
    SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
    return c;
}

inline bool same_colour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

inline SDL_Event quit_event() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

#endif

// The program: start-up, the main loop, shutdown.
#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <new>

#include "app/app.h"
#include "app/shell.h"
#include "workshop/screens/screens.h"

namespace {

// A failed allocation ends the process at once with exit code 1 and no message.
void out_of_memory() { std::_Exit(1); }

}  // namespace

int main(int, char**) {
    std::set_new_handler(out_of_memory);
    App app{};

    srand(static_cast<unsigned>(time(nullptr)));
    read_config(app.config);
    // Each failed step has printed its message; nothing is released before the exit.
    if (!start_video(app, kScreenWidth, kScreenHeight) || !open_screens(app)) return 1;

    make_network_folder();
    preset_form(app);
    run_main_loop(app);

    release_workshop(app);
    destroy_gui(app.gui);
    stop_video(app.gui);
    return 0;
}

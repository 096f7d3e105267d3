// One private X server (Xvfb) for a test, and the X tools that drive windows on it: pointer
// and keys through xdotool, the keymap through xmodmap, window lookup and geometry, and the
// window manager's close request, sent with Xlib.
#ifndef VARENTIS_E2E_X_SERVER_H
#define VARENTIS_E2E_X_SERVER_H

#include <sys/types.h>

#include <string>
#include <vector>

constexpr int kXScreenWidth = 1024;
constexpr int kXScreenHeight = 768;

// The size of a server's screen in pixels: kXScreen by default, kLargeXScreen for the window
// at scale 2 (1600 x 1200), which needs room of its own.
struct XScreenSize {
    int width, height;
};
constexpr XScreenSize kXScreen{kXScreenWidth, kXScreenHeight};
constexpr XScreenSize kLargeXScreen{1680, 1260};

// An Xvfb on a free display, of the given size at 24 bits, started with -noreset so that it
// stays up between clients. Construction throws std::runtime_error when the server does not come
// up; destruction stops it.
struct XServer {
    explicit XServer(XScreenSize size = kXScreen);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    pid_t pid = -1;
    std::string display;   // ":N"
    std::string log_path;  // the server's standard error, kept for failure messages
};

// Runs an X tool (xdotool, xmodmap, import) against the server and returns its standard output.
// Throws std::runtime_error when it does not end within 20 s; *ok, when given, tells whether it
// exited with status 0 (otherwise a non-zero status throws too).
std::string run_x_tool(const XServer& x, const std::vector<std::string>& argv, bool* ok = nullptr);

// Binds each keysym (such as "eacute" or "diaeresis") to a keycode that has none, so that
// xdotool can type it without remapping a key on the fly.
void add_keysyms(const XServer& x, const std::vector<std::string>& keysyms);

// A top-level window and where it lies on the screen, in pixels.
struct WindowPlace {
    unsigned long id = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// The windows whose name is exactly `name`, in xdotool's order; empty when there is none.
std::vector<unsigned long> find_windows(const XServer& x, const std::string& name);

// The window's name (WM_NAME) and its geometry in root coordinates.
std::string window_name(const XServer& x, unsigned long id);
WindowPlace window_place(const XServer& x, unsigned long id);

// Sends the window the close request of a window manager (WM_PROTOCOLS / WM_DELETE_WINDOW),
// which the program receives as a quit event. Throws when the display can't be opened.
void request_close(const XServer& x, unsigned long id);

#endif

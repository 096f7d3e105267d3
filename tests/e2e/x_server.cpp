/*
 * Starts Xvfb as a child process, learns from a pipe which display it took, and hands that display
 * to every later call. The tool helpers go through run_x_tool, which sets DISPLAY for the one
 * command and turns failures into exceptions; their printed text is then parsed here.
 * request_close alone talks to the server directly, over a connection of its own. An XServer must
 * therefore outlive the calls that use it.
 */
#include "tests/e2e/x_server.h"

// Before Xlib, whose macros (None, Bool...) would break the test framework's headers.
#include "tests/scratch_folder.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/child_process.h"

namespace {

constexpr int kServerStartMs = 30000;  // generous: a loaded CI machine can be slow
constexpr int kToolMs = 20000;

// Reads the display number that Xvfb writes on its -displayfd descriptor once it accepts
// clients. Returns -1 when the server closes the pipe or the time runs out.
int read_display_number(int fd, int timeout_ms) {
    std::string text;
    // Fixed once, so interrupted calls and partial reads don't extend the wait.
    const long long deadline = now_ms() + timeout_ms;
    char buffer[64];
    // A read may deliver only part of the number, such as "12" before "3\n"; the newline shows
    // that it is complete.
    while (text.find('\n') == std::string::npos) {
        long long left = deadline - now_ms();
        if (left <= 0) return -1;
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return -1;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        text.append(buffer, static_cast<size_t>(n));
    }
    return std::atoi(text.c_str());
}

// The value of "KEY=value" in xdotool's --shell output, or -1 when the key is absent.
long shell_value(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Matches at the start of the line only, and the "=" keeps a key from matching a longer
        // one that begins with it.
        if (line.rfind(key + "=", 0) == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    }
    return -1;
}

}  // namespace

XServer::XServer(XScreenSize size) {
    char log_template[] = "/tmp/varentis-xvfb-XXXXXX";
    // mkstemp creates the file and writes its final name into log_template. Only the name is
    // needed, so the descriptor is closed.
    int log_fd = mkstemp(log_template);
    if (log_fd >= 0) close(log_fd);
    log_path = log_template;

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe for Xvfb failed");
    ChildSpec child;
    child.argv = {"Xvfb",
                 "-displayfd",
                 "3",
                 "-noreset",
                 "-nolisten",
                 "tcp",
                 "-screen",
                 "0",
                 std::to_string(size.width) + "x" + std::to_string(size.height) + "x24"};
    child.stderr_path = log_path;
    // The "3" after -displayfd relies on the child receiving this end of the pipe as descriptor 3.
    child.pass_fd = fds[1];
    pid = start_child(child);
    // With this copy left open, the pipe would never report its end if Xvfb died, and the read
    // would last the full 30 seconds.
    close(fds[1]);
    int number = pid > 0 ? read_display_number(fds[0], kServerStartMs) : -1;
    close(fds[0]);
    // A constructor that throws gets no destructor call, so the child and the log are cleaned up
    // here, after the log has been read for the message.
    if (number < 0) {
        std::string log = read_file<std::string>(log_path);
        stop_child(pid, 2000);
        std::remove(log_path.c_str());
        throw std::runtime_error("Xvfb did not start: " + log);
    }
    display = ":" + std::to_string(number);
}

XServer::~XServer() {
    stop_child(pid, 5000);
    std::remove(log_path.c_str());
}

std::string run_x_tool(const XServer& x, const std::vector<std::string>& argv, bool* ok) {
    CommandResult r = run_command(argv, {{"DISPLAY", x.display}}, kToolMs);
    std::string line;
    for (const auto& a : argv) line += a + " ";
    // Checked before ok is considered: a tool that runs out of time throws even when the caller
    // accepts failures.
    if (!r.end.ended) throw std::runtime_error(line + "did not end");
    bool success = !r.end.signalled && r.end.code == 0;
    if (ok) {
        *ok = success;
    } else if (!success) {
        throw std::runtime_error(line + "failed: " + describe(r.end));
    }
    return r.out;
}

void add_keysyms(const XServer& x, const std::vector<std::string>& keysyms) {
    for (const auto& keysym : keysyms) run_x_tool(x, {"xmodmap", "-e", "keycode any = " + keysym});
}

std::vector<unsigned long> find_windows(const XServer& x, const std::string& name) {
    bool ok = false;
    // xdotool takes the name as a regular expression, so the anchors demand the whole name and
    // special characters in it keep their meaning. The search exits with a failure when nothing
    // matches, hence ok, which turns that into an empty list.
    std::string out = run_x_tool(x, {"xdotool", "search", "--name", "^" + name + "$"}, &ok);
    std::vector<unsigned long> ids;
    std::istringstream in(out);
    unsigned long id = 0;
    while (ok && in >> id) ids.push_back(id);
    return ids;
}

std::string window_name(const XServer& x, unsigned long id) {
    std::string out = run_x_tool(x, {"xdotool", "getwindowname", std::to_string(id)});
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

WindowPlace window_place(const XServer& x, unsigned long id) {
    std::string out =
        run_x_tool(x, {"xdotool", "getwindowgeometry", "--shell", std::to_string(id)});
    WindowPlace place;
    place.id = id;
    // A figure missing from the output becomes -1, as shell_value returns.
    place.x = static_cast<int>(shell_value(out, "X"));
    place.y = static_cast<int>(shell_value(out, "Y"));
    place.width = static_cast<int>(shell_value(out, "WIDTH"));
    place.height = static_cast<int>(shell_value(out, "HEIGHT"));
    return place;
}

void request_close(const XServer& x, unsigned long id) {
    Display* d = XOpenDisplay(x.display.c_str());
    if (!d) throw std::runtime_error("cannot open display " + x.display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the server delivers the event to the client that created the
    // window.
    XSendEvent(d, id, False, NoEventMask, &event);
    // Waits until the server has handled the event before the connection closes.
    XSync(d, False);
    XCloseDisplay(d);
}

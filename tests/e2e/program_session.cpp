/*
 * Runs the program under test on the session's X display and plays its user through xdotool.
 * start_program launches it, finds its window and stores the window's place in s.window; the input
 * functions add that corner to their window coordinates and shoot captures that area, so they need
 * it to have run first. s.pid is positive while the program has not been reaped and -1 afterwards.
 * Typing that must be followed at once by a key or click goes into a single xdotool command.
 */
#include "tests/e2e/program_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "text/utf8.h"

namespace {

// Characters the tests type that the server's default keymap lacks.
const std::vector<std::string> kExtraKeysyms = {
    "eacute", "diaeresis", "ecircumflex", "Acircumflex", "ocircumflex", "ydiaeresis", "ntilde"};

// With the window's left edge at 240, x 10 becomes "250".
std::string screen_x(const ProgramSession& s, int x) { return std::to_string(s.window.x + x); }
std::string screen_y(const ProgramSession& s, int y) { return std::to_string(s.window.y + y); }

// Takes the arguments by value because it puts the command's name in front of them.
void xdotool(const ProgramSession& s, std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    run_x_tool(s.x, args);
}

[[noreturn]] void fail_start(const ProgramSession& s, const std::string& what,
                             const ChildEnd& end) {
    throw std::runtime_error(what + " (program: " + describe(end) + "; output: \"" +
                             program_output(s) + "\")");
}

}  // namespace

// Only prepares the display and the folder; the program is started separately, which leaves time
// to change s.env or the files. stdout_path is built from folder.path, so folder has to be
// declared before it in the class.
ProgramSession::ProgramSession(const std::vector<std::string>& left_out, XScreenSize screen_size)
    : x(screen_size), folder(ScratchLayout{true, left_out, true}), stdout_path(folder.path + "/stdout.txt") {
    add_keysyms(x, kExtraKeysyms);
}

// Runs before the members are destroyed, so the program is gone before its display and folder are.
// A program already reaped has pid -1 and is not signalled, as its number may belong to another
// process by then.
ProgramSession::~ProgramSession() {
    if (pid > 0) stop_child(pid, 2000);
}

void launch_program(ProgramSession& s) {
    ChildSpec child;
    child.argv = {VARENTIS_PROGRAM};
    child.folder = s.folder.path;
    child.stdout_path = s.stdout_path;
    child.stderr_path = s.folder.path + "/stderr.txt";
    child.env = {{"DISPLAY", s.x.display}, {"SDL_VIDEODRIVER", "x11"}};
    // Added last, and setenv overwrites, so a session's own value wins over the two above.
    child.env.insert(child.env.end(), s.env.begin(), s.env.end());
    // Inherited settings could move the window. exec_child unsets before it sets, so s.env can
    // still give these variables.
    child.unset_env = {"SDL_VIDEO_WINDOW_POS", "SDL_VIDEO_CENTERED"};
    s.pid = start_child(child);
    if (s.pid < 0) throw std::runtime_error("cannot start the program");
}

void start_program(ProgramSession& s) {
    launch_program(s);
    const long long deadline = now_ms() + kWindowWaitMs;
    for (; now_ms() < deadline; pause_ms(50)) {
        // A timeout of 0 only looks, so a program that fails early is reported at once instead of
        // after the whole wait.
        ChildEnd end = wait_program_end(s, 0);
        if (end.ended) fail_start(s, "the program ended before its window came", end);
        std::vector<unsigned long> ids = find_windows(s.x, "Varentis");
        if (ids.empty()) continue;
        // The window takes the focus only once it is mapped; its place is final by then.
        s.window = window_place(s.x, ids.front());
        // Moving the pointer already needs s.window, which is why the place is read once before
        // the focus and again after it.
        rest_pointer(s);
        bool focused = false;
        run_x_tool(s.x, {"xdotool", "windowfocus", std::to_string(ids.front())}, &focused);
        // Tries again from the search for the window after the loop's pause, until the deadline.
        if (!focused) continue;
        s.window = window_place(s.x, ids.front());
        return;
    }
    fail_start(s, "no window named Varentis within " + std::to_string(kWindowWaitMs) + " ms",
               wait_program_end(s, 0));
}

// An end is reported once: the call that reaps the program clears s.pid, and later calls return
// ended false, just as for a program that still runs. Keep the first result if it is needed again.
ChildEnd wait_program_end(ProgramSession& s, int timeout_ms) {
    if (s.pid <= 0) return ChildEnd{};
    ChildEnd end = wait_child(s.pid, timeout_ms);
    if (end.ended) s.pid = -1;
    return end;
}

// Standard error is not included; launch_program sends it to its own file.
std::string program_output(const ProgramSession& s) { return read_file<std::string>(s.stdout_path); }

std::string ressources_of(const ProgramSession& s) { return s.folder.path + "/ressources"; }

void move_to(ProgramSession& s, int x, int y) {
    xdotool(s, {"mousemove", screen_x(s, x), screen_y(s, y)});
}

void rest_pointer(ProgramSession& s) { move_to(s, kRestX, kRestY); }

void click_at(ProgramSession& s, int x, int y) {
    xdotool(s, {"mousemove", screen_x(s, x), screen_y(s, y), "click", "1"});
}

// The button stays down until release_at, which moves the pointer first, so the two calls together
// make a drag.
void press_at(ProgramSession& s, int x, int y) {
    xdotool(s, {"mousemove", screen_x(s, x), screen_y(s, y), "mousedown", "1"});
}

void release_at(ProgramSession& s, int x, int y) {
    xdotool(s, {"mousemove", screen_x(s, x), screen_y(s, y), "mouseup", "1"});
}

void press_key(ProgramSession& s, const std::string& keysym) { xdotool(s, {"key", keysym}); }

namespace {

std::vector<std::string> keys_args(const std::vector<std::string>& keysyms, int delay_ms) {
    std::vector<std::string> args = {"key", "--delay", std::to_string(delay_ms)};
    args.insert(args.end(), keysyms.begin(), keysyms.end());
    return args;
}

// The keys delay_ms apart but for the last, which comes with no delay and is followed at once
// by what the caller appends to the arguments.
std::vector<std::string> keys_then_args(const std::vector<std::string>& keysyms, int delay_ms) {
    std::vector<std::string> args;
    // For a, b, c and 30 ms the result is "key --delay 30 a b key --delay 0 c". A single key gets
    // only the second command, and an empty list gives no arguments.
    if (keysyms.size() > 1) {
        args = keys_args(std::vector<std::string>(keysyms.begin(), keysyms.end() - 1), delay_ms);
    }
    if (!keysyms.empty()) args.insert(args.end(), {"key", "--delay", "0", keysyms.back()});
    return args;
}

}  // namespace

void press_keys(ProgramSession& s, const std::vector<std::string>& keysyms, int delay_ms) {
    xdotool(s, keys_args(keysyms, delay_ms));
}

std::vector<std::string> characters_of(const std::string& text) {
    std::vector<std::string> characters;
    // next_code_point moves next past one character, and the bytes between at and next are that
    // character. "aé" gives "a" from byte 0 and "é" from bytes 1 and 2.
    for (size_t at = 0, next = 0; at < text.size(); at = next) {
        next_code_point(text.c_str(), next);
        characters.push_back(text.substr(at, next - at));
    }
    return characters;
}

// A character outside the table is passed on as its own name, which suits letters and digits:
// "a-1" becomes a, minus, 1. Other punctuation or accents need an entry in the table first.
std::vector<std::string> keysyms_of(const std::string& text) {
    static const std::vector<std::pair<std::string, const char*>> kNamed = {
        {" ", "space"}, {".", "period"}, {",", "comma"},     {"-", "minus"},
        {"+", "plus"},  {"/", "slash"},  {"\\", "backslash"}, {"é", "eacute"}};
    std::vector<std::string> keys;
    for (const std::string& c : characters_of(text)) {
        std::string key = c;
        for (const auto& named : kNamed) {
            if (named.first == c) key = named.second;
        }
        keys.push_back(key);
    }
    return keys;
}

// For "ab" and Return at 30 ms, xdotool gets "key --delay 30 a key --delay 0 b key Return".
// Separate calls would put the start of a new process between the last character and the key.
void type_then_key(ProgramSession& s, const std::string& text, int delay_ms,
                   const std::string& keysym) {
    std::vector<std::string> args = keys_then_args(keysyms_of(text), delay_ms);
    args.insert(args.end(), {"key", keysym});
    xdotool(s, args);
}

// As type_then_key, but the last character is followed by the move and the click.
void type_then_click(ProgramSession& s, const std::string& text, int delay_ms, int x, int y) {
    std::vector<std::string> args = keys_then_args(keysyms_of(text), delay_ms);
    args.insert(args.end(), {"mousemove", screen_x(s, x), screen_y(s, y), "click", "1"});
    xdotool(s, args);
}

// The key stays held until key_up is called with the same keysym.
void key_down(ProgramSession& s, const std::string& keysym) { xdotool(s, {"keydown", keysym}); }

void key_up(ProgramSession& s, const std::string& keysym) { xdotool(s, {"keyup", keysym}); }

void type_text(ProgramSession& s, const std::string& text) { type_text(s, text, 30); }

// Leaves it to xdotool to find the key for each character, so the table in keysyms_of plays no
// part here.
void type_text(ProgramSession& s, const std::string& text, int delay_ms) {
    // "--": a text may start with "-"
    xdotool(s, {"type", "--delay", std::to_string(delay_ms), "--", text});
}

// Pixel (0, 0) of the shot is the window's corner, so places found in it can go straight to
// click_at.
Image shoot(const ProgramSession& s) { return capture(s.x, s.window); }

std::string keep_failed_shot(const Image& shot) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // There is no current test outside a running one, for example in a global set-up, and the
    // pointer is then null.
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside";
    // Names of parameterised tests contain slashes, which would be read as folders:
    // "Sizes/Form.Opens/0" becomes "Sizes_Form.Opens_0".
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    std::error_code error;
    // With an error code this overload reports a failure without throwing; if the folder is
    // missing, the save below has to deal with it.
    std::filesystem::create_directories("e2e-failures", error);
    std::string path;
    try {
        path = save_picture(shot, "e2e-failures/" + name + ".bmp");
    } catch (const std::exception&) {
        // A picture that cannot be saved yields an empty path rather than an exception, so the
        // test's own failure stays the one reported.
        return "";
    }
    if (!path.empty()) std::fprintf(stderr, "last screenshot kept in %s\n", path.c_str());
    return path;
}

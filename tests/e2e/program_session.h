// One run of the program under test on a private X server: the server, a scratch working folder,
// the program's process with its standard output caught in a file, and its window. Input is
// given and screenshots are taken in window coordinates ((0, 0) is the window's top-left pixel).
// Everything started is stopped at destruction, whatever the test's outcome.
#ifndef VARENTIS_E2E_PROGRAM_SESSION_H
#define VARENTIS_E2E_PROGRAM_SESSION_H

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/screen_image.h"
#include "tests/scratch_folder.h"
#include "tests/e2e/x_server.h"

// Waits generous enough for a loaded CI machine; a passing run never sleeps them out.
constexpr int kWindowWaitMs = 30000;
constexpr int kScreenWaitMs = 15000;
constexpr int kExitWaitMs = 15000;

struct ProgramSession {
    // Starts the X server with a screen of screen_size, makes the keysyms the tests type
    // available, and prepares the working folder without the resource files named in left_out.
    // The program is not started yet.
    explicit ProgramSession(const std::vector<std::string>& left_out = {}, XScreenSize screen_size = kXScreen);
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    XServer x;
    ScratchFolder folder;
    std::string stdout_path;  // the program's standard output
    pid_t pid = -1;           // the program, -1 before launch and once it has been reaped
    WindowPlace window;       // filled by start_program
    // Variables set in the program's environment besides the display's, given before launch.
    std::vector<std::pair<std::string, std::string>> env;
};

// Starts the program in the working folder (DISPLAY set to the session's server).
void launch_program(ProgramSession& s);

// Launches the program and waits until its window exists and can take the keyboard focus; the
// pointer is then in the window, over plain background. Throws std::runtime_error, with the
// program's output, when no window comes.
void start_program(ProgramSession& s);

// Waits for the program to end (reaping it); end.ended is false when it still runs.
ChildEnd wait_program_end(ProgramSession& s, int timeout_ms = kExitWaitMs);

// What the program has written on its standard output so far.
std::string program_output(const ProgramSession& s);

// The folder of the session's resource files, for reference pictures.
std::string ressources_of(const ProgramSession& s);

// Pointer and keys; positions in window pixels.
void move_to(ProgramSession& s, int x, int y);
void click_at(ProgramSession& s, int x, int y);
// A spot of plain background on every page, away from every element, and a move there.
constexpr int kRestX = 796;
constexpr int kRestY = 500;
void rest_pointer(ProgramSession& s);
void press_at(ProgramSession& s, int x, int y);
void release_at(ProgramSession& s, int x, int y);
void press_key(ProgramSession& s, const std::string& keysym);
// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string> characters_of(const std::string& text);
// The keysyms that type a text of letters, digits, space, ".,+-/\\" and "é", one a character.
std::vector<std::string> keysyms_of(const std::string& text);
// Several keys, delay_ms apart.
void press_keys(ProgramSession& s, const std::vector<std::string>& keysyms, int delay_ms);
// A key pressed and held until key_up; the server's and the program's key repeat apply meanwhile.
void key_down(ProgramSession& s, const std::string& keysym);
void key_up(ProgramSession& s, const std::string& keysym);
// Types text 30 ms a key, or delay_ms a key.
void type_text(ProgramSession& s, const std::string& text);
void type_text(ProgramSession& s, const std::string& text, int delay_ms);
// Types text (as keysyms_of) with delay_ms between keys and then, in the same run of xdotool and
// with no delay after the last key (so within one frame of the program), presses keysym or
// clicks at (x, y): the focus moves on as soon as a fast typist's does.
void type_then_key(ProgramSession& s, const std::string& text, int delay_ms,
                   const std::string& keysym);
void type_then_click(ProgramSession& s, const std::string& text, int delay_ms, int x, int y);

Image shoot(const ProgramSession& s);

// Saves a screenshot for the post-mortem of a failed wait; returns the file written or "".
std::string keep_failed_shot(const Image& shot);

// Takes screenshots until ready(shot) holds or timeout_ms has passed; `last` gets the last
// screenshot either way. On a timeout the last one is also saved under e2e-failures/ in the
// working folder of the test, named after the test.
template <class Ready>
bool wait_for_screen(const ProgramSession& s, Ready ready, Image& last,
                     int timeout_ms = kScreenWaitMs) {
    const long long deadline = now_ms() + timeout_ms;
    for (;;) {
        last = shoot(s);
        if (ready(last)) return true;
        if (now_ms() >= deadline) break;
        pause_ms(50);
    }
    keep_failed_shot(last);
    return false;
}

#endif

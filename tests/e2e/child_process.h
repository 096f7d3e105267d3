// Child processes of the end-to-end tests: the X server, the program under test and the X tools
// that drive it. Every child is started with fork/exec and ended by its own pid only.
#ifndef VARENTIS_E2E_CHILD_PROCESS_H
#define VARENTIS_E2E_CHILD_PROCESS_H

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// What to start and where its output goes.
struct ChildSpec {
    std::vector<std::string> argv;  // argv[0] is the executable's path or name
    std::vector<std::pair<std::string, std::string>>
        env;                             // variables set in the child, on top of ours
    std::vector<std::string> unset_env;  // variables removed from the child's environment
    std::string folder;                  // working folder; empty keeps ours
    std::string stdout_path;             // file for standard output; empty: /dev/null
    int stdout_fd = -1;                  // or a descriptor for it, when not -1
    std::string stderr_path;             // file for standard error; empty: /dev/null
    int pass_fd = -1;                    // a descriptor the child gets as descriptor 3
};

// How a child ended, as told by waitpid.
struct ChildEnd {
    bool ended = false;      // false: still running when we stopped waiting
    bool signalled = false;  // true: killed by signal `code`; false: exited with status `code`
    int code = 0;
};

// "exit code 3", "signal 9" or "still running", for failure messages.
std::string describe(const ChildEnd& end);

// Starts a child. Returns its pid, or -1 when fork fails. A failed exec ends the child with 127.
pid_t start_child(const ChildSpec& child);

// Waits up to timeout_ms for the child to end, polling. Reaps it when it has ended.
ChildEnd wait_child(pid_t pid, int timeout_ms);

// Ends a child that may still run: SIGTERM, then SIGKILL after grace_ms, and reaps it.
void stop_child(pid_t pid, int grace_ms);

// Output and end of a short command run to completion.
struct CommandResult {
    ChildEnd end;
    std::string out;  // everything the command wrote on standard output
};

// Runs a command with the given extra environment and captures its standard output. A command
// still running after timeout_ms is killed; its result then has end.ended false.
CommandResult run_command(const std::vector<std::string>& argv,
                          const std::vector<std::pair<std::string, std::string>>& env,
                          int timeout_ms);

// Milliseconds of a monotonic clock, for the deadlines of polling loops.
long long now_ms();

// Sleeps a few milliseconds between two polls.
void pause_ms(int ms);

#endif

/*
 * Runs the tests' child processes from fork to reaping. start_child prepares the argument vector,
 * forks, and lets exec_child wire descriptors, folder and environment before the exec; the parent
 * gets only the pid. wait_child polls that pid and reaps it, after which the number must not be
 * used again. run_command joins these steps with a pipe and one deadline that reading and waiting
 * share.
 */
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Redirects one standard descriptor of the child to a file (or /dev/null); true on success.
bool redirect(int target, const std::string& path) {
    const char* where = path.empty() ? "/dev/null" : path.c_str();
    int fd = open(where, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = dup2(fd, target) >= 0;
    close(fd);
    return ok;
}

// In the child between fork and exec: only async-signal-safe calls and _exit.
[[noreturn]] void exec_child(const ChildSpec& child, std::vector<char*>& args) {
    // A test process that dies for any reason takes its X server and program with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // dup2 clears close-on-exec on the copy. Duplicating 3 onto itself would change nothing, so
    // there the flag is cleared directly.
    if (child.pass_fd >= 0) {
        if (child.pass_fd == 3) {
            fcntl(3, F_SETFD, 0);
        } else if (dup2(child.pass_fd, 3) < 0) {
            _exit(127);
        }
    }
    int devnull = open("/dev/null", O_RDONLY);
    // If descriptor 0 was closed, open returns 0 and standard input is already in place; closing
    // it would undo that.
    if (devnull > 0) {
        dup2(devnull, 0);
        close(devnull);
    }
    bool out_ok =
        child.stdout_fd >= 0 ? dup2(child.stdout_fd, 1) >= 0 : redirect(1, child.stdout_path);
    if (!out_ok || !redirect(2, child.stderr_path)) _exit(127);
    if (!child.folder.empty() && chdir(child.folder.c_str()) != 0) _exit(127);
    for (const auto& name : child.unset_env) unsetenv(name.c_str());
    for (const auto& [name, value] : child.env) setenv(name.c_str(), value.c_str(), 1);
    execvp(args[0], args.data());
    _exit(127);
}

// A child that called exit(3) gives signalled false and code 3; one ended by SIGKILL gives
// signalled true and code 9.
ChildEnd end_from_status(int status) {
    ChildEnd end;
    end.ended = true;
    end.signalled = WIFSIGNALED(status);
    end.code = end.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
    return end;
}

}  // namespace

std::string describe(const ChildEnd& end) {
    if (!end.ended) return "still running";
    return (end.signalled ? "signal " : "exit code ") + std::to_string(end.code);
}

pid_t start_child(const ChildSpec& child) {
    std::vector<char*> args;
    // The pointers refer to the strings in child.argv, which needs at least one entry because
    // args[0] is what gets executed.
    for (const auto& a : child.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) exec_child(child, args);
    return pid;
}

ChildEnd wait_child(pid_t pid, int timeout_ms) {
    const long long deadline = now_ms() + timeout_ms;
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return end_from_status(status);
        // Such as ECHILD, when the pid was already reaped. It counts as ended, with code -1, so
        // callers stop polling.
        if (r < 0 && errno != EINTR) return ChildEnd{true, false, -1};
        // Tested after waitpid, so a timeout of 0 still makes one check.
        if (now_ms() >= deadline) return ChildEnd{};
        pause_ms(10);
    }
}

void stop_child(pid_t pid, int grace_ms) {
    // kill would take 0 or a negative number as a process group or as many processes at once.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (wait_child(pid, grace_ms).ended) return;
    kill(pid, SIGKILL);
    wait_child(pid, 5000);
}

CommandResult run_command(const std::vector<std::string>& argv,
                          const std::vector<std::pair<std::string, std::string>>& env,
                          int timeout_ms) {
    CommandResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    ChildSpec child;
    child.argv = argv;
    child.env = env;
    child.stdout_fd = fds[1];
    pid_t pid = start_child(child);
    // While the parent held a write end, read would never report the end of the output.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return result;
    }
    const long long deadline = now_ms() + timeout_ms;
    char buffer[4096];
    for (;;) {
        long long left = deadline - now_ms();
        if (left <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // 0 means that every write end is closed, normally because the command has ended.
        if (n <= 0) break;
        result.out.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    result.end = wait_child(pid, static_cast<int>(std::max(0LL, deadline - now_ms())));
    // result.end is left as it was, which is how the caller recognises a timeout.
    if (!result.end.ended) stop_child(pid, 0);
    return result;
}

long long now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

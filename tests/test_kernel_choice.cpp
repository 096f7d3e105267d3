// VARENTIS_SIMD and VARENTIS_THREADS in the real program: a value it can meet is taken silently,
// anything else gives one line on standard error naming what is used instead, and the program
// goes on.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "net/worker_pool.h"
#include "tests/core/kernel_tables.h"
#include "tests/scratch_folder.h"

namespace {

struct ProgramRun {
    int code;            // exit code, -1 when the program did not exit by itself
    std::string errors;  // standard error
};

// The program in a scratch folder on the dummy video driver with the environment variable set
// to `value`, asked to end after two seconds: a program that reached its main loop then ends
// with code 0.
ProgramRun run_with(const std::string& variable, const std::string& value) {
    ScratchFolder folder;
    const std::string command = "cd '" + folder.path + "' && SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                variable + "='" + value + "' timeout --preserve-status -k 20 -s TERM 2 '" +
                                VARENTIS_WORK_DIR + "/varentis' 2>&1 >/dev/null";
    ProgramRun run{-1, ""};
    FILE* program = popen(command.c_str(), "r");
    if (!program) return run;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, program)) run.errors += buffer;
    const int status = pclose(program);
    if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
    return run;
}

// The name of the table that the program takes without a request. Where AVX-512 and AVX2 both
// run, its own timing of the two single-sample passes decides between two names.
bool is_own_choice(const std::string& name) {
    const std::string widest = runnable_table(runnable_tables().front())->name;
    return name == widest || (widest == "avx512" && name == "avx512+avx2");
}

// Whether errors is exactly the line prefix + a name the program may choose on its own.
bool names_own_choice(const std::string& errors, const std::string& prefix) {
    if (errors.compare(0, prefix.size(), prefix) != 0 || errors.empty() || errors.back() != '\n') return false;
    return is_own_choice(errors.substr(prefix.size(), errors.size() - prefix.size() - 1));
}

TEST(KernelChoiceInTheProgram, ARequestThatCannotBeMetIsNamedOnceAndTheProgramGoesOn) {
    const std::string narrowest = runnable_table(runnable_tables().back())->name;
    for (const std::string& value : {narrowest, std::string()}) {
        const ProgramRun run = run_with("VARENTIS_SIMD", value);
        EXPECT_EQ(run.code, 0) << "VARENTIS_SIMD='" << value << "'";
        EXPECT_EQ(run.errors, "") << "VARENTIS_SIMD='" << value << "'";
    }
    struct Case {
        std::string value;
        std::string prefix;   // of the line, followed by the table used
    };
    const Case cases[] = {
        {"fastest", "VARENTIS_SIMD=fastest: unknown value (avx512, avx2, sse2, neon or portable), using "},
#if defined(__x86_64__)
        {"neon", "VARENTIS_SIMD=neon: this processor cannot run it, using "},
#endif
    };
    for (const Case& c : cases) {
        const ProgramRun run = run_with("VARENTIS_SIMD", c.value);
        EXPECT_EQ(run.code, 0) << "VARENTIS_SIMD='" << c.value << "'";
        EXPECT_TRUE(names_own_choice(run.errors, c.prefix)) << "VARENTIS_SIMD='" << c.value << "': " << run.errors;
    }
}

TEST(ThreadCountInTheProgram, AValueThatIsNotACountIsNamedOnceAndASoundOneUsed) {
    // The count used instead is that of the processors the process may run on, within the
    // pool's bounds (under `taskset -c 0,1` two, whatever the machine has).
    const int32_t hardware = usable_processor_count();
    const int32_t sound = hardware < 1 ? 1 : hardware > kMaxPoolThreads ? kMaxPoolThreads : hardware;
    struct Case {
        std::string value;
        std::string errors;
    };
    const std::string tail = ": not a number of threads from 1 to 256, using " + std::to_string(sound) + "\n";
    const Case cases[] = {
        {"1", ""},
        {"3", ""},
        {"0", "VARENTIS_THREADS=0" + tail},
        {"x", "VARENTIS_THREADS=x" + tail},
        {"123456789012345678901234567890", "VARENTIS_THREADS=123456789012345678901234567890" + tail},
    };
    for (const Case& c : cases) {
        const ProgramRun run = run_with("VARENTIS_THREADS", c.value);
        EXPECT_EQ(run.code, 0) << "VARENTIS_THREADS='" << c.value << "'";
        EXPECT_EQ(run.errors, c.errors) << "VARENTIS_THREADS='" << c.value << "'";
    }
}

}  // namespace

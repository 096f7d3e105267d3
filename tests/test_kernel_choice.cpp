// VARENTIS_SIMD in the real program: a table the processor runs is taken silently, anything else
// gives one line on standard error naming the table used instead, and the program goes on.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/core/kernel_tables.h"
#include "tests/scratch_folder.h"

namespace {

struct ProgramRun {
    int code;            // exit code, -1 when the program did not exit by itself
    std::string errors;  // standard error
};

// The program in a scratch folder on the dummy video driver with VARENTIS_SIMD set to `value`,
// asked to end after two seconds: a program that reached its main loop then ends with code 0.
ProgramRun run_with(const std::string& value) {
    ScratchFolder folder;
    const std::string command = "cd '" + folder.path + "' && SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 VARENTIS_SIMD='" +
                                value + "' timeout --preserve-status -k 20 -s TERM 2 '" + VARENTIS_WORK_DIR +
                                "/varentis' 2>&1 >/dev/null";
    ProgramRun run{-1, ""};
    FILE* program = popen(command.c_str(), "r");
    if (!program) return run;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, program)) run.errors += buffer;
    const int status = pclose(program);
    if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
    return run;
}

TEST(KernelChoiceInTheProgram, ARequestThatCannotBeMetIsNamedOnceAndTheProgramGoesOn) {
    const std::string widest = runnable_table(runnable_tables().front())->name;
    const std::string narrowest = runnable_table(runnable_tables().back())->name;
    struct Case {
        std::string value;
        std::string errors;
    };
    const Case cases[] = {
        {narrowest, ""},
        {"", ""},
        {"fastest", "VARENTIS_SIMD=fastest: unknown value (avx512, avx2, sse2, neon or portable), using " + widest + "\n"},
#if defined(__x86_64__)
        {"neon", "VARENTIS_SIMD=neon: this processor cannot run it, using " + widest + "\n"},
#endif
    };
    for (const Case& c : cases) {
        const ProgramRun run = run_with(c.value);
        EXPECT_EQ(run.code, 0) << "VARENTIS_SIMD='" << c.value << "'";
        EXPECT_EQ(run.errors, c.errors) << "VARENTIS_SIMD='" << c.value << "'";
    }
}

}  // namespace

// Faults from outside the program: missing resources, a damaged saved network, a missing or full
// disk, names that point out of "neu/", form values far too large. Each either stops start-up
// with its message and exit code 1, or is reported in the status line while the program, the
// held network and the saved files stay as they were.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "net/network.h"
#include "net/network_file.h"
#include "sets/spirals.h"
#include "tests/scratch_folder.h"

namespace {

struct ProgramEnd {
    bool exited;
    int code;            // exit code when exited
    std::string output;  // standard output
};

// The program started in a scratch folder on the dummy video driver; it gets SIGTERM after
// `seconds` when still running, which SDL turns into a quit event, so a program that reached its
// main loop ends with code 0. Several may run at once: start them all, then finish each.
class ProgramRun {
public:
    ProgramRun(const ScratchFolder& folder, int seconds) {
        const std::string command = "cd '" + folder.path +
                                    "' && SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                                    "timeout --preserve-status -k 20 -s TERM " +
                                    std::to_string(seconds) + " '" + VARENTIS_WORK_DIR +
                                    "/varentis' 2>/dev/null";
        pipe_ = popen(command.c_str(), "r");
    }

    ProgramEnd finish() {
        ProgramEnd end{false, -1, ""};
        if (!pipe_) return end;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe_)) end.output += buffer;
        const int status = pclose(pipe_);
        pipe_ = nullptr;
        end.exited = WIFEXITED(status);
        end.code = end.exited ? WEXITSTATUS(status) : -1;
        return end;
    }

    ~ProgramRun() {
        if (pipe_) pclose(pipe_);
    }

    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

private:
    FILE* pipe_ = nullptr;
};

// Seconds a program that starts normally runs before it is asked to end.
constexpr int kRunSeconds = 4;
// Seconds a program that must stop by itself is given: it would run on without the fault.
constexpr int kStopSeconds = 60;

// The bytes of a saved spiral network of layers (2, 10, 10, 2): 1196 bytes.
std::vector<uint8_t> spiral_file() {
    Network network{};
    EXPECT_EQ(build_network(network, "10 10", 0, 1.0), 0);
    network.phase = 0.5;
    EXPECT_EQ(generate_spirals(network, 50, 2, Polar), 1);
    std::vector<uint8_t> bytes;
    encode_network(network, bytes);
    release_network(network);
    return bytes;
}

void put_i32_at(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
}

}  // namespace

TEST(Faults, EveryMissingResourceEndsStartUpWithItsMessage) {
    const std::vector<std::string> resources = resource_names();
    ASSERT_GE(resources.size(), 11u) << "the resources are not built";
    std::vector<std::string> missing;
    std::vector<std::unique_ptr<ScratchFolder>> folders;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (const std::string& f : resources) {
        if (f == "varentis.png") continue;  // the icon is optional
        missing.push_back(f);
        folders.push_back(std::make_unique<ScratchFolder>(std::vector<std::string>{f}));
        runs.push_back(std::make_unique<ProgramRun>(*folders.back(), kStopSeconds));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const ProgramEnd end = runs[i]->finish();
        const std::string& f = missing[i];
        EXPECT_TRUE(end.exited) << f;
        EXPECT_EQ(end.code, 1) << f << ": the program must stop by itself, before its main loop";
        EXPECT_NE(end.output.find("ressources/" + f), std::string::npos) << f << ": " << end.output;
        EXPECT_EQ(end.output.find('\n'), end.output.size() - 1) << f << ": one line: " << end.output;
    }
}

TEST(Faults, MissingIconLetsStartUpGoOn) {
    ScratchFolder folder({"varentis.png"});
    const ProgramEnd end = ProgramRun(folder, kRunSeconds).finish();
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0) << "reached the main loop and ended in order";
    EXPECT_EQ(end.output, "");
}

TEST(Faults, DamagedDefaultNetworkIsIgnoredAtStartUp) {
    const std::vector<uint8_t> valid = spiral_file();
    ASSERT_EQ(valid.size(), 1196u);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"valid", valid},
        {"empty", {}},
        {"three bytes of the magic", {'V', 'R', 'T'}},
        {"half of it", std::vector<uint8_t>(valid.begin(), valid.begin() + valid.size() / 2)},
        {"one byte short", std::vector<uint8_t>(valid.begin(), valid.end() - 1)},
        {"one byte more", valid},
        {"wrong magic", valid},
        {"layer count 2^31 - 1", valid},
        {"point count 2000000000", valid},
        {"negative point count", valid},
        {"layer size 0", valid},
    };
    cases[5].bytes.push_back(0);
    cases[6].bytes[0] = 'W';
    put_i32_at(cases[7].bytes, 24, INT32_MAX);
    put_i32_at(cases[8].bytes, 1176, 2000000000);  // after 28 + 16 header, 1120 weights, 8 colours, shape
    put_i32_at(cases[9].bytes, 1176, -5);
    put_i32_at(cases[10].bytes, 32, 0);

    std::vector<std::unique_ptr<ScratchFolder>> folders;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (const Case& c : cases) {
        folders.push_back(std::make_unique<ScratchFolder>());
        ASSERT_TRUE(write_file(folders.back()->at("neu/default.vrt"), c.bytes)) << c.name;
        runs.push_back(std::make_unique<ProgramRun>(*folders.back(), kRunSeconds));
    }
    // A folder where the file should be, and a file longer than any network can be.
    folders.push_back(std::make_unique<ScratchFolder>());
    ASSERT_EQ(mkdir(folders.back()->at("neu/default.vrt").c_str(), 0755), 0);
    runs.push_back(std::make_unique<ProgramRun>(*folders.back(), kRunSeconds));
    folders.push_back(std::make_unique<ScratchFolder>());
    ASSERT_TRUE(write_file(folders.back()->at("neu/default.vrt"), valid));
    ASSERT_EQ(truncate(folders.back()->at("neu/default.vrt").c_str(), kMaxNetworkFileBytes + 4096), 0);
    runs.push_back(std::make_unique<ProgramRun>(*folders.back(), kRunSeconds));

    for (size_t i = 0; i < runs.size(); ++i) {
        const std::string name = i < cases.size() ? cases[i].name : i == cases.size() ? "a folder" : "too long";
        const ProgramEnd end = runs[i]->finish();
        EXPECT_TRUE(end.exited) << name;
        EXPECT_EQ(end.code, 0) << name << ": start-up goes on and the program ends in order";
        EXPECT_EQ(end.output, "") << name << ": silently";
    }
}

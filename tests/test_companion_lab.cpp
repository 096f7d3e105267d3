// The companion as a lab bench: spiral networks made as the creation form makes them, training
// continued from the command line, its learning curve and the sheet of what each neuron learnt.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "net/network.h"
#include "net/propagate.h"
#include "net/train.h"
#include "sets/custom_set.h"
#include "sets/network_file.h"
#include "sets/network_recipe.h"
#include "tests/companion_fixture.h"
#include "text/rate.h"
#include "tests/scratch_folder.h"
#include "tests/workshop_fixture.h"
#include "vrt/learning_curve.h"
#include "vrt/neurons_command.h"
#include "vrt/picture_text.h"
#include "vrt/png_file.h"
#include "vrt/training_run.h"
#include "workshop/build_form.h"
#include "workshop/load_form.h"
#include "workshop/training_panel.h"
#include "view/preview.h"

namespace {

// The network in the file at path, decoded; false when it is missing or refused.
bool load_file(const std::string& path, Network& network) {
    const std::string bytes = read_text_file(path);
    return !bytes.empty() &&
           decode_network(network, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1.0);
}

std::vector<double> weights_of(const Network& network) {
    return weight_list(network);
}

// The number of times text holds part.
size_t count_of(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A count as the summary writes it: "12,345,600".
std::string with_commas(int64_t count) {
    std::string digits = std::to_string(count);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// A summary line printed where no terminal is: one line, no control character but its end.
void expect_only_a_summary(const std::string& err, const std::string& start) {
    EXPECT_EQ(err.compare(0, start.size(), start), 0) << err;
    EXPECT_EQ(count_of(err, "\n"), 1u) << err;
    EXPECT_EQ(err.back(), '\n');
    for (char c : err.substr(0, err.size() - 1))
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a control character in: " << err;
}

// Spiral networks written by "new --spirals", in the folder of the fixture.
class CompanionLab : public Companion {
protected:
    // "new --spirals 194" of the given mode, layers "10 10", epsilon 0.05, seed 1.
    std::string make_spirals(const std::string& name, CoordMode mode, const char* threshold) {
        const std::string path = scratch(name);
        std::vector<std::string> words = {"new", "--spirals", "194", "--layers", "10 10", "--epsilon",
                                          "0.05", "--threshold", threshold, "--seed", "1", path};
        if (mode == Polar) words.insert(words.begin() + 1, "--polar");
        const RunResult run = run_vrt(words);
        EXPECT_EQ(run.code, 0) << run.err;
        return path;
    }
};

// ---- new --spirals

class CompanionForm : public WorkshopTest {};

// The file of the network that make_network gives for a case's settings, as numbers.
std::vector<uint8_t> recipe_bytes(const char* layers, const char* epsilon, const char* threshold, const char* count,
                                  const char* offset, const char* phase, bool polar, const char* const* colours,
                                  unsigned seed) {
    NetworkRecipe recipe;
    recipe.layers = layers;
    recipe.has_seed = true;
    recipe.seed = seed;
    recipe.point_count = static_cast<int32_t>(strtol(count, nullptr, 10));
    recipe.offset = static_cast<int32_t>(strtol(offset, nullptr, 10));
    recipe.phase = strtod(phase, nullptr);
    recipe.mode = polar ? Polar : Cartesian;
    for (int c = 0; c < 2; ++c) recipe.colours[c] = static_cast<uint32_t>(strtoul(colours[c], nullptr, 16));
    recipe.epsilon = strtod(epsilon, nullptr);
    recipe.threshold = strtod(threshold, nullptr);
    Network network{};
    std::vector<uint8_t> bytes;
    if (make_network(recipe, network) == MakeOk) encode_network(network, bytes);
    release_network(network);
    return bytes;
}

// The window's form and the companion's options each fill a recipe; both must give the network
// that the recipe's numbers make.
TEST_F(CompanionForm, NewSpiralsWritesTheFileOfTheCreationForm) {
    struct FormCase {
        const char* name;
        const char* layers;
        const char* epsilon;
        const char* threshold;
        const char* count;
        const char* offset;
        const char* phase;
        int polar;
        const char* colours[2];
        unsigned seed;
    } cases[] = {
        {"cartesian, the form's start", "10 10", "0.01", "0.05", "194", "0", "0", 0, {"FF8000", "0080FF"}, 4},
        {"polar, turned, offset", "8 4 3", "0.25", "0.125", "151", "3", "0.75", 1, {"102030", "A0B0C0"}, 77},
        {"negative offset and phase", "5", "0.5", "0", "2", "-2", "-1.5", 0, {"000000", "FFFFFF"}, 0},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        write({{15, c.layers}, {16, c.epsilon}, {17, c.threshold}, {19, kSpiralCaption}, {20, c.count},
               {21, c.offset}, {22, c.phase}, {24, c.colours[0]}, {25, c.colours[1]}});
        app.workshop.coding = c.polar ? Polar : Cartesian;
        srand(c.seed);
        ASSERT_EQ(build_network_from_form(app.gui, app.workshop, app.network, app.config), BuildOk);
        std::vector<uint8_t> form_bytes;
        encode_network(network, form_bytes);

        const std::string path = "vrt-test-lab-form.vrt";
        std::vector<std::string> words = {"new", "--spirals", c.count, "--offset", c.offset, "--phase",
                                          c.phase, "--layers", c.layers, "--epsilon", c.epsilon,
                                          "--threshold", c.threshold, "--colours", c.colours[0],
                                          c.colours[1], "--seed", std::to_string(c.seed), path};
        if (c.polar) words.push_back("--polar");
        const RunResult run = run_vrt(words);
        ASSERT_EQ(run.code, 0) << run.err;
        const std::string bytes = read_text_file(path);
        remove(path.c_str());
        const std::vector<uint8_t> made = recipe_bytes(c.layers, c.epsilon, c.threshold, c.count, c.offset, c.phase,
                                                       c.polar, c.colours, c.seed);
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(form_bytes, made) << "the window";
        EXPECT_EQ(bytes, std::string(made.begin(), made.end())) << "the companion";
    }
}

// ---- train

// The figure that follows `before` in text, up to the next space, bracket or per cent sign.
std::string figure_after(const std::string& text, const std::string& before) {
    const size_t at = text.find(before);
    if (at == std::string::npos) return "(no \"" + before + "\")";
    const size_t start = at + before.size();
    return text.substr(start, text.find_first_of(" %()", start) - start);
}

std::string without_commas(std::string count) {
    count.erase(std::remove(count.begin(), count.end(), ','), count.end());
    return count;
}

// "Améliorer" on a loaded file and "train" on the same file with the same seed learn the same
// cycles: the panel and the status line show the companion's samples, cycles, last error and
// its accuracy of the trained file.
TEST_F(CompanionForm, TheTrainingPanelShowsTheCompanionsFiguresOnTheSameFileAndSeed) {
    const std::string name = "vrt-test-lab-panel";
    const std::string path = network_file(name);
    will_save(name);
    ASSERT_EQ(run_vrt({"new", "--polar", "--spirals", "194", "--layers", "10 10", "--epsilon", "0.05",
                       "--threshold", "0.2", "--seed", "1", path})
                  .code,
              0);
    write_text(by_id(IdLoadName), "%s", name.c_str());
    act(IdLoadButton);
    ASSERT_TRUE(network_held(app.network)) << status_text();
    app.config.pts_boucle = 100;
    srand(3);
    act(IdImprove);

    const RunResult train = run_vrt({"train", path, "--seed", "3"});
    ASSERT_EQ(train.code, 0) << train.err;
    const RunResult accuracy = run_vrt({"accuracy", path});
    ASSERT_EQ(accuracy.code, 0) << accuracy.err;
    const std::string samples = without_commas(figure_after(train.err, "Threshold reached after "));
    char percent[16];
    snprintf(percent, sizeof percent, "%.1f", std::stod(figure_after(accuracy.out, "Accuracy: ")));

    char lines[kPanelLineCount][kPanelLineCapacity];
    format_panel_lines(app.workshop.training, lines);
    EXPECT_EQ(std::string(lines[0]), "Points appris : " + samples);
    EXPECT_EQ(std::string(lines[1]), "Cycles : " + without_commas(figure_after(train.err, "samples (")));
    EXPECT_EQ(std::string(lines[3]), "Erreur : " + figure_after(train.err, "mean error ") + " / " +
                                         figure_after(train.err, "(threshold "));
    EXPECT_EQ(std::string(lines[4]), std::string("Bien classés : ") + percent + " %");
    // The speed as the companion writes rates: "512/s", "9.7 k/s", "2.09 M/s".
    EXPECT_TRUE(std::regex_match(lines[2], std::regex("Vitesse : [0-9]+(\\.[0-9]+ [kM])?/s"))) << lines[2];
    const std::string status = status_text();
    EXPECT_EQ(status.rfind("Résultat de l'Apprentissage : seuil atteint, " + samples + " points en ", 0), 0u)
        << status;
    EXPECT_NE(status.find(std::string(", ") + percent + " % bien classés"), std::string::npos) << status;
}

TEST(Rates, AreWrittenInThousandsOrMillionsFromAThousandOn) {
    const struct {
        double per_second;
        const char* text;
    } cases[] = {{0.0, "0"}, {512.4, "512"}, {999.4, "999"}, {1000.0, "1.0 k"}, {9712.0, "9.7 k"},
                 {999940.0, "999.9 k"}, {1e6, "1.00 M"}, {2094432.0, "2.09 M"}};
    for (const auto& c : cases) {
        char text[32];
        format_rate(c.per_second, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.per_second;
    }
}

TEST_F(CompanionForm, TrainedToTheThresholdTheFileLoadsInTheWindowWithItsWeights) {
    const std::string name = "vrt-test-lab-polar";
    const std::string path = network_file(name);
    will_save(name);
    ASSERT_EQ(run_vrt({"new", "--polar", "--spirals", "194", "--layers", "10 10", "--epsilon", "0.05",
                       "--threshold", "0.1", "--seed", "1", path})
                  .code,
              0);

    // The same training in-process: cycles of 100 samples from seed 3 until the threshold.
    Network expected{};
    ASSERT_TRUE(load_file(path, expected));
    srand(3);
    TrainingTally tally{0, 0, 0.0};
    PassWork work = make_pass_work(expected);
    while (!learn_cycles(expected, work, 100, 1000, tally)) ASSERT_LT(tally.cycles, 1000000) << "never learnt";

    const RunResult run = run_vrt({"train", path, "--seed", "3"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    expect_only_a_summary(run.err, "Threshold reached after " + with_commas(tally.samples) + " samples (" +
                                       with_commas(tally.cycles) + " cycles)");
    EXPECT_NE(run.err.find("written to " + path), std::string::npos) << run.err;

    // "Charger" in the window finds the network where training left it.
    ASSERT_EQ(load_network_into_form(app.gui, app.workshop, app.network, app.config, name.c_str()), NetworkReadOk);
    EXPECT_EQ(weights_of(network), weights_of(expected));
    EXPECT_EQ(network.threshold, 0.1);
    EXPECT_EQ(network.coord_mode, Polar);
    EXPECT_EQ(network.point_count, 194);
    EXPECT_GT(network.time_spent, 0);
    EXPECT_STREQ(by_id(20).text, "194");
    release_network(expected);
}

TEST_F(CompanionLab, ALimitOfSecondsEndsWith3AndALongerTrainedFile) {
    const std::string path = make_spirals("lab-seconds.vrt", Cartesian, "0.1");
    Network before{};
    ASSERT_TRUE(load_file(path, before));
    const auto start = std::chrono::steady_clock::now();
    const RunResult run = run_vrt({"train", path, "--seconds", "1"});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.code, 3) << run.err;
    expect_only_a_summary(run.err, "Time limit reached after ");
    EXPECT_GE(seconds, 1.0);

    Network after{};
    ASSERT_TRUE(load_file(path, after)) << "the written file is refused";
    EXPECT_GT(after.time_spent, before.time_spent);
    EXPECT_NE(weights_of(after), weights_of(before));
    EXPECT_EQ(after.epsilon, 0.05);
    release_network(before);
    release_network(after);
}

TEST_F(CompanionLab, ALimitOfSamplesEndsAtTheEndOfACycle) {
    const std::string path = make_spirals("lab-samples.vrt", Cartesian, "0.1");
    struct SampleCase {
        const char* samples;
        const char* cycle;
        int32_t cycle_size;
        int64_t cycles;        // learnt, the last one reaching or passing the limit
        const char* summary;
    } cases[] = {
        {"250", "100", 100, 3, "Sample limit reached after 300 samples (3 cycles)"},
        {"300", "100", 100, 3, "Sample limit reached after 300 samples (3 cycles)"},
        {"1", "7", 7, 1, "Sample limit reached after 7 samples (1 cycle)"},
        {"2500", "1000", 1000, 3, "Sample limit reached after 3,000 samples (3 cycles)"},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(std::string(c.samples) + " samples in cycles of " + c.cycle);
        Network expected{};
        ASSERT_TRUE(load_file(path, expected));
        expected.epsilon = 0.2;
        expected.threshold = 0.001;
        srand(5);
        TrainingTally tally{0, 0, 0.0};
        PassWork pass_work = make_pass_work(expected);
        ASSERT_FALSE(learn_cycles(expected, pass_work, c.cycle_size, c.cycles, tally));

        const std::string out = scratch("lab-samples-out.vrt");
        const RunResult run = run_vrt({"train", path, "--samples", c.samples, "--cycle", c.cycle, "--seed", "5",
                                       "--epsilon", "0.2", "--threshold", "0.001", "--out", out});
        EXPECT_EQ(run.code, 3) << run.err;
        expect_only_a_summary(run.err, c.summary);
        Network trained{};
        ASSERT_TRUE(load_file(out, trained));
        EXPECT_EQ(weights_of(trained), weights_of(expected));
        EXPECT_EQ(trained.epsilon, 0.2);
        EXPECT_EQ(trained.threshold, 0.001);
        release_network(trained);
        release_network(expected);
    }
    // FILE itself was only read.
    Network untouched{};
    ASSERT_TRUE(load_file(path, untouched));
    EXPECT_EQ(untouched.time_spent, 0);
    EXPECT_EQ(untouched.epsilon, 0.05);
    release_network(untouched);
}

// Whether the process catches SIGINT: the companion has installed its handler (its SigCgt mask
// in /proc has bit 2 set).
bool catches_sigint(pid_t pid) {
    FILE* status = fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (status == nullptr) return false;
    char line[256];
    unsigned long long caught = 0;
    while (fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "SigCgt: %llx", &caught) == 1) break;
    }
    fclose(status);
    return (caught >> (SIGINT - 1) & 1) != 0;
}

// Runs "varentis-vrt words..." in a child process, waits until it catches SIGINT, lets it work
// for delay_ms, sends it SIGINT and waits for its end (30 s at most, then it is killed and the
// test fails: far less than any of the commands tried here would take to end by themselves on
// a loaded machine, far more than a check between two bands of work takes). Returns the wait
// status.
int status_after_ctrl_c(std::vector<std::string> words, int delay_ms) {
    words.insert(words.begin(), "varentis-vrt");
    const pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        FILE* out = fopen("/dev/null", "w");
        _exit(run_companion(static_cast<int>(argv.size()), argv.data(), out, out));
    }
    for (int wait = 0; wait < 600 && !catches_sigint(child); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    EXPECT_EQ(kill(child, SIGINT), 0);
    int status = 0;
    pid_t ended = 0;
    for (int wait = 0; wait < 600 && ended == 0; ++wait) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "Ctrl-C did not end the command within 30 s";
    }
    return status;
}

TEST_F(CompanionLab, CtrlCEndsTheTrainingWith3AndAValidFile) {
    const std::string path = make_spirals("lab-interrupt.vrt", Cartesian, "0.0001");
    const int status = status_after_ctrl_c({"train", path, "--seed", "2"}, 500);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    Network trained{};
    ASSERT_TRUE(load_file(path, trained)) << "the written file is refused";
    EXPECT_GT(trained.time_spent, 0);
    release_network(trained);
}

TEST_F(CompanionLab, CtrlCStopsMapAndNeuronsWith3WritingNothing) {
    // Networks wide enough that the whole picture would take far longer than the test waits on
    // any number of cores: the sheet paints the tiles of a layer together, one pass a pixel
    // through that layer, so its network is the wider.
    const std::vector<PlacedPoint> points = {{0.2, 0.8, 0}, {0.7, 0.3, 1}};
    std::string paths[2];
    const char* const layers[2] = {"100 100", "1000 1000 1000"};
    for (int i = 0; i < 2; ++i) {
        Network network{};
        ASSERT_TRUE(build_network(network, layers[i], 1.0));
        ASSERT_TRUE(build_custom_set(network, points.data(), 2, Cartesian));
        paths[i] = save(network, i == 0 ? "vrt-test-lab-slow" : "vrt-test-lab-wide");
        release_network(network);
    }

    ScratchFolder folder;
    const struct {
        const char* name;
        std::vector<std::string> words;
    } cases[] = {
        {"map", {"map", paths[0], folder.at("map.png"), "--size", "4096"}},
        {"neurons", {"neurons", paths[1], folder.at("sheet.png"), "--size", "200"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = status_after_ctrl_c(c.words, 600);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 3) << "the drawing was not stopped by Ctrl-C";
        // No picture, and no piece of one beside its name.
        EXPECT_EQ(folder_entries(folder.path), (std::vector<std::string>{"neu", "ressources"}));
    }
}

// Everything that can be read from the master side of a pseudo-terminal now.
std::string drain_master(int master) {
    std::string text;
    char chunk[4096];
    pollfd ready{master, POLLIN, 0};
    while (poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN)) {
        const ssize_t got = read(master, chunk, sizeof chunk);
        if (got <= 0) break;
        text.append(chunk, static_cast<size_t>(got));
    }
    return text;
}

TEST_F(CompanionLab, OnATerminalAProgressLineIsRedrawnThenTheSummaryLeft) {
    const std::string path = make_spirals("lab-terminal.vrt", Cartesian, "0.1");
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    FILE* terminal = fdopen(slave, "w");
    FILE* out = tmpfile();

    std::vector<std::string> words = {"varentis-vrt", "train", path, "--seconds", "1.2"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    const int code = run_companion(static_cast<int>(argv.size()), argv.data(), out, terminal);
    fclose(terminal);
    const std::string shown = drain_master(master);
    close(master);
    EXPECT_EQ(read_stream(out), "");
    EXPECT_EQ(code, 3);

    // Redraws come at most every quarter of a second: 4 in 1.2 s, one more in a slow moment.
    const size_t redraws = count_of(shown, "/s  error ");
    EXPECT_GE(redraws, 3u) << shown;
    EXPECT_LE(redraws, 5u) << shown;
    EXPECT_EQ(count_of(shown, "\r"), redraws + 2) << "one per redraw, the clearing and the line end";
    EXPECT_EQ(shown.compare(0, 1, "\r"), 0) << shown;
    EXPECT_NE(shown.find(" samples  "), std::string::npos) << shown;
    EXPECT_NE(shown.find("accuracy "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" / 0.1  "), std::string::npos) << shown;
    // The last line: the progress cleared, then the summary alone (the terminal ends lines with
    // CR LF).
    const size_t summary = shown.rfind("\r\033[KTime limit reached after ");
    ASSERT_NE(summary, std::string::npos) << shown;
    EXPECT_EQ(shown.find("\n"), shown.size() - 1);
    EXPECT_EQ(shown.substr(shown.size() - 2), "\r\n");
}

// ---- the learning curve

TEST(CompanionCurve, CyclesAreGroupedIntoAtMostTheLimitOfPoints) {
    LearningCurve curve;
    constexpr int64_t kCycles = 5000;
    for (int64_t i = 1; i <= kCycles; ++i) {
        add_curve_cycle(curve, i * 100, static_cast<double>(i));
        if (i == 77) add_curve_cycle(curve, i * 100, NAN);   // a cycle of no sample
    }
    close_learning_curve(curve);
    ASSERT_LE(curve.points.size(), static_cast<size_t>(kCurvePointLimit));
    EXPECT_GE(curve.points.size(), static_cast<size_t>(kCurvePointLimit / 2));
    EXPECT_EQ(curve.group_size, 4);
    EXPECT_EQ(curve.points.back().samples, kCycles * 100);
    // A full group of cycles a..b (means a..b) ends at b * 100 samples with the mean (a + b) / 2.
    for (size_t p = 0; p + 1 < curve.points.size(); ++p) {
        const double last = curve.points[p].samples / 100.0;
        ASSERT_EQ(curve.points[p].mean_error, last - (curve.group_size - 1) / 2.0) << "point " << p;
    }
}

// The colour at (x, y) of rows of red, green, blue bytes width pixels wide, as 0xRRGGBB.
uint32_t rgb_at(const std::vector<uint8_t>& rgb, int width, int x, int y) {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

// The rows of the picture in which at least percent of the plot's columns are of the colour.
std::vector<int> rows_of_colour(const std::vector<uint8_t>& rgb, const CurveFrame& frame, uint32_t colour,
                                int percent = 90) {
    std::vector<int> rows;
    for (int y = 0; y < kCurveHeight; ++y) {
        int count = 0;
        for (int x = frame.left + 1; x < frame.right; ++x) count += rgb_at(rgb, kCurveWidth, x, y) == colour;
        if (count >= (frame.right - frame.left) * percent / 100) rows.push_back(y);
    }
    return rows;
}

// The pixels of a 32-bit surface as rows of red, green, blue bytes.
std::vector<uint8_t> surface_bytes(SDL_Surface* surface) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            Uint8 c[3];
            SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format,
                       &c[0], &c[1], &c[2]);
            rgb.insert(rgb.end(), c, c + 3);
        }
    }
    return rgb;
}

TEST(CompanionCurve, ThePlotHasItsAxesLabelsThresholdAndCurveWhereTheFrameSays) {
    ASSERT_EQ(chdir(VARENTIS_TESTWORK_DIR), 0);
    LearningCurve curve;
    for (int64_t i = 1; i <= 300; ++i) add_curve_cycle(curve, i * 100, 0.6 * std::pow(0.99, i));
    close_learning_curve(curve);
    TTF_Font* font = open_picture_font(nullptr, kCurveFontPoints, stderr);
    ASSERT_NE(font, nullptr);
    SDL_Surface* surface = create_picture_surface(kCurveWidth, kCurveHeight);

    for (const double threshold : {0.02, 0.01, 0.0}) {
        SCOPED_TRACE(threshold);
        plot_learning_curve(curve, threshold, 100, font, surface);
        const std::vector<uint8_t> rgb = surface_bytes(surface);
        const CurveFrame frame = make_curve_frame(curve, threshold);
        // The curve spans 0.6 .. 0.029: the axis goes from 10^-2 to 10^0, or from 10^-3 so that
        // the threshold 0.01 is not hidden in the axis.
        EXPECT_EQ(frame.decade_low, threshold == 0.01 ? -3 : -2);
        EXPECT_EQ(frame.decade_high, 0);
        EXPECT_EQ(frame.sample_span, 30000);

        std::vector<int> red = rows_of_colour(rgb, frame, kCurveThreshold);
        if (threshold > 0) {
            EXPECT_EQ(red, std::vector<int>{error_row(frame, threshold)});
            EXPECT_GT(error_row(frame, threshold), error_row(frame, curve.points.back().mean_error));
        } else {
            EXPECT_TRUE(red.empty());
        }
        EXPECT_EQ(rows_of_colour(rgb, frame, kCurveAxis), std::vector<int>{frame.bottom});
        for (int y = frame.top; y <= frame.bottom; ++y)
            ASSERT_EQ(rgb_at(rgb, kCurveWidth, frame.left, y), kCurveAxis) << "axis row " << y;
        // The curve passes through its first and last points.
        for (const CurvePoint& point : {curve.points.front(), curve.points.back()}) {
            const int x = sample_column(frame, point.samples);
            EXPECT_EQ(rgb_at(rgb, kCurveWidth, x, error_row(frame, point.mean_error)), kCurveLine)
                << point.samples;
        }
        // Text under every labelled tick of the samples, left of every decade.
        for (const int64_t samples : {0, 5000, 10000, 30000}) {
            int dark = 0;
            const int x = sample_column(frame, samples);
            for (int y = frame.bottom + 6; y < frame.bottom + 30; ++y)
                for (int dx = -6; dx <= 6; ++dx) dark += rgb_at(rgb, kCurveWidth, x + dx, y) < 0x808080;
            EXPECT_GT(dark, 5) << "no label under " << samples;
        }
        for (const double value : {0.01, 0.1, 1.0}) {
            int dark = 0;
            const int y = error_row(frame, value);
            for (int x = 10; x < frame.left - 6; ++x)
                for (int dy = -4; dy <= 4; ++dy) dark += rgb_at(rgb, kCurveWidth, x, y + dy) < 0x808080;
            EXPECT_GT(dark, 5) << "no label left of " << value;
        }
    }
    SDL_FreeSurface(surface);
    close_picture_font(font);
}

// The box of the threshold's label: the red text pixels off the threshold's row; a zero box
// (left > right) when there are none.
struct PixelBox {
    int left = kCurveWidth, top = kCurveHeight, right = -1, bottom = -1, count = 0;
};

PixelBox red_text_box(const std::vector<uint8_t>& rgb, int threshold_row, int first_row, int end_row) {
    PixelBox box;
    for (int y = first_row; y < end_row; ++y) {
        for (int x = 0; x < kCurveWidth; ++x) {
            const uint32_t c = rgb_at(rgb, kCurveWidth, x, y);
            const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (y == threshold_row || !(r > 150 && g < 170 && b < 170 && r - g > 60)) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y),
                   box.count + 1};
        }
    }
    return box;
}

TEST(CompanionCurve, TheBandTheLastCycleAndTheThresholdLabelWhereNoCurvePasses) {
    ASSERT_EQ(chdir(VARENTIS_TESTWORK_DIR), 0);
    // Cycles alternating 0.3 and 0.1, then alternating just above the threshold 0.05 to the
    // right end, then a last cycle below it; groups of two once merged.
    LearningCurve curve;
    for (int64_t i = 1; i <= 3000; ++i) {
        const double mean = i <= 1500 ? (i % 2 ? 0.3 : 0.1) : (i % 2 ? 0.064 : 0.054);
        if (add_curve_cycle(curve, i * 100, mean)) note_squared_error(curve, 0.5);
    }
    add_curve_cycle(curve, 300100, 0.02);
    close_learning_curve(curve);
    note_squared_error(curve, 0.5);
    ASSERT_EQ(curve.group_size, 2);
    EXPECT_EQ(curve.points.front().lowest_error, 0.1);
    EXPECT_EQ(curve.points.front().highest_error, 0.3);
    EXPECT_EQ(curve.points.back().cycles, 1);
    EXPECT_EQ(curve.points.back().mean_error, 0.02);

    TTF_Font* font = open_picture_font(nullptr, kCurveFontPoints, stderr);
    ASSERT_NE(font, nullptr);
    SDL_Surface* surface = create_picture_surface(kCurveWidth, kCurveHeight);
    plot_learning_curve(curve, 0.05, 100, font, surface);
    std::vector<uint8_t> rgb = surface_bytes(surface);
    const CurveFrame frame = make_curve_frame(curve, 0.05);
    const int quarter = sample_column(frame, 75000);
    // The range as a band around the mean line, the squared error as its own line.
    EXPECT_EQ(rgb_at(rgb, kCurveWidth, quarter, error_row(frame, 0.27)), kCurveBand);
    EXPECT_EQ(rgb_at(rgb, kCurveWidth, quarter, error_row(frame, 0.12)), kCurveBand);
    EXPECT_EQ(rgb_at(rgb, kCurveWidth, quarter, error_row(frame, 0.2)), kCurveLine);
    EXPECT_EQ(rgb_at(rgb, kCurveWidth, quarter, error_row(frame, 0.5)), kCurveSquared);
    // The line ends on the last cycle, below the threshold's row.
    EXPECT_EQ(rgb_at(rgb, kCurveWidth, sample_column(frame, 300100), error_row(frame, 0.02)), kCurveLine);
    EXPECT_GT(error_row(frame, 0.02), error_row(frame, 0.05));
    // The label lies by its line, and no curve passes through its box.
    const int threshold_row = error_row(frame, 0.05);
    const PixelBox label = red_text_box(rgb, threshold_row, frame.top, frame.bottom);
    EXPECT_GT(label.count, 20);
    EXPECT_LT(std::abs((label.top + label.bottom) / 2 - threshold_row), 20);
    int crossed = 0;
    for (int y = label.top; y <= label.bottom; ++y)
        for (int x = label.left; x <= label.right; ++x) {
            const uint32_t c = rgb_at(rgb, kCurveWidth, x, y);
            crossed += c == kCurveLine || c == kCurveBand || c == kCurveSquared;
        }
    EXPECT_EQ(crossed, 0) << "label at " << label.left << ".." << label.right << ", " << label.top << ".." << label.bottom;

    // A run of one cycle shows its point; a threshold of 0 is said to have no line.
    LearningCurve one;
    add_curve_cycle(one, 100, 0.3);
    close_learning_curve(one);
    plot_learning_curve(one, 0.0, 1, font, surface);
    rgb = surface_bytes(surface);
    const CurveFrame single = make_curve_frame(one, 0.0);
    int dot = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            dot += rgb_at(rgb, kCurveWidth, sample_column(single, 100) + dx, error_row(single, 0.3) + dy) == kCurveLine;
    EXPECT_GE(dot, 25);
    EXPECT_TRUE(rows_of_colour(rgb, single, kCurveThreshold).empty());
    EXPECT_GT(red_text_box(rgb, -1, 0, single.top).count, 20) << "no note of the missing threshold line";
    SDL_FreeSurface(surface);
    close_picture_font(font);
}

TEST_F(CompanionLab, TheCurveEndsAtTheLastCycleThatTheSummaryReports) {
    const std::string path = make_spirals("lab-curve-end.vrt", Polar, "0.1");
    // The same training in-process, with its curve.
    Network network{};
    ASSERT_TRUE(load_file(path, network));
    srand(3);
    LearningCurve curve;
    const TrainOutcome outcome = run_training(network, TrainPlan{100, 0.0, 0, nullptr, &curve});
    release_network(network);
    ASSERT_EQ(outcome.stop, StopThreshold);
    const CurvePoint last = curve.points.back();
    EXPECT_EQ(last.cycles, 1);
    EXPECT_EQ(last.samples, outcome.tally.samples);
    EXPECT_EQ(last.mean_error, outcome.tally.last_error_sum / 100);
    EXPECT_LE(last.mean_error, 0.1);
    EXPECT_EQ(last.squared_error, outcome.squared_error);

    const std::string picture = scratch("lab-curve-end.png");
    const RunResult run = run_vrt({"train", path, "--seed", "3", "--curve", picture});
    ASSERT_EQ(run.code, 0) << run.err;
    char figures[160];
    snprintf(figures, sizeof figures, "last cycle's mean error %.4f (threshold 0.1), mean squared error %.4f,",
             last.mean_error, last.squared_error);
    EXPECT_NE(run.err.find(figures), std::string::npos) << run.err;

    // The picture is that curve's plot, whose line ends on the last cycle's row, below the
    // threshold's.
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_EQ(read_png_rgb(picture, width, height, rgb), 1);
    TTF_Font* font = open_picture_font(nullptr, kCurveFontPoints, stderr);
    ASSERT_NE(font, nullptr);
    SDL_Surface* surface = create_picture_surface(kCurveWidth, kCurveHeight);
    plot_learning_curve(curve, 0.1, 100, font, surface);
    EXPECT_EQ(count_differences(surface, rgb), 0);
    SDL_FreeSurface(surface);
    close_picture_font(font);
    const CurveFrame frame = make_curve_frame(curve, 0.1);
    EXPECT_EQ(rgb_at(rgb, kCurveWidth, sample_column(frame, last.samples), error_row(frame, last.mean_error)), kCurveLine);
    EXPECT_GE(error_row(frame, last.mean_error), error_row(frame, 0.1));
}

TEST_F(CompanionLab, WithoutResourcesThePicturesUseTheFontPackagesFile) {
    const std::string path = make_spirals("lab-no-resources.vrt", Cartesian, "0.1");
    const std::string absolute = work.at(path);
    ScratchFolder folder(ScratchLayout{false, {}, false});
    ASSERT_EQ(chdir(folder.path.c_str()), 0);
    const RunResult train = run_vrt({"train", absolute, "--samples", "1000", "--curve", "curve.png"});
    const RunResult sheet = run_vrt({"neurons", absolute, "sheet.png", "--size", "20"});
    ASSERT_EQ(chdir(work.path.c_str()), 0);
    EXPECT_EQ(train.code, 3) << train.err;
    EXPECT_EQ(sheet.code, 0) << sheet.err;
    EXPECT_EQ(folder_entries(folder.path), (std::vector<std::string>{"curve.png", "journal.csv", "sheet.png"}));
}

TEST_F(CompanionLab, TheCurveOfATrainingIsAPictureWithItsThresholdLine) {
    const std::string path = make_spirals("lab-curve.vrt", Polar, "0.1");
    const std::string picture = scratch("lab-curve.png");
    const RunResult run = run_vrt({"train", path, "--seed", "3", "--curve", picture});
    ASSERT_EQ(run.code, 0) << run.err;
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_EQ(read_png_rgb(picture, width, height, rgb), 1);
    EXPECT_EQ(width, static_cast<png_uint_32>(kCurveWidth));
    EXPECT_EQ(height, static_cast<png_uint_32>(kCurveHeight));
    // The curve ends below the threshold and crosses its line on the way.
    const CurveFrame frame = make_curve_frame(LearningCurve(), 0.1);
    EXPECT_EQ(rows_of_colour(rgb, frame, kCurveThreshold, 50).size(), 1u);
    EXPECT_EQ(rows_of_colour(rgb, frame, kCurveAxis), std::vector<int>{frame.bottom});

    // A font that cannot be had is found missing before any training: FILE stays as it was.
    const std::string trained = read_text_file(path);
    const RunResult without = run_vrt({"train", path, "--samples", "1", "--curve", picture, "--font",
                                       "vrt-test-no-such-font.ttf"});
    EXPECT_EQ(without.code, 1);
    EXPECT_NE(without.err.find("vrt-test-no-such-font.ttf"), std::string::npos) << without.err;
    EXPECT_EQ(without.err.find("reached"), std::string::npos) << without.err;
    EXPECT_EQ(read_text_file(path), trained);
}

// ---- the neuron sheet

TEST(CompanionNeurons, ANeuronsTileIsItsOutputInTheMapsBlend) {
    // One hidden neuron, h = tanh(2 x - y) over the cartesian unit square; no samples to mark.
    Network network{};
    ASSERT_TRUE(build_network(network, "1", 1.0));
    weight_at(network, 0) = 2.0;
    weight_at(network, 1) = -1.0;
    const uint8_t colours[2][4] = {{0xFF, 0x40, 0x00, 0}, {0x00, 0x80, 0xFF, 0}};
    memcpy(network.colours, colours, sizeof colours);
    SDL_Surface* tile = create_picture_surface(50, 40);
    draw_neuron_preview(network, tile, 1, 0);
    int32_t wrong = 0;
    for (int y = 0; y < tile->h; ++y) {
        for (int x = 0; x < tile->w; ++x) {
            const double h = std::tanh(2.0 * x / tile->w - static_cast<double>(tile->h - y) / tile->h);
            const double a = (1.0 + h) / 2.0, b = (1.0 - h) / 2.0;
            const SDL_Color c = colour_at(tile, x, y);
            const Uint8 got[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k) {
                const int expected = static_cast<int>((a * colours[0][k] + b * colours[1][k]) / (a + b));
                if (std::abs(got[k] - expected) > 1 && wrong++ == 0)
                    ADD_FAILURE() << "(" << x << ", " << y << ") channel " << k << ": " << int(got[k])
                                  << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(tile);
    release_network(network);
}

TEST_F(CompanionLab, TheSheetHasOneTilePerHiddenNeuronThenTheMap) {
    Network network{};
    ASSERT_TRUE(build_network(network, "12 3", 1.0));
    for (int32_t w = 0; w < network.weight_count; ++w) weight_at(network, w) = std::sin(1.7 * w + 0.3) * 2.0;
    network.coord_mode = Polar;
    const uint8_t colours[2][4] = {{0xFF, 0x80, 0x00, 0}, {0x00, 0x80, 0xFF, 0}};
    memcpy(network.colours, colours, sizeof colours);
    const std::vector<PlacedPoint> points = {{0.2, 0.8, 0}, {0.7, 0.3, 1}, {0.5, 0.9, 1}};
    ASSERT_TRUE(build_custom_set(network, points.data(), 3, Polar));
    const std::string path = save(network, "vrt-test-lab-sheet");

    constexpr int32_t kTile = 40;
    const std::string picture = scratch("lab-sheet.png");
    const RunResult run = run_vrt({"neurons", path, picture, "--size", std::to_string(kTile)});
    ASSERT_EQ(run.code, 0) << run.err;
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_EQ(read_png_rgb(picture, width, height, rgb), 1);
    const SheetLayout layout = layout_neuron_sheet(network, kTile);
    ASSERT_EQ(width, static_cast<png_uint_32>(layout.width));
    ASSERT_EQ(height, static_cast<png_uint_32>(layout.height));
    EXPECT_EQ(layout.columns, kSheetColumns);

    // Every hidden neuron's tile, then the map's, where the layout puts it; nothing overlaps.
    SDL_Surface* tile = create_picture_surface(kTile, kTile);
    std::vector<std::pair<int32_t, int32_t>> origins;
    for (int32_t layer = 1; layer < network.layer_count; ++layer) {
        const int32_t tiles = layer == network.layer_count - 1 ? 1 : network.layer_sizes[layer];
        for (int32_t neuron = 0; neuron < tiles; ++neuron) {
            SCOPED_TRACE("layer " + std::to_string(layer) + " neuron " + std::to_string(neuron));
            if (layer < network.layer_count - 1) draw_neuron_preview(network, tile, layer, neuron);
            if (layer == network.layer_count - 1) draw_preview(network, tile, 1);
            int32_t x = 0, y = 0;
            sheet_tile_origin(network, layout, layer, neuron, x, y);
            ASSERT_LE(x + kTile, layout.width);
            ASSERT_LE(y + kTile, layout.height);
            for (const auto& other : origins)
                EXPECT_TRUE(std::abs(other.first - x) >= kTile || std::abs(other.second - y) >= kTile);
            origins.push_back({x, y});
            EXPECT_EQ(count_differences(tile, rgb, static_cast<int>(width), x, y), 0);
        }
    }
    EXPECT_EQ(origins.size(), 16u);
    // The 12 neurons of the first layer take two lines; white lies between the tiles.
    int32_t x = 0, y = 0, x10 = 0, y10 = 0;
    sheet_tile_origin(network, layout, 1, 0, x, y);
    sheet_tile_origin(network, layout, 1, 10, x10, y10);
    EXPECT_EQ(x10, x);
    EXPECT_EQ(y10, y + kTileCaptionHeight + kTile + kSheetGap);
    for (int32_t row = y; row < y + kTile; ++row)
        EXPECT_EQ(rgb_at(rgb, static_cast<int>(width), x + kTile + kSheetGap / 2, row), 0xFFFFFFu);
    SDL_FreeSurface(tile);
    release_network(network);
}

}  // namespace

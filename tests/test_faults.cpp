// Faults from outside the program: missing resources, a damaged saved network, a missing or full
// disk, names that point out of "neu/", form values far too large. Each either stops start-up
// with its message and exit code 1, or is reported in the status line while the program, the
// held network and the saved files stay as they were.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/network.h"
#include "sets/network_file.h"
#include "sets/custom_set.h"
#include "sets/spirals.h"
#include "tests/scratch_folder.h"
#include "tests/workshop_fixture.h"
#include "workshop/build_form.h"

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
    for (int b = 0; b < 4; ++b) {
        bytes[at + b] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
    }
}

// The files a damaged saved network may be, each with what is wrong with it.
struct DamagedFile {
    const char* name;
    std::vector<uint8_t> bytes;
};

std::vector<DamagedFile> damaged_files() {
    const std::vector<uint8_t> valid = spiral_file();
    std::vector<DamagedFile> files = {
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
    files[4].bytes.push_back(0);
    files[5].bytes[0] = 'W';
    put_i32_at(files[6].bytes, 24, INT32_MAX);
    // The point count lies after the header (28 + 16 bytes), 1120 weights, 8 colour bytes and
    // the shape.
    put_i32_at(files[7].bytes, 1176, 2000000000);
    put_i32_at(files[8].bytes, 1176, -5);
    put_i32_at(files[9].bytes, 32, 0);
    return files;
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
        EXPECT_EQ(end.output.find('\n'), end.output.size() - 1)
            << f << ": one line: " << end.output;
    }
}

TEST(Faults, MissingIconLetsStartUpGoOn) {
    ScratchFolder folder({"varentis.png"});
    const ProgramEnd end = ProgramRun(folder, kRunSeconds).finish();
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0) << "reached the main loop and ended in order";
    EXPECT_EQ(end.output, "");
}

// Start-up makes a missing neu/; when a file holds its name, it says so and goes on.
TEST(Faults, StartUpMakesTheNetworkFolderOrSaysWhyNot) {
    ScratchFolder missing({}, false);
    ScratchFolder taken({}, false);
    ASSERT_TRUE(write_file(taken.at("neu"), {'x'}));
    ProgramRun first(missing, kRunSeconds);
    ProgramRun second(taken, kRunSeconds);
    const ProgramEnd made = first.finish();
    EXPECT_EQ(made.code, 0);
    EXPECT_EQ(made.output, "");
    struct stat status;
    ASSERT_EQ(stat(missing.at("neu").c_str(), &status), 0) << "no neu/";
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    const ProgramEnd refused = second.finish();
    EXPECT_EQ(refused.code, 0) << "the program goes on";
    EXPECT_EQ(refused.output, "Impossible de faire le dossier neu/ : Not a directory\n");
}

TEST(Faults, DamagedDefaultNetworkIsIgnoredAtStartUp) {
    std::vector<DamagedFile> cases = damaged_files();
    cases.insert(cases.begin(), {"valid", spiral_file()});
    ASSERT_EQ(cases[0].bytes.size(), 1196u);
    std::vector<std::unique_ptr<ScratchFolder>> folders;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (const DamagedFile& c : cases) {
        folders.push_back(std::make_unique<ScratchFolder>());
        ASSERT_TRUE(write_file(folders.back()->at("neu/default.vrt"), c.bytes)) << c.name;
        runs.push_back(std::make_unique<ProgramRun>(*folders.back(), kRunSeconds));
    }
    // A folder where the file should be, and a file longer than any network can be.
    folders.push_back(std::make_unique<ScratchFolder>());
    ASSERT_EQ(mkdir(folders.back()->at("neu/default.vrt").c_str(), 0755), 0);
    runs.push_back(std::make_unique<ProgramRun>(*folders.back(), kRunSeconds));
    folders.push_back(std::make_unique<ScratchFolder>());
    ASSERT_TRUE(write_file(folders.back()->at("neu/default.vrt"), cases[0].bytes));
    ASSERT_EQ(truncate(folders.back()->at("neu/default.vrt").c_str(), kMaxNetworkFileBytes + 4096),
              0);
    runs.push_back(std::make_unique<ProgramRun>(*folders.back(), kRunSeconds));

    for (size_t i = 0; i < runs.size(); ++i) {
        const std::string name = i < cases.size()    ? cases[i].name
                                 : i == cases.size() ? "a folder"
                                                     : "too long";
        const ProgramEnd end = runs[i]->finish();
        EXPECT_TRUE(end.exited) << name;
        EXPECT_EQ(end.code, 0) << name << ": start-up goes on and the program ends in order";
        EXPECT_EQ(end.output, "") << name << ": silently";
    }
}

// ---- in the program: the held network, the form and the saved files against faults

namespace {

// The whole visible state an action may change: every text, state and visibility but the
// status line's, the placed points, and the held network as the bytes of its file.
struct Snapshot {
    std::vector<std::string> texts;
    std::vector<int32_t> looks;  // state and visibility, two per element
    std::vector<double> points;
    int32_t present;
    std::vector<uint8_t> network;

    bool operator==(const Snapshot& o) const {
        return texts == o.texts && looks == o.looks && points == o.points && present == o.present &&
               network == o.network;
    }
};

constexpr int32_t kSaveId = 10;
constexpr int32_t kLoadId = 8;
const char* const kSaveFailed = "Impossible de Sauvegarder le Réseau";
const char* const kLoadFailed = "Impossible de Charger le Réseau";

class FaultsTest : public WorkshopTest {
protected:
    explicit FaultsTest(bool with_neu = true) : scratch({}, with_neu) {}

    void SetUp() override {
        WorkshopTest::SetUp();
        ASSERT_EQ(chdir(scratch.path.c_str()), 0);
    }

    void TearDown() override {
        EXPECT_EQ(chdir(VARENTIS_TESTWORK_DIR), 0);
        WorkshopTest::TearDown();
    }

    // A network built from the spiral form (layers given), held as after "Apprendre".
    void hold_network(const char* layers = "3") {
        fill_spiral_form();
        write({{15, layers}});
        ASSERT_EQ(build_network_from_form(app), BuildOk);
        app.workshop.network_present = 1;
    }

    Snapshot snapshot() {
        Snapshot s;
        for (int32_t i = 0; i < app.gui.element_count; ++i) {
            const GuiElement& e = app.gui.elements[i];
            if (e.id == 1) continue;
            s.texts.push_back(e.text ? e.text : "");
            s.looks.push_back(e.state);
            s.looks.push_back(e.visible);
        }
        for (int32_t p = 0; p < app.workshop.placed_count; ++p) {
            s.points.insert(s.points.end(),
                            {app.workshop.placed_points[p].x, app.workshop.placed_points[p].y,
                             static_cast<double>(app.workshop.placed_points[p].point_class)});
        }
        s.present = app.workshop.network_present;
        if (app.workshop.network_present) encode_network(network, s.network);
        return s;
    }

    // The action id run with the given save or load name; the name field is part of the state.
    void act_with_name(int32_t id, int32_t name_field, const std::string& name) {
        write_text(by_id(name_field), "%s", name.c_str());
        act(id);
    }

    // "Sauvegarder" as name in a child process, once prepare() has made its fault there: the
    // status line it ended with, then "|orange" or "|white"; "" when prepare() could not. The
    // child exits 0 when it still holds the network.
    std::string save_in_child(const std::function<bool()>& prepare, const std::string& name) {
        int report[2];
        if (pipe(report) != 0) return "no pipe";
        const pid_t child = fork();
        if (child < 0) return "no child";
        if (child == 0) {
            close(report[0]);
            if (!prepare()) _exit(0);
            act_with_name(kSaveId, IdSaveName, name);
            const std::string said = status_text() + (status_orange() ? "|orange" : "|white");
            (void)!::write(report[1], said.data(), said.size());
            _exit(app.workshop.network_present == 1 ? 0 : 2);
        }
        close(report[1]);
        std::string said;
        char buffer[256];
        for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) {
            said.append(buffer, static_cast<size_t>(n));
        }
        close(report[0]);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << name << ": the network is held still";
        return said;
    }

    ScratchFolder scratch;
};

class FaultsWithoutNeuTest : public FaultsTest {
protected:
    FaultsWithoutNeuTest() : FaultsTest(false) {}
};


}  // namespace

TEST_F(FaultsWithoutNeuTest, SaveWithoutTheNetworkFolderFailsAndChangesNothingElse) {
    hold_network();
    act(4);
    write_text(by_id(IdSaveName), "%s", "essai");
    const Snapshot before = snapshot();
    act(kSaveId);
    EXPECT_EQ(status_text(), std::string(kSaveFailed) + " : dossier neu/ absent");
    EXPECT_TRUE(status_orange());
    EXPECT_TRUE(snapshot() == before) << "only the status line changes";
    EXPECT_EQ(app.gui.focused, nullptr);
    EXPECT_EQ(folder_entries(scratch.path), std::vector<std::string>{"ressources"})
        << "a save does not make neu/ (start-up does)";
}

// A save that the disk stops part-way: the file-size limit of a child process makes every write
// past its bytes fail (also for root), and SIGXFSZ is ignored so that the write reports it.
TEST_F(FaultsTest, SaveCutShortByTheDiskKeepsThePreviousFile) {
    hold_network("3");
    act_with_name(kSaveId, IdSaveName, "essai");
    ASSERT_EQ(status_text(), "Réseau Sauvegardé avec succès");
    const std::vector<uint8_t> previous = read_file(scratch.at("neu/essai.vrt"));
    ASSERT_FALSE(previous.empty());

    release_network(network);
    app.workshop.network_present = 0;
    hold_network("40 40");                           // a file of some 14 KB
    const auto limit_file_size = [] {
        const rlimit limit{4096, 4096};
        signal(SIGXFSZ, SIG_IGN);
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    for (const char* name : {"essai", "nouveau"}) {  // over the saved file, and a new one
        const std::string said = save_in_child(limit_file_size, name);
        EXPECT_EQ(said, std::string(kSaveFailed) + " : fichier trop grand|orange") << name;
        EXPECT_EQ(folder_entries(scratch.at("neu")), std::vector<std::string>{"essai.vrt"})
            << name << ": no partial or temporary file is left";
        EXPECT_EQ(read_file(scratch.at("neu/essai.vrt")), previous)
            << name << ": the saved file is intact";
    }
}

// A folder "neu/" that is full, or read-only, in a mount namespace of the child's own (a small
// file system mounted over it there only): each says so after the failure's message, and the
// folder keeps what it held.
TEST_F(FaultsTest, AFullDiskOrAReadOnlyFolderSaysWhy) {
    hold_network("40 40");  // a file of some 14 KB
    const std::string neu = scratch.at("neu");
    struct Case {
        const char* name;
        unsigned long flags;
        const char* reason;
    };
    for (const Case& c : {Case{"full disk", 0, "disque plein"},
                          Case{"read-only folder", MS_RDONLY, "dossier neu/ protégé en écriture"}}) {
        const auto mount_over_neu = [&] {
            return unshare(CLONE_NEWNS) == 0 &&
                   mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   mount("tmpfs", neu.c_str(), "tmpfs", c.flags, "size=4k") == 0;
        };
        const std::string said = save_in_child(mount_over_neu, "essai");
        if (said.empty()) GTEST_SKIP() << "no mount namespace here for " << c.name;
        EXPECT_EQ(said, std::string(kSaveFailed) + " : " + c.reason + "|orange") << c.name;
        EXPECT_EQ(folder_entries(neu), std::vector<std::string>{}) << c.name;
    }
}

TEST_F(FaultsTest, NamesThatLeaveTheNetworkFolderAreRefused) {
    hold_network();
    // A sound network file just outside neu/, which a name with ".." could otherwise reach.
    std::vector<uint8_t> outside;
    encode_network(network, outside);
    ASSERT_TRUE(write_file(scratch.at("secret.vrt"), outside));
    ASSERT_EQ(mkdir(scratch.at("neu/sous").c_str(), 0755), 0);
    const std::vector<std::string> files_before = folder_entries(scratch.path);

    const std::pair<std::string, std::string> cases[] = {
        {"../secret", "caractère \"/\" refusé"},
        {"./../secret", "caractère \"/\" refusé"},
        {"sous/../../secret", "caractère \"/\" refusé"},
        {"..", "nom \"..\" réservé"},
        {".", "nom \".\" réservé"},
        {"sous/x", "caractère \"/\" refusé"},
        {"/tmp/secret", "caractère \"/\" refusé"},
        {"neu\\..\\secret", "caractère \"\\\" refusé"},
        {"x\x01y", "caractère de contrôle refusé"},
        {"x\x7Fy", "caractère de contrôle refusé"},
        {"../neu/ok", "caractère \"/\" refusé"}};
    for (const auto& [name, reason] : cases) {
        write_text(by_id(IdLoadName), "%s", name.c_str());
        const Snapshot before = snapshot();
        act(kLoadId);
        EXPECT_EQ(status_text(), kLoadFailed) << name;
        EXPECT_TRUE(status_orange()) << name;
        EXPECT_TRUE(snapshot() == before) << name << ": a refused load changes nothing";

        act_with_name(kSaveId, IdSaveName, name);
        EXPECT_EQ(status_text(), std::string(kSaveFailed) + " : " + reason) << name;
        EXPECT_TRUE(status_orange()) << name;
        EXPECT_EQ(folder_entries(scratch.path), files_before) << name;
        EXPECT_EQ(folder_entries(scratch.at("neu")), std::vector<std::string>{"sous"}) << name;
        EXPECT_EQ(folder_entries(scratch.at("neu/sous")), std::vector<std::string>{}) << name;
        EXPECT_EQ(read_file(scratch.at("secret.vrt")), outside) << name;
    }

    // A plain name still works both ways.
    act_with_name(kSaveId, IdSaveName, "ok");
    EXPECT_EQ(status_text(), "Réseau Sauvegardé avec succès");
    act_with_name(kLoadId, IdLoadName, "ok");
    EXPECT_EQ(status_text(), "Réseau Chargé avec succès");
}

TEST_F(FaultsTest, FormValuesFarTooLargeForMemoryAreRefusedAndTheHeldNetworkStays) {
    hold_network();
    open_creation_page();
    struct Case {
        FieldText field;
        const char* message;
    };
    const char* const kBadLayers =
        "L'interpretation des Couches a échouée, veuillez corriger la Configuration";
    const char* const kBadCount = "Nombre de Points de la Spirale non reconnu";
    const Case cases[] = {
        {{15, "99999 99999"}, kBadLayers}, {{15, "2147483647"}, kBadLayers},
        {{15, "99999999999"}, kBadLayers}, {{15, "2000 2000"}, kBadLayers},
        {{20, "2000000000"}, kBadCount},   {{20, "99999999999"}, kBadCount},
        {{20, "1000001"}, kBadCount},
    };
    for (const Case& c : cases) {
        fill_spiral_form();
        write({c.field});
        const Snapshot before = snapshot();
        click_learn();
        EXPECT_EQ(status_text(), c.message) << c.field.text;
        EXPECT_TRUE(status_orange()) << c.field.text;
        EXPECT_TRUE(snapshot() == before) << c.field.text << ": the held network and the form stay";
        EXPECT_EQ(app.running, 1) << c.field.text;
    }
}

TEST_F(FaultsTest, DamagedDefaultNetworkLeavesTheFormAsBuilt) {
    for (const DamagedFile& f : damaged_files()) {
        ASSERT_TRUE(write_file(scratch.at("neu/default.vrt"), f.bytes)) << f.name;
        const Snapshot before = snapshot();
        preset_form(app);
        EXPECT_TRUE(snapshot() == before) << f.name;
        EXPECT_EQ(by_id(1).visible, 0) << f.name << ": silently";
    }
}

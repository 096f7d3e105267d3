// Faults from outside the program: missing resources, a damaged saved network, a missing or full
// disk, names that point out of "neu/", form values far too large. Each either stops start-up
// with its message and exit code 1, or is reported in the status line while the program, the
// held network and the saved files stay as they were. The cases are the tables of
// fault_cases.h; each table is run here at every level below the real X server.
#include <gtest/gtest.h>
#include <grp.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "net/network.h"
#include "sets/network_file.h"
#include "sets/custom_set.h"
#include "sets/spirals.h"
#include "files/regular_file.h"
#include "files/replace_file.h"
#include "tests/companion_fixture.h"
#include "tests/fault_cases.h"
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

// Works in a folder for the life of the record, then goes back to the test work folder.
struct InFolder {
    explicit InFolder(const ScratchFolder& folder) { EXPECT_EQ(chdir(folder.path.c_str()), 0); }
    ~InFolder() { EXPECT_EQ(chdir(VARENTIS_TESTWORK_DIR), 0); }
};

}  // namespace

// ---- a missing resource

TEST(Faults, TheMissingResourcesAreEveryResource) {
    std::vector<std::string> files;
    for (const MissingResource& r : kMissingResources) files.push_back(r.file);
    EXPECT_EQ(files, resource_names()) << "a resource without its case, or the resources are not built";
}

// Video started and the GUI built in-process, as start-up does them.
TEST(Faults, AMissingResourceStopsTheBuildWithItsLine) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const MissingResource& r : kMissingResources) {
        ScratchFolder folder(ScratchLayout{true, {r.file}, true});
        InFolder here(folder);
        App app{};
        set_config_defaults(app.config);
        testing::internal::CaptureStdout();
        const bool started = start_video(app, kScreenWidth, kScreenHeight);
        const bool built = started && open_screens(app);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(started) << r.file;
        EXPECT_EQ(built, r.message == nullptr) << r.file;
        expect_missing_line(r, output);
        destroy_gui(app.gui);
        stop_video(app.gui);
    }
}

TEST(Faults, AMissingResourceEndsTheProgramWithCode1BeforeItsMainLoop) {
    std::vector<std::unique_ptr<ScratchFolder>> folders;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (const MissingResource& r : kMissingResources) {
        folders.push_back(std::make_unique<ScratchFolder>(ScratchLayout{true, {r.file}, true}));
        runs.push_back(std::make_unique<ProgramRun>(*folders.back(), r.message ? kStopSeconds : kRunSeconds));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const MissingResource& r = kMissingResources[i];
        const ProgramEnd end = runs[i]->finish();
        EXPECT_TRUE(end.exited) << r.file;
        // Without the icon the program reaches its main loop and ends in order when asked.
        EXPECT_EQ(end.code, r.message ? 1 : 0) << r.file;
        expect_missing_line(r, end.output);
    }
}

// Start-up makes a missing neu/; when a file holds its name, it says so and goes on.
TEST(Faults, StartUpMakesTheNetworkFolderOrSaysWhyNot) {
    ScratchFolder missing(ScratchLayout{true, {}, false});
    ScratchFolder taken(ScratchLayout{true, {}, false});
    ASSERT_TRUE(write_file(taken.at("neu"), std::string("x")));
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

// ---- a damaged default network

TEST(Faults, ADamagedDefaultNetworkIsIgnoredAtStartUp) {
    const std::string sound = sound_network_file();
    ASSERT_EQ(sound.size(), static_cast<size_t>(kWhole));
    std::vector<DamagedNetwork> cases = damaged_networks();
    cases.insert(cases.begin(), {"sound", DefaultFile::Bytes, kWhole, 0, "", ""});
    std::vector<std::unique_ptr<ScratchFolder>> folders;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (const DamagedNetwork& d : cases) {
        folders.push_back(std::make_unique<ScratchFolder>());
        ASSERT_TRUE(lay_damaged(folders.back()->at("neu/default.vrt"), d, sound)) << d.name;
        runs.push_back(std::make_unique<ProgramRun>(*folders.back(), kRunSeconds));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const ProgramEnd end = runs[i]->finish();
        EXPECT_TRUE(end.exited) << cases[i].name;
        EXPECT_EQ(end.code, 0) << cases[i].name << ": start-up goes on and the program ends in order";
        EXPECT_EQ(end.output, "") << cases[i].name << ": silently";
    }
}

// The companion refuses each damaged file with its reason, writes no output and leaves the file.
TEST(Faults, TheCompanionRefusesADamagedNetwork) {
    const std::string sound = sound_network_file();
    ScratchFolder folder;
    const std::string path = folder.at("neu/default.vrt");
    const std::string picture = folder.at("carte.png");
    const std::string out = folder.at("neu/appris.vrt");
    for (const DamagedNetwork& d : damaged_networks()) {
        if (d.kind == DefaultFile::Nothing) continue;  // among the companion's exit-code cases
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(lay_damaged(path, d, sound));
        const std::vector<std::string> held = folder_entries(folder.at("neu"));
        // A FIFO is not read here either: that would wait for a writer.
        const auto file_bytes = [&] { return is_special(d.kind) ? std::string() : read_file<std::string>(path); };
        const std::string bytes = file_bytes();
        const char* const why = d.kind == DefaultFile::Dangling   ? "No such file or directory"
                                : is_special(d.kind)              ? "not a regular file"
                                : d.kind == DefaultFile::Overlong ? "too large to be a network file"
                                                                  : "damaged";
        const std::vector<std::vector<std::string>> commands = {
            {"info", path},           {"accuracy", path},
            {"map", path, picture},   {"neurons", path, picture},
            {"train", path, "--samples", "100"},
            {"train", path, "--samples", "100", "--out", out}};
        for (const std::vector<std::string>& words : commands) {
            const RunResult run = run_vrt(words);
            EXPECT_EQ(run.code, 1) << words[0];
            EXPECT_EQ(run.out, "") << words[0];
            EXPECT_NE(run.err.find(why), std::string::npos) << words[0] << ": " << run.err;
            EXPECT_EQ(file_bytes(), bytes) << words[0];
            EXPECT_EQ(folder_entries(folder.at("neu")), held) << words[0];
            EXPECT_EQ(access(picture.c_str(), F_OK), -1) << words[0];
        }
        ASSERT_EQ(remove(path.c_str()), 0);
    }
    ASSERT_TRUE(write_file(path, sound));
    EXPECT_EQ(run_vrt({"info", path}).code, 0) << "the sound file";
}

// ---- names that leave neu/, at the file's level

TEST(Faults, OnlyPlainNamesReachTheNetworkFolder) {
    ScratchFolder folder;
    InFolder here(folder);
    Network held{};
    ASSERT_TRUE(build_network(held, "3", 1.0));
    ASSERT_TRUE(generate_spirals(held, 10, 0, Cartesian));
    std::vector<uint8_t> held_bytes;
    encode_network(held, held_bytes);
    ASSERT_EQ(save_network_file(held, "essai"), Saved);
    ASSERT_EQ(mkdir("neu/sous", 0755), 0);
    const std::vector<std::string> outside = folder_entries(folder.path);
    const std::vector<std::string> inside = folder_entries(folder.at("neu"));

    for (const RefusedName& r : refused_names()) {
        SCOPED_TRACE("name \"" + r.name + "\"");
        EXPECT_EQ(check_network_name(r.name.c_str()), r.check);
        EXPECT_EQ(save_network_file(held, r.name.c_str()), SaveNameRefused);
        EXPECT_NE(read_network_file(held, r.name.c_str(), 1.0), NetworkReadOk);
        std::vector<uint8_t> bytes;
        encode_network(held, bytes);
        EXPECT_EQ(bytes, held_bytes) << "the held network stays";
        EXPECT_EQ(folder_entries(folder.path), outside);
        EXPECT_EQ(folder_entries(folder.at("neu")), inside);
        EXPECT_EQ(folder_entries(folder.at("neu/sous")), std::vector<std::string>{});
        if (r.name[0] == '/') {
            EXPECT_NE(access((r.name + ".vrt").c_str(), F_OK), 0);
        }
    }
    EXPECT_EQ(check_network_name(nullptr), NameEmpty);

    for (const char* name : kPlainNames) {
        SCOPED_TRACE(std::string("name \"") + name + "\"");
        ASSERT_EQ(save_network_file(held, name), Saved);
        Network loaded{};
        EXPECT_EQ(read_network_file(loaded, name, 1.0), NetworkReadOk);
        release_network(loaded);
    }
    release_network(held);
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
const char* const kNoName = "Veuillez entrer un nom de réseau";

// Every file below a folder with its bytes, in order; what a failed save must leave as it was.
std::vector<std::pair<std::string, std::vector<uint8_t>>> folder_files(const std::string& path) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const std::string& name : folder_entries(path)) files.emplace_back(name, read_file(path + "/" + name));
    return files;
}

// What a child process wrote into the pipe until it ended; its exit status in `status`.
std::string report_of_child(const std::function<std::string()>& body, int& status) {
    int report[2];
    if (pipe(report) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no child";
    if (child == 0) {
        close(report[0]);
        const std::string said = body();
        (void)!::write(report[1], said.data(), said.size());
        _exit(0);
    }
    close(report[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<size_t>(n));
    }
    close(report[0]);
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return said;
}

// Makes the fault of the case in the calling process: a file-size limit (which holds for root
// too, SIGXFSZ ignored so that the write reports it), or a small file system mounted over neu/
// in a mount namespace of the process's own. False when it could not be made.
bool make_write_fault(const WriteFailure& w) {
    switch (w.fault) {
    case WriteFault::NoFolder: return true;
    case WriteFault::SizeLimit: {
        const rlimit limit{w.limit, w.limit};
        signal(SIGXFSZ, SIG_IGN);
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    case WriteFault::FullDisk:
    case WriteFault::ReadOnly:
        return unshare(CLONE_NEWNS) == 0 &&
               mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount("tmpfs", "neu", "tmpfs", w.fault == WriteFault::ReadOnly ? MS_RDONLY : 0,
                     "size=4k") == 0;
    }
    return false;
}

class FaultsTest : public WorkshopTest {
protected:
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
        ASSERT_EQ(build_network_from_form(app.gui, app.workshop, app.network, app.config), BuildOk) << layers;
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
        for (size_t p = 0; p < app.workshop.placed_points.size(); ++p) {
            s.points.insert(s.points.end(),
                            {app.workshop.placed_points[p].x, app.workshop.placed_points[p].y,
                             static_cast<double>(app.workshop.placed_points[p].point_class)});
        }
        s.present = network_held(app.network);
        if (network_held(app.network)) encode_network(network, s.network);
        return s;
    }

    // The action id run with the given save or load name; the name field is part of the state.
    void act_with_name(int32_t id, int32_t name_field, const std::string& name) {
        write_text(by_id(name_field), "%s", name.c_str());
        act(id);
    }

    // The status line as "text|orange" or "text|white".
    std::string status_line() { return status_text() + (status_orange() ? "|orange" : "|white"); }

    ScratchFolder scratch;
};

}  // namespace

// A failed save, at the file's level and through "Sauvegarder", over a saved file and under a
// new name: each in a child process that makes the fault, then tells what the save did. The
// folder keeps what it held, and the program the network it holds.
TEST_F(FaultsTest, ASaveTheDiskDoesNotTakeSaysWhyAndKeepsEverything) {
    std::vector<std::string> skipped;
    for (const WriteFailure& w : kWriteFailures) {
        SCOPED_TRACE(w.name);
        const bool with_neu = w.fault != WriteFault::NoFolder;
        ScratchFolder folder(ScratchLayout{true, {}, with_neu});
        InFolder here(folder);
        hold_network("3");
        if (with_neu) {
            act_with_name(kSaveId, IdSaveName, "essai");
            ASSERT_EQ(status_text(), "Réseau Sauvegardé avec succès");
        }
        hold_network(w.layers);
        act(4);
        for (const bool in_window : {false, true}) {
            for (const char* name : {"essai", "nouveau"}) {
                const auto save = [&]() -> std::string {
                    if (!make_write_fault(w)) return "";
                    const auto files = folder_files("neu");
                    write_text(by_id(IdSaveName), "%s", name);
                    const Snapshot before = snapshot();
                    std::string said;
                    if (in_window) {
                        act(kSaveId);
                        said = status_line();
                    } else {
                        char reason[128];
                        save_result_text(save_network_file(network, name), name, reason, sizeof reason);
                        said = reason;
                    }
                    if (!(snapshot() == before)) said += "|changed";
                    if (app.gui.focused) said += "|focused";
                    if (folder_files("neu") != files) said += "|folder changed";
                    return said;
                };
                int status = 0;
                const std::string said = report_of_child(save, status);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
                if (said.empty() && (w.fault == WriteFault::FullDisk || w.fault == WriteFault::ReadOnly)) {
                    skipped.push_back(w.name);
                    continue;
                }
                const std::string expected = in_window ? std::string(kSaveFailed) + " : " + w.reason + "|orange" : w.reason;
                EXPECT_EQ(said, expected) << name << (in_window ? " through \"Sauvegarder\"" : "");
            }
        }
        if (with_neu) {
            EXPECT_EQ(folder_entries("neu"), std::vector<std::string>{"essai.vrt"})
                << "no partial or temporary file is left";
            continue;
        }
        // Without neu/, a save does not make it (start-up does) and a load finds nothing.
        write_text(by_id(IdLoadName), "%s", "essai");
        const Snapshot before = snapshot();
        EXPECT_NE(read_network_file(network, "essai", 1.0), NetworkReadOk);
        act(kLoadId);
        EXPECT_EQ(status_line(), std::string(kLoadFailed) + " : dossier neu/ absent|orange");
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(folder_entries(folder.path), std::vector<std::string>{"ressources"});
    }
    if (!skipped.empty()) GTEST_SKIP() << "no mount namespace here for " << skipped.front();
}

TEST_F(FaultsTest, NamesThatLeaveTheNetworkFolderAreRefused) {
    hold_network();
    // A sound network file just outside neu/ and one inside, which a name with ".." or a path
    // from the working folder could otherwise reach.
    std::vector<uint8_t> outside;
    encode_network(network, outside);
    ASSERT_TRUE(write_file(scratch.at("secret.vrt"), outside));
    ASSERT_EQ(save_network_file(network, "essai"), Saved);
    ASSERT_EQ(mkdir(scratch.at("neu/sous").c_str(), 0755), 0);
    const std::vector<std::string> files_before = folder_entries(scratch.path);
    const auto neu_before = folder_files(scratch.at("neu"));

    for (const RefusedName& r : refused_names()) {
        SCOPED_TRACE("name \"" + r.name + "\"");
        write_text(by_id(IdLoadName), "%s", r.name.c_str());
        const Snapshot before = snapshot();
        act(kLoadId);
        const std::string refused = r.reason ? std::string(kLoadFailed) + " : " + r.reason : kNoName;
        EXPECT_EQ(status_line(), refused + "|orange");
        EXPECT_TRUE(snapshot() == before) << "a refused load changes nothing";
        EXPECT_EQ(app.gui.focused, nullptr);

        act_with_name(kSaveId, IdSaveName, r.name);
        const std::string said = r.reason ? std::string(kSaveFailed) + " : " + r.reason : kNoName;
        EXPECT_EQ(status_line(), said + "|orange");
        EXPECT_EQ(folder_entries(scratch.path), files_before);
        EXPECT_EQ(folder_files(scratch.at("neu")), neu_before);
        EXPECT_EQ(folder_entries(scratch.at("neu/sous")), std::vector<std::string>{});
        EXPECT_EQ(read_file(scratch.at("secret.vrt")), outside);
        if (r.name[0] == '/') {
            EXPECT_NE(access((r.name + ".vrt").c_str(), F_OK), 0);
        }
    }

    // Plain names still work both ways.
    for (const char* name : kPlainNames) {
        act_with_name(kSaveId, IdSaveName, name);
        EXPECT_EQ(status_text(), "Réseau Sauvegardé avec succès") << name;
        act_with_name(kLoadId, IdLoadName, name);
        EXPECT_EQ(status_text(), "Réseau Chargé avec succès") << name;
    }
}

TEST_F(FaultsTest, FormValuesFarTooLargeForMemoryAreRefusedAndTheHeldNetworkStays) {
    hold_network();
    open_creation_page();
    struct Case {
        FieldText field;
        const char* message;
    };
    const char* const kBadCount = "Nombre de Points de la Spirale non reconnu";
    const Case cases[] = {
        {{15, "99999 99999"}, "L'interprétation des couches a échoué : 10000199997 poids, 4000000 au plus"},
        {{15, "2147483647"}, "L'interprétation des couches a échoué : 8589934588 poids, 4000000 au plus"},
        {{15, "99999999999"}, "L'interprétation des couches a échoué : 8589934588 poids, 4000000 au plus"},
        {{15, "2000 2000"}, "L'interprétation des couches a échoué : 4008000 poids, 4000000 au plus"},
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

// The form preset from neu/default.vrt at start-up: a damaged one leaves the start form, with no
// network, silently.
TEST_F(FaultsTest, ADamagedDefaultNetworkLeavesTheFormAsBuilt) {
    const std::string sound = sound_network_file();
    for (const DamagedNetwork& d : damaged_networks()) {
        SCOPED_TRACE(d.name);
        ScratchFolder folder;
        InFolder here(folder);
        ASSERT_TRUE(lay_damaged("neu/default.vrt", d, sound));
        write_start_form(app.gui, app.workshop);
        const Snapshot before = snapshot();
        testing::internal::CaptureStdout();
        preset_form(app);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(snapshot() == before);
        EXPECT_FALSE(network_held(app.network));
        EXPECT_EQ(by_id(1).visible, 0) << "silently";
        EXPECT_STREQ(by_id(15).text, "10 10");
        EXPECT_STREQ(by_id(19).text, "Spirale");
        EXPECT_STREQ(by_id(34).text, "");
        EXPECT_STREQ(by_id(29).text, "Aucune Statistiques");
    }
}

// "Charger" of each damaged or missing file, and of a file or folder it may not read: the status
// line names why, and nothing changes.
TEST_F(FaultsTest, ALoadThatFailsSaysWhy) {
    const std::string sound = sound_network_file();
    const std::string cut = " : neu/essai.vrt est incomplet, coupé avant sa fin";
    const std::string alien = " : neu/essai.vrt n'est pas un fichier de réseau";
    const std::string damaged = " : neu/essai.vrt est abîmé";
    const std::string not_a_file = " : neu/essai.vrt n'est pas un fichier";
    const std::string missing = " : aucun réseau \"essai\" dans neu/";
    const std::map<std::string, std::string> reasons = {
        {"empty", cut},
        {"two bytes of the magic", cut},
        {"three bytes of the magic", cut},
        {"half of it", cut},
        {"three bytes short", cut},
        {"one byte short", cut},
        {"one byte more", damaged},
        {"another first byte of the magic", alien},
        {"another last byte of the magic", alien},
        {"a line of text", alien},
        {"layer count 9", damaged},
        {"layer count 2^31 - 1", damaged},
        {"layer size 0", damaged},
        {"point count 2000000000", damaged},
        {"negative point count", damaged},
        {"no file", missing},
        {"a folder", not_a_file},
        {"longer than any network", " : neu/essai.vrt est trop grand pour un réseau"},
        {"a FIFO", not_a_file},
        {"a link to /dev/null", not_a_file},
        {"a dangling link", missing},
    };
    for (const DamagedNetwork& d : damaged_networks()) {
        SCOPED_TRACE(d.name);
        ScratchFolder folder;
        InFolder here(folder);
        ASSERT_TRUE(lay_damaged("neu/essai.vrt", d, sound));
        write_text(by_id(IdLoadName), "%s", "essai");
        const Snapshot before = snapshot();
        act(kLoadId);
        ASSERT_EQ(reasons.count(d.name), 1u);
        EXPECT_EQ(status_line(), kLoadFailed + reasons.at(d.name) + "|orange");
        EXPECT_TRUE(snapshot() == before);
    }
    // The file or neu/ closed to reading, tried in a child that, run as root, reads as nobody
    // (uid and gid 65534), for whom the permissions hold.
    struct Unreadable {
        const char* what;
        const char* path;  // made unreadable
    };
    for (const Unreadable u : {Unreadable{"file", "neu/essai.vrt"}, Unreadable{"folder", "neu"}}) {
        SCOPED_TRACE(u.what);
        ScratchFolder folder;
        InFolder here(folder);
        ASSERT_EQ(chmod(folder.path.c_str(), 0755), 0);
        ASSERT_TRUE(write_file("neu/essai.vrt", sound));
        ASSERT_EQ(chmod(u.path, 0), 0);
        const auto load = [&]() -> std::string {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
                return "no other user";
            }
            write_text(by_id(IdLoadName), "%s", "essai");
            act(kLoadId);
            return status_line();
        };
        int status = 0;
        const std::string said = report_of_child(load, status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(said, std::string(kLoadFailed) + " : neu/essai.vrt ou le dossier neu/ n'est pas lisible|orange");
        chmod(u.path, 0755);
    }
}

// ---- names that hold something other than a regular file

namespace {

// What the window says of a special file at neu/special.vrt, by kind.
struct SpecialInWindow {
    DefaultFile kind;
    const char* load;  // the status line after "Charger"
    const char* save;  // the status line after "Sauvegarder" (twice, when it asks first)
};

const SpecialInWindow kSpecialInWindow[] = {
    {DefaultFile::Folder, "Impossible de Charger le Réseau : neu/special.vrt n'est pas un fichier",
     "Impossible de Sauvegarder le Réseau : un dossier porte ce nom"},
    {DefaultFile::Fifo, "Impossible de Charger le Réseau : neu/special.vrt n'est pas un fichier",
     "Impossible de Sauvegarder le Réseau : ce nom n'est pas un fichier"},
    {DefaultFile::Device, "Impossible de Charger le Réseau : neu/special.vrt n'est pas un fichier",
     "Impossible de Sauvegarder le Réseau : ce nom n'est pas un fichier"},
    {DefaultFile::Dangling, "Impossible de Charger le Réseau : aucun réseau \"special\" dans neu/",
     "Réseau Sauvegardé avec succès"},
};

// What the name holds, without opening it: "fifo", "link", "folder", "file".
std::string kind_at(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return "nothing";
    if (S_ISFIFO(status.st_mode)) return "fifo";
    if (S_ISLNK(status.st_mode)) return "link";
    if (S_ISDIR(status.st_mode)) return "folder";
    return S_ISREG(status.st_mode) ? "file" : "other";
}

}  // namespace

// "Charger" and "Sauvegarder" of a name that holds a FIFO, a device, a folder or a dangling link,
// and the start-up's preset from one: each answers at once (an alarm ends a test that waits), in
// the status line, the program goes on and the held network stays. A refused save leaves what
// holds the name as it was.
TEST_F(FaultsTest, SpecialFilesAtANetworkNameAreRefusedAtOnce) {
    const std::vector<DamagedNetwork> cases = damaged_networks();
    for (const SpecialInWindow& w : kSpecialInWindow) {
        const auto d = std::find_if(cases.begin(), cases.end(), [&](const DamagedNetwork& c) { return c.kind == w.kind; });
        ASSERT_NE(d, cases.end());
        SCOPED_TRACE(d->name);
        ScratchFolder folder;
        InFolder here(folder);
        hold_network("3");
        ASSERT_TRUE(lay_damaged("neu/special.vrt", *d, ""));
        const std::string laid = kind_at("neu/special.vrt");
        alarm(30);

        write_text(by_id(IdLoadName), "%s", "special");
        const Snapshot before = snapshot();
        act(kLoadId);
        if (status_text() != w.load) act(kLoadId);  // the question of unsaved work, answered
        EXPECT_EQ(status_text(), w.load);
        EXPECT_TRUE(snapshot() == before) << "the held network and the form stay";

        act_with_name(kSaveId, IdSaveName, "special");
        if (status_text() != w.save) act(kSaveId);  // the question of another network's file
        EXPECT_EQ(status_text(), w.save);
        EXPECT_EQ(app.running, 1);
        EXPECT_TRUE(network_held(app.network));
        const bool saved = std::string(w.save) == "Réseau Sauvegardé avec succès";
        EXPECT_EQ(kind_at("neu/special.vrt"), saved ? "file" : laid);
        EXPECT_EQ(folder_entries("neu"), std::vector<std::string>{"special.vrt"}) << "no temporary left";

        if (!saved) {
            ASSERT_EQ(system("rm -rf neu/default.vrt && mv neu/special.vrt neu/default.vrt"), 0);
            release_network(network);
            preset_form(app);
            EXPECT_FALSE(network_held(app.network)) << "the preset from it";
        }
        alarm(0);
    }
}

// A save killed part-way leaves its temporary file, which the next start-up removes; that of a
// save in progress in another instance, and any other hidden file, stay.
TEST(Faults, TheTemporaryOfAKilledSaveIsGoneAtTheNextStart) {
    ScratchFolder folder;
    const std::string neu = folder.at("neu") + "/";
    // A process that is gone: a child that has ended and been waited for.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string killed = std::string(kTemporaryPrefix) + std::to_string(gone) + "-aB3xYz";
    const std::string running = std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-Q1w2E3";
    const std::string old_style = std::string(kTemporaryPrefix) + "Zz9Yy8";
    const std::string recent_old_style = std::string(kTemporaryPrefix) + "Aa1Bb2";
    const std::string other = ".varentis-notes";
    for (const std::string& name : {killed, running, old_style, recent_old_style, other}) {
        ASSERT_TRUE(write_file(neu + name, std::string(100, 'x'))) << name;
    }
    const timespec long_ago[2] = {{time(nullptr) - 2 * kAbandonedTemporaryAge, 0},
                                  {time(nullptr) - 2 * kAbandonedTemporaryAge, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (neu + old_style).c_str(), long_ago, 0), 0);

    ProgramRun run(folder, kRunSeconds);
    EXPECT_EQ(run.finish().code, 0);
    std::vector<std::string> kept = {running, recent_old_style, other};
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> found = folder_entries(folder.at("neu"));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, kept);
}

// A training whose output passed the check before the run but whose final write fails (a disk
// of 4 KB mounted over the output's folder: the check's empty temporary fits, the network does
// not): the trained network is kept in $TMPDIR and the message names it.
TEST(Faults, ATrainingWhoseFinalWriteFailsKeepsItsNetworkElsewhere) {
    ScratchFolder folder;
    InFolder here(folder);
    Network network{};
    ASSERT_TRUE(build_network(network, "30 30", 1.0));
    ASSERT_TRUE(generate_spirals(network, 10, 0, Cartesian));
    ASSERT_EQ(save_network_file(network, "large"), Saved);
    release_network(network);
    ASSERT_EQ(mkdir("out", 0755), 0);
    setenv("TMPDIR", folder.path.c_str(), 1);
    int status = 0;
    const std::string said = report_of_child(
        [&]() -> std::string {
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", "out", "tmpfs", 0, "size=4k") != 0) {
                return "";
            }
            const RunResult run = run_vrt({"train", "neu/large.vrt", "--samples", "100", "--out", "out/large.vrt"});
            return std::to_string(run.code) + "|" + std::to_string(getpid()) + "|" + run.err;
        },
        status);
    unsetenv("TMPDIR");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (said.empty()) GTEST_SKIP() << "no mount namespace here";
    const size_t bar = said.find('|');
    const size_t second = said.find('|', bar + 1);
    EXPECT_EQ(said.substr(0, bar), "1");
    const std::string kept = folder.path + "/varentis-vrt-" + said.substr(bar + 1, second - bar - 1) + ".vrt";
    EXPECT_NE(said.find("out/large.vrt: No space left on device"), std::string::npos) << said;
    EXPECT_NE(said.find("the trained network is kept in " + kept), std::string::npos) << said;
    std::vector<uint8_t> bytes;
    ASSERT_EQ(read_regular_file(kept.c_str(), kMaxNetworkFileBytes, bytes), FileOpened) << kept;
    Network trained{};
    EXPECT_TRUE(decode_network(trained, bytes.data(), bytes.size(), 1.0));
    release_network(trained);
}

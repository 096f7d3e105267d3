// Nothing made is lost by one click or one key, at the real window: a save onto another
// network's file, each way of quitting, "Détruire", "Apprendre" and "Charger" ask once in the
// status line while the held network is unsaved, and go on at the same press again; with all
// saved, Escape quits at once. Without neu/ the program makes it, and a refused name says why.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/fault_cases.h"
#include "tests/e2e/workshop_steps.h"
#include "workshop/training_session.h"

namespace {

// SDL takes a press less than 2 ms after the release of the same key for a key repeat.
constexpr int kSameKeyGapMs = 12;

// A network of "10 10" that reaches its threshold in the first cycle: a training of an instant.
// A name of printable characters that the save field holds whole.
bool typable(const std::string& name) {
    if (name.empty() || name.size() > 251) return false;
    for (const char c : name) {
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

FormEntry quick_entry() {
    FormEntry entry;
    entry.threshold = "1.9";
    return entry;
}

class UnsavedAtTheWindow : public ::testing::Test {
protected:
    void SetUp() override { start_with_settings(s, kQuickTraining); }

    // After a click that starts a training: the network page, with the Escape of the training's
    // grace over.
    void follow() {
        rest_pointer(s);  // off the button, whose look under the pointer differs
        TrainingShots shots;
        ASSERT_TRUE(follow_training(s, shots)) << "no network page after the training";
        pause_ms(static_cast<int>(kEscapeGraceMs) + 100);
    }

    void learn_first(const FormEntry& entry) {
        open_form(s);
        fill_form(s, entry);
        click_box(s, kLearnButton);
        follow();
    }

    // On the network page: the name typed into the emptied save field, and "Sauvegarder".
    void save_as(const std::string& name) {
        erase_field(s, kSaveNameField);
        type_text(s, name, 5);
        click_box(s, kSaveButton);
    }

    void expect_status(const std::string& message, bool highlighted) {
        Image shot;
        EXPECT_TRUE(wait_for_status(s, message, highlighted, shot)) << "no \"" << message << "\"";
    }

    bool still_running() { return !wait_program_end(s, 300).ended; }

    ProgramSession s;
};

TEST_F(UnsavedAtTheWindow, AnotherNetworksFileIsReplacedOnTheSecondClickOnly) {
    learn_first(quick_entry());
    save_as("test1");
    expect_status("Réseau Sauvegardé avec succès", false);
    const std::string theirs = saved_network(s, "test1");
    ASSERT_EQ(theirs.size(), 1196u) << "neu/test1.vrt";

    // A new network: the save field still holds "test1".
    click_box(s, kCreateButton);
    erase_field(s, kLayersField);
    type_text(s, "3");
    click_box(s, kLearnButton);
    follow();
    click_box(s, kSaveButton);
    expect_status("Un autre réseau porte ce nom : Sauvegarder à nouveau pour le remplacer (5 s)",
                  true);
    EXPECT_EQ(saved_network(s, "test1"), theirs) << "one click wrote over the other network";
    click_box(s, kSaveButton);
    expect_status("Réseau Sauvegardé avec succès", false);
    const std::string ours = saved_network(s, "test1");
    EXPECT_EQ(file_int(ours, 24), 3) << "the second click saves the 2-3-2 network";

    // Trained further, it goes back into its own file at one click.
    click_box(s, kImproveButton);
    follow();
    click_box(s, kSaveButton);
    expect_status("Réseau Sauvegardé avec succès", false);
    EXPECT_NE(saved_network(s, "test1"), ours) << "the further training is not in the file";
}

enum class Ending { Escape, QuitButton, CloseWindow, EscapeWhenSaved, Count };

struct EndingCase {
    const char* name;
    Ending ending;
    const char* question;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class QuitAtTheWindow : public UnsavedAtTheWindow,
                        public ::testing::WithParamInterface<EndingCase> {
protected:
    void end_by(Ending ending) {
        switch (ending) {
        case Ending::Escape:
        case Ending::EscapeWhenSaved: press_key(s, "Escape"); break;
        case Ending::QuitButton: click_box(s, kQuitButton); break;
        case Ending::CloseWindow: request_close(s.x, s.window.id); break;
        case Ending::Count: FAIL();
        }
    }
};

TEST_P(QuitAtTheWindow, AnUnsavedNetworkAsksOnceThenTheSamePressQuits) {
    const EndingCase& c = GetParam();
    learn_first(quick_entry());
    if (c.ending == Ending::EscapeWhenSaved) {
        save_as("garde");
        expect_status("Réseau Sauvegardé avec succès", false);
    } else {
        end_by(c.ending);
        expect_status(c.question, true);
        ASSERT_TRUE(still_running()) << "the first press ended the program";
        Image shot = shoot(s);
        EXPECT_TRUE(shows_network_page(shot, network_reference(s))) << "the network is gone";
    }
    end_by(c.ending);
    ChildEnd end = wait_program_end(s);
    ASSERT_TRUE(end.ended) << "the program still runs";
    EXPECT_EQ(describe(end), "exit code 0");
    EXPECT_EQ(program_output(s), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QuitAtTheWindow,
    ::testing::Values(
        EndingCase{"Escape", Ending::Escape,
                   "Réseau non sauvegardé : [ESC] à nouveau pour quitter (5 s)"},
        EndingCase{"QuitButton", Ending::QuitButton,
                   "Réseau non sauvegardé : Quitter à nouveau pour quitter (5 s)"},
        EndingCase{"CloseWindow", Ending::CloseWindow,
                   "Réseau non sauvegardé : fermer à nouveau la fenêtre pour quitter (5 s)"},
        EndingCase{"EscapeWhenSaved", Ending::EscapeWhenSaved, ""}),
    [](const auto& test_param) { return std::string(test_param.param.name); });

// "Détruire", "Apprendre" and "Charger" over an unsaved network: one click keeps it, the
// second does what the button does. The saved file keeps its bytes throughout.
TEST_F(UnsavedAtTheWindow, DestroyLearnAndLoadAskOnceForAnUnsavedNetwork) {
    learn_first(quick_entry());
    save_as("a");
    expect_status("Réseau Sauvegardé avec succès", false);
    const std::string saved = saved_network(s, "a");
    ASSERT_FALSE(saved.empty());
    click_box(s, kImproveButton);  // unsaved again
    follow();

    const Image network_page = network_reference(s);
    click_box(s, kDestroyButton);
    rest_pointer(s);
    expect_status("Réseau non sauvegardé : Détruire à nouveau pour le perdre (5 s)", true);
    EXPECT_TRUE(shows_network_page(shoot(s), network_page)) << "one click destroyed it";
    click_box(s, kDestroyButton);
    expect_status("Réseau détruit", false);

    // A new network of other layers, unsaved; "Apprendre" again asks before replacing it.
    erase_field(s, kLayersField);
    type_text(s, "6");
    click_box(s, kLearnButton);
    follow();
    click_box(s, kCreateButton);
    click_box(s, kLearnButton);
    expect_status("Réseau non sauvegardé : Apprendre à nouveau pour le remplacer (5 s)", true);
    click_box(s, kLearnButton);
    follow();

    // "Charger" of the saved network asks, the form keeps the held network's layers; the
    // second click loads the file's.
    const Image form = form_reference(s, true);
    click_box(s, kCreateButton);
    click_box(s, kNameField);
    type_text(s, "a");
    click_box(s, kLoadButton);
    rest_pointer(s);
    expect_status("Réseau non sauvegardé : Charger à nouveau pour remplacer (5 s)", true);
    EXPECT_TRUE(shows_same(shoot(s), with_field_text(s, form, kLayersField, "6"), kLayersField))
        << "one click loaded the file";
    click_box(s, kLoadButton);
    rest_pointer(s);
    expect_status("Réseau Chargé avec succès", false);
    EXPECT_TRUE(shows_same(shoot(s), with_field_text(s, form, kLayersField, "10 10 "),
                           kLayersField))
        << "the second click did not load the file";
    EXPECT_EQ(saved_network(s, "a"), saved);
}

// A question stays in the status line while it waits and goes when it no longer does; a press
// after that asks again instead of going on with nothing on screen.
TEST_F(UnsavedAtTheWindow, AQuestionThatHasGoneIsAskedAgain) {
    learn_first(quick_entry());
    const Image network_page = network_reference(s);
    const std::string question = "Réseau non sauvegardé : Détruire à nouveau pour le perdre (5 s)";
    click_box(s, kDestroyButton);
    rest_pointer(s);
    expect_status(question, true);
    Image shot;
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_same(i, network_page, kStatusLine); }, shot, kTrainingWaitMs))
        << "the question stays once it no longer waits";
    click_box(s, kDestroyButton);
    rest_pointer(s);
    expect_status(question, true);
    EXPECT_TRUE(shows_network_page(shoot(s), network_page)) << "the press after the question went destroyed";
    click_box(s, kDestroyButton);
    expect_status("Réseau détruit", false);
}

class WithoutTheNetworkFolder : public ::testing::Test {
protected:
    ProgramSession s;
};

// Start-up makes neu/; a save then succeeds, and each refused name says why, writing nothing.
TEST_F(WithoutTheNetworkFolder, ItIsMadeAndRefusedNamesSayWhy) {
    const std::string neu = s.folder.path + "/neu";
    ASSERT_EQ(rmdir(neu.c_str()), 0);
    start_with_settings(s, kQuickTraining);
    struct stat status;
    ASSERT_EQ(stat(neu.c_str(), &status), 0) << "no neu/ after start-up";
    EXPECT_TRUE(S_ISDIR(status.st_mode));

    open_form(s);
    click_box(s, kLoadButton);
    rest_pointer(s);
    Image shot;
    EXPECT_TRUE(wait_for_status(s, "Veuillez entrer un nom de réseau", true, shot))
        << "\"Charger\" with no name";

    fill_form(s, quick_entry());
    click_box(s, kLearnButton);
    TrainingShots shots;
    ASSERT_TRUE(follow_training(s, shots));
    click_box(s, kSaveNameField);
    type_text(s, "essai");
    click_box(s, kSaveButton);
    ASSERT_TRUE(wait_for_status(s, "Réseau Sauvegardé avec succès", false, shot));
    EXPECT_EQ(saved_network(s, "essai").substr(0, 4), "VRTS");

    // Every refused name a person can type says why, and writes nothing anywhere.
    const std::string failed = "Impossible de Sauvegarder le Réseau : ";
    const std::vector<std::string> outside = folder_entries(s.folder.path);
    const std::vector<std::string> inside = folder_entries(neu);
    for (const RefusedName& r : refused_names()) {
        if (!typable(r.name)) continue;
        erase_field(s, kSaveNameField);
        type_text(s, r.name);
        click_box(s, kSaveButton);
        EXPECT_TRUE(wait_for_status(s, failed + r.reason, true, shot)) << r.name;
        if (r.name[0] == '/') {
            EXPECT_NE(access((r.name + ".vrt").c_str(), F_OK), 0) << r.name;
        }
    }
    EXPECT_EQ(folder_entries(s.folder.path), outside);
    EXPECT_EQ(folder_entries(neu), inside);

    // 260 characters typed: the field says that a file name holds 251 and keeps what it can
    // hold (255), which the save refuses with the limit; 4 erased, the 251 left save.
    erase_field(s, kSaveNameField);
    type_text(s, std::string(260, 'x'), kSameKeyGapMs);
    EXPECT_TRUE(wait_for_status(s, "Nom trop long, 251 caractères au plus", true, shot));
    click_box(s, kSaveButton);
    EXPECT_TRUE(wait_for_status(s, failed + "nom trop long, 251 caractères au plus", true, shot));
    click_box(s, kSaveNameField);
    press_keys(s, std::vector<std::string>(4, "BackSpace"), 5);
    click_box(s, kSaveButton);
    EXPECT_TRUE(wait_for_status(s, "Réseau Sauvegardé avec succès", false, shot));
    EXPECT_FALSE(saved_network(s, std::string(251, 'x')).empty());
    EXPECT_TRUE(read_file<std::string>(s.folder.path + "/x.vrt").empty()) << "written outside neu/";
    EXPECT_EQ(program_output(s), "");
}

}  // namespace

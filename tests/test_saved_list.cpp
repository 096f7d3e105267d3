// The list of the saved networks: the regular "*.vrt" files of a scratch neu/ of known times,
// newest first, with a FIFO, a folder and a link among them that must not be listed; then the
// list on the creation page, its pages, a click that loads a name as typing it and "Charger"
// would, and a name too long for its row.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/folder_listing.h"
#include "gui/render.h"
#include "net/network.h"
#include "sets/network_file.h"
#include "sets/spirals.h"
#include "text/utf8.h"
#include "tests/scratch_folder.h"
#include "tests/workshop_fixture.h"
#include "workshop/save_network.h"
#include "workshop/saved_list.h"
#include "workshop/unsaved_work.h"

namespace {

// Sets the modification time of path to `seconds` since the epoch.
void set_time(const std::string& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A file of a few bytes at path, modified at `seconds`.
void lay_file(const std::string& path, time_t seconds) {
    ASSERT_TRUE(write_file(path, std::string("VRTS")));
    set_time(path, seconds);
}

}  // namespace

TEST(SavedList, RegularVrtFilesNewestFirstAsTheirNamesWereTyped) {
    ScratchFolder folder(ScratchLayout{false, {}, true});  // neu/ alone
    const std::string neu = folder.at("neu");
    struct Laid {
        const char* file;
        time_t seconds;
    };
    for (const Laid& f : {Laid{"ancien.vrt", 1000}, Laid{"moyen.vrt", 2000}, Laid{"récent.vrt", 3000},
                          Laid{"égal-b.vrt", 1500}, Laid{"égal-a.vrt", 1500},
                          Laid{"latin\xE9.vrt", 2500},   // Latin-1 bytes, as earlier versions saved
                          Laid{"latiné.vrt", 500},        // the same name in UTF-8: listed once
                          Laid{"notes.txt", 4000}, Laid{".vrt", 4000}, Laid{"mal\x01.vrt", 4000},
                          Laid{"double.VRT.vrt", 2200}}) {  // a typed ".vrt" is dropped: not loadable by name
        lay_file(neu + "/" + f.file, f.seconds);
    }
    // Newer than every file, and none of them a regular file: not listed, none opened.
    ASSERT_EQ(mkfifo((neu + "/tube.vrt").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((neu + "/dossier.vrt").c_str(), 0755), 0);
    ASSERT_EQ(symlink("moyen.vrt", (neu + "/lien.vrt").c_str()), 0);
    for (const char* name : {"tube.vrt", "dossier.vrt", "lien.vrt"}) set_time(neu + "/" + name, 5000);

    const std::vector<std::string> expected = {"récent", "latiné", "moyen", "égal-a", "égal-b", "ancien"};
    alarm(30);  // a listing that opened the FIFO would wait for a writer: the alarm ends the test
    EXPECT_EQ(list_saved_networks(neu.c_str()), expected);
    alarm(0);

    const std::vector<ListedFile> newest = list_regular_files(neu.c_str(), ".vrt", 2);
    ASSERT_EQ(newest.size(), 2u) << "the newest two of the folder";
    EXPECT_EQ(newest[0].name, "mal\x01.vrt");
    EXPECT_EQ(newest[1].name, "récent.vrt");
    EXPECT_EQ(newest[1].modified_ns, 3000 * 1000000000LL);

    // A missing folder, and a file where the folder should be, list nothing.
    EXPECT_TRUE(list_saved_networks(folder.at("absent").c_str()).empty());
    lay_file(folder.at("fichier"), 1000);
    EXPECT_TRUE(list_saved_networks(folder.at("fichier").c_str()).empty());
}

// The rows' texts: a name that fits is shown whole, a longer one as its longest start of whole
// characters that fits with "…".
TEST_F(GuiTest, ANameTooWideForItsRowIsShortenedBetweenCharacters) {
    constexpr int kWidth = 116;
    const std::string cases[] = {"court", "", "un réseau au nom bien trop long pour sa ligne",
                                 std::string(40, 'W'), "éééééééééééééééééééééééééééééééééééééééééééé"};
    for (const std::string& text : cases) {
        char out[64];
        fit_text_to_width(app.gui, text.c_str(), StyleDark, kWidth, out, sizeof out);
        const std::string shown = out;
        EXPECT_LE(text_line_width(app.gui, out, StyleDark), kWidth) << text;
        if (text_line_width(app.gui, text.c_str(), StyleDark) <= kWidth) {
            EXPECT_EQ(shown, text);
            continue;
        }
        ASSERT_GT(shown.size(), 3u) << text;
        ASSERT_EQ(shown.substr(shown.size() - 3), "…") << text;
        const std::string start = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(text.substr(0, start.size()), start) << text;
        size_t next = start.size();
        next_code_point(text.c_str(), next);
        EXPECT_GT(text_line_width(app.gui, (text.substr(0, next) + "…").c_str(), StyleDark), kWidth)
            << text << ": one character more would fit";
    }
}

namespace {

// The creation page with its list of the saved networks, "neu/" being a scratch folder's.
class SavedListOnForm : public WorkshopTest {
protected:
    void SetUp() override {
        WorkshopTest::SetUp();
        ASSERT_EQ(chdir(folder.path.c_str()), 0);  // the screens are built: only neu/ is read here
    }

    void TearDown() override {
        EXPECT_EQ(chdir(VARENTIS_TESTWORK_DIR), 0);
        WorkshopTest::TearDown();
    }

    // A sound network file "neu/<name>.vrt" of one hidden layer of `hidden` neurons, modified at
    // `seconds`.
    void lay_network(const std::string& name, int hidden, time_t seconds) {
        Network saved{};
        ASSERT_TRUE(build_network(saved, std::to_string(hidden).c_str(), 1.0));
        ASSERT_TRUE(generate_spirals(saved, 20, 0, Cartesian));
        std::vector<uint8_t> bytes;
        encode_network(saved, bytes);
        release_network(saved);
        const std::string path = folder.at("neu/" + name + ".vrt");
        ASSERT_TRUE(write_file(path, bytes));
        set_time(path, seconds);
    }

    void click_on(int32_t id) {
        const GuiElement& e = by_id(id);
        click(static_cast<uint16_t>(e.dest.x + e.src.w / 2), static_cast<uint16_t>(e.dest.y + e.src.h / 2));
        frame();
    }

    // The texts of the rows shown, top to bottom, the page row last.
    std::vector<std::string> rows_shown() {
        std::vector<std::string> texts;
        for (int32_t id = IdSavedName1; id <= IdMoreSaved; ++id) {
            if (by_id(id).visible) texts.push_back(by_id(id).text);
        }
        return texts;
    }

    ScratchFolder folder{ScratchLayout{false, {}, true}};  // neu/ alone
};

}  // namespace

// Nine networks of known times: the newest seven, then the other two on the next page; a click
// on a name while an unsaved network is held asks as "Charger" asks, the second loads it into
// the form and closes the list.
TEST_F(SavedListOnForm, AClickOnANameLoadsItAsTypingItAndCharger) {
    for (int k = 1; k <= 9; ++k) lay_network("réseau " + std::to_string(k), k, 1000 * k);
    open_creation_page();
    fill_spiral_form();
    click_learn();  // an unsaved network
    open_creation_page();
    EXPECT_TRUE(rows_shown().empty()) << "the list starts closed";

    click_on(IdSavedSwitch);
    EXPECT_EQ(rows_shown(), (std::vector<std::string>{"réseau 9", "réseau 8", "réseau 7", "réseau 6",
                                                      "réseau 5", "réseau 4", "réseau 3", "Page 1/2 ›"}));
    click_on(IdMoreSaved);
    EXPECT_EQ(rows_shown(), (std::vector<std::string>{"réseau 2", "réseau 1", "Page 2/2 ›"}));

    const std::vector<double> held = weight_list(app.network);
    click_on(IdSavedName1);
    char question[256];
    confirm_message(ConfirmLoad, kNetworkUnsaved, question, sizeof question);
    EXPECT_EQ(status_text(), question);
    EXPECT_STREQ(by_id(IdLoadName).text, "réseau 2") << "the name is typed into the load field";
    EXPECT_EQ(weight_list(app.network), held);
    EXPECT_EQ(rows_shown().size(), 3u) << "the list stays open while the load asks";

    click_on(IdSavedName1);
    EXPECT_EQ(status_text(), "Réseau Chargé avec succès");
    EXPECT_STREQ(by_id(IdLayers).text, "2 ");
    EXPECT_EQ(app.workshop.network_file, "neu/réseau 2.vrt");
    EXPECT_TRUE(rows_shown().empty()) << "the list closes once loaded";

    // Back on the form after a save elsewhere, an open list is read anew.
    click_on(IdSavedSwitch);
    lay_network("après", 4, 20000);
    act(IdNetworkMenu);
    act(IdCreateMenu);
    frame();
    ASSERT_FALSE(rows_shown().empty());
    EXPECT_EQ(rows_shown().front(), "après");
}

// An empty neu/ lists "Aucun réseau", whose click does nothing; a name too wide for its row is
// shortened there and loaded whole.
TEST_F(SavedListOnForm, AnEmptyListAndALongName) {
    open_creation_page();
    click_on(IdSavedSwitch);
    EXPECT_EQ(rows_shown(), (std::vector<std::string>{"Aucun réseau"}));
    set_status(app.gui, "avant", false);
    click_on(IdSavedName1);
    EXPECT_EQ(status_text(), "avant");
    EXPECT_FALSE(network_held(app.network));

    const std::string long_name = "un réseau au nom bien trop long pour sa ligne";
    lay_network(long_name, 3, 1000);
    click_on(IdSavedSwitch);  // closed
    click_on(IdSavedSwitch);  // open, read anew
    const std::vector<std::string> shown = rows_shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(shown[0].size() - 3), "…");
    EXPECT_EQ(long_name.substr(0, shown[0].size() - 3), shown[0].substr(0, shown[0].size() - 3));
    click_on(IdSavedName1);
    EXPECT_EQ(status_text(), "Réseau Chargé avec succès");
    EXPECT_EQ(by_id(IdLoadName).text, long_name);
}

// The log of the runs from the window and the companion: the rows each training adds, read back
// by a CSV reader of the test's own; a log that cannot be written, said once while the training
// goes on; the page "Journal", newest first, and a run put back into the form.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/companion_fixture.h"
#include "tests/csv_reader.h"
#include "tests/scratch_folder.h"
#include "tests/workshop_fixture.h"
#include "files/regular_file.h"
#include "sets/journal.h"

namespace {

// The records of the log of the current folder, header first.
std::vector<std::vector<std::string>> journal_records() { return read_csv(read_text_file(kJournalFile)); }

// Columns of the log, as its header names them.
enum { ColName = 1, ColLayers = 2, ColCoding = 3, ColEpsilon = 6, ColSeed = 8, ColSamples = 9, ColEnd = 12,
       ColAccuracy = 13, ColTestAccuracy = 14, ColumnTotal = 15 };

// The window in a scratch folder of its own, where its trainings write their log.
class JournalInWindow : public WorkshopTest {
protected:
    void SetUp() override {
        WorkshopTest::SetUp();
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
    }
    void TearDown() override {
        chmod(folder.path.c_str(), 0755);
        EXPECT_EQ(chdir(VARENTIS_TESTWORK_DIR), 0);
        WorkshopTest::TearDown();
    }

    // The form with these layers, epsilon and coding, then "Apprendre" and its sequence to the end.
    void learn(const char* layers, const char* epsilon, CoordMode coding) {
        open_creation_page();
        fill_spiral_form();
        write({{IdLayers, layers}, {IdEpsilon, epsilon}});
        app.workshop.coding = coding;
        click_learn();
        // Replacing the network trained before asks first: the second press goes on.
        if (status_text().rfind("Réseau non sauvegardé", 0) == 0) click_learn();
        ASSERT_TRUE(network_held(app.network));
    }

    // The texts of the page's rows shown, top to bottom.
    std::vector<std::string> rows_shown() {
        std::vector<std::string> texts;
        for (int32_t id = IdJournalRow1; id < IdJournalRow1 + kJournalRunRows; ++id) {
            if (by_id(id).visible) texts.push_back(by_id(id).text);
        }
        return texts;
    }

    ScratchFolder folder{ScratchLayout{false, {}, true}};  // neu/ alone
};

}  // namespace

// Two runs built from the form and one "Améliorer" of the saved network: three rows, the name of
// the saved one whole in its column though it holds the separator and quotes; the page shows them
// newest first, and a click on the oldest puts its settings back into the form.
TEST_F(JournalInWindow, EachTrainingAddsARowThatThePageShowsNewestFirst) {
    learn("3", "0.1", Cartesian);
    learn("4 2", "0,25", Polar);
    const char* name = "essai; \"deux\"";
    write_text(by_id(IdSaveName), "%s", name);
    act(IdSave);
    ASSERT_EQ(status_text(), "Réseau Sauvegardé avec succès");
    act(IdImprove);

    const auto records = journal_records();
    ASSERT_EQ(records.size(), 4u) << read_text_file(kJournalFile);
    EXPECT_EQ(records[0][0], "\xEF\xBB\xBF" "date");
    struct Expected {
        const char *name, *layers, *coding, *epsilon;
    };
    const Expected expected[] = {
        {"", "2 3 2", "cartésiennes", "0,100000"},
        {"", "2 4 2 2", "polaires", "0,250000"},
        {name, "2 4 2 2", "polaires", "0,250000"},
    };
    for (size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE("row " + std::to_string(r + 1));
        const std::vector<std::string>& row = records[r + 1];
        ASSERT_EQ(row.size(), static_cast<size_t>(ColumnTotal));
        EXPECT_EQ(row[ColName], expected[r].name);
        EXPECT_EQ(row[ColLayers], expected[r].layers);
        EXPECT_EQ(row[ColCoding], expected[r].coding);
        EXPECT_EQ(row[ColEpsilon], expected[r].epsilon);
        EXPECT_EQ(row[ColSeed], "") << "the window's runs have no seed of their own";
        EXPECT_TRUE(row[ColEnd] == "seuil atteint" || row[ColEnd] == "rien appris") << row[ColEnd];
        EXPECT_NE(row[ColSamples], "0");
        EXPECT_NE(row[ColAccuracy], "");
        EXPECT_EQ(row[ColTestAccuracy], "") << "no test set";
    }

    act(IdJournalMenu);
    frame();
    ASSERT_TRUE(by_id(IdJournalHeading).visible);
    const std::vector<std::string> rows = rows_shown();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].find("essai;"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("2 4 2 2"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find("2 3 2"), std::string::npos) << rows[2];
    EXPECT_NE(rows[2].find("cartésiennes"), std::string::npos) << rows[2];

    act(IdJournalRow3);
    EXPECT_TRUE(by_id(IdLayers).visible) << "the creation page is shown";
    EXPECT_STREQ(by_id(IdLayers).text, "3 ");
    EXPECT_STREQ(by_id(IdEpsilon).text, "0.100000");
    EXPECT_STREQ(by_id(IdThreshold).text, "1.900000");
    EXPECT_EQ(app.workshop.coding, Cartesian);
    EXPECT_NE(status_text().find("remis dans le formulaire"), std::string::npos) << status_text();
}

// A log that cannot be written: the result line says it once, the trainings still learn and end
// as they would; once the log can be written again, its rows come back, and a new refusal is said.
TEST_F(JournalInWindow, AnUnwritableLogIsSaidOnceAndTheTrainingGoesOn) {
    struct Case {
        const char* what;
        bool read_only_folder;  // else a folder named journal.csv
        const char* said;
    };
    const Case cases[] = {
        {"a folder named journal.csv", false, "Journal non écrit : journal.csv n'est pas un fichier"},
        {"a read-only folder", true, "Journal non écrit : accès refusé à journal.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.read_only_folder && geteuid() == 0) continue;  // root writes there all the same
        if (c.read_only_folder) {
            ASSERT_EQ(chmod(folder.path.c_str(), 0555), 0);
        } else {
            ASSERT_EQ(mkdir(kJournalFile, 0755), 0);
        }
        for (int run = 0; run < 2; ++run) {
            learn("3", "0.1", Cartesian);
            EXPECT_GT(app.workshop.training.tally.samples, 0);
            EXPECT_EQ(status_head(), "Résultat de l'Apprentissage : seuil atteint");
            EXPECT_EQ(status_text().find(c.said) != std::string::npos, run == 0) << status_text();
        }
        if (c.read_only_folder) {
            ASSERT_EQ(chmod(folder.path.c_str(), 0755), 0);
        } else {
            ASSERT_EQ(rmdir(kJournalFile), 0);
        }
        learn("3", "0.1", Cartesian);
        EXPECT_EQ(status_text().find("Journal"), std::string::npos) << status_text();
        EXPECT_EQ(journal_records().size(), 2u);
        ASSERT_EQ(std::remove(kJournalFile), 0);
    }
}

// The companion's train adds its row to the log of its working folder: the network's name, its
// seed, the end of its run and, with test points, their accuracy; a log it cannot write is said
// on its error stream and the network is trained and written all the same.
TEST_F(Companion, TrainAddsItsRowToTheLog) {
    const RunResult made = run_vrt({"new", "--spirals", "100", "--layers", "6", "--test-share", "20", "--seed", "3",
                                    "a;\"b\".vrt"});
    ASSERT_EQ(made.code, 0) << made.err;
    const RunResult first = run_vrt({"train", "a;\"b\".vrt", "--samples", "500", "--seed", "42"});
    const RunResult second = run_vrt({"train", "a;\"b\".vrt", "--samples", "300", "--threshold", "1000"});
    ASSERT_EQ(first.code, 3) << first.err;
    ASSERT_EQ(second.code, 0) << second.err;
    const auto records = read_csv(read_text_file(kJournalFile));
    ASSERT_EQ(records.size(), 3u);
    for (size_t r = 1; r < 3; ++r) {
        ASSERT_EQ(records[r].size(), static_cast<size_t>(ColumnTotal));
        EXPECT_EQ(records[r][ColName], "a;\"b\"");
        EXPECT_EQ(records[r][ColLayers], "2 6 2");
        EXPECT_NE(records[r][ColTestAccuracy], "");
    }
    EXPECT_EQ(records[1][ColSeed], "42");
    EXPECT_EQ(records[1][ColEnd], "échantillons atteints");
    EXPECT_EQ(records[1][ColSamples], "500");
    EXPECT_NE(records[2][ColSeed], "") << "the clock's seed is known";
    EXPECT_EQ(records[2][ColEnd], "seuil atteint");

    ASSERT_EQ(std::remove(kJournalFile), 0);
    ASSERT_EQ(mkdir(kJournalFile, 0755), 0);
    const RunResult refused = run_vrt({"train", "a;\"b\".vrt", "--samples", "100", "--out", "c.vrt"});
    EXPECT_EQ(refused.code, 0) << refused.err << " (the threshold of 1000 kept from the run before)";
    EXPECT_NE(refused.err.find("journal.csv is not a file: the run is not logged"), std::string::npos) << refused.err;
    EXPECT_TRUE(path_taken("c.vrt")) << "the network is written all the same";
}

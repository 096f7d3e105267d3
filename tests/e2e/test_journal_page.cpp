// The page "Journal" after three trainings: one "Apprendre" and two "Améliorer" make three rows of
// journal.csv, and the page, reached from the menu bar, shows them as three rows of its table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "sets/journal.h"
#include "tests/csv_reader.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"

namespace {

// Whether the shot shows the page's table with exactly `rows` rows of text over the background.
bool shows_rows(const Image& shot, const Image& background, int rows) {
    for (int32_t r = 0; r <= rows && r < kJournalRunRows; ++r) {
        const Box band = element_box(IdJournalRow1 + r);
        const int ink = count_new(shot, background, band, kWhite, 40);
        if ((ink > 50) != (r < rows)) return false;
    }
    return true;
}

TEST(JournalPage, ThreeRunsShowThreeRows) {
    ProgramSession s;
    start_with_settings(s, kQuickTraining);
    open_form(s);
    FormEntry entry;
    entry.layers = "3";
    entry.threshold = "1.9";
    entry.point_count = "20";
    entry.polar = false;
    fill_form(s, entry);
    click_box(s, kLearnButton);
    TrainingShots shots;
    ASSERT_TRUE(follow_training(s, shots)) << "no network page after \"Apprendre\"";
    for (int improve = 0; improve < 2; ++improve) {
        click_box(s, kImproveButton);
        rest_pointer(s);  // off the button, whose look under the pointer differs
        ASSERT_TRUE(follow_training(s, shots)) << "no network page after \"Améliorer\"";
    }
    std::ifstream log(s.folder.path + "/" + kJournalFile, std::ios::binary);
    std::ostringstream text;
    text << log.rdbuf();
    EXPECT_EQ(read_csv(text.str()).size(), 4u) << "a header and three rows: " << text.str();

    click_box(s, element_box(IdJournalMenu));
    rest_pointer(s);
    const Image background = compose(ressources_of(s), {});
    Image shot;
    EXPECT_TRUE(wait_for_screen(s, [&](const Image& i) { return shows_rows(i, background, 3); }, shot))
        << "the page does not show three rows";
}

}  // namespace

// The page "Journal": the last runs of journal.csv as a table, newest first, each row a button
// that puts its settings back into the creation form; and its button in the menu bar.
#include "workshop/screens/screens.h"

namespace {

constexpr int kTableLeft = 8;
constexpr int kFirstRowTop = 134;
constexpr int kRowPitch = 26;            // pixels from a row's top to the next one's

constexpr ElementRow run_row(ElementId id) {
    const int index = id - IdJournalRow1;
    return row(id, static_cast<Action>(ActionLoadRun1 + index), Button, JournalPage, kTableLeft,
               kFirstRowTop + kRowPitch * index, kJournalTableWidth, 24, NoImage, 0, StyleTiny, "", kJournalRowCapacity,
               "Remettre les réglages de cet apprentissage dans le formulaire de création");
}

}  // namespace

// After every other element, so that adding them moved no element's index.
constexpr ElementRow kJournalRows[] = {
    button(IdJournalMenu, ActionJournalPage, MenuBarPage, 460, 32, 128, 24, SlotButtonSmall, "Journal",
           "Les derniers apprentissages, notés dans journal.csv"),
    label(IdJournalHeading, JournalPage, 8, 72, StyleLarge | StyleAccent, "Journal des Apprentissages"),
    // Drawn as the rows are, whose lines pass what a label's line holds.
    row(IdJournalColumns, ActionNone, Button, JournalPage, kTableLeft, 108, kJournalTableWidth, 24, NoImage, 0,
        StyleTiny | StyleAccent, "", kJournalRowCapacity, nullptr),
    run_row(IdJournalRow1), run_row(IdJournalRow2), run_row(IdJournalRow3), run_row(IdJournalRow4),
    run_row(IdJournalRow5), run_row(IdJournalRow6), run_row(IdJournalRow7), run_row(IdJournalRow8),
    run_row(IdJournalRow9), run_row(IdJournalRow10), run_row(IdJournalRow11), run_row(IdJournalRow12),
    run_row(IdJournalRow13), run_row(IdJournalRow14), run_row(IdJournalRow15),
    label(IdJournalHint, JournalPage, kTableLeft, kFirstRowTop + kRowPitch * kJournalRunRows + 4, 0, "", 256),
};
static_assert(rows_follow(kJournalRows, kJournalIds), "one row per id, in their order");

/*
 * Turns finished trainings into rows of the log and log rows back into text for the page and the
 * form. log_training_run builds one row from the workshop's training figures and appends it,
 * remembering a refusal in workshop.journal_refused. show_journal_page refills
 * workshop.journal_runs, and both bind_journal_row and load_run_into_form then index that list by
 * row position, so it must stay as it was when the page was drawn. Each table row is a single text
 * element, so columns are made by padding with spaces and cutting cells to measured widths.
 */
#include "workshop/journal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "gui/element.h"
#include "gui/render.h"
#include "net/measure.h"
#include "net/network.h"
#include "text/number_text.h"
#include "workshop/screens/screens.h"
#include "workshop/workshop.h"

namespace {

// [journal-column] The table's columns: title, left edge from the table's (pixels). A cell is
// cut to end kCellGap before the next column; the last one ends with the row.
enum JournalColumn : int32_t {
    ColumnWhen, ColumnName, ColumnLayers, ColumnCoding, ColumnEpsilon, ColumnThreshold, ColumnSeed,
    ColumnEnd, ColumnAccuracy, JournalColumnCount
};
// One column's title and left edge; its right edge is not stored but derived from the next row's
// left, so moving one column also resizes the one before it.
struct ColumnRow {
    const char* title;
    int left;
};
constexpr ColumnRow kColumns[] = {
    {"Date", 0},                   // ColumnWhen
    {"Réseau", 112},               // ColumnName
    {"Couches", 222},              // ColumnLayers
    {"Codage", 312},               // ColumnCoding
    {"Epsilon", 382},              // ColumnEpsilon
    {"Seuil", 452},                // ColumnThreshold
    {"Graine", 522},               // ColumnSeed
    {"Fin", 592},                  // ColumnEnd
    {"Justes (test)", 692},        // ColumnAccuracy
};
// Only the number of rows is checked here. Their order must follow JournalColumn by hand, since
// the enum value is used as the index both here and in cell_text.
static_assert(std::size(kColumns) == JournalColumnCount, "one row per column");
constexpr int kCellGap = 6;         // pixels

// The table and the creation form both take their numbers from here, so a run put back into the
// form reads exactly as its row does.
std::string real_text(double value) {
    char text[kNumberTextSize];
    format_real(value, text, sizeof text);
    return text;
}

// NaN stands for an accuracy that was not measured and leaves its part out. For example 95.4 and
// 88 give "95 % (88 %)", 95.4 with NaN gives "95 %", and two NaN give an empty cell.
std::string accuracy_text(const JournalRow& run) {
    char text[64] = "";
    if (!std::isnan(run.accuracy)) std::snprintf(text, sizeof text, "%.0f %%", run.accuracy);
    std::string both = text;
    if (!std::isnan(run.test_accuracy)) {
        std::snprintf(text, sizeof text, " (%.0f %%)", run.test_accuracy);
        both += text;
    }
    return both;
}

std::string cell_text(const JournalRow& run, JournalColumn column) {
    switch (column) {
    // Keeps the first 16 bytes; substr from 0 accepts a shorter or empty text and returns it
    // whole.
    case ColumnWhen: return run.when.substr(0, 16);
    case ColumnName: return run.name.empty() ? "-" : run.name;
    case ColumnLayers: return journal_layer_text(run.layers);
    case ColumnCoding: return journal_coding_word(run.coding);
    case ColumnEpsilon: return real_text(run.epsilon);
    case ColumnThreshold: return real_text(run.threshold);
    case ColumnSeed: return run.has_seed ? std::to_string(static_cast<unsigned long>(run.seed)) : "-";
    case ColumnEnd: return journal_end_word(run.end);
    case ColumnAccuracy: return accuracy_text(run);
    // Not a real column: listed so that the switch names every enumerator, it falls through to the
    // empty text below.
    case JournalColumnCount: break;
    }
    return std::string();
}

// Spaces added to line until it is at least `left` pixels wide in the style's font, measured
// a few times only: as many as the space's width says, then one more while short. Nothing is
// added once line holds `most` bytes, nor when a width cannot be measured.
void pad_to(const Gui& gui, std::string& line, int32_t style, int left, size_t most) {
    const int space = text_line_width(gui, " ", style);
    if (space <= 0) return;
    for (int width = text_line_width(gui, line.c_str(), style); width < left && line.size() < most;
         width = text_line_width(gui, line.c_str(), style)) {
        // Rounded up, so that the spaces reach the edge rather than stop before it: with a 4 pixel
        // space, a width of 75 and an edge at 112, (112 - 75 + 3) / 4 gives 10 spaces. Since width
        // < left here, at least one space is added on each pass and the loop ends.
        const size_t missing = static_cast<size_t>((left - width + space - 1) / space);
        // The loop condition keeps line.size() below most, so this subtraction cannot wrap around.
        line.append(std::min(missing, most - line.size()), ' ');
    }
}

// The cells as one line, each at its column's left edge and cut to its column.
void write_table_line(const Gui& gui, GuiElement& element, const std::string (&cells)[JournalColumnCount]) {
    const int32_t style = element.style;
    constexpr size_t kCellBytes = 128;  // at most, of a cell cut to its column
    // Padding stops kCellBytes short of the row's capacity, leaving room for the cell that follows
    // it.
    const size_t most = static_cast<size_t>(kJournalRowCapacity) - kCellBytes;
    std::string line;
    for (int32_t c = 0; c < JournalColumnCount; ++c) {
        pad_to(gui, line, style, kColumns[c].left, most);
        // The date column, for instance, runs from 0 to 112 - 6 = 106 pixels; the last column has
        // no neighbour and takes the table's width instead.
        const int right = c + 1 < JournalColumnCount ? kColumns[c + 1].left - kCellGap : kJournalTableWidth;
        char cut[kCellBytes];
        fit_text_to_width(gui, cells[c].c_str(), style, right - kColumns[c].left, cut, sizeof cut);
        line += cut;
    }
    // A button centres its text: the line is filled to the row's width to start at its left.
    pad_to(gui, line, style, kJournalTableWidth - 4, static_cast<size_t>(kJournalRowCapacity) - 1);
    // Passed through "%s" because a cell can hold a '%', as the accuracies do, which must not be
    // read as a format.
    write_text(element, "%s", line.c_str());
}

}  // namespace

void log_training_run(Workshop& workshop, const Network& network) {
    const TrainingFigures& figures = workshop.training;
    JournalRow row = start_journal_row(network);
    // A network without a file gets an empty name, which cell_text shows as "-".
    row.name = workshop.network_file.empty() ? std::string() : journal_network_name(workshop.network_file);
    row.samples = figures.tally.samples;
    row.cycles = figures.tally.cycles;
    row.seconds = figures.seconds;
    // learnt_nothing is tested first and wins even if reached is set as well; a run with neither
    // flag counts as interrupted.
    row.end = figures.learnt_nothing ? JournalLearntNothing : figures.reached ? JournalReached : JournalInterrupted;
    row.accuracy = figures.accuracy_percent;
    // Without a test set, test_accuracy keeps what start_journal_row gave it.
    if (has_test_set(network)) row.test_accuracy = accuracy_percent(count_correct(network, TestPoint), network.test_count);
    const JournalWrite wrote = append_journal_row(kJournalFile, row);
    if (wrote == JournalWritten) {
        // A success rearms the report: if writes fail, fail, succeed and fail, a reason is
        // recorded for the first and the fourth only.
        workshop.journal_refused = false;
        return;
    }
    if (workshop.journal_refused) return;
    char text[160];
    journal_failure_text(wrote, text, sizeof text);
    workshop.journal_failure = text;
    workshop.journal_refused = true;
}

void show_journal_page(Gui& gui, Workshop& workshop) {
    // Row r of the page is journal_runs[r] from here on, for the texts below, the binding and the
    // click alike.
    workshop.journal_runs = read_journal_tail(kJournalFile, kJournalTailBytes, kJournalRunRows);
    // One array serves the titles and then every run; each pass overwrites all its cells, so
    // nothing carries over from the row before.
    std::string cells[JournalColumnCount];
    for (int32_t c = 0; c < JournalColumnCount; ++c) cells[c] = kColumns[c].title;
    write_table_line(gui, element_with_id(gui, IdJournalColumns), cells);
    for (int32_t r = 0; r < static_cast<int32_t>(workshop.journal_runs.size()); ++r) {
        for (int32_t c = 0; c < JournalColumnCount; ++c) {
            cells[c] = cell_text(workshop.journal_runs[static_cast<size_t>(r)], static_cast<JournalColumn>(c));
        }
        // The row elements' ids must be consecutive from IdJournalRow1, an assumption
        // bind_journal_row shares.
        write_table_line(gui, element_with_id(gui, IdJournalRow1 + r), cells);
    }
    GuiElement& hint = element_with_id(gui, IdJournalHint);
    if (workshop.journal_runs.empty()) {
        write_text(hint, "Aucun apprentissage dans %s pour l'instant", kJournalFile);
    } else {
        write_text(hint, "Les derniers apprentissages de %s, le plus récent en haut : cliquez-en un pour "
                         "remettre ses réglages dans le formulaire", kJournalFile);
    }
    // Shown last, once journal_runs has its new size, which bind_journal_row compares the rows
    // with.
    show_page(gui, JournalPage, true, true);
}

// Only ever hides: with 3 runs, rows 0 to 2 keep the visibility they came with and the later ones
// lose it. Elements outside the page's rows are left alone, and that test also keeps the
// difference below from being negative when it is cast.
void bind_journal_row(GuiElement& element, const Workshop& workshop) {
    if (element.id < IdJournalRow1 || element.id >= IdJournalRow1 + kJournalRunRows) return;
    if (static_cast<size_t>(element.id - IdJournalRow1) >= workshop.journal_runs.size()) element.visible = false;
}

void load_run_into_form(Gui& gui, Workshop& workshop, int32_t row_index) {
    if (row_index < 0 || static_cast<size_t>(row_index) >= workshop.journal_runs.size()) return;
    // This reference is used down to the status text at the end, so nothing in between may refill
    // journal_runs.
    const JournalRow& run = workshop.journal_runs[static_cast<size_t>(row_index)];
    std::string hidden;
    // Skips the first and last layers, which are not hidden ones: 2, 8, 4, 1 gives "8 4 ". Writing
    // i + 1 < size rather than i < size - 1 keeps an empty list from wrapping round to a huge
    // bound.
    for (size_t i = 1; i + 1 < run.layers.size(); ++i) hidden += std::to_string(run.layers[i]) + ' ';
    write_text(element_with_id(gui, IdLayers), "%s", hidden.c_str());
    write_text(element_with_id(gui, IdEpsilon), "%s", real_text(run.epsilon).c_str());
    write_text(element_with_id(gui, IdThreshold), "%s", real_text(run.threshold).c_str());
    // Any coding other than Polar becomes Cartesian, so the form always gets one of its two
    // choices.
    workshop.coding = run.coding == Polar ? Polar : Cartesian;
    show_page(gui, CreationPage, true, true);
    char text[160];
    std::snprintf(text, sizeof text, "Réglages de l'apprentissage du %s remis dans le formulaire", run.when.c_str());
    set_status(gui, text, false);
}

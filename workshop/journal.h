// The window's part of the log of the runs (sets/journal.h): the row each training adds at its
// end, and the page "Journal" that shows the last runs and puts one back into the form.
#ifndef VARENTIS_WORKSHOP_JOURNAL_H
#define VARENTIS_WORKSHOP_JOURNAL_H

#include <cstdint>
#include <string>

struct Gui;
struct GuiElement;
struct Network;
struct Workshop;

// Appends the run that workshop.training closed (finish_training) to journal.csv of the working
// folder: the network's name when it has a file, its layers, coding, epsilon and threshold, the
// run's samples, cycles, time, end and accuracies (the test set's when it has one); the seed is
// left empty, the window's runs drawing from a clock seed. A log that cannot be written leaves
// its reason in workshop.journal_failure for the result line, once: no more until a row is
// written again.
void log_training_run(Workshop& workshop, const Network& network);

// Reads the last kJournalRunRows runs of journal.csv (its last kJournalTailBytes at most) into
// workshop.journal_runs, newest first, writes the column titles and each row's cells (each cut
// to its column, at the columns' places in gui's tiny font), the line under the table, and shows
// the page.
void show_journal_page(Gui& gui, Workshop& workshop);

// The binding of the page's rows: a row shows while it has a run.
void bind_journal_row(GuiElement& element, const Workshop& workshop);

// Puts the settings of the page's run row_index back into the form: its hidden layers, epsilon,
// threshold and coding; then the creation page, and the status line says which run. Nothing for a
// row without a run.
void load_run_into_form(Gui& gui, Workshop& workshop, int32_t row_index);

#endif

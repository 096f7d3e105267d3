// The log of every training run, journal.csv in the working folder: one row a run, appended by
// the window and by the companion, and read back (a bounded tail of it) by the page "Journal".
// A spreadsheet opens it: UTF-8 with a byte-order mark, a header row, fields separated by ';'
// and decimals written with a comma, the way a spreadsheet set to French reads a CSV file
// without asking (with ',' between fields it would see the decimal commas as separators, and
// with decimal points it would read the numbers as text or dates). Text fields are quoted, a
// quote inside doubled, so that a network name holding ';' or '"' keeps its column.
#ifndef VARENTIS_SETS_JOURNAL_H
#define VARENTIS_SETS_JOURNAL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/network.h"

// The log's file, in the working folder.
constexpr const char* kJournalFile = "journal.csv";

// Bytes of the end of the log the page reads at most: a few thousand rows.
constexpr size_t kJournalTailBytes = 262144;

// [journal-end] Why a run ended, and its word in the log's "fin" column (kJournalEndWords).
enum JournalEnd : int32_t {
    JournalReached,      // the threshold was reached
    JournalInterrupted,  // Escape, a quit, or Ctrl-C
    JournalLearntNothing,  // ended with no more right than one class everywhere
    JournalTimeLimit,    // the companion's --seconds
    JournalSampleLimit,  // the companion's --samples
    JournalEndCount
};

// One run.
struct JournalRow {
    std::string when;              // local date and time, "YYYY-MM-DD HH:MM:SS"
    std::string name;              // the network's name when saved, else empty
    std::vector<int32_t> layers;   // every layer's neurons, input and output included
    CoordMode coding = Cartesian;
    int32_t classes = 2;
    bool biases = false;
    double epsilon = 0.0;
    double threshold = 0.0;
    bool has_seed = false;         // the seed of the run is known
    uint32_t seed = 0;
    int64_t samples = 0;           // learnt in this run
    int64_t cycles = 0;
    double seconds = 0.0;          // wall-clock seconds of learning
    JournalEnd end = JournalInterrupted;
    double accuracy = 0.0;         // per cent of the training set classed right at the end
    double test_accuracy = 0.0;    // per cent of the test set; NaN without test set
};

// A row of network's layers, coding, epsilon and threshold, dated now (local time); the run's
// figures are left for the caller.
JournalRow start_journal_row(const Network& network);

// The words the log writes: an end's ("seuil atteint"), a coding's ("polaires"), the layers'
// ("2 8 2").
const char* journal_end_word(JournalEnd end);
const char* journal_coding_word(CoordMode coding);
std::string journal_layer_text(const std::vector<int32_t>& layers);

// The name of the network of a file: path without its folders and its ".vrt".
std::string journal_network_name(const std::string& path);

// The row as one line of the log, "\n" ended. Control bytes of a text field become spaces, so
// that a row is always one line.
std::string format_journal_row(const JournalRow& row);

// The header line, byte-order mark first.
std::string journal_header();

// [journal-write] What appending a row gave.
enum JournalWrite : int32_t {
    JournalWritten,
    JournalNotOpened,   // open failed: errno tells why (a read-only folder, no permission...)
    JournalNotRegular,  // journal.csv is a folder, a FIFO, a device...: nothing written
    JournalNotWritten,  // the write failed or was short: errno tells why
    JournalWriteCount
};

// Appends row to the log at path, created (header first) when missing or empty: the file opened
// as a regular file (open_append_file), the row written with one write(), so that earlier rows are
// never rewritten and two writers do not mix their rows.
JournalWrite append_journal_row(const char* path, const JournalRow& row);

// The status line of a failed append: "Journal non écrit : ...", the reason in French.
void journal_failure_text(JournalWrite result, char* text, size_t capacity);

// Reads one line of the log (without its "\n") into row; false for the header, a blank line or
// a line that is not a row (row then unspecified).
bool parse_journal_line(const std::string& line, JournalRow& row);

// The newest rows of the log at path, newest first, at most most_rows, read from its last
// max_bytes only (a row cut by that start is left out); lines that are not rows are skipped.
// Empty when the log is missing, unreadable or not a regular file.
std::vector<JournalRow> read_journal_tail(const char* path, size_t max_bytes, size_t most_rows);

#endif

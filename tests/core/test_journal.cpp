// The log of the runs: its rows read back by a CSV reader of the test's own, the header written
// once, earlier rows never rewritten, names that hold the separator or quotes, logs that cannot
// be written, and the page's bounded tail, newest first.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sets/journal.h"
#include "tests/csv_reader.h"

namespace {

// A scratch folder of the test, removed with its files.
struct Folder {
    std::string path;
    Folder() {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal. After the call the array holds the folder's real name.
        char name[] = "/tmp/varentis-journal-XXXXXX";
        path = mkdtemp(name) ? name : "";
    }
    ~Folder() {
        // ADD_FAILURE records the failure without returning, so it can be used in a destructor,
        // where the ASSERT macros cannot. The quotes keep the path a single word for the shell.
        if (std::system(("rm -rf '" + path + "'").c_str()) != 0) ADD_FAILURE() << "could not remove " << path;
    }
    std::string file(const char* name) const { return path + "/" + name; }
};

// Binary mode leaves line ends as they are on disk, which the byte comparisons below rely on. A
// file that cannot be opened gives an empty text, so callers first assert that their write
// succeeded.
std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A row whose values strain the format: the seed is the largest 32-bit unsigned value and the
// sample count needs more than 32 bits. The seconds and accuracies are exact in binary with at
// most two decimals, so writing them as text need not round them. classes and biases stay as a new
// JournalRow holds them.
JournalRow sample_row(const std::string& name, int64_t cycles) {
    JournalRow row;
    row.when = "2027-01-05 09:30:00";
    row.name = name;
    row.layers = {2, 8, 5, 2};
    row.coding = Polar;
    row.epsilon = 0.05;
    row.threshold = 1e-7;
    row.has_seed = true;
    row.seed = 4294967295u;
    row.samples = 123456789012;
    row.cycles = cycles;
    row.seconds = 12.5;
    row.end = JournalReached;
    row.accuracy = 97.25;
    row.test_accuracy = 88.5;
    return row;
}

// Uses EXPECT throughout, so one run shows every field that differs, and the trace names the row.
void expect_same(const JournalRow& want, const JournalRow& got, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(got.when, want.when);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.layers, want.layers);
    EXPECT_EQ(got.coding, want.coding);
    EXPECT_EQ(got.classes, want.classes);
    EXPECT_EQ(got.biases, want.biases);
    EXPECT_EQ(got.epsilon, want.epsilon);
    // Compared exactly: 1e-7 written with only six decimals would read back as 0 and fail here.
    EXPECT_EQ(got.threshold, want.threshold);
    EXPECT_EQ(got.has_seed, want.has_seed);
    // sample_row fills in the seed even when a case then clears has_seed. The log leaves that
    // column empty, so the number in want has nothing to be compared with.
    if (want.has_seed) {
        EXPECT_EQ(got.seed, want.seed);
    }
    EXPECT_EQ(got.samples, want.samples);
    EXPECT_EQ(got.cycles, want.cycles);
    EXPECT_DOUBLE_EQ(got.seconds, want.seconds);
    EXPECT_EQ(got.end, want.end);
    EXPECT_DOUBLE_EQ(got.accuracy, want.accuracy);
    // NaN never equals itself, so first both must be NaN or neither, and the values are compared
    // only when there is one.
    EXPECT_EQ(std::isnan(got.test_accuracy), std::isnan(want.test_accuracy));
    if (!std::isnan(want.test_accuracy)) {
        EXPECT_DOUBLE_EQ(got.test_accuracy, want.test_accuracy);
    }
}

TEST(Journal, RowsReadBackByASpreadsheetsRulesAndByThePage) {
    struct Case {
        const char* name;
        bool has_seed;
        double test_accuracy;
        JournalEnd end;
        CoordMode coding;
    };
    // Between them the names hold the separator, quotes, both together, nothing at all and
    // accented letters. The accuracy of 0.0 stands beside the NaN ones so that a real zero cannot
    // be confused with an absent figure.
    const Case cases[] = {
        {"spirale", true, 88.5, JournalReached, Polar},
        {"a;b", false, std::nan(""), JournalInterrupted, Cartesian},
        {"dit \"bonjour\"", true, 0.0, JournalLearntNothing, Polar},
        {"\";\"\"; ;", false, 100.0, JournalTimeLimit, Cartesian},
        {"", true, std::nan(""), JournalSampleLimit, Cartesian},
        {"réseau à l'été", false, 50.0, JournalReached, Polar},
    };
    Folder folder;
    const std::string path = folder.file("journal.csv");
    std::vector<JournalRow> written;
    for (const Case& c : cases) {
        // The number of rows written so far serves as the cycle count, 0 to 5, so rows read back
        // in the wrong order would not compare equal.
        JournalRow row = sample_row(c.name, static_cast<int64_t>(written.size()));
        row.has_seed = c.has_seed;
        row.test_accuracy = c.test_accuracy;
        row.end = c.end;
        row.coding = c.coding;
        ASSERT_EQ(append_journal_row(path.c_str(), row), JournalWritten);
        written.push_back(row);
    }
    const std::string text = bytes_of(path);
    // rfind with position 0 can match only at the very start. The search from position 1 on the
    // next line then skips that match, so anything it finds is a second header.
    ASSERT_EQ(text.rfind(journal_header(), 0), 0u) << "the log starts with its header";
    EXPECT_EQ(text.find(journal_header(), 1), std::string::npos) << "the header is written once";
    const auto records = read_csv(text);
    ASSERT_EQ(records.size(), written.size() + 1);
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(written[i].name);
        // Asserted before the columns are indexed: a separator in a name that was not quoted would
        // add a column and shift those after it.
        ASSERT_EQ(records[i + 1].size(), records[0].size()) << "every row has the header's columns";
        EXPECT_EQ(records[i + 1][1], written[i].name);
        EXPECT_EQ(records[i + 1][2], "2 8 5 2");
        EXPECT_EQ(records[i + 1][6], "0,050000") << "decimals written with a comma";
        EXPECT_EQ(records[i + 1][8], written[i].has_seed ? "4294967295" : "");
    }
    const std::vector<JournalRow> back = read_journal_tail(path.c_str(), kJournalTailBytes, 100);
    ASSERT_EQ(back.size(), written.size());
    // The tail comes newest first while written is oldest first, so with six rows back[0] is
    // checked against written[5] and back[5] against written[0].
    for (size_t i = 0; i < back.size(); ++i) expect_same(written[written.size() - 1 - i], back[i], written[written.size() - 1 - i].name);
}

TEST(Journal, AppendingKeepsEarlierRowsAndControlBytesStayInTheirLine) {
    Folder folder;
    const std::string path = folder.file("journal.csv");
    ASSERT_EQ(append_journal_row(path.c_str(), sample_row("premier", 1)), JournalWritten);
    const std::string before = bytes_of(path);
    // Each control byte becomes one space, so the final "\r" leaves the trailing space expected
    // below. A line break kept in the name would split the row for a reader that goes line by
    // line.
    ASSERT_EQ(append_journal_row(path.c_str(), sample_row("deux\nlignes\r", 2)), JournalWritten);
    const std::string after = bytes_of(path);
    EXPECT_EQ(after.compare(0, before.size(), before), 0) << "earlier bytes unchanged";
    const auto records = read_csv(after);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2][1], "deux lignes ");
    // A log a spreadsheet saved again with "\r\n" line ends is still read.
    std::string crlf;
    for (const char c : after) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the next line reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << crlf;
    EXPECT_EQ(read_journal_tail(path.c_str(), kJournalTailBytes, 10).size(), 2u);
}

TEST(Journal, LogsThatCannotBeWrittenAreRefusedWithTheirReason) {
    Folder folder;
    char text[256];
    // A folder in the log's place.
    const std::string as_folder = folder.file("journal.csv");
    ASSERT_EQ(mkdir(as_folder.c_str(), 0755), 0);
    EXPECT_EQ(append_journal_row(as_folder.c_str(), sample_row("x", 1)), JournalNotRegular);
    journal_failure_text(JournalNotRegular, text, sizeof text);
    EXPECT_STREQ(text, "Journal non écrit : journal.csv n'est pas un fichier");
    // A FIFO without a reader is refused at once, never waited on; a link to a device too.
    const std::string fifo = folder.file("fifo.csv");
    // A plain open of a FIFO blocks until the other end is opened too, so without the refusal this
    // test would hang, in the append as well as in the tail read further down.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(append_journal_row(fifo.c_str(), sample_row("x", 1)), JournalNotRegular);
    const std::string device = folder.file("device.csv");
    // /dev/null accepts and discards whatever is written, so a row sent there would be reported as
    // written and lost.
    ASSERT_EQ(symlink("/dev/null", device.c_str()), 0);
    EXPECT_EQ(append_journal_row(device.c_str(), sample_row("x", 1)), JournalNotRegular);
    EXPECT_TRUE(read_journal_tail(fifo.c_str(), kJournalTailBytes, 10).empty());
    // A read-only folder (which root may write all the same).
    const std::string locked = folder.file("locked");
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    const std::string in_locked = locked + "/journal.csv";
    if (geteuid() != 0) {
        EXPECT_EQ(append_journal_row(in_locked.c_str(), sample_row("x", 1)), JournalNotOpened);
        journal_failure_text(JournalNotOpened, text, sizeof text);
        EXPECT_STREQ(text, "Journal non écrit : accès refusé à journal.csv");
    }
}

TEST(Journal, ThePageReadsTheNewestRowsOfABoundedTail) {
    Folder folder;
    const std::string path = folder.file("journal.csv");
    for (int64_t cycles = 0; cycles < 200; ++cycles) {
        ASSERT_EQ(append_journal_row(path.c_str(), sample_row("r", cycles)), JournalWritten);
    }
    // Measured on a row with a three-digit cycle count, like the newest rows. Three such lengths
    // plus 5 bytes therefore hold rows 199, 198 and 197 whole and only the end of 196, while one
    // byte less than a row holds none.
    const size_t row_bytes = format_journal_row(sample_row("r", 100)).size();
    struct Case {
        size_t max_bytes, most_rows, expected;
    };
    const Case cases[] = {
        {kJournalTailBytes, 15, 15},       // as many as the page holds
        {kJournalTailBytes, 1000, 200},    // the whole log, header skipped
        {row_bytes * 3 + 5, 100, 3},       // a row cut by the tail's start is left out
        {row_bytes - 1, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.max_bytes) + " bytes, " + std::to_string(c.most_rows) + " rows");
        const std::vector<JournalRow> rows = read_journal_tail(path.c_str(), c.max_bytes, c.most_rows);
        ASSERT_EQ(rows.size(), c.expected);
        // Cycle counts run from 0 to 199 in the order of writing, so the i-th row returned must
        // hold 199 - i: 199, then 198, and so on.
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].cycles, static_cast<int64_t>(199 - i));
    }
    EXPECT_TRUE(read_journal_tail(folder.file("missing.csv").c_str(), kJournalTailBytes, 10).empty());
}

TEST(Journal, DamagedLinesAreNotRows) {
    const std::string good = format_journal_row(sample_row("n", 3));
    JournalRow row;
    // The parser takes a line without its line end, hence the last character dropped. This line
    // being accepted shows that the refusals below come from the damage.
    ASSERT_TRUE(parse_journal_line(good.substr(0, good.size() - 1), row));
    // Apart from the empty line and the header, these are a row cut in half, a name whose quote is
    // not closed before the separator, and a good row with one separator too many.
    const std::string bad[] = {
        "",
        journal_header().substr(0, journal_header().size() - 1),
        good.substr(0, good.size() / 2),
        "2027-01-05 09:30:00;\"n;\"2 2\";\"polaires\";2;\"non\";0,5;0,1;;1;1;1,0;\"interrompu\";50,00;",
        good.substr(0, good.size() - 1) + ";",
    };
    for (const std::string& line : bad) EXPECT_FALSE(parse_journal_line(line, row)) << line;
}

}  // namespace

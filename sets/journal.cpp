/*
 * Turns finished runs into lines of a semicolon-separated log and turns such lines back into rows.
 * Writing goes from start_journal_row, through the caller's own figures, to format_journal_row and
 * one append at the file's end. Reading takes a bounded tail, walks its lines backwards and hands
 * each to parse_journal_line, which drops what is not a row. Both directions share the column
 * order and the word tables, so a change to either must be made on both sides. A failed append
 * leaves its cause in errno for journal_failure_text.
 */
#include "sets/journal.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>

#include "files/regular_file.h"
#include "text/number_text.h"
#include "text/scan.h"

namespace {

// [journal-end] The words of the "fin" column.
constexpr const char* kJournalEndWords[] = {
    "seuil atteint",          // JournalReached
    "interrompu",             // JournalInterrupted
    "rien appris",            // JournalLearntNothing
    "durée atteinte",         // JournalTimeLimit
    "échantillons atteints",  // JournalSampleLimit
};
// The words are indexed by the enum's value, so a new end without a word stops the build here.
// Only the count is checked; the order must be kept by hand. Rows are read back by exact match, so
// rewording an entry makes rows already logged with the old word unreadable.
static_assert(std::size(kJournalEndWords) == JournalEndCount, "one word per end");

constexpr const char* kCodingWords[] = {"cartésiennes", "polaires"};  // Cartesian, Polar
static_assert(std::size(kCodingWords) == CoordModeCount, "one word per coding");

// The columns, in their order; a row has exactly this many fields.
constexpr const char* kColumns[] = {
    "date", "réseau", "couches", "codage", "classes", "biais", "epsilon", "seuil", "graine",
    "échantillons", "cycles", "durée (s)", "fin", "précision apprentissage (%)", "précision test (%)",
};
// Shared by the header and by parse_journal_line, which refuses any other number of fields.
// format_journal_row writes its fields one by one and does not use it, so a new column must be
// added there and in the parser's indices too.
constexpr size_t kColumnCount = std::size(kColumns);

constexpr char kSeparator = ';';
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// A quoted field: quotes doubled, control bytes as spaces.
void put_text(std::string& line, const std::string& text) {
    line += '"';
    for (const char c : text) {
        if (c == '"') line += '"';
        // The cast keeps UTF-8 intact: where char is signed, the bytes of "é" are negative and
        // would otherwise pass for control bytes and become spaces.
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
    line += '"';
}

// A number as printf writes it in the C locale, its decimal point written as a comma.
void put_decimal(std::string& line, const char* text) {
    for (const char* c = text; *c; ++c) line += *c == '.' ? ',' : *c;
}

// An exact real (format_real), with a decimal comma.
void put_real(std::string& line, double value) {
    char text[kNumberTextSize];
    format_real(value, text, sizeof text);
    put_decimal(line, text);
}

// A measured figure with `decimals` digits; NaN (nothing measured) as an empty field.
void put_figure(std::string& line, double value, int decimals) {
    // An empty field keeps "not measured" apart from a measured 0, which gives "0,00" with two
    // decimals; read_decimal turns it back into NaN.
    if (std::isnan(value)) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    put_decimal(line, text);
}

// Splits a line into its fields: a field that starts with a quote runs to the quote that is not
// doubled, and must be followed by the separator or the line's end. False for a line that breaks
// those rules.
bool split_fields(const std::string& line, std::vector<std::string>& fields) {
    fields.assign(1, std::string());
    size_t i = 0;
    // The bound is inclusive so that a line ending in a separator still yields its last, empty
    // field: "a;" gives "a" and "". A row without a test figure ends that way and would otherwise
    // be one field short.
    while (i <= line.size()) {
        std::string& field = fields.back();
        if (i < line.size() && line[i] == '"') {
            // Starts past the opening quote and stops on the closing one. A doubled quote gives
            // one and skips its twin, so "a""b";c becomes the fields a"b and c. Reaching the
            // line's end first means the quote was never closed.
            for (++i;; ++i) {
                if (i >= line.size()) return false;
                if (line[i] != '"') {
                    field += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += line[++i];
                } else {
                    break;
                }
            }
            ++i;
            if (i < line.size() && line[i] != kSeparator) return false;
        } else {
            while (i < line.size() && line[i] != kSeparator) field += line[i++];
        }
        if (i >= line.size()) return true;
        fields.emplace_back();
        ++i;
    }
    return true;
}

// Whole fields only: nothing may follow the number.
bool read_whole(const std::string& text, long long lowest, long long highest, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // make a good number look out of range.
    errno = 0;
    const long long read = std::strtoll(text.c_str(), &end, 10);
    // value is written only once every test has passed, so a refused field leaves the caller's
    // variable as it was.
    if (*end != '\0' || errno != 0 || read < lowest || read > highest) return false;
    value = read;
    return true;
}

// A real with a decimal comma, or NaN for an empty field when empty_is_nan.
bool read_decimal(const std::string& text, double& value, bool empty_is_nan = false) {
    if (text.empty() && empty_is_nan) {
        value = std::nan("");
        return true;
    }
    Scan scan;
    return !text.empty() && scan_real_comma(text.c_str(), value, scan) && *scan.end == '\0' &&
           std::isfinite(value);
}

// The index found is the word's place in the table, which callers cast straight to the enum; this
// holds only while table and enum share one order.
template <size_t N>
bool read_word(const std::string& text, const char* const (&words)[N], int32_t& index) {
    for (size_t i = 0; i < N; ++i) {
        if (text == words[i]) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

// The reverse of journal_layer_text: "2 8 2" gives {2, 8, 2}. Fewer than two layers, a size below
// 1 or above kMaxWeightCount, or more than kMaxLayerCount layers is refused.
bool read_layers(const std::string& text, std::vector<int32_t>& layers) {
    layers.clear();
    const char* at = text.c_str();
    for (;;) {
        while (*at == ' ') ++at;
        if (*at == '\0') return layers.size() >= 2;
        char* end = nullptr;
        errno = 0;
        const long size = std::strtol(at, &end, 10);
        // end == at means no digit was read; without that test a stray letter would keep the loop
        // on the same spot for good. The size is bounded before it is narrowed to 32 bits.
        if (end == at || errno != 0 || size < 1 || size > kMaxWeightCount || layers.size() >= kMaxLayerCount) return false;
        layers.push_back(static_cast<int32_t>(size));
        at = end;
    }
}

}  // namespace

const char* journal_end_word(JournalEnd end) {
    // A value outside the enum gets the word for an interrupted run rather than an index past the
    // table.
    return kJournalEndWords[end >= 0 && end < JournalEndCount ? end : JournalInterrupted];
}

const char* journal_coding_word(CoordMode coding) { return kCodingWords[coding == Polar ? Polar : Cartesian]; }

std::string journal_layer_text(const std::vector<int32_t>& layers) {
    std::string text;
    for (const int32_t size : layers) {
        if (!text.empty()) text += ' ';
        text += std::to_string(static_cast<long>(size));
    }
    return text;
}

JournalRow start_journal_row(const Network& network) {
    JournalRow row;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char when[32] = "";
    // If the local time cannot be had, the date stays an empty string and the row is still usable.
    if (localtime_r(&now, &local)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    row.when = when;
    row.layers = network.layer_sizes;
    row.coding = network.coord_mode == Polar ? Polar : Cartesian;
    row.epsilon = network.epsilon;
    row.threshold = network.threshold;
    // The member's default of 0.0 would be logged as a real score of 0,00; NaN leaves the field
    // empty unless the caller sets a figure.
    row.test_accuracy = std::nan("");
    return row;
}

std::string journal_network_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // "neu/abc.vrt" gives "abc". The ending is matched in lower case only, and any other ending
    // stays part of the name.
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".vrt") == 0) name.resize(name.size() - 4);
    return name;
}

std::string journal_header() {
    std::string line = kByteOrderMark;
    for (size_t i = 0; i < kColumnCount; ++i) {
        if (i > 0) line += kSeparator;
        line += kColumns[i];
    }
    return line + '\n';
}

// Fields go out in the order of kColumns, the same order parse_journal_line indexes from 0 to 14.
std::string format_journal_row(const JournalRow& row) {
    std::string line;
    // The date unquoted, so that a spreadsheet reads it as a date.
    for (const char c : row.when) line += std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == ' ' ? c : ' ';
    line += kSeparator;
    put_text(line, row.name);
    line += kSeparator;
    put_text(line, journal_layer_text(row.layers));
    line += kSeparator;
    put_text(line, journal_coding_word(row.coding));
    line += kSeparator + std::to_string(static_cast<long>(row.classes)) + kSeparator;
    put_text(line, row.biases ? "oui" : "non");
    line += kSeparator;
    put_real(line, row.epsilon);
    line += kSeparator;
    put_real(line, row.threshold);
    line += kSeparator;
    // An unknown seed leaves the field empty, which the parser reads as has_seed false; a known
    // seed of 0 is written as "0", so the two stay distinct.
    if (row.has_seed) line += std::to_string(static_cast<unsigned long>(row.seed));
    line += kSeparator + std::to_string(static_cast<long long>(row.samples));
    line += kSeparator + std::to_string(static_cast<long long>(row.cycles)) + kSeparator;
    put_figure(line, row.seconds, 3);
    line += kSeparator;
    put_text(line, journal_end_word(row.end));
    line += kSeparator;
    put_figure(line, row.accuracy, 2);
    line += kSeparator;
    put_figure(line, row.test_accuracy, 2);
    return line + '\n';
}

JournalWrite append_journal_row(const char* path, const JournalRow& row) {
    FileOpen opened;
    const int fd = open_append_file(path, opened);
    if (fd < 0) return opened == FileNotRegular ? JournalNotRegular : JournalNotOpened;
    // The size decides whether the header goes first: only at 0 is it joined to the row, and both
    // then leave in the same write.
    const off_t size = lseek(fd, 0, SEEK_END);
    const std::string text = (size == 0 ? journal_header() : std::string()) + format_journal_row(row);
    const ssize_t wrote = write(fd, text.data(), text.size());
    // close may change errno, so the value left by write is kept across it for
    // journal_failure_text.
    const int saved = errno;
    const bool closed = close(fd) == 0;
    errno = saved;
    return wrote == static_cast<ssize_t>(text.size()) && closed ? JournalWritten : JournalNotWritten;
}

// Call it only after a failed append and before anything else that may change errno, since the
// reason is chosen from it. A path that is not a regular file is tested first, as result alone
// settles that case.
void journal_failure_text(JournalWrite result, char* text, size_t capacity) {
    // errno still tells why the open or the write failed.
    const int why = errno;
    const char* reason = result == JournalNotRegular                                ? "journal.csv n'est pas un fichier"
                         : why == EACCES || why == EPERM || why == EROFS              ? "accès refusé à journal.csv"
                         : why == ENOSPC || why == EDQUOT                             ? "plus de place sur le disque"
                                                                                    : "journal.csv ne peut être écrit";
    std::snprintf(text, capacity, "Journal non écrit : %s", reason);
}

bool parse_journal_line(const std::string& line, JournalRow& row) {
    std::vector<std::string> fields;
    if (!split_fields(line, fields) || fields.size() != kColumnCount) return false;
    row.when = fields[0];
    row.name = fields[1];
    // seed starts at 0 because an empty seed field skips read_whole; the other numbers are set
    // whenever the chain below succeeds, and are used only then.
    long long classes, samples, cycles, seed = 0;
    int32_t coding, end, biases;
    constexpr const char* kBiasWords[] = {"non", "oui"};
    const bool read = read_layers(fields[2], row.layers) && read_word(fields[3], kCodingWords, coding) &&
                      read_whole(fields[4], 1, 1000, classes) && read_word(fields[5], kBiasWords, biases) &&
                      read_decimal(fields[6], row.epsilon) && read_decimal(fields[7], row.threshold) &&
                      (fields[8].empty() || read_whole(fields[8], 0, UINT32_MAX, seed)) &&
                      read_whole(fields[9], 0, INT64_MAX, samples) && read_whole(fields[10], 0, INT64_MAX, cycles) &&
                      read_decimal(fields[11], row.seconds, true) && read_word(fields[12], kJournalEndWords, end) &&
                      read_decimal(fields[13], row.accuracy, true) && read_decimal(fields[14], row.test_accuracy, true);
    // The chain stops at the first bad field, with row partly filled. The header is refused this
    // way, its "couches" not being a list of sizes.
    if (!read) return false;
    row.coding = static_cast<CoordMode>(coding);
    row.classes = static_cast<int32_t>(classes);
    row.biases = biases == 1;
    row.has_seed = !fields[8].empty();
    row.seed = static_cast<uint32_t>(seed);
    row.samples = samples;
    row.cycles = cycles;
    row.end = static_cast<JournalEnd>(end);
    return true;
}

std::vector<JournalRow> read_journal_tail(const char* path, size_t max_bytes, size_t most_rows) {
    std::vector<JournalRow> rows;
    FileOpen opened;
    FILE* file = open_regular_file(path, opened);
    if (!file) return rows;
    // With a limit of 262144, a log of 300000 bytes is cut and read from byte 37856; a shorter one
    // is read whole from its start.
    const bool cut = std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) > static_cast<long>(max_bytes);
    std::fseek(file, cut ? -static_cast<long>(max_bytes) : 0, cut ? SEEK_END : SEEK_SET);
    std::string tail(max_bytes, '\0');
    // Shrinks the buffer to the bytes really read, so that no zero padding is taken for a line.
    tail.resize(std::fread(&tail[0], 1, max_bytes, file));
    std::fclose(file);
    // Lines from the last one back; a line cut by the tail's start is not read.
    size_t end = tail.size();
    // end is the place just past the current line. For "a\nb\n" it goes 4, 3, 1: first an empty
    // line after the last newline, which is skipped, then "b", then "a". end > 0 also keeps end -
    // 1 from wrapping round.
    while (end > 0 && rows.size() < most_rows) {
        const size_t newline = tail.rfind('\n', end - 1);
        const size_t start = newline == std::string::npos ? 0 : newline + 1;
        // In a cut tail the first line may lack its beginning, and nothing here can tell, so it is
        // left out even if the cut fell exactly between two lines.
        if (start == 0 && cut) break;
        JournalRow row;
        // A spreadsheet that saved the log again may have ended its lines with "\r\n".
        const size_t length = end - start - (end > start && tail[end - 1] == '\r' ? 1 : 0);
        if (parse_journal_line(tail.substr(start, length), row)) rows.push_back(std::move(row));
        if (start == 0) break;
        end = newline;
    }
    return rows;
}

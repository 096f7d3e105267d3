#include "vrt/points_csv.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <strings.h>

#include "vrt/options.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr int32_t kMaxColumnNumber = 1000;

// [csv-separator] The character of each separator (any blank for runs of spaces).
constexpr char kSeparatorMarks[] = {
    ',',   // SeparatorComma
    ';',   // SeparatorSemicolon
    '\t',  // SeparatorTab
    ' ',   // SeparatorSpaces
};
static_assert(sizeof kSeparatorMarks == CsvSeparatorCount, "one mark per separator");

// One line of the stream, without its line break (LF, CR or CR LF). Returns 0 at the end of the
// stream. A line longer than kMaxCsvLineBytes is read to its end and marked too_long.
int32_t read_line(FILE* stream, std::string& line, int32_t& too_long) {
    line.clear();
    too_long = 0;
    int c = getc(stream);
    if (c == EOF) return 0;
    for (; c != EOF && c != '\n' && c != '\r'; c = getc(stream)) {
        if (line.size() < kMaxCsvLineBytes) {
            line.push_back(static_cast<char>(c));
        } else {
            too_long = 1;
        }
    }
    if (c == '\r') {
        const int next = getc(stream);
        if (next != '\n' && next != EOF) ungetc(next, stream);
    }
    return 1;
}

// A blank around fields: a space, or a tab where tabs do not separate.
int32_t is_blank(char c, CsvSeparator separator) { return c == ' ' || (c == '\t' && separator != SeparatorTab); }

int32_t ends_field(char c, CsvSeparator separator) {
    if (separator == SeparatorSpaces) return c == ' ' || c == '\t';
    return c == kSeparatorMarks[separator];
}

int32_t is_blank_line(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The quoted field that starts at line[at] (a quote), "" inside standing for one quote; at moves
// past the closing quote. Returns 0 when the quote is not closed.
int32_t take_quoted(const std::string& line, size_t& at, std::string& field) {
    for (++at; at < line.size(); ++at) {
        if (line[at] != '"') {
            field.push_back(line[at]);
            continue;
        }
        if (at + 1 < line.size() && line[at + 1] == '"') {
            field.push_back('"');
            ++at;
            continue;
        }
        ++at;
        return 1;
    }
    return 0;
}

// The fields of a line, quotes taken off and blanks around them dropped. Returns 0 with the
// reason on a quote that is not closed or that text follows.
int32_t split_fields(const std::string& line, CsvSeparator separator, std::vector<std::string>& fields,
                     const char*& reason) {
    fields.clear();
    const size_t n = line.size();
    size_t at = 0;
    for (;;) {
        while (at < n && is_blank(line[at], separator)) ++at;
        std::string field;
        if (at < n && line[at] == '"') {
            if (!take_quoted(line, at, field)) {
                reason = "a quote is not closed";
                return 0;
            }
            while (at < n && is_blank(line[at], separator)) ++at;
            if (at < n && separator != SeparatorSpaces && !ends_field(line[at], separator)) {
                reason = "text follows a closing quote";
                return 0;
            }
        } else {
            const size_t start = at;
            while (at < n && !ends_field(line[at], separator)) ++at;
            size_t end = at;
            while (end > start && is_blank(line[end - 1], separator)) --end;
            field = line.substr(start, end - start);
        }
        fields.push_back(field);
        if (separator == SeparatorSpaces) {
            while (at < n && is_blank(line[at], separator)) ++at;
            if (at >= n) return 1;
            continue;
        }
        if (at >= n) return 1;
        ++at;
    }
}

// 1 when the line starts as a number does: a digit, a sign or a point, after an optional quote;
// or "nan" or "inf" in any case, after an optional sign, so that a first line of NaN or infinite
// points is refused as such rather than taken for a header.
int32_t starts_as_number(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at != std::string::npos && line[at] == '"') ++at;
    if (at >= line.size()) return 0;
    if (strchr("0123456789+-.", line[at]) == nullptr) {
        return strncasecmp(line.c_str() + at, "nan", 3) == 0 || strncasecmp(line.c_str() + at, "inf", 3) == 0;
    }
    return 1;
}

// 1 when a field between commas holds a blank inside, outside quotes.
int32_t comma_field_holds_blank(const std::string& line) {
    std::string unquoted;  // the current field's characters outside quotes
    int32_t quoted = 0;
    for (size_t at = 0; at <= line.size(); ++at) {
        const char c = at < line.size() ? line[at] : ',';
        if (c == '"') quoted = !quoted;
        if (quoted || c == '"') continue;
        if (c != ',') {
            unquoted.push_back(c);
            continue;
        }
        const size_t first = unquoted.find_first_not_of(" \t");
        const size_t last = unquoted.find_last_not_of(" \t");
        if (first != std::string::npos && unquoted.find_first_of(" \t", first) < last) return 1;
        unquoted.clear();
    }
    return 0;
}

// The separator of a line of points: a tab, else a semicolon (outside quotes), else a comma
// unless a field between commas holds a blank ("0,5 1,25 A" is a line of spaces with decimal
// commas), else runs of spaces.
CsvSeparator find_separator(const std::string& line) {
    int32_t seen[CsvSeparatorCount] = {};
    int32_t quoted = 0;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        for (int32_t s = 0; s < SeparatorSpaces && !quoted; ++s) seen[s] |= c == kSeparatorMarks[s];
    }
    if (seen[SeparatorTab]) return SeparatorTab;
    if (seen[SeparatorSemicolon]) return SeparatorSemicolon;
    if (seen[SeparatorComma] && !comma_field_holds_blank(line)) return SeparatorComma;
    return SeparatorSpaces;
}

// [class-label] The class a label names by itself, for the labels that name one.
struct LabelClass {
    const char* key;  // label_key's form
    int32_t point_class;
};
constexpr LabelClass kLabelClasses[] = {
    {"A", 0}, {"B", 1}, {"#-1", 0},
};

// The identity of a label: A in either case and the number 0 as one ("0", "0.0" and "a" alike),
// B and 1 likewise, any other number by its value, any other text as written.
std::string label_key(const std::string& label) {
    double value = 0.0;
    if (read_real(label.c_str(), value)) {
        if (value == 0.0) return "A";
        if (value == 1.0) return "B";
        char key[40];
        snprintf(key, sizeof key, "#%.17g", value);
        return key;
    }
    if (label == "A" || label == "a") return "A";
    if (label == "B" || label == "b") return "B";
    return "=" + label;
}

// The class that a label names by itself, or -1.
int32_t named_class(const std::string& key) {
    for (const LabelClass& entry : kLabelClasses) {
        if (key == entry.key) return entry.point_class;
    }
    return -1;
}

// The labels met, in the order they were first met.
struct LabelSet {
    std::string keys[2];
    std::string spellings[2];
    int32_t count = 0;
};

// The index of label in labels, added when new; -1 for a third label.
int32_t label_index(LabelSet& labels, const std::string& label) {
    const std::string key = label_key(label);
    for (int32_t i = 0; i < labels.count; ++i) {
        if (labels.keys[i] == key) return i;
    }
    if (labels.count == 2) return -1;
    labels.keys[labels.count] = key;
    labels.spellings[labels.count] = label;
    return labels.count++;
}

// The class of each label: those that name distinct classes by themselves keep them; otherwise
// the first label met is class A and the second class B.
void map_labels(const LabelSet& labels, int32_t* classes) {
    classes[0] = 0;
    classes[1] = 1;
    const int32_t first = named_class(labels.keys[0]);
    if (labels.count == 1 && first >= 0) classes[0] = first;
    if (labels.count < 2) return;
    const int32_t second = named_class(labels.keys[1]);
    if (first >= 0 && second >= 0 && first != second) {
        classes[0] = first;
        classes[1] = second;
    }
}

int32_t refuse(char* error, size_t capacity, const char* format, ...) __attribute__((format(printf, 3, 4)));
int32_t refuse(char* error, size_t capacity, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(error, capacity, format, arguments);
    va_end(arguments);
    return 0;
}

// One read in progress.
struct CsvRead {
    const CsvColumns& columns;
    std::vector<PlacedPoint>& points;
    PointsReport& report;
    char* error;
    size_t capacity;
    int32_t fields_wanted;      // exactly this many without columns; 0: at least the columns'
    int32_t numbers[3] = {1, 2, 3};  // 1-based fields of x, y and class, once known
    int32_t seen_content = 0;
    LabelSet labels;
    std::vector<int32_t> label_of;  // the label index of each point
};

int32_t columns_are_named(const CsvColumns& columns) {
    return !columns.names[0].empty() || !columns.names[1].empty() || !columns.names[2].empty();
}

// The numbers of the named columns from the header's fields.
int32_t read_header(CsvRead& read, const std::vector<std::string>& fields) {
    for (int32_t c = 0; c < 3; ++c) {
        if (read.columns.names[c].empty()) continue;
        read.numbers[c] = 0;
        for (size_t f = 0; f < fields.size() && read.numbers[c] == 0; ++f) {
            if (strcasecmp(fields[f].c_str(), read.columns.names[c].c_str()) == 0)
                read.numbers[c] = static_cast<int32_t>(f + 1);
        }
        if (read.numbers[c] == 0)
            return refuse(read.error, read.capacity, "the header has no column named '%s'", read.columns.names[c].c_str());
    }
    return 1;
}

// One line that is not blank: the header or a point.
int32_t read_content_line(CsvRead& read, const std::string& line) {
    std::vector<std::string> fields;
    const char* reason = "";
    if (!split_fields(line, read.report.separator, fields, reason)) return refuse(read.error, read.capacity, "%s", reason);
    const int32_t first = !read.seen_content;
    read.seen_content = 1;
    if (first && (columns_are_named(read.columns) || !starts_as_number(line))) {
        read.report.header = 1;
        return read_header(read, fields);
    }
    const int32_t count = static_cast<int32_t>(fields.size());
    if (read.fields_wanted > 0 && count != read.fields_wanted)
        return refuse(read.error, read.capacity, "expected three fields x,y,class, found %ld (--columns picks them from more)",
                      static_cast<long>(count));
    const int32_t needed = std::max({read.numbers[0], read.numbers[1], read.numbers[2]});
    if (count < needed)
        return refuse(read.error, read.capacity, "%ld fields, where field %ld is wanted", static_cast<long>(count),
                      static_cast<long>(needed));
    PlacedPoint point{};
    if (!read_real(fields[read.numbers[0] - 1].c_str(), point.x) || !read_real(fields[read.numbers[1] - 1].c_str(), point.y))
        return refuse(read.error, read.capacity, "x and y must be finite numbers");
    const std::string& label = fields[read.numbers[2] - 1];
    if (label.empty()) return refuse(read.error, read.capacity, "the class is empty");
    const int32_t index = label_index(read.labels, label);
    if (index < 0)
        return refuse(read.error, read.capacity, "a third class '%s', after '%s' and '%s'", label.c_str(),
                      read.labels.spellings[0].c_str(), read.labels.spellings[1].c_str());
    if (static_cast<long>(read.points.size()) >= kMaxPointCount) return refuse(read.error, read.capacity, "too many points");
    read.points.push_back(point);
    read.label_of.push_back(index);
    return 1;
}

// A line as read: 1 to go on, 0 refused (reason in error).
int32_t read_any_line(CsvRead& read, std::string& line, int32_t too_long) {
    if (too_long) return refuse(read.error, read.capacity, "the line is too long");
    if (line.find('\0') != std::string::npos) return refuse(read.error, read.capacity, "a line holds a zero byte");
    if (is_blank_line(line)) return 1;
    return read_content_line(read, line);
}

// Lines of the stream kept until the separator is known, with their numbers.
struct HeldLine {
    std::string text;
    int32_t too_long;
    long number;
};

// Reads lines into held up to the first line that starts as a number, the second line that is
// not blank, a line too long or the end, and tells the separator from the line that starts as a
// number, or else from the first line that is not blank.
CsvSeparator hold_first_lines(FILE* stream, std::vector<HeldLine>& held) {
    HeldLine line{std::string(), 0, 0};
    int32_t contents = 0;
    while (contents < 2 && read_line(stream, line.text, line.too_long)) {
        ++line.number;
        if (line.number == 1 && line.text.compare(0, 3, kByteOrderMark) == 0) line.text.erase(0, 3);
        held.push_back(line);
        if (line.too_long) break;
        if (is_blank_line(line.text)) continue;
        if (starts_as_number(line.text)) return find_separator(line.text);
        ++contents;
    }
    for (const HeldLine& kept : held) {
        if (!kept.too_long && !is_blank_line(kept.text)) return find_separator(kept.text);
    }
    return SeparatorComma;
}

// The classes of the points from their labels, and what the report tells of them.
void settle_classes(CsvRead& read) {
    int32_t classes[2];
    map_labels(read.labels, classes);
    read.report.label_count = read.labels.count;
    for (int32_t i = 0; i < read.labels.count; ++i) read.report.labels[classes[i]] = read.labels.spellings[i];
    for (size_t p = 0; p < read.points.size(); ++p) {
        read.points[p].point_class = classes[read.label_of[p]];
        ++read.report.class_counts[read.points[p].point_class];
    }
}

}  // namespace

CsvColumns default_columns() { return CsvColumns{{1, 2, 3}, {}}; }

int32_t read_columns_option(const char* text, CsvColumns& columns) {
    CsvColumns read{{0, 0, 0}, {}};
    std::vector<std::string> items;
    const char* reason = "";
    if (!split_fields(text, SeparatorComma, items, reason) || items.size() != 3) return 0;
    for (int32_t c = 0; c < 3; ++c) {
        if (items[c].empty()) return 0;
        long number = 0;
        if (read_bounded_integer(items[c].c_str(), 1, kMaxColumnNumber, number)) {
            read.numbers[c] = static_cast<int32_t>(number);
        } else if (strchr("0123456789+-", items[c][0])) {
            return 0;
        } else {
            read.names[c] = items[c];
        }
    }
    columns = read;
    return 1;
}

int32_t read_points_csv(FILE* stream, const CsvColumns& columns, std::vector<PlacedPoint>& points,
                        PointsReport& report, char* error, size_t capacity, long& line_number) {
    points.clear();
    report = PointsReport{SeparatorComma, 0, 0, {}, {0, 0}};
    CsvRead read{columns, points, report, error, capacity, 0, {1, 2, 3}, 0, LabelSet{}, {}};
    const int32_t numbered = columns.numbers[0] != 1 || columns.numbers[1] != 2 || columns.numbers[2] != 3;
    read.fields_wanted = numbered || columns_are_named(columns) ? 0 : 3;
    for (int32_t c = 0; c < 3; ++c) read.numbers[c] = columns.numbers[c];

    std::vector<HeldLine> held;
    report.separator = hold_first_lines(stream, held);
    line_number = 0;
    for (HeldLine& line : held) {
        line_number = line.number;
        if (!read_any_line(read, line.text, line.too_long)) return 0;
    }
    std::string text;
    int32_t too_long = 0;
    while (read_line(stream, text, too_long)) {
        ++line_number;
        if (!read_any_line(read, text, too_long)) return 0;
    }
    if (ferror(stream)) {
        line_number = 0;
        return refuse(error, capacity, "%s", strerror(errno));
    }
    if (points.empty()) {
        line_number = 0;
        return refuse(error, capacity, "no point in the file");
    }
    settle_classes(read);
    return 1;
}

std::string describe_classes(const PointsReport& report) {
    std::string text = "classes:";
    for (int32_t c = 0; c < 2; ++c) {
        if (report.class_counts[c] == 0) continue;
        char count[64];
        snprintf(count, sizeof count, "\" (%ld point%s)", report.class_counts[c], report.class_counts[c] == 1 ? "" : "s");
        text += std::string(text.size() > 8 ? ", " : " ") + (c == 0 ? "A" : "B") + " is \"" + report.labels[c] + count;
    }
    return text;
}

int32_t fit_unit_square(std::vector<PlacedPoint>& points) {
    if (points.empty()) return 1;
    double low_x = points[0].x, high_x = points[0].x;
    double low_y = points[0].y, high_y = points[0].y;
    for (const PlacedPoint& p : points) {
        low_x = std::min(low_x, p.x);
        high_x = std::max(high_x, p.x);
        low_y = std::min(low_y, p.y);
        high_y = std::max(high_y, p.y);
    }
    const double width = high_x - low_x;
    const double height = high_y - low_y;
    if (!std::isfinite(width) || !std::isfinite(height)) return 0;
    const double side = std::max(width, height);
    for (PlacedPoint& p : points) {
        if (side == 0.0) {
            p.x = p.y = 0.5;
            continue;
        }
        // The margins centre the shorter side; clamping only absorbs rounding at 1.
        p.x = std::clamp((p.x - low_x) / side + (1.0 - width / side) / 2.0, 0.0, 1.0);
        p.y = std::clamp((p.y - low_y) / side + (1.0 - height / side) / 2.0, 0.0, 1.0);
    }
    return 1;
}

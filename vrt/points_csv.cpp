// vrt/: the companion command; includes net/, sets/, text/, files/, workshop/preview.h, workshop/summary.h.
#include "vrt/points_csv.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "vrt/options.h"

namespace {

// One line of the stream, without its line break. Returns 0 at the end of the stream.
// A line longer than kMaxCsvLineBytes is read to its end and marked too_long.
int32_t read_line(FILE* stream, std::string& line, int32_t& too_long) {
    line.clear();
    too_long = 0;
    int c = getc(stream);
    if (c == EOF) return 0;
    for (; c != EOF && c != '\n'; c = getc(stream)) {
        if (line.size() < kMaxCsvLineBytes) {
            line.push_back(static_cast<char>(c));
        } else {
            too_long = 1;
        }
    }
    return 1;
}

// text without the spaces and tabs at both ends (and a CR at the end).
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The comma-separated fields of a line, each trimmed.
std::vector<std::string> split_fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        fields.push_back(trimmed(line.substr(start, comma - start)));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

// [point-class] The words accepted for each class.
struct ClassWord {
    const char* word;
    int32_t point_class;
};
constexpr ClassWord kClassWords[] = {
    {"A", 0}, {"a", 0}, {"0", 0}, {"B", 1}, {"b", 1}, {"1", 1},
};

// 1 and the class of word, or 0 when it names none.
int32_t read_class(const std::string& word, int32_t& point_class) {
    for (const ClassWord& entry : kClassWords) {
        if (word == entry.word) {
            point_class = entry.point_class;
            return 1;
        }
    }
    return 0;
}

// Reads one point line; on failure returns 0 with the reason.
int32_t read_point(const std::string& line, PlacedPoint& point, const char*& reason) {
    if (line.find('\0') != std::string::npos) {
        reason = "a line holds a zero byte";
        return 0;
    }
    const std::vector<std::string> fields = split_fields(line);
    if (fields.size() != 3) {
        reason = "expected three fields x,y,class";
        return 0;
    }
    if (!read_real(fields[0].c_str(), point.x) || !read_real(fields[1].c_str(), point.y)) {
        reason = "x and y must be finite numbers";
        return 0;
    }
    if (!read_class(fields[2], point.point_class)) {
        reason = "the class must be A, B, 0 or 1";
        return 0;
    }
    return 1;
}

// 1 when line is a header: its first field does not start as a number does (digit, sign or
// point), so that a first point with a faulty number is reported rather than skipped.
int32_t is_header(const std::string& line) {
    const std::string first = split_fields(line)[0];
    return first.empty() || strchr("0123456789+-.", first[0]) == nullptr;
}

int32_t refuse(char* error, size_t capacity, const char* reason) {
    snprintf(error, capacity, "%s", reason);
    return 0;
}

}  // namespace

int32_t read_points_csv(FILE* stream, std::vector<PlacedPoint>& points, char* error,
                        size_t capacity, long& line_number) {
    points.clear();
    line_number = 0;
    std::string line;
    int32_t too_long = 0;
    int32_t seen_content = 0;
    while (read_line(stream, line, too_long)) {
        ++line_number;
        if (too_long) return refuse(error, capacity, "the line is too long");
        if (trimmed(line).empty()) continue;
        const int32_t first = !seen_content;
        seen_content = 1;
        if (first && is_header(line)) continue;
        PlacedPoint point{};
        const char* reason = "";
        if (!read_point(line, point, reason)) return refuse(error, capacity, reason);
        if (static_cast<long>(points.size()) >= kMaxPointCount) {
            return refuse(error, capacity, "too many points");
        }
        points.push_back(point);
    }
    if (ferror(stream)) {
        line_number = 0;
        return refuse(error, capacity, strerror(errno));
    }
    if (points.empty()) {
        line_number = 0;
        return refuse(error, capacity, "no point in the file");
    }
    return 1;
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

// Any bytes as a point file of the companion: no crash, and what a read that succeeds gives
// holds together: finite points, classes 0 and 1 counted as the report says, at most two
// labels; a refusal says why. The first line of the input may be a --columns option ("@x,y,c"),
// so that named and numbered columns are searched too.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vrt/points_csv.h"

namespace {

void check(bool holds, const char* rule) {
    if (holds) return;
    fprintf(stderr, "point file rule broken: %s\n", rule);
    abort();
}

// The columns named on a first line "@...", else the plain three; the rest is the file.
CsvColumns columns_of(const uint8_t*& data, size_t& size) {
    CsvColumns columns = default_columns();
    if (size == 0 || data[0] != '@') return columns;
    const uint8_t* end = static_cast<const uint8_t*>(memchr(data, '\n', size));
    if (!end) return columns;
    const std::string option(reinterpret_cast<const char*>(data) + 1, static_cast<size_t>(end - data - 1));
    if (option.find('\0') == std::string::npos) read_columns_option(option.c_str(), columns);
    size -= static_cast<size_t>(end - data + 1);
    data = end + 1;
    return columns;
}

void check_points(const std::vector<PlacedPoint>& points, const PointsReport& report) {
    check(!points.empty(), "a file read has a point");
    check(report.label_count == 1 || report.label_count == 2, "one or two labels");
    long counted[2] = {0, 0};
    for (const PlacedPoint& p : points) {
        check(std::isfinite(p.x) && std::isfinite(p.y), "finite coordinates");
        check(p.point_class == 0 || p.point_class == 1, "class 0 or 1");
        ++counted[p.point_class];
    }
    check(counted[0] == report.class_counts[0] && counted[1] == report.class_counts[1],
          "the report counts the points of each class");
    check(!describe_classes(report).empty(), "the classes are described");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CsvColumns columns = columns_of(data, size);
    // fmemopen refuses a buffer of size 0; an empty stream reads as an empty file.
    static const uint8_t kNothing = 0;
    FILE* stream = fmemopen(const_cast<uint8_t*>(size ? data : &kNothing), size ? size : 1, "rb");
    if (!stream) abort();
    if (size == 0) fgetc(stream);
    std::vector<PlacedPoint> points;
    PointsReport report{};
    char error[256] = "";
    long line = -1;
    const int32_t read = read_points_csv(stream, columns, points, report, error, sizeof error, line);
    fclose(stream);
    if (!read) {
        check(error[0] != '\0' && memchr(error, '\0', sizeof error), "a refusal says why");
        check(line >= 0, "a refusal names a line or the whole file");
        return 0;
    }
    check_points(points, report);
    if (fit_unit_square(points)) {
        for (const PlacedPoint& p : points) {
            check(p.x >= 0.0 && p.x <= 1.0 && p.y >= 0.0 && p.y <= 1.0, "fitted into the unit square");
        }
    }
    return 0;
}

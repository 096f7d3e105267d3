// Points of the plane brought from the text files people have: "x,y,class" lines as written by
// hand, by a spreadsheet (semicolons and decimal commas, quotes) or by numerical libraries
// (tabs, runs of spaces, classes as 0.0 and 1.0 or -1 and 1, extra columns).
#ifndef VARENTIS_VRT_POINTS_CSV_H
#define VARENTIS_VRT_POINTS_CSV_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sets/custom_set.h"

constexpr size_t kMaxCsvLineBytes = 1024;  // longest line accepted, line break excluded

// Which fields of a line hold x, y and the class, in that order: a field number from 1, or the
// name of a column of the header line (its first line that is not blank).
struct CsvColumns {
    int32_t numbers[3];     // 0 where the field is named
    std::string names[3];   // empty where the field is numbered
};

// The layout of a plain file: fields 1, 2 and 3, and no other.
CsvColumns default_columns();

// Reads "X,Y,CLASS" (--columns) into columns: three items, each a field number from 1 to 1000
// or a column name (any other text without a comma; spaces around each item are dropped).
// Returns 1, or 0 when text is not three such items.
int32_t read_columns_option(const char* text, CsvColumns& columns);

// [csv-separator] What separates the fields of the lines of a file.
enum CsvSeparator : int32_t {
    SeparatorComma,
    SeparatorSemicolon,
    SeparatorTab,
    SeparatorSpaces,  // runs of spaces and tabs
    CsvSeparatorCount
};

// What a read found besides the points.
struct PointsReport {
    CsvSeparator separator;
    int32_t header;               // 1 when the first line that is not blank was a header
    int32_t label_count;          // distinct class labels, 1 or 2
    std::string labels[2];        // the label of class A and of class B as first written ("" for
                                  // a class no point has)
    long class_counts[2];         // points of class A and class B
};

// Reads points from stream. A byte-order mark at the start is skipped; lines end with LF, CR or
// CR LF; blank lines are skipped. The separator is found from the first line that starts as a
// number does (a digit, a sign or a point, after an optional quote): a tab, else a semicolon, else
// a comma when no field between commas holds a blank inside, else runs of spaces. Each field may
// be quoted ("..." with "" for a quote), the quotes then taken off; blanks around fields are
// dropped; a comma in a number is its decimal point. The first line that is not blank is a
// header when the columns are named or when it does not start as a number does ("nan" and
// "inf" start as numbers do).
// Without named or numbered columns every line has exactly the three fields x, y, class; with
// them a line has at least the fields they name. x and y are finite reals (y upwards; subnormal
// ones are numbers; a NaN or infinite one refuses its line, the first included), kept as
// read. The class is A or 0 in any numeric spelling (a, 0.0, 0e0), B or 1 likewise, -1 (class A)
// or 1, or any two distinct labels, the first met being class A; a third label is refused. At most
// kMaxPointCount points. Returns 1 when every line was read and at least one point found, with
// report filled in; otherwise 0 with the reason in error (capacity bytes) and the 1-based number
// of the line at fault in line_number (0 when the fault is the file as a whole).
int32_t read_points_csv(FILE* stream, const CsvColumns& columns, std::vector<PlacedPoint>& points,
                        PointsReport& report, char* error, size_t capacity, long& line_number);

// The report's classes in one line, without its line break: 'classes: A is "0.0" (60 points), B
// is "1.0" (60 points)'.
std::string describe_classes(const PointsReport& report);

// Maps the points into the unit square with one scale for both axes, so the shape keeps its
// proportions: the longer side of their bounding box spans 0..1 and the shorter one is centred
// in it; points that all coincide go to (0.5, 0.5). Returns 1, or 0 (points unchanged) when
// the box is too large for its size to be a finite real.
int32_t fit_unit_square(std::vector<PlacedPoint>& points);

#endif

// Points of the plane brought from a text file of "x,y,class" lines.
#ifndef VARENTIS_VRT_POINTS_CSV_H
#define VARENTIS_VRT_POINTS_CSV_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "sets/custom_set.h"

constexpr size_t kMaxCsvLineBytes = 1024;  // longest line accepted, line break excluded

// Reads points from stream: one "x,y,class" per line, x and y finite reals (y upwards), class
// A or 0 for "Forme A", B or 1 for "Forme B" (spaces around each field and a final CR allowed).
// Blank lines are skipped; the first line that is not blank may be a header, recognised by a
// first field that does not start with a digit, a sign or a point. At most kMaxPointCount points.
// The coordinates are kept as read. Returns 1 when every line was read and at least one point
// found; otherwise 0 with the reason in error (capacity bytes) and the 1-based number of the line
// at fault in line_number (0 when the fault is the file as a whole).
int32_t read_points_csv(FILE* stream, std::vector<PlacedPoint>& points, char* error,
                        size_t capacity, long& line_number);

// Maps the points into the unit square with one scale for both axes, so the shape keeps its
// proportions: the longer side of their bounding box spans 0..1 and the shorter one is centred
// in it; points that all coincide go to (0.5, 0.5). Returns 1, or 0 (points unchanged) when
// the box is too large for its size to be a finite real.
int32_t fit_unit_square(std::vector<PlacedPoint>& points);

#endif

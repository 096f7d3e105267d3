// Building a network and its training set from the creation form (page 3, with the spiral
// settings of page 8), and the readers of the form's number fields.
#ifndef VARENTIS_WORKSHOP_BUILD_FORM_H
#define VARENTIS_WORKSHOP_BUILD_FORM_H

#include <cstdint>

#include "workshop/screens/screens.h"

struct Config;
struct Gui;
struct Network;
struct Workshop;

// [build-result] The first failed check of the form. The checks are made in this order:
// 1, 3, 4, 5, then for the spirals 6, 7, 8, 13, then 10, 11, 12, 14, and only then 2 and 9, which come
// from building the network and its set.
enum BuildResult : int32_t {
    BuildOk = 0,
    BuildNoLayers = 1,         // the layers field (id 15) is empty
    BuildBadLayers = 2,        // build_network refused the layer text
    BuildUnknownShape = 3,     // the form's shape is neither of the two
    BuildBadEpsilon = 4,       // id 16
    BuildBadThreshold = 5,     // id 17
    BuildBadPointCount = 6,    // id 20: unreadable, or outside 1..kMaxPointCount
    BuildBadOffset = 7,        // id 21
    BuildBadPhase = 8,         // id 22
    BuildSetFailed = 9,        // generate_spirals failed after the network was replaced
    BuildBadColourA = 10,      // id 24
    BuildBadColourB = 11,      // id 25
    BuildNoPoints = 12,        // custom shape without placed points, or more than kMaxPointCount
    BuildBadTestShare = 13,    // id 126: not empty and unreadable, or outside 0..kMaxTestPercent
    BuildNoTrainingPoints = 14,  // custom shape whose placed points are all test points
    BuildResultCount
};

// Field readers of the form. Each skips leading blanks, takes the longest number of its kind at
// the start and ignores the text after it, as scanf does ("0.5abc" reads 0.5). Each returns true
// and sets value when such a number is there and fits, false with value untouched otherwise.
// read_real_field: a decimal (or hexadecimal) floating-point number that is finite: "nan",
// "inf" and numbers beyond the range of a double are refused. A comma is read as the decimal
// point ("0,05" reads 0.05).
bool read_real_field(const char* text, double& value);
// read_integer_field: an optionally signed decimal integer within the 32-bit signed range.
bool read_integer_field(const char* text, int32_t& value);
// read_colour_field: an optionally signed hexadecimal number, with or without "0x", of any
// length; rgb receives its low 24 bits (red in 16..23, green in 8..15, blue in 0..7).
bool read_colour_field(const char* text, uint32_t& rgb);

// Reads and checks the form in the order above and returns the first failure. Nothing outside
// the function changes before the network is built. On BuildOk the network holds the new
// network with its training set, phase, coordinate mode, colours, epsilon and threshold; for the
// spirals, the share of their points that "Points de test" asks for (empty: none) is its test set.
// BuildBadLayers and every earlier code leave the held network untouched; BuildSetFailed leaves
// none.
BuildResult build_network_from_form(const Gui& gui, Workshop& workshop, Network& network,
                                    const Config& config);

#endif

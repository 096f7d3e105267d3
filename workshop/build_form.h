// Building a network and its training set from the creation form (page 3, with the spiral
// settings of page 8), and the readers of the form's number fields.
#ifndef VARENTIS_WORKSHOP_BUILD_FORM_H
#define VARENTIS_WORKSHOP_BUILD_FORM_H

#include <cstddef>
#include <cstdint>

#include "workshop/screens/screens.h"

struct Config;
struct Gui;
struct Network;
struct Workshop;

// [build-result] The first failed check of the form. The checks are made in this order:
// 1, 3, 4, 5, then for the spirals 6, 7, 8, 14, then 10, 11, 12, 15, 13, and only then 2 and 9,
// which come from building the network and its set.
enum BuildResult : int32_t {
    BuildOk = 0,
    BuildNoLayers = 1,         // the layers field (id 15) is empty
    BuildBadLayers = 2,        // build_network refused the layer text
    BuildUnknownShape = 3,     // the form's shape is neither of the two
    BuildBadEpsilon = 4,       // id 16: unreadable or negative
    BuildBadThreshold = 5,     // id 17: unreadable (below 0 it is never reached, as 0)
    BuildBadPointCount = 6,    // id 20: unreadable, or outside 1..kMaxPointCount
    BuildBadOffset = 7,        // id 21
    BuildBadPhase = 8,         // id 22
    BuildSetFailed = 9,        // generate_spirals failed after the network was replaced
    BuildBadColourA = 10,      // id 24: unreadable (an empty field is the default colour)
    BuildBadColourB = 11,      // id 25
    BuildNoPoints = 12,        // custom shape without placed points, or more than kMaxPointCount
    BuildCannotLearn = 13,     // training_settings_problem names epsilon or threshold
    BuildBadTestShare = 14,    // id 137: not empty and unreadable, or outside 0..kMaxTestPercent
    BuildNoTrainingPoints = 15,  // custom shape whose placed points are all test points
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

// read_rate_field: read_real_field, and at least 0, as epsilon must be, in the window as in
// varentis-vrt.
bool read_rate_field(const char* text, double& value);

// Why a training with these settings could not work, in French, or null when it can: an
// epsilon of 0 changes no weight, and a threshold of 2 or more is met by the first cycle, whose
// error figure (the largest gap between an output and its target, averaged) stays below 2.
const char* training_settings_problem(double epsilon, double threshold);

// The form a new user finds: spirals of 194 points (offset 0, phase 0) in polar coding, layers
// "10 10", epsilon 0.05, threshold 0.1 and the default colours, which learns in a second. A
// saved network "default" then presets the form instead (load_network_into_form).
void write_start_form(Gui& gui, Workshop& workshop);

// The status message of the failed build code, which the window shows in orange: the reason of
// a refused layer list (check_layer_text on the layers field), a negative epsilon or
// training_settings_problem are said in full. A code outside the table gets the generic one.
void build_failure_text(BuildResult code, const Gui& gui, char* text, size_t size);

// Reads and checks the form in the order above and returns the first failure. Nothing outside
// the function changes before the network is built. On BuildOk the network holds the new
// network with its training set, phase, coordinate mode, colours, epsilon and threshold; for the
// spirals, the share of their points that "Points de test" asks for (empty: none) is its test set.
// BuildBadLayers and every earlier code leave the held network untouched; BuildSetFailed leaves
// none.
BuildResult build_network_from_form(const Gui& gui, Workshop& workshop, Network& network,
                                    const Config& config);

#endif

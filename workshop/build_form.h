// Building a network and its training set from the creation form.
#ifndef VARENTIS_WORKSHOP_BUILD_FORM_H
#define VARENTIS_WORKSHOP_BUILD_FORM_H

#include <cstdint>

struct App;
struct Network;

// [build-result] The first failed check of the form, in the order the checks are made.
enum BuildResult : int32_t {
    BuildOk = 0,
    BuildNoLayers = 1,
    BuildBadLayers = 2,
    BuildUnknownShape = 3,
    BuildBadEpsilon = 4,
    BuildBadThreshold = 5,
    BuildBadPointCount = 6,
    BuildBadOffset = 7,
    BuildBadPhase = 8,
    BuildSetFailed = 9,
    BuildBadColourA = 10,
    BuildBadColourB = 11,
    BuildNoPoints = 12,
    BuildResultCount
};

// Field readers of the form: 1 when text starts with a number of the kind (leading blanks
// skipped, trailing text ignored) that fits its destination, 0 otherwise.
int32_t read_real_field(const char* text, double& value);
int32_t read_integer_field(const char* text, int32_t& value);
int32_t read_colour_field(const char* text, uint32_t& rgb);   // low 24 bits of a "%x" number

// Reads and checks the form; on BuildOk the network holds the new network with its training
// set (the caller sets app.network_present). Every other code but BuildSetFailed leaves the
// held network untouched; BuildSetFailed leaves none and clears app.network_present.
BuildResult build_network_from_form(App& app, Network& network);

#endif

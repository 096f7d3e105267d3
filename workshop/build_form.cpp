#include "workshop/build_form.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "app/app.h"
#include "gui/element.h"
#include "net/network.h"
#include "sets/network_recipe.h"
#include "text/scan.h"

namespace {

// What the form says, each value at its start value until its field is read.
struct FormValues {
    const char* layers = nullptr;
    ShapeKind shape = Spirals;
    double epsilon = 0.0;
    double threshold = 0.0;
    int32_t point_count = 0;
    int32_t offset = 0;
    double phase = 0.0;
    CoordMode mode = Cartesian;
    uint32_t colour_a = 0;
    uint32_t colour_b = 0;
};

// The exact captions, terminator included: a trailing blank matches neither.
int32_t read_shape(const char* caption, ShapeKind& shape) {
    if (std::strcmp(caption, kCustomCaption) == 0) {
        shape = Custom;
        return 1;
    }
    if (std::strcmp(caption, kSpiralCaption) == 0) {
        shape = Spirals;
        return 1;
    }
    return 0;
}

const char* text_of(const App& app, int32_t id) { return element_with_id(app, id).text; }

// The spiral fields, read only for the spiral shape; the count must give a set that can be had.
BuildResult read_spiral_fields(const App& app, FormValues& form) {
    const char* count = text_of(app, kPointCountFieldId);
    if (!read_integer_field(count, form.point_count)) return BuildBadPointCount;
    if (form.point_count < 1 || form.point_count > kMaxPointCount) return BuildBadPointCount;
    if (!read_integer_field(text_of(app, kOffsetFieldId), form.offset)) return BuildBadOffset;
    if (!read_real_field(text_of(app, kPhaseFieldId), form.phase)) return BuildBadPhase;
    return BuildOk;
}

// Reads the form in the order of the checks and returns the first failure, or BuildOk when
// everything up to the building itself can go on. Reads only.
BuildResult read_form(const App& app, FormValues& form) {
    form.layers = text_of(app, kLayersFieldId);
    if (form.layers[0] == '\0') return BuildNoLayers;
    if (!read_shape(text_of(app, kShapeSwitchId), form.shape)) return BuildUnknownShape;
    if (!read_real_field(text_of(app, kEpsilonFieldId), form.epsilon)) return BuildBadEpsilon;
    if (!read_real_field(text_of(app, kThresholdFieldId), form.threshold)) return BuildBadThreshold;
    if (form.shape == Spirals) {
        const BuildResult spirals = read_spiral_fields(app, form);
        if (spirals != BuildOk) return spirals;
    }
    form.mode = element_with_id(app, kCoordSwitchId).state == Active ? Polar : Cartesian;
    if (!read_colour_field(text_of(app, kColourAFieldId), form.colour_a)) return BuildBadColourA;
    if (!read_colour_field(text_of(app, kColourBFieldId), form.colour_b)) return BuildBadColourB;
    const bool usable_points = app.placed_count >= 1 && app.placed_count <= kMaxPointCount;
    if (form.shape == Custom && !usable_points) return BuildNoPoints;
    return BuildOk;
}

}  // namespace

// strtod reads what "%lf" reads, and stays defined where the number is beyond a double. French
// users write a decimal comma: every comma is read as the decimal point.
int32_t read_real_field(const char* text, double& value) {
    double number;
    Scan scan;
    if (!scan_real_comma(text, number, scan) || !std::isfinite(number)) return 0;
    value = number;
    return 1;
}

// strtol reads what "%ld" reads, and reports a number beyond a long instead of leaving it
// undefined.
int32_t read_integer_field(const char* text, int32_t& value) {
    long number;
    Scan scan;
    if (!scan_integer(text, number, scan) || scan.out_of_range || number < INT32_MIN || number > INT32_MAX) {
        return 0;
    }
    value = static_cast<int32_t>(number);
    return 1;
}

// The text after the number is ignored, as scanf's "%x" ignores it.
int32_t read_colour_field(const char* text, uint32_t& rgb) {
    Scan scan;
    return scan_colour(text, rgb, scan);
}

BuildResult build_network_from_form(App& app, Network& network) {
    FormValues form;
    const BuildResult checked = read_form(app, form);
    if (checked != BuildOk) return checked;

    NetworkRecipe recipe;
    recipe.layers = form.layers;
    recipe.weight_interval = app.config.interval_poids;
    recipe.shape = form.shape;
    recipe.point_count = form.point_count;
    recipe.offset = form.offset;
    recipe.phase = form.phase;
    recipe.points = app.placed_points;
    recipe.placed_count = app.placed_count;
    recipe.mode = form.mode;
    recipe.colours[0] = form.colour_a;
    recipe.colours[1] = form.colour_b;
    recipe.epsilon = form.epsilon;
    recipe.threshold = form.threshold;
    switch (make_network(recipe, network, app.network_present)) {
    case MakeBadLayers: return BuildBadLayers;
    case MakeSetFailed: app.network_present = 0; return BuildSetFailed;
    default: return BuildOk;
    }
}

#include "workshop/build_form.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "gui/element.h"
#include "net/network.h"
#include "sets/network_recipe.h"
#include "text/scan.h"
#include "workshop/settings.h"
#include "workshop/workshop.h"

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
    int32_t test_percent = 0;
    CoordMode mode = Cartesian;
    uint32_t colour_a = 0;
    uint32_t colour_b = 0;
};

const char* text_of(const Gui& gui, int32_t id) { return element_with_id(gui, id).text; }

bool blank(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    return *text == '\0';
}

// The spiral fields, read only for the spiral shape; the count must give a set that can be had.
// An empty test share, or one of blanks, is no test set, as the field's start text says.
BuildResult read_spiral_fields(const Gui& gui, FormValues& form) {
    const char* count = text_of(gui, IdPointCount);
    if (!read_integer_field(count, form.point_count)) return BuildBadPointCount;
    if (form.point_count < 1 || form.point_count > kMaxPointCount) return BuildBadPointCount;
    if (!read_integer_field(text_of(gui, IdOffset), form.offset)) return BuildBadOffset;
    if (!read_real_field(text_of(gui, IdPhase), form.phase)) return BuildBadPhase;
    const char* share = text_of(gui, IdTestShare);
    if (blank(share)) return BuildOk;
    if (!read_integer_field(share, form.test_percent)) return BuildBadTestShare;
    if (form.test_percent < 0 || form.test_percent > kMaxTestPercent) return BuildBadTestShare;
    return BuildOk;
}

// Reads the form in the order of the checks and returns the first failure, or BuildOk when
// everything up to the building itself can go on. Reads only.
BuildResult read_form(const Gui& gui, const Workshop& workshop, FormValues& form) {
    form.layers = text_of(gui, IdLayers);
    if (form.layers[0] == '\0') return BuildNoLayers;
    form.shape = workshop.shape;
    if (form.shape != Spirals && form.shape != Custom) return BuildUnknownShape;
    if (!read_real_field(text_of(gui, IdEpsilon), form.epsilon)) return BuildBadEpsilon;
    if (!read_real_field(text_of(gui, IdThreshold), form.threshold)) return BuildBadThreshold;
    if (form.shape == Spirals) {
        const BuildResult spirals = read_spiral_fields(gui, form);
        if (spirals != BuildOk) return spirals;
    }
    form.mode = workshop.coding;
    if (!read_colour_field(text_of(gui, IdColourA), form.colour_a)) return BuildBadColourA;
    if (!read_colour_field(text_of(gui, IdColourB), form.colour_b)) return BuildBadColourB;
    const size_t placed = workshop.placed_points.size();
    const bool usable_points = placed >= 1 && placed <= static_cast<size_t>(kMaxPointCount);
    if (form.shape == Custom && !usable_points) return BuildNoPoints;
    const auto is_test = [](const PlacedPoint& point) { return point.test; };
    const auto& points = workshop.placed_points;
    if (form.shape == Custom && std::all_of(points.begin(), points.end(), is_test)) return BuildNoTrainingPoints;
    return BuildOk;
}

}  // namespace

// strtod reads what "%lf" reads, and stays defined where the number is beyond a double. French
// users write a decimal comma: every comma is read as the decimal point.
bool read_real_field(const char* text, double& value) {
    double number;
    Scan scan;
    if (!scan_real_comma(text, number, scan) || !std::isfinite(number)) return false;
    value = number;
    return true;
}

// strtol reads what "%ld" reads, and reports a number beyond a long instead of leaving it
// undefined.
bool read_integer_field(const char* text, int32_t& value) {
    long number;
    Scan scan;
    if (!scan_integer(text, number, scan) || scan.out_of_range || number < INT32_MIN || number > INT32_MAX) {
        return false;
    }
    value = static_cast<int32_t>(number);
    return true;
}

// The text after the number is ignored, as scanf's "%x" ignores it.
bool read_colour_field(const char* text, uint32_t& rgb) {
    Scan scan;
    return scan_colour(text, rgb, scan);
}

BuildResult build_network_from_form(const Gui& gui, Workshop& workshop, Network& network,
                                    const Config& config) {
    FormValues form;
    const BuildResult checked = read_form(gui, workshop, form);
    if (checked != BuildOk) return checked;

    NetworkRecipe recipe;
    recipe.layers = form.layers;
    recipe.weight_interval = config.interval_poids;
    recipe.shape = form.shape;
    recipe.point_count = form.point_count;
    recipe.offset = form.offset;
    recipe.phase = form.phase;
    recipe.points = workshop.placed_points.data();
    recipe.placed_count = static_cast<int32_t>(workshop.placed_points.size());
    recipe.mode = form.mode;
    recipe.test_percent = form.test_percent;
    recipe.colours[0] = form.colour_a;
    recipe.colours[1] = form.colour_b;
    recipe.epsilon = form.epsilon;
    recipe.threshold = form.threshold;
    switch (make_network(recipe, network)) {
    case MakeBadLayers: return BuildBadLayers;
    case MakeSetFailed: return BuildSetFailed;
    default: return BuildOk;
    }
}

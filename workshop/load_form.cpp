#include "workshop/load_form.h"

#include <string>

#include "app/app.h"
#include "gui/element.h"
#include "workshop/screens/screens.h"
#include "net/network.h"
#include "sets/network_file.h"
#include "sets/custom_set.h"
#include "sets/encoding.h"
#include "workshop/build_form.h"
#include "view/summary.h"

namespace {

// Element ids the load writes besides the form's.

// "%ld " for every hidden layer, in order; empty without hidden layer. The field cuts it to its
// capacity.
std::string layer_text(const Network& network) {
    std::string text;
    for (int32_t i = 1; i < network.layer_count - 1; ++i) {
        text += std::to_string(static_cast<long>(network.layer_sizes[i]));
        text += ' ';
    }
    return text;
}

void write_shape(App& app) {
    app.workshop.shape = app.network.shape == Spirals ? Spirals : Custom;
    if (app.network.shape != Spirals) return;
    const long count = app.network.point_count;
    const long offset = app.network.offset;
    write_text(element_with_id(app.gui, IdPointCount), "%ld", count);
    write_text(element_with_id(app.gui, IdOffset), "%ld", offset);
    write_text(element_with_id(app.gui, IdPhase), "%lf", app.network.phase);
}

// One placed point per sample, in order: the inputs themselves in cartesian coding; in polar
// coding the point at radius r and angle 2 pi t about the centre (0.5, 0.5), r = 1 reaching the
// edge of the area. A first target of exactly 1 is class 0, anything else class 1.
void replace_points(App& app) {
    const int32_t count = app.network.point_count;
    PlacedPoint* points = new PlacedPoint[count];
    for (int32_t p = 0; p < count; ++p) {
        if (app.network.coord_mode == Polar) {
            double dx, dy;
            polar_offset(app.network.inputs[p], dx, dy);
            points[p].x = (dx + 1.0) * 0.5;
            points[p].y = (dy + 1.0) * 0.5;
        } else {
            points[p].x = app.network.inputs[p][0];
            points[p].y = app.network.inputs[p][1];
        }
        points[p].point_class = app.network.targets[p][0] == 1.0 ? 0 : 1;
    }
    delete[] app.workshop.placed_points;
    app.workshop.placed_points = points;
    app.workshop.placed_count = count;
}

void write_colour(App& app, int32_t id, const uint8_t* colour) {
    write_text(element_with_id(app.gui, id), "%06X", static_cast<unsigned>(colour_rgb(colour)));
}

}  // namespace

bool load_network_into_form(App& app, const char* name,
                               const FileBounds& bounds) {
    if (!read_network_file(app.network, name, app.workshop.network_present, app.config.interval_poids,
                           bounds)) {
        return false;
    }
    app.workshop.network_present = true;
    write_text(element_with_id(app.gui, IdLayers), "%s", layer_text(app.network).c_str());
    write_text(element_with_id(app.gui, IdEpsilon), "%lf", app.network.epsilon);
    write_text(element_with_id(app.gui, IdThreshold), "%lf", app.network.threshold);
    app.workshop.coding = app.network.coord_mode == Polar ? Polar : Cartesian;
    write_shape(app);
    replace_points(app);
    write_text(element_with_id(app.gui, IdSaveName), "%s", name);
    write_colour(app, IdColourA, app.network.colours[0]);
    write_colour(app, IdColourB, app.network.colours[1]);
    GuiElement& statistics = element_with_id(app.gui, IdStatistics);
    write_network_summary(app.network, statistics.text, static_cast<size_t>(statistics.text_capacity));
    return true;
}

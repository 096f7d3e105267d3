#include "workshop/load_form.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "gui/element.h"
#include "workshop/screens/screens.h"
#include "net/network.h"
#include "sets/network_file.h"
#include "sets/custom_set.h"
#include "sets/encoding.h"
#include "text/number_text.h"
#include "workshop/build_form.h"
#include "workshop/save_network.h"
#include "workshop/classed_as_table.h"
#include "view/summary.h"
#include "workshop/settings.h"
#include "workshop/workshop.h"

namespace {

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

// A text that the form reads back as exactly value, so that building again keeps it.
void write_real(Gui& gui, int32_t id, double value) {
    char text[kNumberTextSize];
    format_real(value, text, sizeof text);
    write_text(element_with_id(gui, id), "%s", text);
}

// The smallest share whose draw holds out as many points as the network's test set (empty
// without one), so that building again makes a set of the same sizes.
void write_test_share(Gui& gui, const Network& network) {
    GuiElement& share = element_with_id(gui, IdTestShare);
    if (!has_test_set(network)) {
        write_text(share, "%s", "");
        return;
    }
    const int64_t whole = whole_point_count(network);
    int32_t percent = 1;
    while (percent < kMaxTestPercent && whole * percent / 100 < network.test_count) ++percent;
    write_text(share, "%ld", static_cast<long>(percent));
}

void write_shape(Gui& gui, Workshop& workshop, const Network& network) {
    workshop.shape = network.shape == Spirals ? Spirals : Custom;
    if (network.shape != Spirals) return;
    const long count = whole_point_count(network);
    const long offset = network.offset;
    write_text(element_with_id(gui, IdPointCount), "%ld", count);
    write_text(element_with_id(gui, IdOffset), "%ld", offset);
    write_real(gui, IdPhase, network.phase);
    write_test_share(gui, network);
}

// One placed point per sample of the whole set, in its order, test points marked: the inputs
// themselves in cartesian coding; in polar coding the point at radius r and angle 2 pi t about
// the centre (0.5, 0.5), r = 1 reaching the edge of the area. A first target of exactly 1 is
// class 0, anything else class 1.
void replace_points(Workshop& workshop, const Network& network) {
    const std::vector<double> whole = whole_set_samples(network);
    const size_t length = sample_length(network);
    std::vector<PlacedPoint> points(static_cast<size_t>(whole_point_count(network)));
    for (size_t p = 0; p < points.size(); ++p) {
        const double* input = whole.data() + p * length;
        if (network.coord_mode == Polar) {
            double dx, dy;
            polar_offset(input, dx, dy);
            points[p].x = (dx + 1.0) * 0.5;
            points[p].y = (dy + 1.0) * 0.5;
        } else {
            points[p].x = input[0];
            points[p].y = input[1];
        }
        points[p].point_class = input[network.layer_sizes[0]] == 1.0 ? 0 : 1;
        points[p].test = has_test_set(network) && network.roles[p] == TestPoint;
    }
    workshop.placed_points = std::move(points);
}

void write_colour(Gui& gui, int32_t id, const uint8_t* colour) {
    char text[kNumberTextSize];
    format_colour(colour_rgb(colour), text, sizeof text);
    write_text(element_with_id(gui, id), "%s", text);
}

// [network-read] Why a load failed, after "Impossible de Charger le Réseau : "; %s is the name.
constexpr const char* kLoadReasons[] = {
    "",                                                     // NetworkReadOk
    "",                                                     // NetworkNameRefused: name_check_text
    "erreur de lecture de neu/%s.vrt",                      // NetworkNotRead
    "neu/%s.vrt n'est pas un fichier",                      // NetworkNotAFile
    "neu/%s.vrt est trop grand pour un réseau",             // NetworkTooLarge
    "neu/%s.vrt est abîmé",                                 // NetworkDamaged
    "aucun réseau \"%s\" dans neu/",                       // NetworkMissing
    "dossier neu/ absent",                                  // NetworkFolderMissing
    "neu/%s.vrt ou le dossier neu/ n'est pas lisible",      // NetworkUnreadable
    "neu/%s.vrt n'est pas un fichier de réseau",            // NetworkNotNetwork
    "neu/%s.vrt est incomplet, coupé avant sa fin",         // NetworkCut
};
static_assert(sizeof kLoadReasons / sizeof kLoadReasons[0] == NetworkReadCount, "one reason per read");

}  // namespace

NetworkRead load_network_into_form(Gui& gui, Workshop& workshop, Network& network, const Config& config,
                                   const char* name, const FileBounds& bounds, FileDetails* details) {
    const NetworkRead read = read_network_file(network, name, config.interval_poids, bounds, details);
    if (read != NetworkReadOk) return read;
    write_text(element_with_id(gui, IdLayers), "%s", layer_text(network).c_str());
    write_real(gui, IdEpsilon, network.epsilon);
    write_real(gui, IdThreshold, network.threshold);
    workshop.coding = network.coord_mode == Polar ? Polar : Cartesian;
    write_shape(gui, workshop, network);
    replace_points(workshop, network);
    write_text(element_with_id(gui, IdSaveName), "%s", name);
    write_colour(gui, IdColourA, network.colours[0]);
    write_colour(gui, IdColourB, network.colours[1]);
    write_network_texts(gui, network);
    write_text(element_with_id(gui, IdTrainingResult), "%s", "");  // no training of this one yet
    return NetworkReadOk;
}

void write_network_texts(Gui& gui, const Network& network) {
    GuiElement& statistics = element_with_id(gui, IdStatistics);
    write_network_summary(network, statistics.text, static_cast<size_t>(statistics.text_capacity));
    draw_classed_as_table(gui, network);
}

void load_failure_text(NetworkRead read, const char* name, char* text, size_t size, const FileDetails* details) {
    char reason[200] = "";
    if (read == NetworkNameRefused) {
        name_check_text(check_network_name(name), name, reason, sizeof reason);
    } else if (read == NetworkDamaged && details && details->format == FormatVersion2) {
        std::snprintf(reason, sizeof reason, "fichier abîmé : %s", damage_reason(details->damage));
    } else {
        std::snprintf(reason, sizeof reason, kLoadReasons[read < NetworkReadCount ? read : NetworkNotRead],
                      name);
    }
    std::snprintf(text, size, "Impossible de Charger le Réseau : %s", reason);
}

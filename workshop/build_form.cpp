#include "workshop/build_form.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "gui/element.h"
#include "net/network.h"
#include "sets/network_recipe.h"
#include "text/scan.h"
#include "text/utf8.h"
#include "workshop/settings.h"
#include "workshop/workshop.h"

namespace {

// A field of the form and the text it starts with.
struct StartText {
    int32_t id;
    const char* text;
};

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

// Whether text holds nothing but blanks.
bool blank(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    return *text == '\0';
}

// A colour field: an empty (or all-blank) one gives the colour the drawing page shows for it.
bool read_form_colour(const char* text, uint32_t fallback, uint32_t& rgb) {
    if (!blank(text)) return read_colour_field(text, rgb);
    rgb = fallback;
    return true;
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
    if (!read_rate_field(text_of(gui, IdEpsilon), form.epsilon)) return BuildBadEpsilon;
    if (!read_real_field(text_of(gui, IdThreshold), form.threshold)) return BuildBadThreshold;
    if (form.shape == Spirals) {
        const BuildResult spirals = read_spiral_fields(gui, form);
        if (spirals != BuildOk) return spirals;
    }
    form.mode = workshop.coding;
    if (!read_form_colour(text_of(gui, IdColourA), kDefaultColourA, form.colour_a)) return BuildBadColourA;
    if (!read_form_colour(text_of(gui, IdColourB), kDefaultColourB, form.colour_b)) return BuildBadColourB;
    const size_t placed = workshop.placed_points.size();
    const bool usable_points = placed >= 1 && placed <= static_cast<size_t>(kMaxPointCount);
    if (form.shape == Custom && !usable_points) return BuildNoPoints;
    const auto is_test = [](const PlacedPoint& point) { return point.test; };
    const auto& points = workshop.placed_points;
    if (form.shape == Custom && std::all_of(points.begin(), points.end(), is_test)) return BuildNoTrainingPoints;
    if (training_settings_problem(form.epsilon, form.threshold)) return BuildCannotLearn;
    return BuildOk;
}

// [build-result] The status message of each code of the form; every one is shown in orange.
constexpr const char* kBuildMessages[] = {
    nullptr,  // BuildOk
    "Vous n'avez pas entré la Configuration des Couches du Réseau",  // BuildNoLayers
    "L'interprétation des couches a échoué",  // BuildBadLayers, followed by the reason
    "Forme Selectionnée inconnue",  // BuildUnknownShape
    "Facteur d'Apprentissage Epsilon non reconnu",  // BuildBadEpsilon
    "Seuil d'Apprentissage non reconnu",  // BuildBadThreshold
    "Nombre de Points de la Spirale non reconnu",  // BuildBadPointCount
    "Offset de la Spirale non reconnu",  // BuildBadOffset
    "Phase de génération de la Spirale non reconnu",  // BuildBadPhase
    "Impossible de générer la Forme demandée",  // BuildSetFailed
    "La Couleur A entrée est incorrecte, elle n'est pas dans le bon format",  // BuildBadColourA
    "La Couleur B entrée est incorrecte, elle n'est pas dans le bon format",  // BuildBadColourB
    "Erreur Inconnu... Pas de Bol",  // BuildNoPoints, and any code outside the table
    "",  // BuildCannotLearn: training_settings_problem says it all
    "Pourcentage de Points de test non reconnu (de 0 à 90)",  // BuildBadTestShare
    "Tous les points placés sont des points de test : placez des points des Formes A ou B",  // BuildNoTrainingPoints
};
static_assert(sizeof kBuildMessages / sizeof kBuildMessages[0] == BuildResultCount,
              "one message per build result");

// [layer-check] What is wrong with a refused layer list, after "L'interprétation des couches a
// échoué : "; %s is the word at fault, or the separator, or nothing.
constexpr const char* kLayerReasons[] = {
    "",                                                  // LayersOk
    "« %s » n'est pas un nombre entier de neurones",     // LayersNotWhole
    "une couche ne peut avoir 0 neurone",                // LayersZero
    "séparez les couches par des espaces, pas par « %s »",  // LayersSeparator
    "",                                                  // LayersTooMany: layer_reason
    "",                                                  // LayersTooManyWeights: layer_reason
};
static_assert(sizeof kLayerReasons / sizeof kLayerReasons[0] == LayerCheckCount, "one reason per check");

// The refused word, or its separator, cut to kShownBytes of whole characters and "..." so that
// the message fits the status line.
void layer_word(const char* layers, const LayerReport& report, char* word, size_t size) {
    constexpr size_t kShownBytes = 16;
    const char* start = layers + report.word_start;
    size_t length = report.word_length;
    if (report.check == LayersSeparator) {
        start += std::strspn(start, "0123456789");
        if (*start == '\t') start = "tabulation";
        length = std::strcspn(start, "0123456789");
    }
    const size_t shown = whole_characters_length(start, std::min(length, kShownBytes));
    std::snprintf(word, size, "%.*s%s", static_cast<int>(shown), start, shown < length ? "..." : "");
}

void layer_reason(const char* layers, char* text, size_t size) {
    const LayerReport report = check_layer_text(layers);
    switch (report.check) {
    case LayersTooMany:
        std::snprintf(text, size, "%d couches cachées, %d au plus", report.hidden_count, kMaxLayerCount - 2);
        return;
    case LayersTooManyWeights:
        if (report.weight_count == INT64_MAX) {
            std::snprintf(text, size, "trop de poids, %d au plus", kMaxWeightCount);
        } else {
            std::snprintf(text, size, "%lld poids, %d au plus", static_cast<long long>(report.weight_count),
                          kMaxWeightCount);
        }
        return;
    default: break;
    }
    char word[32];
    layer_word(layers, report, word, sizeof word);
    std::snprintf(text, size, kLayerReasons[report.check], word);
}

// The message of an epsilon field that reads as a number below 0, or null.
const char* negative_epsilon_text(BuildResult code, const Gui& gui) {
    double value = 0.0;
    if (code == BuildBadEpsilon && read_real_field(text_of(gui, IdEpsilon), value) && value < 0.0) {
        return "Facteur d'Apprentissage Epsilon négatif : il doit être positif ou nul";
    }
    return nullptr;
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

bool read_rate_field(const char* text, double& value) {
    double number;
    if (!read_real_field(text, number) || number < 0.0) return false;
    value = number;
    return true;
}

const char* training_settings_problem(double epsilon, double threshold) {
    if (epsilon == 0.0) return "Facteur Epsilon nul : l'apprentissage ne changerait aucun poids";
    if (threshold >= 2.0) {
        return "Seuil de 2 ou plus : l'erreur d'un cycle reste sous 2, l'apprentissage s'arrêterait "
               "sans rien apprendre";
    }
    return nullptr;
}

void write_start_form(Gui& gui, Workshop& workshop) {
    const StartText kStart[] = {
        {IdLayers, "10 10"}, {IdEpsilon, "0.05"}, {IdThreshold, "0.1"}, {IdPointCount, "194"},
        {IdOffset, "0"},     {IdPhase, "0"},      {IdColourA, "FF8000"}, {IdColourB, "0080FF"},
    };
    for (const StartText& field : kStart) write_text(element_with_id(gui, field.id), "%s", field.text);
    workshop.shape = Spirals;
    workshop.coding = Polar;
}

void build_failure_text(BuildResult code, const Gui& gui, char* text, size_t size) {
    if (code <= BuildOk || code >= BuildResultCount) code = BuildNoPoints;
    char reason[192];
    switch (code) {
    case BuildBadLayers:
        layer_reason(text_of(gui, IdLayers), reason, sizeof reason);
        std::snprintf(text, size, "%s : %s", kBuildMessages[code], reason);
        return;
    case BuildCannotLearn: {
        double epsilon = 0.0, threshold = 0.0;
        read_real_field(text_of(gui, IdEpsilon), epsilon);
        read_real_field(text_of(gui, IdThreshold), threshold);
        const char* problem = training_settings_problem(epsilon, threshold);
        std::snprintf(text, size, "%s", problem ? problem : "");
        return;
    }
    default: break;
    }
    const char* negative = negative_epsilon_text(code, gui);
    std::snprintf(text, size, "%s", negative ? negative : kBuildMessages[code]);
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

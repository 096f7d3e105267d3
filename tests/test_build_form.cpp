// Building a network from the creation form: the field readers, the codes of a failed build
// with their messages and the order of the checks, and what an accepted form builds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "net/network.h"
#include "sets/custom_set.h"
#include "sets/network_recipe.h"
#include "tests/workshop_fixture.h"
#include "workshop/build_form.h"
#include "workshop/training_panel.h"

namespace {

// One text given to a field reader: whether it reads, and the value it then gives.
template <typename T>
struct ReadCase {
    // Each row of a table is one of these; in the tables the middle column's 1 and 0 stand for
    // true and false.
    const char* text;
    bool read;
    // Ignored when read is false: the tables put 0 there, and expect_reads checks the untouched
    // value instead.
    T value;
};

// Runs the reader on every case; a refused text must leave the destination as it was.
template <typename T>
void expect_reads(bool (*reader)(const char*, T&), const std::vector<ReadCase<T>>& cases) {
    // None of the tables expects 42, so a reader that clears or half fills its destination before
    // refusing the text is caught.
    const T untouched = static_cast<T>(42);
    for (const ReadCase<T>& c : cases) {
        // Set afresh for each case, as a value left by the case before could pass for an untouched
        // destination or for a correct read.
        T value = untouched;
        EXPECT_EQ(reader(c.text, value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.read ? c.value : untouched) << '"' << c.text << '"';
    }
}

TEST(FormFields, RealNumbersAsScanfReadsThemButFinite) {
    // Reading stops at the first character that can't continue the number: "1,5,3" gives 1.5, and
    // "-2,5e-1" is -2.5 times 0.1, or -0.25. "1e999" is too large for a double and is refused just
    // as a typed "inf" is.
    expect_reads<double>(read_real_field, {
        {"0.5", 1, 0.5},      {"  2", 1, 2.0},       {"0.5abc", 1, 0.5}, {"-1", 1, -1.0},
        {"1e-3", 1, 0.001},   {"0", 1, 0.0},         {"", 0, 0},         {"abc", 0, 0},
        {".", 0, 0},          {"nan", 0, 0},         {"inf", 0, 0},      {"-infinity", 0, 0},
        {"1e999", 0, 0},      {"  ", 0, 0},
        // the decimal comma of French users
        {"0,05", 1, 0.05},    {"-2,5e-1", 1, -0.25}, {",5", 1, 0.5},     {"1,5,3", 1, 1.5},
        {",", 0, 0},
    });
}

TEST(FormFields, IntegersWithinThirtyTwoBits) {
    // The two bounds are accepted and the next value beyond each is refused, not clamped. "1.9"
    // gives 1 because the digits end at the point, which then counts as trailing text.
    expect_reads<int32_t>(read_integer_field, {
        {"194", 1, 194},
        {" 7 points", 1, 7},
        {"-3", 1, -3},
        {"2147483647", 1, INT32_MAX},
        {"-2147483648", 1, INT32_MIN},
        {"2147483648", 0, 0},
        {"-2147483649", 0, 0},
        {"4294967297", 0, 0},  // would wrap to 1 in 32 bits
        {"99999999999999999999999", 0, 0},
        {"", 0, 0},
        {"x1", 0, 0},
        {"1.9", 1, 1},
    });
}

TEST(FormFields, ColoursKeepTheLowTwentyFourBitsOfAnyLength) {
    // The value is the typed number modulo 2^24: "1FF8000" loses its leading 1 and "-1" becomes
    // FFFFFF. Trailing text is ignored, but a text without a hexadecimal digit where the number
    // should start is refused, "#FF8000" included.
    expect_reads<uint32_t>(read_colour_field, {
        {"FF8000", 1, 0xFF8000},
        {"ff", 1, 0x0000FF},
        {"1FF8000", 1, 0xFF8000},
        {"123456789ABCDEF0123FF8000", 1, 0xFF8000},  // far beyond 64 bits
        {"0x00FF00", 1, 0x00FF00},
        {"  0080FFzz", 1, 0x0080FF},
        {"-1", 1, 0xFFFFFF},
        {"0xg", 1, 0x000000},  // "0" is read, as "%x" reads it
        {"GG", 0, 0},
        {"", 0, 0},
        {"#FF8000", 0, 0},
    });
}

class BuildForm : public WorkshopTest {
protected:
    // Builds and trains a network from the valid form, as "Apprendre" does.
    void build_existing_network() {
        open_creation_page();
        fill_spiral_form();
        click_learn();
        ASSERT_TRUE(network_held(app.network));
        open_creation_page();
    }
};

TEST_F(BuildForm, FailedBuildShowsItsMessageInOrangeAndKeepsTheNetwork) {
    struct Case {
        const char* name;
        std::vector<FieldText> texts;  // written over the valid form
        std::string message;
    };
    const char* const no_layers = "Vous n'avez pas entré la Configuration des Couches du Réseau";
    const std::string bad_layers = "L'interprétation des couches a échoué : ";
    const char* const bad_count = "Nombre de Points de la Spirale non reconnu";
    const char* const bad_offset = "Offset de la Spirale non reconnu";
    const char* const bad_epsilon = "Facteur d'Apprentissage Epsilon non reconnu";
    const char* const generic = "Erreur Inconnu... Pas de Bol";
    const char* const bad_share = "Pourcentage de Points de test non reconnu (de 0 à 90)";
    const Case cases[] = {
        {"empty layers win over everything",
         {{15, ""}, {19, "?"}, {16, "x"}, {17, "x"}, {20, "0"}, {24, "GG"}, {25, "GG"}},
         no_layers},
        {"caption with a trailing blank", {{19, "Spirale "}, {16, "x"}}, "Forme Selectionnée inconnue"},
        {"bad epsilon before bad layer characters", {{15, "10,10"}, {16, "abc"}}, bad_epsilon},
        {"epsilon that is not a number", {{16, "nan"}}, bad_epsilon},
        {"threshold", {{17, ""}, {20, "x"}}, "Seuil d'Apprentissage non reconnu"},
        {"point count 0", {{20, "0"}, {21, "x"}}, bad_count},
        {"negative point count", {{20, "-20"}}, bad_count},
        {"point count above the bound", {{20, "1000001"}}, bad_count},
        {"point count beyond 32 bits", {{20, "4294967316"}}, bad_count},
        {"offset", {{21, "x"}, {22, "x"}}, bad_offset},
        {"offset beyond 32 bits", {{21, "2147483648"}}, bad_offset},
        {"phase", {{22, ""}, {24, "GG"}}, "Phase de génération de la Spirale non reconnu"},
        {"test share above 90, before the colours", {{IdTestShare, "91"}, {24, "GG"}}, bad_share},
        {"negative test share", {{IdTestShare, "-1"}}, bad_share},
        {"unreadable test share", {{IdTestShare, "trente"}}, bad_share},
        {"phase before the test share", {{22, ""}, {IdTestShare, "x"}}, "Phase de génération de la Spirale non reconnu"},
        {"colour A", {{24, "GG"}, {25, "GG"}},
         "La Couleur A entrée est incorrecte, elle n'est pas dans le bon format"},
        {"colour B", {{25, "GG"}},
         "La Couleur B entrée est incorrecte, elle n'est pas dans le bon format"},
        {"custom shape without a placed point",
         {{19, "Personnalisée"}, {20, ""}, {21, ""}, {22, ""}},
         generic},
        {"negative epsilon", {{16, "-0.05"}, {17, "x"}},
         "Facteur d'Apprentissage Epsilon négatif : il doit être positif ou nul"},
        {"epsilon 0, once every other field passes", {{16, "0"}, {15, "10,10"}},
         "Facteur Epsilon nul : l'apprentissage ne changerait aucun poids"},
        {"threshold 2", {{17, "2"}},
         "Seuil de 2 ou plus : l'erreur d'un cycle reste sous 2, l'apprentissage s'arrêterait sans "
         "rien apprendre"},
        // The layer list, checked last, names what is wrong with it.
        {"10,10 once every other field passes", {{15, "10,10"}},
         bad_layers + "séparez les couches par des espaces, pas par « , »"},
        {"a semicolon after a good layer", {{15, "5 10;10"}},
         bad_layers + "séparez les couches par des espaces, pas par « ; »"},
        {"a tab in the layers", {{15, "4\t4"}},
         bad_layers + "séparez les couches par des espaces, pas par « tabulation »"},
        {"a decimal number", {{15, "10 2.5"}}, bad_layers + "« 2.5 » n'est pas un nombre entier de neurones"},
        {"a negative number", {{15, "-3"}}, bad_layers + "« -3 » n'est pas un nombre entier de neurones"},
        {"a word", {{15, "dix"}}, bad_layers + "« dix » n'est pas un nombre entier de neurones"},
        {"a long word, cut", {{15, "abcdefghijklmnopqrstuvwxyz"}},
         bad_layers + "« abcdefghijklmnop... » n'est pas un nombre entier de neurones"},
        {"a layer of no neuron", {{15, "4 0"}}, bad_layers + "une couche ne peut avoir 0 neurone"},
        {"a zero written 000", {{15, "000"}}, bad_layers + "une couche ne peut avoir 0 neurone"},
        {"just above the weight limit", {{15, "1999 2000"}},
         bad_layers + "4005998 poids, 4000000 au plus"},
        {"a layer beyond 32 bits", {{15, "99999999999"}},
         bad_layers + "8589934588 poids, 4000000 au plus"},
    };
    build_existing_network();
    const int32_t sizes_before = network.layer_count;
    const double* weights_before = layer_weights(network, 1);
    const std::vector<double> weights = weight_list(network);
    const std::string summary = by_id(29).text;
    app.workshop.network_unsaved = 0;  // as if saved: "Apprendre" builds at once, asking nothing

    for (const Case& c : cases) {
        fill_spiral_form();
        write(c.texts);
        set_status(app.gui, "", 0);
        click_learn();
        EXPECT_EQ(status_text(), c.message) << c.name;
        EXPECT_TRUE(status_orange()) << c.name;
        EXPECT_EQ(page_shown(), 3) << c.name;
        EXPECT_EQ(app.gui.focused, nullptr) << c.name;
        // The network trained before is still there, untouched.
        EXPECT_TRUE(network_held(app.network)) << c.name;
        ASSERT_EQ(layer_weights(network, 1), weights_before) << c.name;
        EXPECT_EQ(network.layer_count, sizes_before) << c.name;
        EXPECT_EQ(weight_list(network),
                  weights)
            << c.name;
        EXPECT_EQ(by_id(29).text, summary) << c.name;
    }

    // Still usable: "Tracer" and "Améliorer" act on it.
    act(9);
    EXPECT_EQ(status_text(), "Résultat du Dernier Apprentissage");
    act(7);
    EXPECT_EQ(status_head(), "Résultat de l'Apprentissage : seuil atteint");
}

TEST_F(BuildForm, AcceptedFormsBuildWhatTheyRead) {
    struct Case {
        const char* name;
        std::vector<FieldText> texts;  // written over the valid form
        bool polar;
        int32_t layer_count;
        ShapeKind shape;
        int32_t point_count;
        int32_t offset;
        double phase, epsilon, threshold;
        uint32_t colour_a, colour_b;
    };
    const Case cases[] = {
        {"the valid form", {}, false, 3, Spirals, 20, 0, 0.0, 0.1, 1.9, 0xFF8000, 0x0080FF},
        {"blue typed as FF, orange with a ninth bit",
         {{24, "FF"}, {25, "1FF8000"}}, false, 3, Spirals, 20, 0, 0.0, 0.1, 1.9, 0x0000FF,
         0xFF8000},
        {"empty colour fields: the colours the drawing page shows",
         {{24, ""}, {25, "   "}}, false, 3, Spirals, 20, 0, 0.0, 0.1, 1.9, kDefaultColourA,
         kDefaultColourB},
        {"numbers followed by text, zero and negative values",
         {{16, "0.5abc"}, {17, "0"}, {20, "7 points"}, {21, "-3"}, {22, "-1.5"}, {15, " 10  10 "}},
         true, 4, Spirals, 7, -3, -1.5, 0.5, 0.0, 0xFF8000, 0x0080FF},
        {"the largest offset, a large epsilon", {{21, "2147483647"}, {16, "3"}}, false, 3, Spirals, 20,
         INT32_MAX, 0.0, 3.0, 1.9, 0xFF8000, 0x0080FF},
        {"custom shape: the spiral fields are not read",
         {{19, "Personnalisée"}, {20, ""}, {21, "x"}, {22, "?"}, {15, ""}, {15, " "}},
         true, 2, Custom, 2, 0, 0.0, 0.1, 1.9, 0xFF8000, 0x0080FF},
    };
    app.workshop.placed_points = {{0.25, 0.75, 0}, {0.5, 0.25, 1}};
    for (const Case& c : cases) {
        fill_spiral_form();
        write(c.texts);
        app.workshop.coding = c.polar ? Polar : Cartesian;
        ASSERT_EQ(build_network_from_form(app.gui, app.workshop, app.network, app.config), BuildOk) << c.name;
        EXPECT_EQ(network.layer_count, c.layer_count) << c.name;
        EXPECT_EQ(network.coord_mode, c.polar ? Polar : Cartesian) << c.name;
        EXPECT_EQ(network.shape, c.shape) << c.name;
        EXPECT_EQ(network.point_count, c.point_count) << c.name;
        if (c.shape == Spirals) {
            EXPECT_EQ(network.offset, c.offset) << c.name;
        }
        EXPECT_EQ(network.phase, c.phase) << c.name;
        EXPECT_EQ(network.epsilon, c.epsilon) << c.name;
        EXPECT_EQ(network.threshold, c.threshold) << c.name;
        EXPECT_EQ(colour_rgb(network.colours[0]), c.colour_a) << c.name;
        EXPECT_EQ(colour_rgb(network.colours[1]), c.colour_b) << c.name;
        EXPECT_EQ(network.time_spent, 0) << c.name;
        for (int32_t p = 0; p < network.point_count; ++p) {
            EXPECT_TRUE(std::isfinite(sample_inputs(network, p)[0]) && std::isfinite(sample_inputs(network, p)[1]))
                << c.name << ": sample " << p;
        }
    }
    // The placed points are read, not taken: the form leaves them to the editor.
    EXPECT_EQ(app.workshop.placed_points.size(), 2u);
    EXPECT_EQ(sample_inputs(network, 0)[0], 1.0) << "polar radius of the farthest point";
}

// "Points de test" holds out its share of the spirals' points, drawn by the build's generator;
// empty, blank or 0 is no test set. Placed points keep the role they were placed with, and
// placed points that are all test points are refused before anything changes.
TEST_F(BuildForm, TheTestShareAndTestPointsMakeTheTestSet) {
    struct Case {
        const char* share;
        int32_t test_count;   // of the 20 spiral points
    };
    const Case cases[] = {{"", 0}, {"  ", 0}, {"0", 0}, {"30", 6}, {" 33 %", 6}, {"5", 1}, {"90", 18}};
    for (const Case& c : cases) {
        fill_spiral_form();
        write({{IdTestShare, c.share}});
        ASSERT_EQ(build_network_from_form(app.gui, app.workshop, app.network, app.config), BuildOk) << c.share;
        EXPECT_EQ(network.test_count, c.test_count) << '"' << c.share << '"';
        EXPECT_EQ(whole_point_count(network), 20) << c.share;
        EXPECT_EQ(network.roles.size(), c.test_count > 0 ? 20u : 0u) << c.share;
    }

    fill_spiral_form();
    write({{IdTestShare, "50"}, {19, "Personnalisée"}});
    app.workshop.placed_points = {{0.25, 0.75, 0}, {0.5, 0.25, 1, true}, {0.7, 0.2, 0, true}};
    ASSERT_EQ(build_network_from_form(app.gui, app.workshop, app.network, app.config), BuildOk);
    EXPECT_EQ(network.point_count, 1) << "the spiral share is not read for placed points";
    ASSERT_EQ(network.test_count, 2);
    EXPECT_EQ(network.roles, (std::vector<uint8_t>{TrainingPoint, TestPoint, TestPoint}));

    const std::vector<double> weights = weight_list(network);
    app.workshop.placed_points = {{0.5, 0.25, 1, true}, {0.7, 0.2, 0, true}};
    EXPECT_EQ(build_network_from_form(app.gui, app.workshop, app.network, app.config), BuildNoTrainingPoints);
    EXPECT_EQ(weight_list(network), weights) << "the held network stays";
    EXPECT_EQ(network.test_count, 2);
}

// Building over a held network replaces it: a build from an unchanged form is a new network
// with fresh weights and a time counter at 0, never two networks at once.
TEST_F(BuildForm, BuildingAgainReplacesTheHeldNetwork) {
    fill_spiral_form();
    ASSERT_EQ(build_network_from_form(app.gui, app.workshop, app.network, app.config), BuildOk);
    network.time_spent = 1234;
    write({{15, "5 5"}});
    ASSERT_EQ(build_network_from_form(app.gui, app.workshop, app.network, app.config), BuildOk);
    EXPECT_EQ(network.layer_count, 4);
    EXPECT_EQ(network.time_spent, 0);
    EXPECT_TRUE(network_held(app.network));
}

// The form a new user finds builds the polar spirals of 194 points on layers 10 10, and its
// first "Apprendre" reaches the threshold, on several draws of the weights and samples.
TEST_F(BuildForm, TheStartFormLearnsTheSpirals) {
    set_config_defaults(app.config);
    open_creation_page();
    write_start_form(app.gui, app.workshop);
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        srand(seed);
        click_learn();
        EXPECT_EQ(status_head(), "Résultat de l'Apprentissage : seuil atteint");
        EXPECT_FALSE(status_orange());
        ASSERT_TRUE(network_held(app.network));
        EXPECT_EQ(network.layer_sizes, (std::vector<int32_t>{2, 10, 10, 2}));
        EXPECT_EQ(network.coord_mode, Polar);
        EXPECT_EQ(network.shape, Spirals);
        EXPECT_EQ(network.point_count, 194);
        EXPECT_EQ(network.epsilon, 0.05);
        EXPECT_EQ(network.threshold, 0.1);
        EXPECT_EQ(colour_rgb(network.colours[0]), kDefaultColourA);
        EXPECT_EQ(colour_rgb(network.colours[1]), kDefaultColourB);
        const TrainingFigures& run = app.workshop.training;
        EXPECT_TRUE(run.reached);
        EXPECT_LE(run.tally.last_error_sum, 0.1 * run.cycle_size);
        app.workshop.network_unsaved = false;  // the next build replaces it unasked
        open_creation_page();
    }
}

// The coordinate switch's help, under the pointer, says why the cartesian coding fails on the
// spirals; switched on (polar), it does not keep the status line once the pointer has left.
TEST_F(BuildForm, TheCodingSwitchSaysThatCartesianCodingCannotLearnTheSpirals) {
    open_creation_page();
    app.workshop.coding = Polar;
    const std::string help = "Codage des points: les Coordonnées Cartésiennes ne peuvent apprendre les "
                             "spirales sans biais, les Polaires le peuvent";
    send(motion_event(364, 330));  // over the switch
    frame();
    EXPECT_EQ(status_text(), help);
    EXPECT_TRUE(by_id(1).visible);
    send(motion_event(700, 560));  // over nothing
    for (int f = 0; f < 4; ++f) frame();
    EXPECT_EQ(by_id(IdCoordSwitch).state, Active) << "polar coding";
    EXPECT_FALSE(by_id(1).visible) << "the help stays: " << status_text();
}

}  // namespace

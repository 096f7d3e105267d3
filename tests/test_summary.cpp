// The network summary shown on the network page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "net/network.h"
#include "sets/custom_set.h"
#include "sets/spirals.h"
#include "view/summary.h"

namespace {

// A network of the given hidden layers whose weights are all 0, so that every output is 0 and
// no sample is classed right (a tie is wrong), with the 194 spiral samples or no sample at all.
struct SummaryFixture {
    Network net{};
    explicit SummaryFixture(const char* hidden_layers, bool samples = true) {
        EXPECT_TRUE(build_network(net, hidden_layers, 1.0)) << hidden_layers;
        std::fill(net.weight_store.begin(), net.weight_store.end(), 0.0);
        if (samples) {
            EXPECT_TRUE(generate_spirals(net, 194, 0, Cartesian));
        }
        net.shape = Spirals;
        net.epsilon = 0.01;
        net.threshold = 0.1;
        net.time_spent = 12340;
    }
    ~SummaryFixture() { release_network(net); }
};

std::string summary_of(const Network& n, size_t capacity = 512) {
    std::vector<char> buffer(capacity, 'X');
    write_network_summary(n, buffer.data(), capacity);
    return buffer.data();
}

TEST(Summary, SpiralExampleByteForByteAndRewrittenFromTheStart) {
    SummaryFixture f("10 10");
    const char* expected =
        "> Configuration: \n"
        "10 10 \n"
        "Nombre de Neurones: 20\n"
        "\n"
        "> Forme\n"
        "Type de Forme: Spirales\n"
        "Codage: Cartésiennes\n"
        "Nombre de Points: 194\n"
        "Offset: 0, Phase: 0.000000\n"
        "\n"
        "> Apprentissage\n"
        "Epsilon: 0.010000\n"
        "Seuil: 0.100000\n"
        "Temps passé: 12.34 s\n"
        "Précision: 0.0 %\n";
    char buffer[512];
    write_network_summary(f.net, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, expected);
    write_network_summary(f.net, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, expected);
}

TEST(Summary, CustomSetWithoutHiddenLayer) {
    SummaryFixture f("", false);
    const std::vector<PlacedPoint> points = {{0.2, 0.3, 0}, {0.5, 0.5, 1}, {0.9, 0.1, 0}};
    ASSERT_TRUE(build_custom_set(f.net, points.data(), 3, Polar));
    f.net.coord_mode = Polar;
    f.net.offset = 9;
    f.net.epsilon = 0.0000001;
    f.net.time_spent = 0;
    EXPECT_EQ(summary_of(f.net),
              "> Configuration: \n"
              "\n"
              "Nombre de Neurones: 0\n"
              "\n"
              "> Forme\n"
              "Type de Forme: Personnalisée\n"
              "Codage: Polaires\n"
              "Nombre de Points: 3\n"
              "\n"
              "> Apprentissage\n"
              "Epsilon: 0.000000\n"
              "Seuil: 0.100000\n"
              "Temps passé: 0.00 s\n"
              "Précision: 0.0 %\n");
}

TEST(Summary, TimesAndOtherShapes) {
    struct Case { int32_t ms; const char* shown; };
    const Case times[] = {{0, "0.00 s"}, {12340, "12.34 s"}, {999, "1.00 s"}, {-1500, "-1.50 s"}};
    for (const Case& c : times) {
        SummaryFixture f("3", false);
        f.net.time_spent = c.ms;
        const std::string text = summary_of(f.net);
        EXPECT_NE(text.find(std::string("Temps passé: ") + c.shown + "\n"), std::string::npos)
            << c.ms << " ms gave:\n" << text;
    }
    // A shape that is neither kind names none and shows no spiral lines.
    SummaryFixture f("3");
    f.net.shape = static_cast<ShapeKind>(7);
    const std::string text = summary_of(f.net);
    EXPECT_NE(text.find("Type de Forme: Codage: Cartésiennes\nNombre de Points: 194\n\n> Apprentissage"),
              std::string::npos)
        << text;
}

// The share of samples whose larger output is their class's, over the whole set, with one
// decimal; without samples there is nothing to measure.
TEST(Summary, AccuracyOverTheSet) {
    // No hidden layer: output 0 is tanh(x), output 1 tanh(y), so class A is told where x > y.
    SummaryFixture f("", false);
    const double weights[] = {1.0, 0.0, 0.0, 1.0};
    set_weight_list(f.net, weights);
    const std::vector<PlacedPoint> points = {{0.8, 0.2, 0}, {0.3, 0.6, 1}, {0.9, 0.1, 1}, {0.7, 0.4, 0},
                                             {0.1, 0.9, 1}, {0.2, 0.7, 0}};
    ASSERT_TRUE(build_custom_set(f.net, points.data(), 6, Cartesian));
    EXPECT_NE(summary_of(f.net).find("\nPrécision: 66.7 %\n"), std::string::npos) << summary_of(f.net);
    f.net.point_count = 0;
    EXPECT_NE(summary_of(f.net).find("\nPrécision: --\n"), std::string::npos) << summary_of(f.net);
}

// With a test set, the summary counts the test points beside the training ones and gives the
// accuracy of each; the table gives how many of each class and role are classed as each class.
// Without one, the table has no row and the summary no test figure.
TEST(Summary, TrainingAndTestPointsEachMeasured) {
    // No hidden layer: output 0 is tanh(x), output 1 tanh(y), so class A is told where x > y.
    SummaryFixture f("", false);
    const double weights[] = {1.0, 0.0, 0.0, 1.0};
    set_weight_list(f.net, weights);
    // Training: A right, B right, B wrong, A right. Test: A wrong, A right, B wrong, B right, B right.
    const std::vector<PlacedPoint> points = {
        {0.8, 0.2, 0},       {0.3, 0.6, 1},       {0.9, 0.1, 1},       {0.1, 0.9, 0, true},
        {0.7, 0.4, 0},       {0.6, 0.1, 0, true}, {0.6, 0.3, 1, true}, {0.2, 0.8, 1, true},
        {0.1, 0.3, 1, true},
    };
    ASSERT_TRUE(build_custom_set(f.net, points.data(), static_cast<int32_t>(points.size()), Cartesian));
    ASSERT_EQ(f.net.test_count, 5);
    const std::string text = summary_of(f.net);
    EXPECT_NE(text.find("\nPoints: 4 + 5 de test\n> Apprentissage\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nPrécision: 75.0 %\nPrécision (test): 60.0 %\n"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 14) << "the height of the summary without a test set";

    ClassedAsRow rows[kClassedAsRowCount];
    ASSERT_EQ(classed_as_rows(f.net, rows), kClassedAsRowCount);
    struct Expected {
        const char* caption;
        int32_t as_a, as_b;
    };
    const Expected expected[] = {{"Forme A", 2, 0}, {"Forme B", 1, 1}, {"Test A", 1, 1}, {"Test B", 1, 2}};
    for (int32_t r = 0; r < kClassedAsRowCount; ++r) {
        EXPECT_STREQ(rows[r].caption, expected[r].caption) << "row " << r;
        EXPECT_EQ(rows[r].as_a, expected[r].as_a) << rows[r].caption;
        EXPECT_EQ(rows[r].as_b, expected[r].as_b) << rows[r].caption;
    }

    SummaryFixture without("10 10");
    EXPECT_EQ(classed_as_rows(without.net, rows), 0);
    EXPECT_EQ(summary_of(without.net).find("test"), std::string::npos) << summary_of(without.net);
}

TEST(Summary, CutAtTheCapacity) {
    std::string layers;
    for (int i = 0; i < 250; ++i) layers += "99 ";
    SummaryFixture f(layers.c_str(), false);
    const std::string whole = summary_of(f.net, 4096);
    ASSERT_GT(whole.size(), 511u);

    std::vector<char> buffer(600, 'X');
    write_network_summary(f.net, buffer.data(), 512);
    EXPECT_EQ(strlen(buffer.data()), 511u);
    EXPECT_EQ(std::string(buffer.data()), whole.substr(0, 511));
    for (size_t i = 512; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 'X') << "byte " << i << " written";

    // Capacity 1 leaves only the terminator.
    char one[2] = {'X', 'X'};
    write_network_summary(f.net, one, 1);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(one[1], 'X');
}

}  // namespace

// The network summary shown on the network page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/network.h"
#include "view/summary.h"

namespace {

// A record holding only what the summary reads.
struct SummaryFixture {
    std::vector<int32_t> sizes;
    Network net{};
    explicit SummaryFixture(std::vector<int32_t> layer_sizes) : sizes(std::move(layer_sizes)) {
        net.layer_count = static_cast<int32_t>(sizes.size());
        net.layer_sizes = sizes.data();
        net.shape = Spirals;
        net.point_count = 194;
        net.epsilon = 0.01;
        net.threshold = 0.1;
        net.time_spent = 12340;
    }
};

std::string summary_of(const Network& n, size_t capacity = 512) {
    std::vector<char> buffer(capacity, 'X');
    write_network_summary(n, buffer.data(), capacity);
    return buffer.data();
}

TEST(Summary, SpiralExampleByteForByteAndRewrittenFromTheStart) {
    SummaryFixture f({2, 10, 10, 2});
    const char* expected =
        "> Configuration: \n"
        "10 10 \n"
        "Nombre de Neurones: 20\n"
        "\n"
        "> Forme\n"
        "Type de Forme: Spirales\n"
        "Nombre de Points: 194\n"
        "Offset: 0\n"
        "Phase: 0.000000\n"
        "\n"
        "> Apprentissage\n"
        "Epsilon: 0.010000\n"
        "Seuil: 0.100000\n"
        "Temps passé: 12.34 s\n";
    char buffer[512];
    write_network_summary(f.net, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, expected);
    write_network_summary(f.net, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, expected);
}

TEST(Summary, CustomSetWithoutHiddenLayer) {
    SummaryFixture f({2, 2});
    f.net.shape = Custom;
    f.net.point_count = 3;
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
              "Nombre de Points: 3\n"
              "\n"
              "> Apprentissage\n"
              "Epsilon: 0.000000\n"
              "Seuil: 0.100000\n"
              "Temps passé: 0.00 s\n");
}

TEST(Summary, TimesAndOtherShapes) {
    struct Case { int32_t ms; const char* shown; };
    const Case times[] = {{0, "0.00 s"}, {12340, "12.34 s"}, {999, "1.00 s"}, {-1500, "-1.50 s"}};
    for (const Case& c : times) {
        SummaryFixture f({2, 3, 2});
        f.net.time_spent = c.ms;
        const std::string text = summary_of(f.net);
        EXPECT_NE(text.find(std::string("Temps passé: ") + c.shown + "\n"), std::string::npos)
            << c.ms << " ms gave:\n" << text;
    }
    // A shape that is neither kind names none and shows no spiral lines.
    SummaryFixture f({2, 3, 2});
    f.net.shape = static_cast<ShapeKind>(7);
    const std::string text = summary_of(f.net);
    EXPECT_NE(text.find("Type de Forme: Nombre de Points: 194\n\n> Apprentissage"), std::string::npos) << text;
}

TEST(Summary, CutAtTheCapacity) {
    std::vector<int32_t> sizes(200, 1000);
    sizes.front() = sizes.back() = 2;
    SummaryFixture f(sizes);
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

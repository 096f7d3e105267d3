// The training sets: polar conversion, scaling, the two spirals, the custom set, the test set held
// out of them and the making of a network from its recipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/network.h"
#include "sets/custom_set.h"
#include "sets/encoding.h"
#include "sets/network_file.h"
#include "sets/network_recipe.h"
#include "sets/spirals.h"

namespace {

using Pair = std::vector<double>;

// Gives each test a network built from an empty layer text with weight interval 1.0 and no
// training set yet. The check is an EXPECT because the ASSERT macros return from the function
// around them, which a constructor does not allow.
struct ScopedNetwork {
    Network net{};
    ScopedNetwork() { EXPECT_TRUE(build_network(net, "", 1.0)); }
};

// Copies the two inputs of each training sample out of the network, so a list taken earlier keeps
// its values when the set is rebuilt. It stops at point_count, so samples held out as test points
// are not in it.
std::vector<Pair> inputs_of(const Network& n) {
    std::vector<Pair> pairs;
    for (int32_t p = 0; p < n.point_count; ++p) pairs.push_back({sample_inputs(n, p)[0], sample_inputs(n, p)[1]});
    return pairs;
}

std::vector<Pair> targets_of(const Network& n) {
    std::vector<Pair> pairs;
    for (int32_t p = 0; p < n.point_count; ++p) pairs.push_back({sample_targets(n, p)[0], sample_targets(n, p)[1]});
    return pairs;
}

// Compares sample by sample within the tolerance. A difference in size ends this helper before the
// loop could index past the shorter list, but the calling test goes on.
void expect_pairs_near(const std::vector<Pair>& got, const std::vector<Pair>& expected, double tolerance) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t p = 0; p < got.size(); ++p) {
        EXPECT_NEAR(got[p][0], expected[p][0], tolerance) << "sample " << p << ", first value";
        EXPECT_NEAR(got[p][1], expected[p][1], tolerance) << "sample " << p << ", second value";
    }
}

// Checks the conversion to radius and angle, once into a second array and once over its own input.
// Angles run from 0 up to 2 pi, so (0, -1) gives 3 pi / 2 and not -pi / 2, and the origin has the
// fixed angle pi / 2.
TEST(ToPolar, EightPointsInPlaceAndApart) {
    const double r2 = std::sqrt(2.0);
    struct Case { double x, y, radius, angle; };
    const Case cases[] = {
        {1, 0, 1, 0},           {0, 1, 1, kPi / 2},       {-1, 0, 1, kPi},
        {0, -1, 1, 3 * kPi / 2}, {1, -1, r2, 7 * kPi / 4}, {-1, -1, r2, 5 * kPi / 4},
        {-1, 1, r2, 3 * kPi / 4}, {0, 0, 0, kPi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("point (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        const double source[2] = {c.x, c.y};
        double apart[2];
        to_polar(source, apart);
        EXPECT_NEAR(apart[0], c.radius, 1e-15);
        EXPECT_NEAR(apart[1], c.angle, 1e-15);
        // With source and result in one array, both coordinates must be read before the radius is
        // stored over x. The results are compared exactly, since the arithmetic is the same as in
        // the separate call.
        double in_place[2] = {c.x, c.y};
        to_polar(in_place, in_place);
        EXPECT_EQ(in_place[0], apart[0]);
        EXPECT_EQ(in_place[1], apart[1]);
    }
}

// Cartesian scaling uses one range for both components, while polar scaling divides the radius by
// the largest radius and the angle by 2 pi. A range of zero gives 0.5 instead of a division by
// zero.
TEST(Normalise, BothModesAndZeroRanges) {
    struct Case {
        const char* name;
        std::vector<Pair> samples;
        CoordMode mode;
        std::vector<Pair> expected;
    };
    // In the first case the common range is -2 to 3, so 1 becomes (1 + 2) / 5 = 0.6 and 2 becomes
    // 0.8. In the last case only the radii have no range: they become 0.5, while the angles pi / 2
    // and pi still become 0.25 and 0.5.
    const Case cases[] = {
        {"cartesian common range", {{-2, 1}, {2, 3}}, Cartesian, {{0, 0.6}, {0.8, 1}}},
        {"polar by radius and 2pi", {{1, kPi}, {2, kPi / 2}}, Polar, {{0.5, 0.5}, {1, 0.25}}},
        {"cartesian single sample", {{0.3, 0.7}}, Cartesian, {{0, 1}}},
        {"cartesian all equal", {{3, 3}, {3, 3}}, Cartesian, {{0.5, 0.5}, {0.5, 0.5}}},
        {"polar all at the origin", {{0, kPi / 2}, {0, kPi}}, Polar, {{0.5, 0.25}, {0.5, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each sample followed by a value outside the components, which must stay as it is.
        std::vector<double> rows;
        for (const Pair& s : c.samples) rows.insert(rows.end(), {s[0], s[1], 7.0});
        // The rows are 3 values wide and 2 of them are components, so scaling has to step by the
        // width and leave the third value alone.
        normalise_samples(rows.data(), static_cast<int32_t>(c.samples.size()), 3, 2, c.mode);
        std::vector<Pair> samples;
        for (size_t p = 0; p < rows.size(); p += 3) {
            samples.push_back({rows[p], rows[p + 1]});
            EXPECT_EQ(rows[p + 2], 7.0) << "sample " << p / 3;
        }
        expect_pairs_near(samples, c.expected, 1e-15);
    }
}

// Works small sets out by hand. The first step is t = (offset + 1) * 0.2, spiral A lies at (t cos
// t, t sin t) and spiral B at its negation, and the samples alternate A, B.
TEST(Spirals, WorkedValuesOfTwoAndFourPointsAndOffsetFive) {
    {
        SCOPED_TRACE("2 points, cartesian");
        ScopedNetwork s;
        ASSERT_TRUE(generate_spirals(s.net, 2, 0, Cartesian));
        // Here t = 0.2 puts A at about (0.19601, 0.03973) and B at the negation. The common range
        // is -0.19601 to 0.19601, so A's y becomes (0.03973 + 0.19601) / 0.39202, about 0.6014.
        expect_pairs_near(inputs_of(s.net), {{1, 0.60136}, {0, 0.39864}}, 1e-5);
        EXPECT_EQ(targets_of(s.net), (std::vector<Pair>{{1, 0}, {0, 1}}));
        EXPECT_EQ(s.net.shape, Spirals);
        EXPECT_EQ(s.net.coord_mode, Cartesian);
        EXPECT_EQ(s.net.point_count, 2);
    }
    {
        SCOPED_TRACE("4 points, polar: radius t and angle t, then t + pi for spiral B");
        ScopedNetwork s;
        ASSERT_TRUE(generate_spirals(s.net, 4, 0, Polar));
        const double turn = 2 * kPi;
        // The steps are t = 0.2 and 0.4. Dividing by the largest radius, 0.4, gives 0.5 and 1.0,
        // and the two spirals share a radius at each step, half a turn apart.
        expect_pairs_near(inputs_of(s.net),
                          {{0.5, 0.2 / turn}, {0.5, (0.2 + kPi) / turn},
                           {1.0, 0.4 / turn}, {1.0, (0.4 + kPi) / turn}}, 1e-12);
        EXPECT_EQ(s.net.coord_mode, Polar);
    }
    {
        SCOPED_TRACE("offset 5: first point (0.43483, 1.11845) before scaling");
        ScopedNetwork s;
        ASSERT_TRUE(generate_spirals(s.net, 2, 5, Cartesian));
        // Offset 5 starts at t = 6 * 0.2 = 1.2, and 1.2 cos 1.2 and 1.2 sin 1.2 are these two
        // values. As y is the larger and B is the negation of A, y sets both ends of the range.
        const double x = 0.43483, y = 1.11845;  // the common range is -y..y
        expect_pairs_near(inputs_of(s.net), {{(x + y) / (2 * y), 1}, {(y - x) / (2 * y), 0}}, 1e-5);
        EXPECT_EQ(s.net.offset, 5);
    }
}

// Recomputes 194 points and demands exactly equal doubles, so the generator's order of arithmetic
// counts as part of its result. A tolerance would let a different way of stepping t pass.
TEST(Spirals, StepGrowsByRepeatedAdditionOfAFifth) {
    ScopedNetwork s;
    s.net.phase = 0.7;
    ASSERT_TRUE(generate_spirals(s.net, 194, 3, Cartesian));
    std::vector<Pair> raw;
    double t = (3 + 1) * 0.2;
    // Adding 0.2 each time lets rounding errors build up, which (3 + 1 + m) * 0.2 would not
    // reproduce bit for bit. The expected values therefore have to step in the same way.
    for (int m = 0; m < 97; ++m, t = t + 0.2) {
        raw.push_back({t * std::cos(0.7 + t), t * std::sin(0.7 + t)});
        raw.push_back({-t * std::cos(0.7 + t), -t * std::sin(0.7 + t)});
    }
    // One low and one high are taken over x and y together, because Cartesian scaling uses a
    // common range for both components.
    double low = raw[0][0], high = raw[0][0];
    for (const Pair& p : raw) {
        low = std::min({low, p[0], p[1]});
        high = std::max({high, p[0], p[1]});
    }
    const std::vector<Pair> got = inputs_of(s.net);
    for (size_t i = 0; i < raw.size(); ++i) {
        ASSERT_EQ(got[i][0], (raw[i][0] - low) / (high - low)) << "point " << i;
        ASSERT_EQ(got[i][1], (raw[i][1] - low) / (high - low)) << "point " << i;
    }
}

// Samples alternate starting with spiral A, so an odd count leaves A with the extra point: 195
// points are 98 of A and 97 of B, and a single point is A alone.
TEST(Spirals, OddCountsGiveSpiralAOneMore) {
    for (const int32_t count : {1, 3, 7, 195}) {
        SCOPED_TRACE("point count " + std::to_string(count));
        ScopedNetwork s;
        ASSERT_TRUE(generate_spirals(s.net, count, 0, Polar));
        int32_t class_a = 0, class_b = 0;
        for (int32_t p = 0; p < count; ++p) {
            const Pair expected = p % 2 == 0 ? Pair{1, 0} : Pair{0, 1};
            // The parentheses choose the constructor from a pointer range, which copies the two
            // targets of the sample into a Pair.
            EXPECT_EQ(Pair(sample_targets(s.net, p), sample_targets(s.net, p) + 2), expected) << "point " << p;
            (p % 2 == 0 ? class_a : class_b) += 1;
            EXPECT_FALSE(std::isnan(sample_inputs(s.net, p)[0]) || std::isnan(sample_inputs(s.net, p)[1]));
        }
        EXPECT_EQ(class_a, (count + 1) / 2);
        EXPECT_EQ(class_b, (count - 1) / 2);
    }
}

// A phase of pi negates both cosine and sine, so each point of A lands where B was and the other
// way round. The common range is symmetric about 0 and stays the same. Classes follow the sample
// index, so the inputs change places and the targets do not.
TEST(Spirals, PhasePiExchangesTheSpirals) {
    ScopedNetwork straight, turned;
    turned.net.phase = kPi;
    ASSERT_TRUE(generate_spirals(straight.net, 40, 2, Cartesian));
    ASSERT_TRUE(generate_spirals(turned.net, 40, 2, Cartesian));
    std::vector<Pair> exchanged = inputs_of(straight.net);
    for (size_t i = 0; i < exchanged.size(); i += 2) std::swap(exchanged[i], exchanged[i + 1]);
    expect_pairs_near(inputs_of(turned.net), exchanged, 1e-12);
    EXPECT_EQ(targets_of(turned.net), targets_of(straight.net));
}

// A count outside 1 to kMaxPointCount is refused before a set exists. An unknown mode also returns
// false, but by then the points have been written.
TEST(Spirals, RefusedCountsAndModes) {
    for (const int32_t count : {0, -1, kMaxPointCount + 1}) {
        SCOPED_TRACE("point count " + std::to_string(count));
        ScopedNetwork s;
        EXPECT_FALSE(generate_spirals(s.net, count, 0, Cartesian));
        EXPECT_TRUE(s.net.samples.empty());
        EXPECT_EQ(s.net.point_count, 0);
    }
    ScopedNetwork s;
    EXPECT_FALSE(generate_spirals(s.net, 2, 0, static_cast<CoordMode>(2)));
    // These are the raw points for t = 0.2, neither converted nor scaled, so a false result for
    // the mode does not mean that the network was left unchanged.
    expect_pairs_near(inputs_of(s.net), {{0.19601, 0.03973}, {-0.19601, -0.03973}}, 1e-5);
}

// With t = 0 both points fall on the origin and the range is zero. The inputs must still be
// numbers: 0.5 for each value without a range, and 0.25 for the polar angle, from the origin's
// fixed pi / 2.
TEST(Spirals, AllPointsAtTheCentreGiveDefinedInputs) {
    for (const CoordMode mode : {Cartesian, Polar}) {
        SCOPED_TRACE(mode == Polar ? "polar" : "cartesian");
        ScopedNetwork s;
        ASSERT_TRUE(generate_spirals(s.net, 2, -1, mode));  // offset -1: t = 0
        const std::vector<Pair> expected =
            mode == Polar ? std::vector<Pair>{{0.5, 0.25}, {0.5, 0.25}} : std::vector<Pair>{{0.5, 0.5}, {0.5, 0.5}};
        EXPECT_EQ(inputs_of(s.net), expected);
    }
}

// Placed points are taken as they are in Cartesian mode. In polar mode they are converted around
// (0.5, 0.5), then the radius is divided by the largest one and the angle by 2 pi.
TEST(CustomSet, BothModesCentreAndClasses) {
    struct Case {
        const char* name;
        std::vector<PlacedPoint> points;
        CoordMode mode;
        std::vector<Pair> inputs;
        std::vector<Pair> targets;
    };
    // In the third case (0.5, 0.0) lies 0.5 below the centre, which is the largest radius, at the
    // angle 3 pi / 2, hence {1, 0.75}. Class 0 gives the targets {1, 0} and any other class, such
    // as 7, gives {0, 1}.
    const Case cases[] = {
        {"cartesian, unscaled", {{0.25, 0.75, 0}, {0.5, 0.5, 1}}, Cartesian,
         {{0.25, 0.75}, {0.5, 0.5}}, {{1, 0}, {0, 1}}},
        {"polar around the centre", {{0.75, 0.5, 0}, {0.5, 0.75, 1}}, Polar,
         {{1, 0}, {1, 0.25}}, {{1, 0}, {0, 1}}},
        {"polar, one point at the centre", {{0.5, 0.5, 0}, {1.0, 0.5, 1}, {0.5, 0.0, 0}}, Polar,
         {{0, 0.25}, {1, 0}, {1, 0.75}}, {{1, 0}, {0, 1}, {1, 0}}},
        {"polar, every point at the centre", {{0.5, 0.5, 0}, {0.5, 0.5, 1}}, Polar,
         {{0.5, 0.25}, {0.5, 0.25}}, {{1, 0}, {0, 1}}},
        {"a single point, any other class", {{0.1, 0.9, 7}}, Cartesian, {{0.1, 0.9}}, {{0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const, so the points are copied to have something that can be moved after
        // the build.
        std::vector<PlacedPoint> points = c.points;
        ScopedNetwork s;
        ASSERT_TRUE(build_custom_set(s.net, points.data(), static_cast<int32_t>(points.size()), c.mode));
        EXPECT_EQ(s.net.shape, Custom);
        expect_pairs_near(inputs_of(s.net), c.inputs, 1e-15);
        EXPECT_EQ(targets_of(s.net), c.targets);
        // The set is a copy: moving a placed point afterwards changes nothing.
        points[0].x = 0.0;
        expect_pairs_near(inputs_of(s.net), c.inputs, 1e-15);
    }
}

// A count of 0 is refused with no set made. An unknown mode returns false after the placed points
// have been stored, and they stay there unscaled.
TEST(CustomSet, RefusedCountsAndModes) {
    const PlacedPoint points[] = {{0.2, 0.3, 0}, {0.6, 0.1, 1}};
    {
        ScopedNetwork s;
        EXPECT_FALSE(build_custom_set(s.net, points, 0, Cartesian));
        EXPECT_TRUE(s.net.samples.empty());
    }
    ScopedNetwork s;
    EXPECT_FALSE(build_custom_set(s.net, points, 2, static_cast<CoordMode>(5)));
    EXPECT_EQ(inputs_of(s.net), (std::vector<Pair>{{0.2, 0.3}, {0.6, 0.1}}));
}

// ---- the recipe

// The file of a network: every field that a made network must have right.
std::vector<uint8_t> bytes_of(const Network& network) {
    // Comparing encoded bytes checks many fields at once, and where the recorded values must agree
    // exactly, not within a tolerance.
    std::vector<uint8_t> bytes;
    encode_network(network, bytes);
    return bytes;
}

// make_network must give the same network as the steps done by hand: seed, build, phase and
// colours, then the set, then epsilon and threshold. Another order of draws from the generator
// would give other weights.
TEST(MakeNetwork, SeedsBuildsStoresAndEncodesInOneOrder) {
    const PlacedPoint points[3] = {{0.25, 0.75, 0}, {0.5, 0.5, 1}, {0.9, 0.1, 0}};
    struct Case {
        const char* what;
        const char* layers;
        ShapeKind shape;
        CoordMode mode;
        double phase;      // given for both shapes; a custom set keeps 0
        bool colours_given;
    };
    const Case cases[] = {
        {"spirals, polar, turned", "4 3", Spirals, Polar, 0.5, true},
        {"spirals, cartesian, default colours", "", Spirals, Cartesian, -1.5, false},
        {"placed points, polar", "6", Custom, Polar, 0.75, true},
        {"placed points, cartesian, default colours", "2 2", Custom, Cartesian, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetworkRecipe recipe;
        recipe.layers = c.layers;
        recipe.weight_interval = 2.0;
        recipe.has_seed = true;
        recipe.seed = 21;
        recipe.shape = c.shape;
        // The point count and offset serve the spirals only. A custom set takes placed_count, so
        // those cases end with 3 points and not 30.
        recipe.point_count = 30;
        recipe.offset = 2;
        recipe.phase = c.phase;
        recipe.points = points;
        recipe.placed_count = 3;
        recipe.mode = c.mode;
        if (c.colours_given) {
            recipe.colours[0] = 0x102030;
            recipe.colours[1] = 0xA0B0C0;
        }
        recipe.epsilon = 0.25;
        recipe.threshold = 0.125;
        srand(99);   // the recipe's seed must take over from this
        Network made{};
        ASSERT_EQ(make_network(recipe, made), MakeOk);

        // The same by hand, step by step.
        Network expected{};
        // The seed goes directly before the build, because the weights are drawn there.
        srand(21);
        ASSERT_TRUE(build_network(expected, c.layers, 2.0));
        // The phase has to be in the network before generate_spirals runs, as the points are
        // placed with it.
        expected.phase = c.shape == Spirals ? c.phase : 0.0;
        expected.coord_mode = c.mode;
        // Without given colours the recipe's own defaults apply, which are the two values written
        // here.
        set_colour_rgb(expected.colours[0], c.colours_given ? 0x102030 : 0xFF8000);
        set_colour_rgb(expected.colours[1], c.colours_given ? 0xA0B0C0 : 0x0080FF);
        if (c.shape == Spirals) {
            ASSERT_TRUE(generate_spirals(expected, 30, 2, c.mode));
        } else {
            ASSERT_TRUE(build_custom_set(expected, points, 3, c.mode));
        }
        expected.epsilon = 0.25;
        expected.threshold = 0.125;
        EXPECT_EQ(bytes_of(made), bytes_of(expected));
        EXPECT_EQ(made.phase, expected.phase);
        EXPECT_EQ(made.point_count, c.shape == Spirals ? 30 : 3);
    }
}

// A failure has two outcomes depending on when it happens. A bad layer text is found before the
// held network is touched, so that one survives; a set that cannot be made fails after the old
// network has been given up, and nothing is held afterwards.
TEST(MakeNetwork, RefusedLayersKeepTheHeldNetworkAndAFailedSetLeavesNone) {
    ScopedNetwork held;
    ASSERT_TRUE(generate_spirals(held.net, 20, 0, Cartesian));
    const Network before = held.net;
    NetworkRecipe recipe;
    recipe.layers = "10,10";
    recipe.point_count = 20;
    EXPECT_EQ(make_network(recipe, held.net), MakeBadLayers);
    EXPECT_EQ(held.net.layer_sizes, before.layer_sizes);
    EXPECT_EQ(weight_list(held.net), weight_list(before));
    EXPECT_EQ(held.net.samples, before.samples);
    EXPECT_EQ(held.net.point_count, 20);

    // The layers are valid now and the count of 0 is what fails, so the call gets past the point
    // where the old network would be kept.
    recipe.layers = "3";
    recipe.point_count = 0;
    EXPECT_EQ(make_network(recipe, held.net), MakeSetFailed);
    EXPECT_FALSE(network_held(held.net));
    EXPECT_TRUE(held.net.samples.empty());

    recipe.shape = Custom;
    recipe.points = nullptr;
    recipe.placed_count = 0;
    EXPECT_EQ(make_network(recipe, held.net), MakeSetFailed);
    EXPECT_FALSE(network_held(held.net));
}

// ---- the test set held out of the whole set

// Five samples of a 2-2 network, sample p holding the inputs (p, 10 + p) and class p % 2.
void fill_five_samples(Network& network) {
    // The first input is the sample's original index, which lets a test see where each sample went
    // after a split. The second input and the targets also follow from the index, so a sample
    // moved only in part shows up.
    allocate_training_set(network, 5);
    for (int32_t p = 0; p < 5; ++p) {
        sample_inputs(network, p)[0] = p;
        sample_inputs(network, p)[1] = 10 + p;
        sample_targets(network, p)[0] = p % 2 == 0 ? 1.0 : 0.0;
        sample_targets(network, p)[1] = p % 2 == 0 ? 0.0 : 1.0;
    }
}

// Each sample takes 4 values, two inputs followed by two targets, so the first input of sample p
// is at 4 * p.
std::vector<double> first_inputs(const double* samples, int32_t count) {
    std::vector<double> firsts;
    for (int32_t p = 0; p < count; ++p) firsts.push_back(samples[4 * p]);
    return firsts;
}

// Role 0 keeps a sample for training and role 1 moves it to the test set, both in their original
// order. At least one training sample must remain; a refused split leaves the set whole and stores
// no roles.
TEST(TestSet, SplitMovesTheTestSamplesOutInOrderAndGivesTheWholeSetBack) {
    struct Case {
        const char* name;
        std::vector<uint8_t> roles;
        bool accepted;
        std::vector<double> training;  // first input of each training sample after the split
        std::vector<double> test;
    };
    // The roles {0, 1, 0, 0, 1} leave samples 0, 2 and 3 for training and move 1 and 4 out. All
    // zeros are accepted, but the roles are then stored as an empty list, the same state as having
    // no test set.
    const Case cases[] = {
        {"two test points among five", {0, 1, 0, 0, 1}, true, {0, 2, 3}, {1, 4}},
        {"every point but the first", {0, 1, 1, 1, 1}, true, {0}, {1, 2, 3, 4}},
        {"no test point: no test set", {0, 0, 0, 0, 0}, true, {0, 1, 2, 3, 4}, {}},
        {"every point a test point", {1, 1, 1, 1, 1}, false, {0, 1, 2, 3, 4}, {}},
        {"a role that is none", {0, 2, 0, 0, 1}, false, {0, 1, 2, 3, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedNetwork s;
        fill_five_samples(s.net);
        const std::vector<double> whole = s.net.samples;
        EXPECT_EQ(split_test_set(s.net, c.roles.data()), c.accepted);
        EXPECT_EQ(first_inputs(s.net.samples.data(), s.net.point_count), c.training);
        EXPECT_EQ(first_inputs(s.net.test_samples.data(), s.net.test_count), c.test);
        EXPECT_EQ(s.net.point_count, static_cast<int32_t>(c.training.size()));
        EXPECT_EQ(has_test_set(s.net), !c.test.empty());
        EXPECT_EQ(s.net.roles, c.test.empty() ? std::vector<uint8_t>{} : c.roles);
        // The samples now lie in two arrays, and the stored roles tell from which one the next
        // sample of the whole set comes.
        EXPECT_EQ(whole_set_samples(s.net), whole) << "the whole set in its order, targets included";
        for (int32_t t = 0; t < s.net.test_count; ++t) {
            EXPECT_EQ(test_inputs(s.net, t)[1], 10 + c.test[static_cast<size_t>(t)]);
            EXPECT_EQ(test_targets(s.net, t)[0], static_cast<int32_t>(c.test[static_cast<size_t>(t)]) % 2 == 0);
        }
    }
}

// Three ways of dropping the set, one per step, must each clear the test count, the test samples
// and the roles. Leftover roles would describe samples that are gone.
TEST(TestSet, ANewSetOrAReleasedOneTakesTheTestSetWithIt) {
    ScopedNetwork s;
    const uint8_t roles[] = {1, 0, 0, 1, 0};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        fill_five_samples(s.net);
        ASSERT_TRUE(split_test_set(s.net, roles));
        ASSERT_EQ(s.net.test_count, 2);
        if (step == 0) allocate_training_set(s.net, 3);
        if (step == 1) release_training_set(s.net);
        if (step == 2) release_network(s.net);
        EXPECT_EQ(s.net.test_count, 0);
        EXPECT_TRUE(s.net.test_samples.empty());
        EXPECT_TRUE(s.net.roles.empty());
        // The last step releases the network itself, and a new one is built so that the fixture
        // holds a network again.
        if (!network_held(s.net)) {
            ASSERT_TRUE(build_network(s.net, "", 1.0));
        }
    }
}

// The number of test points is points * percent / 100 rounded down, and only the choice of points
// is random. The same seed must give the same choice.
TEST(TestSet, TheDrawnShareHasItsExactCountFromTheSeedAndFavoursNoPoint) {
    struct Case { int32_t points, percent, tests; };
    // 30 % of 194 is 58.2, giving 58; 25 % of 10 is 2.5, giving 2; 90 % of a single point is 0.9,
    // giving none. Shares of zero or less give none either.
    const Case cases[] = {{194, 30, 58}, {10, 25, 2}, {1, 90, 0}, {2, 90, 1}, {7, 0, 0}, {100, 90, 90}, {3, -5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points, " + std::to_string(c.percent) + " %");
        srand(5);
        const std::vector<uint8_t> roles = draw_test_roles(c.points, c.percent);
        ASSERT_EQ(roles.size(), static_cast<size_t>(c.points));
        EXPECT_EQ(std::count(roles.begin(), roles.end(), TestPoint), c.tests);
        EXPECT_EQ(std::count(roles.begin(), roles.end(), TrainingPoint), c.points - c.tests);
        srand(5);
        EXPECT_EQ(draw_test_roles(c.points, c.percent), roles) << "the seed gives the roles";
        if (c.percent <= 0) {
            // This draw follows a call made right after srand(5). If it equals the first number
            // after a fresh srand(5), the call took nothing from the generator, and later draws do
            // not shift.
            const int after = rand();
            srand(5);
            EXPECT_EQ(after, rand()) << "no share, no draw";
        }
    }
    // 3 of 10 points over 3,000 seeds: each point taken about 900 times, the first as the last.
    int32_t taken[10] = {};
    for (unsigned seed = 0; seed < 3000; ++seed) {
        srand(seed);
        const std::vector<uint8_t> roles = draw_test_roles(10, 30);
        for (int32_t p = 0; p < 10; ++p) taken[p] += roles[static_cast<size_t>(p)];
    }
    // The expected count is 3,000 * 3 / 10 = 900 with a standard deviation of about 25, so 120
    // leaves room for chance but not for a clear preference by position.
    for (int32_t p = 0; p < 10; ++p) EXPECT_NEAR(taken[p], 900, 120) << "point " << p;
}

// Scaling must come before the split. In polar mode the test point (0.2, 0.8) has the largest
// radius, about 0.424, while the training points reach only 0.4; scaled on their own, they would
// differ from the same points in the unsplit set.
TEST(TestSet, HandPlacedTestPointsShareTheWholeSetsScaling) {
    const std::vector<PlacedPoint> marked = {
        {0.9, 0.5, 0, false}, {0.5, 0.1, 1, true}, {0.5, 0.5, 0, false}, {0.2, 0.8, 0, true}, {0.5, 0.7, 1, false}};
    std::vector<PlacedPoint> all_training = marked;
    for (PlacedPoint& point : all_training) point.test = false;
    for (const CoordMode mode : {Cartesian, Polar}) {
        SCOPED_TRACE(mode == Polar ? "polar" : "cartesian");
        ScopedNetwork with_test, without;
        ASSERT_TRUE(build_custom_set(with_test.net, marked.data(), 5, mode));
        ASSERT_TRUE(build_custom_set(without.net, all_training.data(), 5, mode));
        EXPECT_EQ(with_test.net.point_count, 3);
        EXPECT_EQ(with_test.net.test_count, 2);
        EXPECT_EQ(with_test.net.roles, (std::vector<uint8_t>{0, 1, 0, 1, 0}));
        EXPECT_EQ(whole_set_samples(with_test.net), without.net.samples);
    }
    std::vector<PlacedPoint> only_tests = marked;
    for (PlacedPoint& point : only_tests) point.test = true;
    ScopedNetwork refused;
    // The network first gets a set of spirals, so that the refused call has something it could
    // have overwritten.
    ASSERT_TRUE(generate_spirals(refused.net, 6, 0, Cartesian));
    const std::vector<double> before = refused.net.samples;
    EXPECT_FALSE(build_custom_set(refused.net, only_tests.data(), 5, Cartesian));
    EXPECT_EQ(refused.net.samples, before) << "no training point: nothing changed";
    EXPECT_EQ(refused.net.test_count, 0);
}

// A percentage from 0 to 90 is accepted and anything outside fails as a set failure. For placed
// points the share is drawn from the unmarked ones and added to the marked: 50 % of 3 is 1.5, so 1
// is drawn, and with the marked one that makes 2.
TEST(TestSet, AMadeNetworkHoldsItsShareOutOfTheSameSet) {
    const PlacedPoint points[4] = {{0.1, 0.2, 0}, {0.3, 0.4, 1}, {0.5, 0.6, 0, true}, {0.7, 0.8, 1}};
    struct Case { const char* name; ShapeKind shape; int32_t percent; MakeResult result; int32_t tests; };
    const Case cases[] = {
        {"spirals, 30 %", Spirals, 30, MakeOk, 58},
        {"spirals, none", Spirals, 0, MakeOk, 0},
        {"placed, one marked and 50 % of the 3 others drawn", Custom, 50, MakeOk, 2},
        {"placed, the marked one only", Custom, 0, MakeOk, 1},
        {"spirals, beyond 90 %", Spirals, 91, MakeSetFailed, 0},
        {"placed, below 0 %", Custom, -1, MakeSetFailed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkRecipe recipe;
        recipe.layers = "5";
        recipe.has_seed = true;
        recipe.seed = 8;
        recipe.shape = c.shape;
        recipe.point_count = 194;
        recipe.points = points;
        recipe.placed_count = 4;
        recipe.mode = Polar;
        recipe.test_percent = c.percent;
        Network made{};
        ASSERT_EQ(make_network(recipe, made), c.result);
        if (c.result != MakeOk) continue;
        EXPECT_EQ(made.test_count, c.tests);
        // The shape is tested first because spirals without a share have an empty roles list, on
        // which at(2) would throw.
        EXPECT_TRUE(c.shape == Spirals || made.roles.at(2) == TestPoint) << "the marked point stays a test point";

        // Makes the same recipe again with no share and no marks, so the seed gives a network
        // whose whole set is used for training. If the share were drawn before the weights, the
        // two weight lists would differ.
        recipe.test_percent = 0;
        PlacedPoint untouched[4];
        std::copy(points, points + 4, untouched);
        for (PlacedPoint& point : untouched) point.test = false;
        recipe.points = untouched;
        Network whole{};
        ASSERT_EQ(make_network(recipe, whole), MakeOk);
        EXPECT_EQ(weight_list(made), weight_list(whole)) << "the share is drawn after the weights";
        EXPECT_EQ(whole_set_samples(made), whole.samples);
        EXPECT_EQ(whole_point_count(made), whole.point_count);
    }
}

}  // namespace

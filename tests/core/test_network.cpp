// The network record (layer lists, allocation, initial weights) and propagation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/network.h"
#include "net/propagate.h"
#include "sets/spirals.h"

namespace {

// A network released when the test ends.
struct ScopedNetwork {
    // Value initialisation sets the pointers to null, so a refused first build leaves a record
    // that reads as empty.
    Network net{};
    // Runs as well when a failed ASSERT returns early from the test body, and on a record whose
    // build was refused.
    ~ScopedNetwork() { release_network(net); }
};

// The list includes the two inputs and the two outputs, so "3 4" reads back as 2, 3, 4, 2.
std::vector<int32_t> sizes_of(const Network& n) {
    return std::vector<int32_t>(n.layer_sizes, n.layer_sizes + n.layer_count);
}

// Returns a copy, since the comparisons need the values from before a correction or rebuild
// touches the block itself.
std::vector<double> weights_of(const Network& n) {
    return std::vector<double>(n.weight_block, n.weight_block + n.weight_count);
}

// Puts values into the weights in block order (layer, neuron, weight).
void set_weights(Network& n, const std::vector<double>& values) {
    // A failed ASSERT returns from this helper alone; the calling test goes on with the weights it
    // had.
    ASSERT_EQ(static_cast<size_t>(n.weight_count), values.size());
    std::copy(values.begin(), values.end(), n.weight_block);
}

// count hidden layers of one neuron each: "1 1 ... 1".
std::string ones(int count) {
    // The blank after the last number is part of the accepted form, as the case "3  4 " shows.
    std::string text;
    for (int i = 0; i < count; ++i) text += "1 ";
    return text;
}

// The weight count is the sum of the products of neighbouring layer sizes, with no bias weights:
// "10 10" gives 2*10 + 10*10 + 10*2 = 140.
TEST(LayerList, AcceptedListsGiveTheirLayersAndWeights) {
    struct Case {
        std::string text;
        std::vector<int32_t> sizes;
        int32_t weights;
    };
    // kMaxLayerCount layers have kMaxLayerCount - 1 gaps. The first and the last gap hold 2
    // weights each and the other kMaxLayerCount - 3 hold one each, which is the sum expected in
    // the last case.
    std::vector<int32_t> longest(kMaxLayerCount, 1);
    longest.front() = longest.back() = 2;
    // "1000000" reaches the weight bound exactly: 2*1000000 + 1000000*2 = 4000000. An empty or
    // blank text is a valid list of no hidden layer, and leading zeros do not change a number.
    const Case cases[] = {
        {"10 10", {2, 10, 10, 2}, 140},
        {"  8   ", {2, 8, 2}, 32},
        {"3  4 ", {2, 3, 4, 2}, 26},
        {"", {2, 2}, 4},
        {"     ", {2, 2}, 4},
        {"007", {2, 7, 2}, 28},
        {"1000000", {2, 1000000, 2}, kMaxWeightCount},
        {ones(kMaxLayerCount - 2), longest, 2 + (kMaxLayerCount - 3) + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("layer list \"" + c.text.substr(0, 20) + "\"");
        ScopedNetwork held;
        // The check of the text and the build must agree, because the check is made without a
        // network at hand.
        EXPECT_TRUE(layer_text_acceptable(c.text.c_str()));
        ASSERT_TRUE(build_network(held.net, c.text.c_str(), false, 1.0));
        EXPECT_EQ(sizes_of(held.net), c.sizes);
        EXPECT_EQ(held.net.weight_count, c.weights);
        // A build gives layers and weights but no training set; the record has no samples until a
        // set is generated into it.
        EXPECT_EQ(held.net.time_spent, 0);
        EXPECT_EQ(held.net.inputs, nullptr);
        EXPECT_EQ(held.net.point_count, 0);
    }
}

// Walks the rows with one running pointer, so a gap, an overlap or a swapped row shows at the
// first row concerned. For sizes 2, 3, 4, 2 the rows take 3*2 + 4*3 + 2*4 = 26 values.
TEST(LayerList, TablesPointIntoTheBlocksInFileOrder) {
    ScopedNetwork held;
    ASSERT_TRUE(build_network(held.net, "3 4", false, 1.0));
    const Network& n = held.net;
    // Row tables are indexed by the layer the weights lead into, and nothing leads into the input
    // layer.
    EXPECT_EQ(n.weights[0], nullptr);
    const double* next = n.weight_block;
    for (int32_t i = 1; i < n.layer_count; ++i) {
        for (int32_t j = 0; j < n.layer_sizes[i]; ++j) {
            EXPECT_EQ(n.weights[i][j], next) << "row " << j << " of layer " << i;
            next += n.layer_sizes[i - 1];
        }
    }
    EXPECT_EQ(next, n.weight_block + n.weight_count);
    // Hidden outputs and error terms are distinct runs of the work's block.
    const PassWork work = make_pass_work(n);
    EXPECT_EQ(work.deltas[0], nullptr);
    // outputs[0] and outputs[3] are left out because they have no room in the block: propagate
    // points them at the caller's input and output arrays. The five runs take 3 + 4 + 3 + 4 + 2 =
    // 16 values.
    const double* runs[] = {work.outputs[1], work.outputs[2], work.deltas[1], work.deltas[2], work.deltas[3]};
    const int32_t lengths[] = {3, 4, 3, 4, 2};
    for (int r = 1; r < 5; ++r) EXPECT_EQ(runs[r], runs[r - 1] + lengths[r - 1]) << "run " << r;
    EXPECT_EQ(runs[0], work.block.data());
    EXPECT_EQ(work.block.size(), 16u);
}

TEST(LayerList, ALowerWeightBoundIsHeldExactly) {
    // "10 10" has 140 weights: accepted up to a bound of 140, refused below it.
    for (const int32_t bound : {140, 139}) {
        SCOPED_TRACE("bound " + std::to_string(bound));
        const std::vector<int32_t> sizes = {2, 10, 10, 2};
        const bool acceptable = bound >= 140;
        // The first argument counts the input and output layers too, hence 4 for two hidden
        // layers.
        EXPECT_EQ(layer_sizes_acceptable(4, sizes.data(), bound), acceptable);
        EXPECT_EQ(layer_text_acceptable("10 10", bound), acceptable);
        ScopedNetwork held;
        ASSERT_EQ(build_network(held.net, "10 10", false, 1.0, bound), acceptable);
        // A refused build on an empty record must leave it empty, not half allocated.
        EXPECT_EQ(held.net.layer_sizes != nullptr, acceptable);
    }
}

// The list has to be judged before anything held is released; otherwise a mistyped list would cost
// the user the trained weights and the set.
TEST(LayerList, RejectedListsLeaveTheHeldNetwork) {
    const std::string rejected[] = {
        "10,10", "-3", "1.5", "\t4", "4\t", "3 x", "é",       // characters other than digits
        "0", "5 0 5", "000",                                   // a layer of no neuron
        "2147483648", "99999999999999999999",                  // beyond 32 bits
        "2147483647", "1000001", "2000 2001",                  // beyond the weight bound
        ones(kMaxLayerCount - 1),                              // beyond the layer bound
    };
    ScopedNetwork held;
    srand(77);
    ASSERT_TRUE(build_network(held.net, "3 4", false, 1.0));
    // Gives the record a sample block, so that losing the set would show as well.
    ASSERT_TRUE(generate_spirals(held.net, 20, 0, Polar));
    // Copies the record with its pointers, not the blocks behind them. It serves for comparing
    // addresses and must not be released, since held owns the same blocks.
    const Network before = held.net;
    // The values need a copy of their own, because before.weight_block is the very block being
    // watched.
    const std::vector<double> weights = weights_of(held.net);
    for (const std::string& text : rejected) {
        SCOPED_TRACE("layer list \"" + text.substr(0, 20) + "\"");
        EXPECT_FALSE(layer_text_acceptable(text.c_str()));
        // The third argument is true where the record already holds a network and false where it
        // is empty. Even with true, a refused list must release nothing.
        EXPECT_FALSE(build_network(held.net, text.c_str(), true, 1.0));
        EXPECT_EQ(held.net.layer_sizes, before.layer_sizes);
        EXPECT_EQ(held.net.weight_block, before.weight_block);
        EXPECT_EQ(held.net.sample_block, before.sample_block);
        EXPECT_EQ(sizes_of(held.net), (std::vector<int32_t>{2, 3, 4, 2}));
        EXPECT_EQ(weights_of(held.net), weights);
        EXPECT_EQ(held.net.point_count, 20);
    }
}

TEST(LayerList, BuildingOverAHeldNetworkReplacesItAndItsSet) {
    ScopedNetwork held;
    ASSERT_TRUE(build_network(held.net, "3", false, 1.0));
    ASSERT_TRUE(generate_spirals(held.net, 50, 0, Cartesian));
    // A value other than zero, so that the reset by the second build can be seen.
    held.net.time_spent = 900;
    ASSERT_TRUE(build_network(held.net, "6 6", true, 1.0));
    EXPECT_EQ(sizes_of(held.net), (std::vector<int32_t>{2, 6, 6, 2}));
    // The old set goes with the old network although both networks take two inputs; a set has to
    // be generated again after a rebuild.
    EXPECT_EQ(held.net.inputs, nullptr);
    EXPECT_EQ(held.net.targets, nullptr);
    EXPECT_EQ(held.net.time_spent, 0);
}

// Repeats the draws from the same seed in the nested order of the loops. Another order in
// build_network would give the same seed a different network.
TEST(InitialWeights, DrawnLayerByNeuronByWeightWithinTheInterval) {
    for (const double interval : {1.0, 0.0, 3.0}) {
        SCOPED_TRACE("weight interval " + std::to_string(interval));
        ScopedNetwork held;
        srand(1234);
        ASSERT_TRUE(build_network(held.net, "5 3", false, interval));
        // Rewinds the sequence to the point where build_network began to draw.
        srand(1234);
        const Network& n = held.net;
        for (int32_t i = 1; i < n.layer_count; ++i) {
            for (int32_t j = 0; j < n.layer_sizes[i]; ++j) {
                for (int32_t k = 0; k < n.layer_sizes[i - 1]; ++k) {
                    // A draw of 0 gives -interval / 2 and one of 32767 gives +interval / 2; with
                    // interval 1.0 that is -0.5 to 0.5, and with 0.0 each weight is zero.
                    const double expected = (random_draw() / 32767.0 - 0.5) * interval;
                    ASSERT_EQ(n.weights[i][j][k], expected) << i << " " << j << " " << k;
                    EXPECT_LE(std::fabs(n.weights[i][j][k]), interval / 2);
                }
            }
        }
    }
}

TEST(InitialWeights, DrawsCoverZeroTo32767) {
    srand(99);
    int32_t lowest = 32767, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int32_t r = random_draw();
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_GE(lowest, 0);
    EXPECT_LE(highest, 32767);
    // The lowest 20 values and the highest 20 are each expected about 200000 * 20 / 32768 = 122
    // times if the draws are even, so a miss of either end points to a narrower range.
    EXPECT_LT(lowest, 20);
    EXPECT_GT(highest, 32747);
}

// ---- propagation

TEST(Propagate, OutputTermsOfTheWorkedExampleWithoutHiddenLayer) {
    ScopedNetwork held;
    ASSERT_TRUE(build_network(held.net, "", false, 1.0));
    // Input (1, 0.5) and rows chosen so that the outputs are (0.5, -0.2).
    const double input[2] = {1.0, 0.5};
    // Row 0 sums to atanh(0.5) - 0.2 + 0.4 * 0.5 = atanh(0.5) and row 1 to atanh(-0.2) + 0.3 - 0.6
    // * 0.5 = atanh(-0.2); tanh then gives 0.5 and -0.2.
    set_weights(held.net, {std::atanh(0.5) - 0.2, 0.4, std::atanh(-0.2) + 0.3, -0.6});
    const std::vector<double> before = weights_of(held.net);
    held.net.epsilon = 0.1;
    const double target[2] = {1.0, 0.0};
    double output[2];
    PassWork work = make_pass_work(held.net);
    const double error = propagate(held.net, work, input, output, target);

    EXPECT_NEAR(output[0], 0.5, 1e-15);
    EXPECT_NEAR(output[1], -0.2, 1e-15);
    // An output term is (1 - o * o) * (t - o): 0.75 * 0.5 = 0.375 for the first output and 0.96 *
    // 0.2 = 0.192 for the second. The returned error is the larger magnitude, 0.375.
    EXPECT_NEAR(work.deltas[1][0], 0.375, 1e-14);
    EXPECT_NEAR(work.deltas[1][1], 0.192, 1e-14);
    EXPECT_NEAR(error, 0.375, 1e-14);
    // Corrections use the input values directly: d * epsilon * input.
    const double step[4] = {0.375 * 0.1 * 1.0, 0.375 * 0.1 * 0.5, 0.192 * 0.1 * 1.0, 0.192 * 0.1 * 0.5};
    for (int q = 0; q < 4; ++q) {
        EXPECT_NEAR(held.net.weight_block[q] - before[q], step[q], 1e-14) << "weight " << q;
    }
    // These compare addresses: the work refers to the caller's arrays without copying them, so its
    // first and last outputs are valid no longer than those arrays.
    EXPECT_EQ(work.outputs[0], input);
    EXPECT_EQ(work.outputs[1], output);
}

// The error is the largest magnitude among the terms of hidden and output layers. It starts from
// the first output term, and a comparison with NaN is false, so a later NaN cannot raise it while
// a NaN at the start stays.
TEST(Propagate, ErrorIsTheLargestTermOverEveryLayerAndIgnoresNaN) {
    const double nan = std::nan("");
    struct Case {
        const char* name;
        const char* layers;
        std::vector<double> weights;
        double expected;  // NaN: the result must be NaN
    };
    const Case cases[] = {
        // Hidden outputs 0, output terms (1, 0), hidden terms w[2][0][j] * 1 = 0.5 and 3.
        {"a later hidden term is the largest", "2", {0, 0, 0, 0, 0.5, 3.0, 0.5, 3.0}, 3.0},
        // Output 1 is NaN: its term does not raise |d_1,0| = 0.375.
        {"NaN after the first term", "", {std::atanh(0.5), 0.0, nan, 0.0}, 0.375},
        // The first term itself is NaN: nothing raises it.
        {"NaN first term", "", {nan, 0.0, std::atanh(0.9), 0.0}, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedNetwork held;
        ASSERT_TRUE(build_network(held.net, c.layers, false, 1.0));
        set_weights(held.net, c.weights);
        held.net.epsilon = 0.0;
        const double input[2] = {1.0, 0.0}, target[2] = {1.0, 0.0};
        double output[2];
        PassWork work = make_pass_work(held.net);
        const double error = propagate(held.net, work, input, output, target);
        // NaN compares unequal to everything, itself included, so this case needs its own check.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(error)) << error;
        } else {
            EXPECT_NEAR(error, c.expected, 1e-14);
        }
    }
}

TEST(Propagate, ZeroWeightsAndZeroInputsGiveZeroOutputs) {
    ScopedNetwork zero;
    ASSERT_TRUE(build_network(zero.net, "4 3", false, 0.0));
    zero.net.epsilon = 0.5;
    const double input[2] = {0.3, -0.7}, target[2] = {1.0, 0.0};
    // Filled with 9 so that the zeros checked below must have been written by the pass.
    double output[2] = {9.0, 9.0};
    PassWork zero_work = make_pass_work(zero.net);
    const double error = propagate(zero.net, zero_work, input, output, target);
    EXPECT_EQ(output[0], 0.0);
    EXPECT_EQ(output[1], 0.0);
    EXPECT_EQ(error, 1.0);  // output term (1 - 0) * (1 - 0)
    // Weights of zero stay zero even with a rate of 0.5. The hidden outputs are 0, so the output
    // rows get no correction, and the hidden terms are sums over zero weights, so the lower rows
    // get none either.
    for (int32_t q = 0; q < zero.net.weight_count; ++q) EXPECT_EQ(zero.net.weight_block[q], 0.0) << q;

    ScopedNetwork random;
    srand(5);
    ASSERT_TRUE(build_network(random.net, "4 3", false, 2.0));
    const double origin[2] = {0.0, 0.0};
    PassWork work = make_pass_work(random.net);
    // Without bias weights an input of (0, 0) makes each sum 0, and tanh(0) is 0, whatever the
    // weights.
    evaluate(random.net, work, origin, output, nullptr);
    for (int32_t i = 1; i < random.net.layer_count; ++i) {
        for (int32_t j = 0; j < random.net.layer_sizes[i]; ++j) {
            EXPECT_EQ(work.outputs[i][j], 0.0) << "layer " << i << " neuron " << j;
        }
    }
}

TEST(Propagate, NoTargetOrNoRateLeavesTheWeights) {
    ScopedNetwork held;
    srand(11);
    ASSERT_TRUE(build_network(held.net, "5", false, 1.0));
    const std::vector<double> before = weights_of(held.net);
    const double input[2] = {0.6, 0.2}, target[2] = {0.0, 1.0};
    double output[2];
    PassWork work = make_pass_work(held.net);

    held.net.epsilon = 0.3;
    // Without a target the pass is forward only: it returns 0 and corrects nothing, although the
    // rate is 0.3.
    EXPECT_EQ(propagate(held.net, work, input, output, nullptr), 0.0);
    EXPECT_EQ(weights_of(held.net), before);

    held.net.epsilon = 0.0;
    const double still = propagate(held.net, work, input, output, target);
    EXPECT_GT(still, 0.0);
    EXPECT_EQ(weights_of(held.net), before);

    // The error is measured before the correction: the same figure with a rate, and evaluate's.
    held.net.epsilon = 0.3;
    // evaluate has to come before the correcting call. It leaves the weights alone, so propagate
    // still starts from the same ones and must return the same figure before it changes them.
    EXPECT_EQ(evaluate(held.net, work, input, output, target), still);
    EXPECT_EQ(weights_of(held.net), before);
    EXPECT_EQ(propagate(held.net, work, input, output, target), still);
    EXPECT_NE(weights_of(held.net), before);
}

// E = 0.5 * sum_j (t_j - o_j)^2 of a forward pass with the weights as they are.
double squared_error(const Network& n, const double* input, const double* target) {
    double output[2];
    PassWork work = make_pass_work(n);
    evaluate(n, work, input, output, nullptr);
    return 0.5 * ((target[0] - output[0]) * (target[0] - output[0]) +
                  (target[1] - output[1]) * (target[1] - output[1]));
}

// Moves one weight at a time by h to both sides and takes the slope of the squared error, then
// compares it with the correction of a single pass divided by epsilon.
TEST(Propagate, CorrectionIsMinusEpsilonTimesTheFiniteDifferenceGradient) {
    ScopedNetwork held;
    srand(42);
    ASSERT_TRUE(build_network(held.net, "3 2", false, 2.0));
    Network& n = held.net;
    const double input[2] = {0.3, -0.8}, target[2] = {1.0, 0.0};
    const double h = 1e-6;
    std::vector<double> gradient(static_cast<size_t>(n.weight_count));
    for (int32_t q = 0; q < n.weight_count; ++q) {
        const double kept = n.weight_block[q];
        n.weight_block[q] = kept + h;
        const double above = squared_error(n, input, target);
        n.weight_block[q] = kept - h;
        const double below = squared_error(n, input, target);
        // Puts the saved value back instead of subtracting h again, because rounding could leave
        // the weight slightly off for the following slopes.
        n.weight_block[q] = kept;
        gradient[q] = (above - below) / (2 * h);
    }

    const std::vector<double> before = weights_of(n);
    n.epsilon = 0.1;
    double output[2];
    PassWork work = make_pass_work(n);
    propagate(n, work, input, output, target);
    double largest = 0.0, largest_gradient = 0.0;
    for (int32_t q = 0; q < n.weight_count; ++q) {
        const double correction = (n.weight_block[q] - before[q]) / n.epsilon;
        // The correction should be minus the gradient, so the sum of the two is the deviation.
        largest = std::max(largest, std::fabs(correction + gradient[q]));
        largest_gradient = std::max(largest_gradient, std::fabs(gradient[q]));
    }
    printf("back-propagation against finite differences: largest difference %.3g "
           "(largest gradient %.3g)\n", largest, largest_gradient);
    RecordProperty("largest_difference", std::to_string(largest));
    // Guards against an empty success: if both sides were zero, the difference would be small as
    // well.
    EXPECT_GT(largest_gradient, 1e-3);
    EXPECT_LT(largest, 1e-8);
}

}  // namespace

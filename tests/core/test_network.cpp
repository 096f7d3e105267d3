// The network record (layer lists, allocation, initial weights) and propagation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/network.h"
#include "net/propagate.h"
#include "sets/spirals.h"

namespace {

// Puts values into the weights in file order (layer, neuron, weight).
void set_weights(Network& n, const std::vector<double>& values) {
    // A fatal assertion in a helper ends the helper and not the test that called it. The count is
    // checked first because set_weight_list receives a bare pointer and no length, so a short list
    // would be read past its end.
    ASSERT_EQ(static_cast<size_t>(n.weight_count), values.size());
    set_weight_list(n, values.data());
}

// count hidden layers of one neuron each: "1 1 ... 1".
std::string ones(int count) {
    // The text ends in a blank, which the layer list accepts as it does blanks in front. A count
    // of 0 gives the empty text, a network without hidden layer.
    std::string text;
    for (int i = 0; i < count; ++i) text += "1 ";
    return text;
}

// The text names the hidden layers; the build puts a layer of 2 before them and a layer of 2
// after. Neighbouring layers are fully connected without bias weights, so "10 10" has 2 * 10 + 10
// * 10 + 10 * 2 = 140 weights, and a blank text leaves 2 * 2 = 4.
TEST(LayerList, AcceptedListsGiveTheirLayersAndWeights) {
    struct Case {
        std::string text;
        std::vector<int32_t> sizes;
        int32_t weights;
    };
    // The longest list allowed, written as sizes: the two end layers count towards kMaxLayerCount,
    // so kMaxLayerCount - 2 hidden layers remain. Its weights are 2 into the first hidden layer, 1
    // between neighbouring hidden layers, of which there are kMaxLayerCount - 3 pairs, and 2 into
    // the outputs.
    std::vector<int32_t> longest(kMaxLayerCount, 1);
    longest.front() = longest.back() = 2;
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
        // The text is cut to 20 characters because the list made by ones() can be long.
        SCOPED_TRACE("layer list \"" + c.text.substr(0, 20) + "\"");
        Network held{};
        EXPECT_TRUE(layer_text_acceptable(c.text.c_str()));
        ASSERT_TRUE(build_network(held, c.text.c_str(), 1.0));
        EXPECT_EQ(held.layer_sizes, c.sizes);
        EXPECT_EQ(held.weight_count, c.weights);
        EXPECT_EQ(held.time_spent, 0);
        EXPECT_TRUE(held.samples.empty());
        EXPECT_EQ(held.point_count, 0);
    }
}

TEST(LayerList, EveryLayerStartsOnA64ByteBoundaryWithItsRowsInFileOrder) {
    for (const char* layers : {"", "1", "7 9", "10 10", "33 65 17"}) {
        SCOPED_TRACE(std::string("layer list \"") + layers + "\"");
        Network n{};
        ASSERT_TRUE(build_network(n, layers, 1.0));
        // q runs over the weights in file order across all layers and is not reset per layer. The
        // storage may have gaps between layers: with the list "1", layer 1 holds 2 weights (16
        // bytes), yet layer 2 has to start on the next 64-byte boundary or later. So weight_at
        // must skip the gaps that a plain index into the block would land in.
        int32_t q = 0;
        const double* end_of_previous = nullptr;
        for (int32_t i = 1; i < n.layer_count; ++i) {
            const double* layer = layer_weights(n, i);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(layer) % 64, 0u) << "layer " << i;
            EXPECT_GE(layer, end_of_previous) << "layer " << i << " overlaps the one before";
            const int32_t count = n.layer_sizes[i] * n.layer_sizes[i - 1];
            for (int32_t w = 0; w < count; ++w, ++q) {
                ASSERT_EQ(&weight_at(n, q), layer + w) << "weight " << q << " of the file order";
            }
            end_of_previous = layer + count;
        }
        // With the last weight reached, the layers together account for weight_count exactly;
        // padding is not counted.
        EXPECT_EQ(q, n.weight_count);
        EXPECT_EQ(weight_list(n).size(), static_cast<size_t>(n.weight_count));
    }
}

TEST(LayerList, PassWorkRunsFollowEachOther) {
    Network n{};
    ASSERT_TRUE(build_network(n, "3 4", 1.0));
    // Hidden outputs and error terms are distinct runs of the work's block.
    const PassWork work = make_pass_work(n);
    // The input layer has no error terms, so its entry is null and must not be read.
    EXPECT_EQ(work.deltas[0], nullptr);
    const double* runs[] = {work.outputs[1], work.outputs[2], work.deltas[1], work.deltas[2], work.deltas[3]};
    const int32_t lengths[] = {3, 4, 3, 4, 2};
    // A run starts exactly where the one before it ends, so there is no padding here, unlike
    // between the weight layers.
    for (int r = 1; r < 5; ++r) EXPECT_EQ(runs[r], runs[r - 1] + lengths[r - 1]) << "run " << r;
    EXPECT_EQ(runs[0], work.block.data());
    // 3 + 4 hidden outputs and 3 + 4 + 2 error terms. The input values and the network's outputs
    // take no room in the block, since a pass uses the caller's arrays for them.
    EXPECT_EQ(work.block.size(), 16u);
}

TEST(LayerList, ALowerWeightBoundIsHeldExactly) {
    // "10 10" has 140 weights: accepted up to a bound of 140, refused below it.
    for (const int32_t bound : {140, 139}) {
        SCOPED_TRACE("bound " + std::to_string(bound));
        const std::vector<int32_t> sizes = {2, 10, 10, 2};
        const bool acceptable = bound >= 140;
        EXPECT_EQ(layer_sizes_acceptable(4, sizes.data(), bound), acceptable);
        EXPECT_EQ(layer_text_acceptable("10 10", bound), acceptable);
        Network held{};
        // The record starts zeroed, so after a refusal it must still hold no network. The three
        // entry points (sizes, text, build) have to agree on the same bound.
        ASSERT_EQ(build_network(held, "10 10", 1.0, bound), acceptable);
        EXPECT_EQ(network_held(held), acceptable);
    }
}

// What check_layer_text names, the first fault in the text's order, and where it lies.
TEST(LayerList, ARejectedListSaysWhy) {
    // A word is a run of characters between blanks; a tab or a comma does not end it, so "4\t4" is
    // one word. A list of kMaxLayerCount - 1 hidden layers is one too long once the two end layers
    // are added. The size with twenty digits is held at INT32_MAX for the count, which gives 2 *
    // INT32_MAX + INT32_MAX * 2 as the reported weights.
    struct Case {
        std::string text;
        LayerCheck check;
        const char* word;      // the word at fault, for the reasons that have one
        int64_t weight_count;  // for LayersTooManyWeights
    };
    const Case cases[] = {
        {" 10  10 ", LayersOk, "", 0},
        {"10,10", LayersSeparator, "10,10", 0},
        {"5 10;10", LayersSeparator, "10;10", 0},
        {"4\t4", LayersSeparator, "4\t4", 0},
        {"1.5", LayersNotWhole, "1.5", 0},
        {"-3", LayersNotWhole, "-3", 0},
        {"10, 10", LayersSeparator, "10,", 0},
        {"3 x", LayersNotWhole, "x", 0},
        {"é", LayersNotWhole, "é", 0},
        {"5 0 2.5", LayersZero, "0", 0},        // the first fault in the text wins
        {"000", LayersZero, "000", 0},
        {ones(kMaxLayerCount - 1), LayersTooMany, "", 0},
        {"1999 2000", LayersTooManyWeights, "", 2 * 1999 + 1999 * 2000 + 2000 * 2},
        {"99999999999999999999", LayersTooManyWeights, "", 4LL * INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("layer list \"" + c.text.substr(0, 20) + "\"");
        const LayerReport report = check_layer_text(c.text.c_str());
        EXPECT_EQ(report.check, c.check);
        // The word's start and length are byte positions in the text. For a reason without a word,
        // and for an accepted list, they must select an empty piece, and the start must not lie
        // beyond the end of the text, or substr throws.
        EXPECT_EQ(c.text.substr(report.word_start, report.word_length), c.word);
        if (c.check == LayersTooManyWeights) { EXPECT_EQ(report.weight_count, c.weight_count); }
        if (c.check == LayersTooMany) { EXPECT_EQ(report.hidden_count, kMaxLayerCount - 1); }
        EXPECT_EQ(layer_text_acceptable(c.text.c_str()), c.check == LayersOk);
    }
}

TEST(LayerList, RejectedListsLeaveTheHeldNetwork) {
    const std::string rejected[] = {
        "10,10", "-3", "1.5", "\t4", "4\t", "3 x", "é",       // characters other than digits
        "0", "5 0 5", "000",                                   // a layer of no neuron
        "2147483648", "99999999999999999999",                  // beyond 32 bits
        "2147483647", "1000001", "2000 2001",                  // beyond the weight bound
        ones(kMaxLayerCount - 1),                              // beyond the layer bound
    };
    Network held{};
    srand(77);
    ASSERT_TRUE(build_network(held, "3 4", 1.0));
    ASSERT_TRUE(generate_spirals(held, 20, 0, Polar));
    // The copy keeps the values to compare with, while block keeps the address. Both are needed: a
    // build that allocated anew and then restored equal values would pass the comparison of
    // values.
    const Network before = held;
    const double* block = layer_weights(held, 1);
    // The same record goes through the whole list of refusals, so a change left by one of them
    // would also show in those after it. Near the weight bound, "1000001" needs 4 * 1000001 =
    // 4000004 weights, just above the 4000000 of the accepted "1000000".
    for (const std::string& text : rejected) {
        SCOPED_TRACE("layer list \"" + text.substr(0, 20) + "\"");
        EXPECT_FALSE(layer_text_acceptable(text.c_str()));
        EXPECT_FALSE(build_network(held, text.c_str(), 1.0));
        EXPECT_EQ(layer_weights(held, 1), block) << "the storage was replaced";
        EXPECT_EQ(held.layer_sizes, (std::vector<int32_t>{2, 3, 4, 2}));
        EXPECT_EQ(held.layer_count, 4);
        EXPECT_EQ(held.weight_count, before.weight_count);
        EXPECT_EQ(weight_list(held), weight_list(before));
        EXPECT_EQ(held.samples, before.samples);
        EXPECT_EQ(held.point_count, 20);
    }
}

TEST(LayerList, BuildingOverAHeldNetworkReplacesItAndItsSet) {
    Network held{};
    ASSERT_TRUE(build_network(held, "3", 1.0));
    ASSERT_TRUE(generate_spirals(held, 50, 0, Cartesian));
    // A time other than 0 and a filled set are put in place first, so that the zeros expected
    // below can come from nothing but the second build.
    held.time_spent = 900;
    ASSERT_TRUE(build_network(held, "6 6", 1.0));
    EXPECT_EQ(held.layer_sizes, (std::vector<int32_t>{2, 6, 6, 2}));
    EXPECT_TRUE(held.samples.empty());
    EXPECT_EQ(held.point_count, 0);
    EXPECT_EQ(held.time_spent, 0);
}

TEST(LayerList, AReleasedNetworkHoldsNoneAndCanBeBuiltAgain) {
    Network held{};
    EXPECT_FALSE(network_held(held)) << "a zeroed record";
    ASSERT_TRUE(build_network(held, "7 9", 1.0));
    ASSERT_TRUE(generate_spirals(held, 30, 0, Cartesian));
    EXPECT_TRUE(network_held(held));
    release_network(held);
    EXPECT_FALSE(network_held(held));
    EXPECT_EQ(held.layer_count, 0);
    EXPECT_EQ(held.weight_count, 0);
    EXPECT_EQ(held.point_count, 0);
    // Capacity is checked and not size, because clearing a vector empties it but keeps its memory;
    // a release has to give the memory back.
    EXPECT_EQ(held.weight_store.capacity(), 0u);
    EXPECT_EQ(held.samples.capacity(), 0u);
    release_network(held);
    EXPECT_FALSE(network_held(held)) << "released twice";
    ASSERT_TRUE(build_network(held, "4", 1.0));
    EXPECT_EQ(held.layer_sizes, (std::vector<int32_t>{2, 4, 2}));
}

TEST(LayerList, ACopyIsANetworkOfItsOwn) {
    Network original{};
    ASSERT_TRUE(build_network(original, "33 65 17", 1.0));
    ASSERT_TRUE(generate_spirals(original, 12, 1, Polar));
    const std::vector<double> weights = weight_list(original);
    const std::vector<double> samples = original.samples;
    Network copy = original;
    // Construction and assignment are separate paths. The target of the assignment already holds a
    // smaller network, so its storage has to be replaced and its layers located afresh.
    Network assigned{};
    ASSERT_TRUE(build_network(assigned, "2", 1.0));
    assigned = original;
    for (Network* twin : {&copy, &assigned}) {
        EXPECT_EQ(twin->layer_sizes, original.layer_sizes);
        EXPECT_EQ(weight_list(*twin), weights);
        for (int32_t i = 1; i < twin->layer_count; ++i) {
            EXPECT_NE(layer_weights(*twin, i), layer_weights(original, i)) << "layer " << i << " is shared";
            // The copy's storage lies at another address, so the 64-byte alignment has to hold
            // there in its own right and cannot be taken over from the original.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(layer_weights(*twin, i)) % 64, 0u) << "layer " << i;
        }
    }
    // Training the original, then releasing it, leaves both copies as they were.
    original.epsilon = 0.3;
    PassWork work = make_pass_work(original);
    double output[2];
    for (int32_t p = 0; p < original.point_count; ++p) {
        propagate(original, work, sample_inputs(original, p), output, sample_targets(original, p));
    }
    // Without this check the comparisons after the release would prove little: had training
    // changed nothing, weights shared with the copies would go unnoticed.
    ASSERT_NE(weight_list(original), weights);
    sample_inputs(original, 0)[0] = 9.0;
    release_network(original);
    for (const Network* twin : {&copy, &assigned}) {
        EXPECT_EQ(weight_list(*twin), weights);
        EXPECT_EQ(twin->samples, samples);
    }
}

TEST(InitialWeights, DrawnLayerByNeuronByWeightWithinTheInterval) {
    for (const double interval : {1.0, 0.0, 3.0}) {
        SCOPED_TRACE("weight interval " + std::to_string(interval));
        Network held{};
        srand(1234);
        ASSERT_TRUE(build_network(held, "5 3", interval));
        // The same seed replays the draws that the build took. The loops below must draw in the
        // build's order, and the build must take no other draw before or between the weights, or
        // the expected values shift.
        srand(1234);
        const Network& n = held;
        for (int32_t i = 1; i < n.layer_count; ++i) {
            for (int32_t j = 0; j < n.layer_sizes[i]; ++j) {
                for (int32_t k = 0; k < n.layer_sizes[i - 1]; ++k) {
                    // A draw of 0 gives -interval / 2 and one of 32767 gives +interval / 2, so an
                    // interval of 3 spans -1.5 to 1.5 and an interval of 0 makes all weights zero.
                    // The comparison is exact, so the order of these operations matters too.
                    const double expected = (random_draw() / 32767.0 - 0.5) * interval;
                    const double weight = layer_weights(n, i)[j * n.layer_sizes[i - 1] + k];
                    ASSERT_EQ(weight, expected) << i << " " << j << " " << k;
                    EXPECT_LE(std::fabs(weight), interval / 2);
                }
            }
        }
    }
}

TEST(InitialWeights, DrawsCoverZeroTo32767) {
    srand(99);
    // Both start at the opposite end of the range, so the first draws move them.
    int32_t lowest = 32767, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int32_t r = random_draw();
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_GE(lowest, 0);
    EXPECT_LE(highest, 32767);
    // 200000 draws over 32768 values give about 6 per value. The 20 values at either end should
    // thus come up about 120 times together, and missing them all by chance is practically
    // impossible.
    EXPECT_LT(lowest, 20);
    EXPECT_GT(highest, 32747);
}

// ---- propagation

TEST(Propagate, OutputTermsOfTheWorkedExampleWithoutHiddenLayer) {
    // The outputs pass through tanh. Row 0 sums to (atanh(0.5) - 0.2) * 1 + 0.4 * 0.5 =
    // atanh(0.5), hence 0.5; row 1 sums to (atanh(-0.2) + 0.3) * 1 - 0.6 * 0.5 = atanh(-0.2),
    // hence -0.2.
    Network held{};
    ASSERT_TRUE(build_network(held, "", 1.0));
    // Input (1, 0.5) and rows chosen so that the outputs are (0.5, -0.2).
    const double input[2] = {1.0, 0.5};
    set_weights(held, {std::atanh(0.5) - 0.2, 0.4, std::atanh(-0.2) + 0.3, -0.6});
    const std::vector<double> before = weight_list(held);
    held.epsilon = 0.1;
    const double target[2] = {1.0, 0.0};
    double output[2];
    PassWork work = make_pass_work(held);
    const double error = propagate(held, work, input, output, target);

    EXPECT_NEAR(output[0], 0.5, 1e-15);
    EXPECT_NEAR(output[1], -0.2, 1e-15);
    // An output term is (target - output) * (1 - output^2): (1 - 0.5) * (1 - 0.25) = 0.375 and (0
    // + 0.2) * (1 - 0.04) = 0.192. The error returned is the larger magnitude of the two.
    EXPECT_NEAR(work.deltas[1][0], 0.375, 1e-14);
    EXPECT_NEAR(work.deltas[1][1], 0.192, 1e-14);
    EXPECT_NEAR(error, 0.375, 1e-14);
    // Corrections use the input values directly: d * epsilon * input.
    const double step[4] = {0.375 * 0.1 * 1.0, 0.375 * 0.1 * 0.5, 0.192 * 0.1 * 1.0, 0.192 * 0.1 * 0.5};
    for (int q = 0; q < 4; ++q) {
        EXPECT_NEAR(weight_at(held, q) - before[q], step[q], 1e-14) << "weight " << q;
    }
    // The pass stores the caller's pointers in the work instead of copying the values, so the
    // work's first and last outputs can be read only as long as those arrays live.
    EXPECT_EQ(work.outputs[0], input);
    EXPECT_EQ(work.outputs[1], output);
}

TEST(Propagate, ErrorIsTheLargestTermOverEveryLayerAndIgnoresNaN) {
    const double nan = std::nan("");
    // The error behaves as a running maximum that starts from the first output term and is raised
    // when a term's magnitude compares greater. A comparison with NaN is false, so a later NaN is
    // passed over, while a NaN at the start stays: in the last case the second term, 0.9 * (1 -
    // 0.81) = 0.171 in magnitude, does not replace it.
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
        Network held{};
        ASSERT_TRUE(build_network(held, c.layers, 1.0));
        set_weights(held, c.weights);
        held.epsilon = 0.0;
        const double input[2] = {1.0, 0.0}, target[2] = {1.0, 0.0};
        double output[2];
        PassWork work = make_pass_work(held);
        const double error = propagate(held, work, input, output, target);
        // NaN compares unequal to everything, itself included, so it needs a test of its own.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(error)) << error;
        } else {
            EXPECT_NEAR(error, c.expected, 1e-14);
        }
    }
}

// A zero network cannot leave zero by training. Its hidden outputs are 0, so the output layer's
// corrections vanish, and the hidden error terms pass back through zero weights, so the lower
// layers' corrections vanish as well, whatever the rate.
TEST(Propagate, ZeroWeightsAndZeroInputsGiveZeroOutputs) {
    Network zero{};
    ASSERT_TRUE(build_network(zero, "4 3", 0.0));
    zero.epsilon = 0.5;
    const double input[2] = {0.3, -0.7}, target[2] = {1.0, 0.0};
    // Filled with 9 so that outputs the pass failed to write would show.
    double output[2] = {9.0, 9.0};
    PassWork zero_work = make_pass_work(zero);
    const double error = propagate(zero, zero_work, input, output, target);
    EXPECT_EQ(output[0], 0.0);
    EXPECT_EQ(output[1], 0.0);
    EXPECT_EQ(error, 1.0);  // output term (1 - 0) * (1 - 0)
    for (int32_t q = 0; q < zero.weight_count; ++q) EXPECT_EQ(weight_at(zero, q), 0.0) << q;

    Network random{};
    srand(5);
    ASSERT_TRUE(build_network(random, "4 3", 2.0));
    // There is no bias, so an input of zeros gives sums of 0 in layer after layer, and tanh(0) = 0
    // whatever the weights are.
    const double origin[2] = {0.0, 0.0};
    PassWork work = make_pass_work(random);
    evaluate(random, work, origin, output, nullptr);
    for (int32_t i = 1; i < random.layer_count; ++i) {
        for (int32_t j = 0; j < random.layer_sizes[i]; ++j) {
            EXPECT_EQ(work.outputs[i][j], 0.0) << "layer " << i << " neuron " << j;
        }
    }
}

TEST(Propagate, NoTargetOrNoRateLeavesTheWeights) {
    Network held{};
    srand(11);
    ASSERT_TRUE(build_network(held, "5", 1.0));
    const std::vector<double> before = weight_list(held);
    const double input[2] = {0.6, 0.2}, target[2] = {0.0, 1.0};
    double output[2];
    PassWork work = make_pass_work(held);

    held.epsilon = 0.3;
    // Without a target there is nothing to measure: the error is 0 and the correction is skipped
    // although the rate is not 0.
    EXPECT_EQ(propagate(held, work, input, output, nullptr), 0.0);
    EXPECT_EQ(weight_list(held), before);

    held.epsilon = 0.0;
    const double still = propagate(held, work, input, output, target);
    EXPECT_GT(still, 0.0);
    EXPECT_EQ(weight_list(held), before);

    // The error is measured before the correction: the same figure with a rate, and evaluate's.
    held.epsilon = 0.3;
    EXPECT_EQ(evaluate(held, work, input, output, target), still);
    EXPECT_EQ(weight_list(held), before);
    // This has to follow the call of evaluate: propagate returns the same figure but then changes
    // the weights, so a later measurement would differ.
    EXPECT_EQ(propagate(held, work, input, output, target), still);
    EXPECT_NE(weight_list(held), before);
}

// E = 0.5 * sum_j (t_j - o_j)^2 of a forward pass with the weights as they are.
double squared_error(const Network& n, const double* input, const double* target) {
    double output[2];
    PassWork work = make_pass_work(n);
    evaluate(n, work, input, output, nullptr);
    // The factor 0.5 cancels the 2 from differentiating the square. The slope by an output is then
    // -(target - output), which matches the error terms of propagate without a further factor.
    return 0.5 * ((target[0] - output[0]) * (target[0] - output[0]) +
                  (target[1] - output[1]) * (target[1] - output[1]));
}

TEST(Propagate, CorrectionIsMinusEpsilonTimesTheFiniteDifferenceGradient) {
    Network held{};
    srand(42);
    ASSERT_TRUE(build_network(held, "3 2", 2.0));
    Network& n = held;
    const double input[2] = {0.3, -0.8}, target[2] = {1.0, 0.0};
    // The central difference errs by the order of h^2, about 1e-12, plus rounding of about 1e-16 /
    // h = 1e-10. Both stay well below the 1e-8 allowed at the end; a much smaller h would let the
    // rounding grow.
    const double h = 1e-6;
    std::vector<double> gradient(static_cast<size_t>(n.weight_count));
    for (int32_t q = 0; q < n.weight_count; ++q) {
        const double kept = weight_at(n, q);
        weight_at(n, q) = kept + h;
        const double above = squared_error(n, input, target);
        weight_at(n, q) = kept - h;
        const double below = squared_error(n, input, target);
        // The kept value is put back as it was, since adding and subtracting h may not round back
        // to it, and the remaining slopes need the original weights.
        weight_at(n, q) = kept;
        gradient[q] = (above - below) / (2 * h);
    }

    const std::vector<double> before = weight_list(n);
    n.epsilon = 0.1;
    double output[2];
    PassWork work = make_pass_work(n);
    // One pass corrects all weights at once, and it must match slopes taken at the old weights.
    // Hidden terms worked out from output weights already corrected would depart from the
    // gradient.
    propagate(n, work, input, output, target);
    double largest = 0.0, largest_gradient = 0.0;
    for (int32_t q = 0; q < n.weight_count; ++q) {
        const double correction = (weight_at(n, q) - before[q]) / n.epsilon;
        // The correction divided by the rate should be minus the gradient, so their sum measures
        // the disagreement.
        largest = std::max(largest, std::fabs(correction + gradient[q]));
        largest_gradient = std::max(largest_gradient, std::fabs(gradient[q]));
    }
    printf("back-propagation against finite differences: largest difference %.3g "
           "(largest gradient %.3g)\n", largest, largest_gradient);
    RecordProperty("largest_difference", std::to_string(largest));
    // Guards the next check: if all slopes were close to zero, a pass that corrected nothing would
    // agree with them as well.
    EXPECT_GT(largest_gradient, 1e-3);
    EXPECT_LT(largest, 1e-8);
}

}  // namespace

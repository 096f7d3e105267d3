// The core training step: cycles until the threshold or the cycle bound, the tally, the time.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "net/network.h"
#include "net/propagate.h"
#include "net/train.h"
#include "tests/core/four_points.h"

namespace {

// A 2-6-2 network with the four samples.
void build(Network& network) { build_four_point_network(network, {2, 6, 2}); }

std::vector<double> weights(const Network& network) {
    return weight_list(network);
}

class LearnCycles : public ::testing::Test {
protected:
    void SetUp() override {
        srand(1);
        build(network);
    }

    // Replays `cycles` cycles of `size` samples on a twin with the same weights, from the
    // generator seeded with seed; returns the twin's weights and the last cycle's error sum.
    std::vector<double> replay(unsigned seed, int size, int cycles, double& last_sum) const {
        Network twin{};
        build(twin);
        set_weight_list(twin, weight_list(network).data());
        srand(seed);
        double output[2];
        PassWork work = make_pass_work(twin);
        for (int c = 0; c < cycles; ++c) {
            last_sum = 0.0;
            for (int n = 0; n < size; ++n) {
                const int32_t p = random_draw() % twin.point_count;
                last_sum += propagate(twin, work, sample_inputs(twin, p), output, sample_targets(twin, p));
            }
        }
        std::vector<double> result = weights(twin);
        release_network(twin);
        return result;
    }

    Network network{};
};

TEST_F(LearnCycles, EndsAtTheThresholdOrTheCycleBoundAndTalliesEveryCycle) {
    struct Case {
        const char* what;
        double threshold;
        int64_t max_cycles;
        bool expected_result;
        int expected_cycles;
    };
    // A threshold far above any error sum ends the first cycle; a negative one is never reached.
    const Case cases[] = {
        {"threshold reached at once", 1e9, 5, true, 1},
        {"bound of one cycle", -1.0, 1, false, 1},
        {"bound of four cycles", -1.0, 4, false, 4},
    };
    for (const Case& c : cases) {
        network.threshold = c.threshold;
        double expected_sum = 0.0;
        const std::vector<double> expected = replay(7, 30, c.expected_cycles, expected_sum);
        TrainingTally tally{2, 50, -1.0};   // totals of earlier calls go on
        srand(7);
        PassWork work = make_pass_work(network);
        EXPECT_EQ(learn_cycles(network, work, 30, c.max_cycles, tally), c.expected_result) << c.what;
        EXPECT_EQ(weights(network), expected) << c.what << ": " << c.expected_cycles << " cycles of 30";
        EXPECT_EQ(tally.cycles, 2 + c.expected_cycles) << c.what;
        EXPECT_EQ(tally.samples, 50 + 30 * c.expected_cycles) << c.what;
        EXPECT_EQ(tally.last_error_sum, expected_sum) << c.what;
        release_network(network);
        srand(1);
        build(network);
    }
}

TEST_F(LearnCycles, NothingToLearnEndsAsAReachedThreshold) {
    struct Case {
        const char* what;
        int32_t cycle_size;
        bool without_samples;
    };
    // The sum 0 of a cycle that learns nothing is never above 0 x threshold, nor above
    // cycle_size x 0.
    const Case cases[] = {{"empty cycles", 0, false}, {"negative cycle size", -40, false},
                          {"no samples", 30, true}};
    for (const Case& c : cases) {
        if (c.without_samples) {
            release_training_set(network);
            network.point_count = 0;
        }
        network.threshold = c.without_samples ? 0.0 : -1.0;
        const std::vector<double> before = weights(network);
        TrainingTally tally{};
        PassWork work = make_pass_work(network);
        EXPECT_TRUE(learn_cycles(network, work, c.cycle_size, 10, tally)) << c.what;
        EXPECT_EQ(weights(network), before) << c.what;
        EXPECT_EQ(tally.cycles, 1) << c.what;
        EXPECT_EQ(tally.samples, 0) << c.what;
        EXPECT_EQ(tally.last_error_sum, 0.0) << c.what;
    }
}

TEST_F(LearnCycles, NoCycleWithoutRoomForOne) {
    network.threshold = 1e9;
    const std::vector<double> before = weights(network);
    TrainingTally tally{};
    PassWork work = make_pass_work(network);
    EXPECT_FALSE(learn_cycles(network, work, 30, 0, tally));
    EXPECT_EQ(weights(network), before);
    EXPECT_EQ(tally.cycles, 0);
}

TEST(AddTimeSpent, AddsAndSaturates) {
    struct Case {
        int32_t before;
        int64_t elapsed_ms;
        int32_t after;
    };
    const Case cases[] = {
        {1234, 66, 1300},
        {1234, -5, 1234},                      // a clock that went back adds nothing
        {INT32_MAX - 10, 11, INT32_MAX},
        {INT32_MAX, 1, INT32_MAX},
        {5, INT64_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        Network network{};
        network.time_spent = c.before;
        add_time_spent(network, c.elapsed_ms);
        EXPECT_EQ(network.time_spent, c.after) << c.before << " + " << c.elapsed_ms;
    }
}

}  // namespace

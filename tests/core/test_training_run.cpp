// The one training run of the window and the companion: advanced in budgets of samples, it
// learns the same samples and ends at the same cycle however the budgets are cut.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "net/learning_curve.h"
#include "net/network.h"
#include "net/measure.h"
#include "net/training_run.h"
#include "sets/spirals.h"
#include "tests/core/four_points.h"

namespace {

struct RunResult {
    std::vector<double> weights;
    TrainingTally tally;
    int32_t cycle_done;
    size_t curve_points;
    CurvePoint curve_last;
    TrainingState state;
};

// A 2-6-2 network of the four samples, the same weights every time, trained from seed 4 with
// the budgets in turn, onto a curve of its own.
RunResult run_with_budgets(double threshold, int32_t cycle_size, const std::vector<int64_t>& budgets) {
    Network network{};
    srand(1);
    build_four_point_network(network, {2, 6, 2});
    network.threshold = threshold;
    LearningCurve curve;
    srand(4);
    TrainingRun run = start_training_run(network, cycle_size, &curve, true);
    TrainingState state = TrainingGoesOn;
    for (const int64_t budget : budgets) {
        state = advance_training(network, run, budget);
        if (state == TrainingReached) break;
    }
    RunResult result{weight_list(network),
                     run.tally, run.cycle_done, curve.points.size(), curve.last, state};
    release_network(network);
    return result;
}

TEST(TrainingRun, BudgetsCutAnywhereLearnTheSameSamples) {
    // 1,000 samples in cycles of 30: 33 whole cycles and 10 samples of the 34th.
    const RunResult whole = run_with_budgets(-1.0, 30, {1000});
    EXPECT_EQ(whole.state, TrainingGoesOn);
    EXPECT_EQ(whole.tally.cycles, 33);
    EXPECT_EQ(whole.tally.samples, 990);
    EXPECT_EQ(whole.cycle_done, 10);
    EXPECT_EQ(whole.curve_last.samples, 990) << "the curve holds whole cycles only";
    const std::vector<std::vector<int64_t>> cuts = {
        {1, 29, 30, 940}, {7, 7, 7, 979}, {0, 500, -3, 500}, {999, 1}, {45, 45, 45, 865}};
    for (const std::vector<int64_t>& cut : cuts) {
        const RunResult split = run_with_budgets(-1.0, 30, cut);
        EXPECT_EQ(split.weights, whole.weights) << "cut after " << cut[0];
        EXPECT_EQ(split.tally.cycles, whole.tally.cycles);
        EXPECT_EQ(split.tally.samples, whole.tally.samples);
        EXPECT_EQ(split.tally.last_error_sum, whole.tally.last_error_sum);
        EXPECT_EQ(split.cycle_done, whole.cycle_done);
        EXPECT_EQ(split.curve_points, whole.curve_points);
        EXPECT_EQ(split.curve_last.mean_error, whole.curve_last.mean_error);
    }
}

// The stop rule judges whole cycles: a cycle split across budgets reaches the threshold at its
// end, with the rest of the budget unspent; a run without samples ends with its first cycle.
TEST(TrainingRun, TheThresholdEndsTheRunAtTheEndOfAWholeCycle) {
    const RunResult reached = run_with_budgets(1e9, 30, {7, 7, 7, 1000});
    EXPECT_EQ(reached.state, TrainingReached);
    EXPECT_EQ(reached.tally.cycles, 1);
    EXPECT_EQ(reached.tally.samples, 30);
    EXPECT_EQ(reached.cycle_done, 0);
    EXPECT_EQ(reached.weights, run_with_budgets(1e9, 30, {30}).weights);

    const RunResult empty = run_with_budgets(-1.0, 0, {0});
    EXPECT_EQ(empty.state, TrainingReached) << "an empty cycle's sum 0 is not above 0 x threshold";
    EXPECT_EQ(empty.tally.cycles, 1);
    EXPECT_EQ(empty.tally.samples, 0);
}

TEST(TrainingRun, ATestSetBesideChangesNothingThatIsLearnt) {
    // The same 40 spiral points of which 30 % are test points, and the training points alone.
    Network beside{};
    srand(2);
    ASSERT_TRUE(build_network(beside, "8", 1.0));
    ASSERT_TRUE(generate_spirals(beside, 40, 0, Polar));
    ASSERT_TRUE(hold_out_test_share(beside, 30));
    ASSERT_EQ(beside.test_count, 12);
    beside.epsilon = 0.3;
    beside.threshold = -1.0;
    Network alone = beside;
    alone.test_samples.clear();
    alone.roles.clear();
    alone.test_count = 0;

    LearningCurve curves[2];
    Network* networks[2] = {&beside, &alone};
    for (int n = 0; n < 2; ++n) {
        srand(4);
        TrainingRun run = start_training_run(*networks[n], 28, &curves[n], true);
        EXPECT_EQ(advance_training(*networks[n], run, 28 * 400), TrainingGoesOn);
        measure_within_share(*networks[n], run, 1.0, true);
        EXPECT_EQ(run.measure.squared_error, measure_outputs(*networks[n]).mean_squared_error);
        EXPECT_EQ(std::isnan(run.measure.test_accuracy_percent), n == 1);
        if (n == 0) {
            EXPECT_EQ(run.measure.test_squared_error, measure_outputs(beside, TestPoint).mean_squared_error);
        }
    }
    EXPECT_EQ(weight_list(beside), weight_list(alone));
    EXPECT_EQ(beside.samples, alone.samples);
    ASSERT_EQ(curves[0].points.size(), curves[1].points.size());
    int32_t noted = 0;
    for (size_t p = 0; p < curves[0].points.size(); ++p) {
        EXPECT_EQ(curves[0].points[p].mean_error, curves[1].points[p].mean_error);
        EXPECT_EQ(std::isnan(curves[0].points[p].squared_error), std::isnan(curves[0].points[p].test_squared_error));
        EXPECT_TRUE(std::isnan(curves[1].points[p].test_squared_error));
        noted += !std::isnan(curves[0].points[p].test_squared_error);
    }
    EXPECT_GT(noted, 0) << "the test error is noted as often as the training one";
}

}  // namespace

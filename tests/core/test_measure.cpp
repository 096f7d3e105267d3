// What a run is measured by: the set's figures (accuracy, error figure, squared error) and the
// record of the learning curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "net/learning_curve.h"
#include "net/measure.h"
#include "net/network.h"
#include "net/propagate.h"
#include "tests/core/four_points.h"

namespace {

TEST(SetMeasure, TheFiguresAreTheSetsAndLeaveTheNetworkAsItWas) {
    srand(4);
    Network network{};
    build_four_point_network(network, {2, 6, 2});
    const std::vector<double> before = weight_list(network);

    // Forward passes by hand: the class by the larger output, the squared error of both outputs.
    int32_t correct = 0;
    double squares = 0.0;
    PassWork work = make_pass_work(network);
    for (int32_t p = 0; p < network.point_count; ++p) {
        double output[2];
        propagate(network, work, sample_inputs(network, p), output, nullptr);
        const bool class_a = sample_targets(network, p)[0] == 1.0;
        correct += class_a ? output[0] > output[1] : output[1] > output[0];
        for (int j = 0; j < 2; ++j) squares += (sample_targets(network, p)[j] - output[j]) * (sample_targets(network, p)[j] - output[j]);
    }
    const AccuracyFigures quick = measure_outputs(network);
    EXPECT_EQ(quick.sample_count, 4);
    EXPECT_EQ(quick.correct_count, correct);
    EXPECT_EQ(count_correct(network), correct);
    EXPECT_DOUBLE_EQ(quick.mean_squared_error, squares / 8.0);
    EXPECT_TRUE(std::isnan(quick.mean_error));

    // The error figure of each sample as training measures it, on a copy of the weights each time.
    double figure_sum = 0.0;
    for (int32_t p = 0; p < network.point_count; ++p) {
        Network copy = network;
        double output[2];
        figure_sum += propagate(copy, work, sample_inputs(copy, p), output, sample_targets(copy, p));
    }
    const AccuracyFigures full = measure_accuracy(network);
    EXPECT_EQ(full.correct_count, correct);
    EXPECT_DOUBLE_EQ(full.mean_squared_error, quick.mean_squared_error);
    EXPECT_DOUBLE_EQ(full.mean_error, figure_sum / 4.0);
    EXPECT_EQ(weight_list(network), before);
}

TEST(SetMeasure, EachRoleIsMeasuredOnItsOwnSamplesAndClassedAsCountsAddUp) {
    srand(6);
    Network network{};
    build_four_point_network(network, {2, 5, 2});
    const Network whole = network;
    Network training_only = network;
    Network test_only = network;
    const uint8_t roles[] = {0, 1, 1, 0};
    ASSERT_TRUE(split_test_set(network, roles));
    // The same samples as the whole training set of a network of their own.
    const uint8_t first_and_last[] = {0, 1, 1, 0}, middle[] = {1, 0, 0, 1};
    ASSERT_TRUE(split_test_set(training_only, first_and_last));
    ASSERT_TRUE(split_test_set(test_only, middle));
    struct Case { const char* name; PointRole role; const Network& alone; };
    const Case cases[] = {{"training", TrainingPoint, training_only}, {"test", TestPoint, test_only}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AccuracyFigures got = measure_accuracy(network, c.role);
        const AccuracyFigures expected = measure_accuracy(c.alone);
        EXPECT_EQ(got.sample_count, 2);
        EXPECT_EQ(got.correct_count, expected.correct_count);
        EXPECT_EQ(got.mean_error, expected.mean_error);
        EXPECT_EQ(got.mean_squared_error, expected.mean_squared_error);
        EXPECT_EQ(count_correct(network, c.role), expected.correct_count);
        EXPECT_EQ(got.classed_as[0][0] + got.classed_as[1][1], got.correct_count);
        // Samples 0 and 2 are of class A, 1 and 3 of class B: one of each in either role.
        EXPECT_EQ(got.classed_as[0][0] + got.classed_as[0][1], 1);
        EXPECT_EQ(got.classed_as[1][0] + got.classed_as[1][1], 1);
    }
    const AccuracyFigures none = measure_outputs(whole, TestPoint);
    EXPECT_EQ(none.sample_count, 0);
    EXPECT_TRUE(std::isnan(none.mean_squared_error));
    EXPECT_TRUE(std::isnan(accuracy_percent(none.correct_count, none.sample_count)));
}

TEST(SetMeasure, ClassedAsFollowsTheLargerOutputAndATieIsWrong) {
    // A 2-2 network whose outputs are (w00 x + w01 y, w10 x + w11 y) through the sigmoid: with
    // weights (1, 0, 0, 1) it classes a point as A when x > y, as B when y > x.
    Network network{};
    const int32_t sizes[] = {2, 2};
    shape_network(network, 2, sizes);
    const double weights[] = {1, 0, 0, 1};
    set_weight_list(network, weights);
    const double points[][3] = {{0.9, 0.1, 0}, {0.2, 0.8, 0}, {0.7, 0.7, 0}, {0.1, 0.6, 1}, {0.5, 0.5, 1}, {0.8, 0.3, 1}};
    fill_class_samples(network, points, 6);
    const AccuracyFigures got = measure_outputs(network);
    EXPECT_EQ(got.correct_count, 2);
    EXPECT_EQ(got.classed_as[0][0], 1);  // (0.9, 0.1)
    EXPECT_EQ(got.classed_as[0][1], 2);  // (0.2, 0.8), and the tie (0.7, 0.7)
    EXPECT_EQ(got.classed_as[1][1], 1);  // (0.1, 0.6)
    EXPECT_EQ(got.classed_as[1][0], 2);  // (0.8, 0.3), and the tie (0.5, 0.5)
}

TEST(CurveRecord, GroupsKeepTheirRangeAndTheCurveEndsOnTheLastCycle) {
    LearningCurve curve;
    // Cycle i has the mean i % 7 + 1: every group of 8 or more holds 1 and 7.
    constexpr int64_t kCycles = kCurvePointLimit + 2 * 500 + 1;  // groups of 2 after one merge
    for (int64_t i = 0; i < kCycles; ++i) {
        if (!add_curve_cycle(curve, (i + 1) * 10, static_cast<double>(i % 7 + 1))) continue;
        note_squared_error(curve, i);
        note_test_squared_error(curve, -i);
    }
    EXPECT_EQ(curve.group_size, 2);
    EXPECT_EQ(curve.points.front().lowest_error, 1.0);
    EXPECT_EQ(curve.points.front().highest_error, 2.0);
    EXPECT_EQ(curve.points.front().mean_error, 1.5);
    // A merged point's squared error is its later half's, measured where it ends.
    EXPECT_EQ(curve.points.front().squared_error, 1.0);
    for (const CurvePoint& point : curve.points) {
        ASSERT_EQ(point.cycles, 2);
        ASSERT_EQ(point.squared_error, point.samples / 10 - 1);
        ASSERT_EQ(point.test_squared_error, -point.squared_error);
    }

    // One cycle waits in a group not yet complete; closing makes it a point of one cycle: the
    // last cycle itself.
    EXPECT_TRUE(close_learning_curve(curve));
    EXPECT_EQ(curve.points.back().samples, kCycles * 10);
    EXPECT_EQ(curve.points.back().cycles, 1);
    EXPECT_EQ(curve.points.back().mean_error, static_cast<double>((kCycles - 1) % 7 + 1));
    EXPECT_TRUE(std::isnan(curve.points.back().squared_error));
    EXPECT_TRUE(std::isnan(curve.points.back().test_squared_error));
    note_squared_error(curve, 0.25);
    EXPECT_EQ(curve.points.back().squared_error, 0.25);
    EXPECT_TRUE(std::isnan(curve.points.back().test_squared_error)) << "each measure noted apart";
    EXPECT_EQ(curve.points[curve.points.size() - 2].squared_error, static_cast<double>(kCycles - 2));

    // A group of several cycles at the end is followed by the last cycle alone.
    LearningCurve grouped;
    grouped.group_size = 4;
    for (int64_t i = 1; i <= 6; ++i) add_curve_cycle(grouped, i * 10, i == 6 ? 0.5 : 2.0);
    add_curve_cycle(grouped, 70, NAN);   // a cycle of no sample is left out
    EXPECT_TRUE(close_learning_curve(grouped));
    ASSERT_EQ(grouped.points.size(), 3u);
    EXPECT_EQ(grouped.points[1].cycles, 2);
    EXPECT_EQ(grouped.points[1].lowest_error, 0.5);
    EXPECT_EQ(grouped.points[1].mean_error, 1.25);
    EXPECT_EQ(grouped.points[2].samples, 60);
    EXPECT_EQ(grouped.points[2].cycles, 1);
    EXPECT_EQ(grouped.points[2].mean_error, 0.5);
    EXPECT_FALSE(close_learning_curve(grouped));

    LearningCurve empty;
    EXPECT_FALSE(close_learning_curve(empty));
    EXPECT_TRUE(empty.points.empty());
}

}  // namespace

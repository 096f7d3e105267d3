// The learning curve of a training run: the mean error of its cycles against the samples
// learnt, kept in at most kCurvePointLimit points however long the run, each with the range of
// its cycles, and the last cycle exactly; beside it, the training set's mean squared error
// measured as the points are made (not necessarily at every point), and the test set's when the
// network has one. Standard library only: the record of any run that draws it.
#ifndef VARENTIS_NET_LEARNING_CURVE_H
#define VARENTIS_NET_LEARNING_CURVE_H

#include <cstdint>
#include <vector>

constexpr int32_t kCurvePointLimit = 2048;  // points of a curve, however long the run

// A group of consecutive cycles, at the samples learnt when its last cycle ended.
struct CurvePoint {
    int64_t samples;
    int64_t cycles;             // cycles in the group, at least 1
    double mean_error;          // mean of the cycles' mean errors
    double lowest_error;        // the lowest and highest of them
    double highest_error;
    double squared_error;       // the set's mean squared error after the group; NaN unmeasured
    double test_squared_error;  // the test set's, likewise; NaN unmeasured or without a test set
};

// Every closed point but the last holds group_size cycles; the cycles of a group not yet
// complete wait in pending (pending.cycles of them). When the points reach kCurvePointLimit,
// neighbours are merged two by two and groups double. last is the latest cycle alone.
struct LearningCurve {
    std::vector<CurvePoint> points;
    int64_t group_size = 1;
    CurvePoint pending{0, 0, 0.0, 0.0, 0.0, 0.0, 0.0};
    CurvePoint last{0, 0, 0.0, 0.0, 0.0, 0.0, 0.0};
};

// Adds one cycle whose mean error is mean_error and after which samples had been learnt in all.
// A mean that is not a finite number (a cycle of no sample) is left out. Returns true when the
// cycle completed a point (points.back(), its squared errors NaN until noted).
bool add_curve_cycle(LearningCurve& curve, int64_t samples, double mean_error);

// Sets the squared error of the latest point, and of the points before it that end at the same
// sample count (closing may add two). A point left without one keeps NaN; merged, a point takes
// its later half's squared error, or its first half's when the later has none.
void note_squared_error(LearningCurve& curve, double squared_error);

// note_squared_error for the test set's mean squared error (test_squared_error), alike.
void note_test_squared_error(LearningCurve& curve, double squared_error);

// Ends the curve: the pending cycles, if any, become a point of their own, and when the latest
// point groups more than one cycle the last cycle follows as a point of its own, so the curve
// ends at the last cycle's error exactly; the points added have no squared errors yet. Returns
// true when it added a point.
bool close_learning_curve(LearningCurve& curve);

#endif

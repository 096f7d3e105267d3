#include "net/learning_curve.h"

#include <algorithm>
#include <cmath>

namespace {

// One cycle as a group of its own.
CurvePoint single_cycle(int64_t samples, double mean_error) {
    return {samples, 1, mean_error, mean_error, mean_error, NAN, NAN};
}

// later appended to the group first: the later one's end, the weighted mean, the joint range;
// each squared error is the later one's, measured at that end, or the first one's when the later
// one has none.
double later_measure(double first, double later) { return std::isnan(later) ? first : later; }

CurvePoint joined(const CurvePoint& first, const CurvePoint& later) {
    const int64_t cycles = first.cycles + later.cycles;
    const double mean = (first.mean_error * first.cycles + later.mean_error * later.cycles) / cycles;
    return {later.samples, cycles, mean, std::min(first.lowest_error, later.lowest_error),
            std::max(first.highest_error, later.highest_error),
            later_measure(first.squared_error, later.squared_error),
            later_measure(first.test_squared_error, later.test_squared_error)};
}

void push_pending(LearningCurve& curve) {
    curve.points.push_back(curve.pending);
    curve.points.back().squared_error = NAN;
    curve.points.back().test_squared_error = NAN;
    curve.pending.cycles = 0;
}

// Sets one measure of the latest point and of those before it that end at the same sample count.
void note_measure(LearningCurve& curve, double CurvePoint::*measure, double value) {
    if (curve.points.empty()) return;
    const int64_t samples = curve.points.back().samples;
    for (auto point = curve.points.rbegin(); point != curve.points.rend() && point->samples == samples; ++point)
        (*point).*measure = value;
}

// Two neighbours of equal groups make one point of twice the group.
void halve_points(LearningCurve& curve) {
    const size_t halves = curve.points.size() / 2;
    for (size_t p = 0; p < halves; ++p) curve.points[p] = joined(curve.points[2 * p], curve.points[2 * p + 1]);
    curve.points.resize(halves);
    curve.group_size *= 2;
}

}  // namespace

bool add_curve_cycle(LearningCurve& curve, int64_t samples, double mean_error) {
    if (!std::isfinite(mean_error)) return false;
    curve.last = single_cycle(samples, mean_error);
    curve.pending = curve.pending.cycles == 0 ? curve.last : joined(curve.pending, curve.last);
    if (curve.pending.cycles < curve.group_size) return false;
    push_pending(curve);
    if (static_cast<int32_t>(curve.points.size()) >= kCurvePointLimit) halve_points(curve);
    return true;
}

void note_squared_error(LearningCurve& curve, double squared_error) {
    note_measure(curve, &CurvePoint::squared_error, squared_error);
}

void note_test_squared_error(LearningCurve& curve, double squared_error) {
    note_measure(curve, &CurvePoint::test_squared_error, squared_error);
}

bool close_learning_curve(LearningCurve& curve) {
    bool added = false;
    if (curve.pending.cycles > 0) {
        push_pending(curve);
        added = true;
    }
    if (curve.points.empty() || curve.points.back().cycles == 1) return added;
    curve.points.push_back(curve.last);
    return true;
}

/*
 * Turns points placed by hand into encoded samples and hands them on to be split into training and
 * test points. Sample p is written from point p, and the roles follow the same order, so the two
 * still match at the split. Polar scaling has to come before that split, while all the points lie
 * together.
 */
#include "sets/custom_set.h"

#include <algorithm>
#include <vector>

#include "sets/encoding.h"

namespace {

// Each point's role, in order.
std::vector<uint8_t> placed_roles(const PlacedPoint* points, int32_t count) {
    std::vector<uint8_t> roles(static_cast<size_t>(count));
    for (int32_t p = 0; p < count; ++p) roles[static_cast<size_t>(p)] = points[p].test ? TestPoint : TrainingPoint;
    return roles;
}

}  // namespace

bool build_custom_set(Network& network, const PlacedPoint* points, int32_t count, CoordMode mode) {
    if (!points || count < 1 || count > kMaxPointCount) return false;
    if (std::all_of(points, points + count, [](const PlacedPoint& point) { return point.test; })) return false;
    network.shape = Custom;
    allocate_training_set(network, count);

    // Polar inputs are taken around the centre of the drawing area; x - 0.0 is x exactly.
    const double shift = mode == Polar ? 0.5 : 0.0;
    for (int32_t p = 0; p < count; ++p) {
        double* input = sample_inputs(network, p);
        double* target = sample_targets(network, p);
        // In Polar the point (0.75, 0.5) becomes (0.25, 0), which to_polar then turns into radius
        // 0.25 and angle 0.
        input[0] = points[p].x - shift;
        input[1] = points[p].y - shift;
        target[0] = points[p].point_class == 0 ? 1.0 : 0.0;
        target[1] = points[p].point_class == 0 ? 0.0 : 1.0;
    }

    switch (mode) {
    case Cartesian:
        break;
    case Polar:
        for (int32_t p = 0; p < count; ++p) to_polar(sample_inputs(network, p), sample_inputs(network, p));
        normalise_samples(network.samples.data(), count, sample_length(network), 2, Polar);
        break;
    default:
        return false;
    }
    return split_test_set(network, placed_roles(points, count).data());
}

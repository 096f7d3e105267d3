#include "sets/spirals.h"

#include <cmath>

#include "sets/encoding.h"

namespace {

// Point i belongs to step i / 2; spiral A's point of a step is (t cos(phase + t),
// t sin(phase + t)) and spiral B's its mirror through the origin. t starts at
// (offset + 1) * 0.2 and grows by repeated addition of 0.2 after each B point.
void place_spiral_points(Network& network) {
    double t = (static_cast<double>(network.offset) + 1.0) * 0.2;
    const double phase = network.phase;
    for (int32_t i = 0; i < network.point_count; ++i) {
        const double c = cos(phase + t);
        const double s = sin(phase + t);
        double* input = sample_inputs(network, i);
        double* target = sample_targets(network, i);
        if (i % 2 == 0) {
            input[0] = t * c;
            input[1] = t * s;
            target[0] = 1.0;
            target[1] = 0.0;
        } else {
            input[0] = -t * c;
            input[1] = -t * s;
            target[0] = 0.0;
            target[1] = 1.0;
            t = t + 0.2;
        }
    }
}

}  // namespace

bool generate_spirals(Network& network, int32_t point_count, int32_t offset, CoordMode mode) {
    if (point_count < 1 || point_count > kMaxPointCount) return false;
    network.shape = Spirals;
    network.offset = offset;
    network.coord_mode = mode;
    allocate_training_set(network, point_count);
    place_spiral_points(network);

    switch (mode) {
    case Cartesian:
        break;
    case Polar:
        for (int32_t i = 0; i < point_count; ++i) to_polar(sample_inputs(network, i), sample_inputs(network, i));
        break;
    default:
        return false;
    }
    normalise_samples(network.samples.data(), point_count, sample_length(network), 2, mode);
    return true;
}

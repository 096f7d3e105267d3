#include "sets/custom_set.h"

#include "sets/encoding.h"

bool build_custom_set(Network& network, const PlacedPoint* points, int32_t count, CoordMode mode) {
    if (!points || count < 1 || count > kMaxPointCount) return false;
    network.shape = Custom;
    allocate_training_set(network, count);

    // Polar inputs are taken around the centre of the drawing area; x - 0.0 is x exactly.
    const double shift = mode == Polar ? 0.5 : 0.0;
    for (int32_t p = 0; p < count; ++p) {
        double* input = sample_inputs(network, p);
        double* target = sample_targets(network, p);
        input[0] = points[p].x - shift;
        input[1] = points[p].y - shift;
        target[0] = points[p].point_class == 0 ? 1.0 : 0.0;
        target[1] = points[p].point_class == 0 ? 0.0 : 1.0;
    }

    switch (mode) {
    case Cartesian:
        return true;
    case Polar:
        for (int32_t p = 0; p < count; ++p) to_polar(sample_inputs(network, p), sample_inputs(network, p));
        normalise_samples(network.samples.data(), count, sample_length(network), 2, Polar);
        return true;
    default:
        return false;
    }
}

/*
 * Converts points of the plane to polar inputs, scales a whole set of them and turns scaled polar
 * samples back into offsets. Scaling takes two passes over the set, because no value can be
 * rescaled until the bounds of all samples are known and adjust_bounds has widened them.
 */
#include "sets/encoding.h"

#include <cmath>
#include <vector>

namespace {

// Widens per-component bounds by the mode: one common range for Cartesian; for Polar a radius
// from 0 to the largest radius and an angle from 0 to 2pi.
void adjust_bounds(std::vector<double>& minimum, std::vector<double>& maximum, CoordMode mode) {
    const size_t components = minimum.size();
    switch (mode) {
    case Cartesian: {
        double low = minimum[0], high = maximum[0];
        for (size_t c = 1; c < components; ++c) {
            if (minimum[c] < low) low = minimum[c];
            if (maximum[c] > high) high = maximum[c];
        }
        minimum.assign(components, low);
        maximum.assign(components, high);
        break;
    }
    case Polar:
        minimum.assign(components, 0.0);
        // The full turn, not the largest angle found, is the bound: polar_offset multiplies by the
        // same 2pi to get the angle back.
        if (components > 1) maximum[1] = 2.0 * kPi;
        break;
    default:
        break;
    }
}

}  // namespace

void to_polar(const double* source, double* destination) {
    const double x = source[0];
    const double y = source[1];
    double angle;
    if (x == 0.0) {
        angle = y < 0.0 ? -kPi / 2.0 : kPi / 2.0;
    } else {
        angle = atan(y / x);
    }
    // atan only gives angles between -pi/2 and pi/2, so the left half-plane needs half a turn
    // more: (-1, -1) gives pi/4, then 5pi/4. Below the axis on the right, (1, -1) gives -pi/4,
    // which the next line brings to 7pi/4.
    if (x < 0.0) angle += kPi;
    if (angle < 0.0) angle += 2.0 * kPi;
    destination[0] = sqrt(x * x + y * y);
    destination[1] = angle;
}

void polar_offset(const double* input, double& dx, double& dy) {
    const double radius = input[0];
    const double angle = 2.0 * kPi * input[1];
    dx = radius * cos(angle);
    dy = radius * sin(angle);
}

void normalise_samples(double* samples, int32_t count, size_t stride, int32_t components, CoordMode mode) {
    if (count < 1 || components < 1) return;
    std::vector<double> minimum(samples, samples + components);
    std::vector<double> maximum = minimum;
    for (int32_t p = 1; p < count; ++p) {
        for (int32_t c = 0; c < components; ++c) {
            const double v = samples[p * stride + c];
            if (v < minimum[c]) minimum[c] = v;
            if (v > maximum[c]) maximum[c] = v;
        }
    }
    adjust_bounds(minimum, maximum, mode);

    for (int32_t p = 0; p < count; ++p) {
        for (int32_t c = 0; c < components; ++c) {
            const double range = maximum[c] - minimum[c];
            double& v = samples[p * stride + c];
            // Cartesian values from 2 to 6 have range 4, so 3 becomes 0.25.
            v = range == 0.0 ? 0.5 : (v - minimum[c]) / range;
        }
    }
}

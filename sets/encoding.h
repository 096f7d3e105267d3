// How a point of the plane becomes the two inputs of a network.
#ifndef VARENTIS_SETS_ENCODING_H
#define VARENTIS_SETS_ENCODING_H

#include <cstddef>
#include <cstdint>

#include "net/network.h"

constexpr double kPi = 3.14159265358979323846;

// Writes (radius, angle in radians) of the point (x, y) = source into destination, which may be
// source itself (both source values are read first). The angle lies in [0, 2pi); (0, 0) gives
// (0, pi/2).
void to_polar(const double* source, double* destination);

// The offset from the centre of the plane that the polar sample (r, t) = input stands for, in
// units of the largest radius: (r cos 2pi t, r sin 2pi t), y upwards. The window and the map
// place the samples of a polar set by it.
void polar_offset(const double* input, double& dx, double& dy);

// Scales the first components values of each of the count sample vectors, which lie stride
// doubles apart from samples on, into [0, 1] in place, by the bounds of the
// whole set adjusted by mode. Cartesian: every component shares one range, the smallest and the
// largest value of any component. Polar: component 0 is a radius, divided by the largest radius;
// component 1 an angle, divided by 2pi. A component whose range is zero (every Cartesian value
// equal, or every Polar radius 0) becomes 0.5, the centre of [0, 1]. Nothing for count < 1.
void normalise_samples(double* samples, int32_t count, size_t stride, int32_t components, CoordMode mode);

#endif

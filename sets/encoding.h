// How a point of the plane becomes the two inputs of a network.
#ifndef VARENTIS_SETS_ENCODING_H
#define VARENTIS_SETS_ENCODING_H

#include <cstdint>

#include "net/network.h"

// Writes (radius, angle in [0, 2pi)) of the point (x, y) = source into destination, which may
// be source itself.
void to_polar(const double* source, double* destination);

// Scales every component of the count sample vectors into [0, 1] in place, by the bounds of the
// whole set adjusted by mode (Cartesian: one common range; Polar: radius by the largest radius,
// angle by 2pi).
void normalise_samples(double** samples, int32_t count, int32_t components, CoordMode mode);

#endif

// The training set made of points placed by hand.
#ifndef VARENTIS_SETS_CUSTOM_SET_H
#define VARENTIS_SETS_CUSTOM_SET_H

#include <cstdint>

#include "net/network.h"

// A point placed by hand on the drawing area.
struct PlacedPoint {
    double x;             // 0 at the left edge, 1 at the right edge
    double y;             // 0 at the bottom edge, 1 at the top edge
    int32_t point_class;  // 0 "Forme A", 1 "Forme B"
};

// Copies the count placed points (at least one) into the network's (empty) training set as
// samples and encodes them by mode. Returns 1 on success, 0 for another mode.
int32_t build_custom_set(Network& network, const PlacedPoint* points, int32_t count, CoordMode mode);

#endif

// The training set, and the test set beside it, made of points placed by hand.
#ifndef VARENTIS_SETS_CUSTOM_SET_H
#define VARENTIS_SETS_CUSTOM_SET_H

#include <cstdint>

#include "net/network.h"

// A point placed by hand on the drawing area.
struct PlacedPoint {
    double x;             // 0 at the left edge, 1 at the right edge
    double y;             // 0 at the bottom edge, 1 at the top edge
    int32_t point_class;  // 0 "Forme A", 1 "Forme B" (with test: "Test A", "Test B")
    bool test = false;    // a test point: held out of training
};

// Copies the count placed points into the network's (empty) training set as samples, in order,
// with the target (1, 0) for class 0 and (0, 1) for any other class, and encodes them by mode:
// Cartesian keeps the coordinates as they are; Polar centres them on (0.5, 0.5), converts them
// to polar and scales them, training and test points together (one range for the whole set).
// The test points then go to the test set (split_test_set, roles in the points' order). Sets
// shape (Custom), point_count and test_count, not coord_mode.
// Returns true on success; false for a count outside 1..kMaxPointCount or with no training
// point (nothing is then changed or allocated) or for a mode other than Cartesian or Polar (the
// inputs are then the coordinates, every point a training one).
bool build_custom_set(Network& network, const PlacedPoint* points, int32_t count, CoordMode mode);

#endif

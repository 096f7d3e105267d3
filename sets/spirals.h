// The two-spirals training set.
#ifndef VARENTIS_SETS_SPIRALS_H
#define VARENTIS_SETS_SPIRALS_H

#include <cstdint>

#include "net/network.h"

// Fills the network's (empty) training set with point_count points of the two spirals, skipping
// offset leading steps, starting at network.phase, encoded by mode: even points are spiral A
// (target (1, 0)), odd points spiral B (0, 1). Sets shape, offset, coord_mode and point_count.
// Returns true on success; false for a point count outside 1..kMaxPointCount (nothing is then
// changed or allocated) or for a mode other than Cartesian or Polar (the set then holds the points
// unscaled).
bool generate_spirals(Network& network, int32_t point_count, int32_t offset, CoordMode mode);

#endif

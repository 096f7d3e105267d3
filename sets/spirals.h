// The two-spirals training set.
#ifndef VARENTIS_SETS_SPIRALS_H
#define VARENTIS_SETS_SPIRALS_H

#include <cstdint>

#include "net/network.h"

// Fills the network's (empty) training set with point_count points of the two spirals, skipping
// offset leading steps, starting at network.phase, encoded by mode. Returns 1 on success, 0 for
// a mode other than Cartesian or Polar.
int32_t generate_spirals(Network& network, int32_t point_count, int32_t offset, CoordMode mode);

#endif

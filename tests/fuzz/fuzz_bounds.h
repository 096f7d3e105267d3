// The bounds the fuzz targets read and build with: far below the program's, so that no input
// costs more than a fraction of a millisecond (a spiral file of 1,000,000 points would generate
// them all again), yet above every seed. The program's own bounds are checked at their limits by
// the unit tests.
#ifndef VARENTIS_FUZZ_BOUNDS_H
#define VARENTIS_FUZZ_BOUNDS_H

#include "sets/network_file.h"

constexpr FileBounds kFuzzBounds{2000, 500};

#endif

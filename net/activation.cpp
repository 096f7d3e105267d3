/*
 * Applies the standard library's tanh in place, value by value.
 */
#include "net/activation.h"

#include <cmath>

void activate_library(double* v, int32_t n) {
    for (int32_t k = 0; k < n; ++k) v[k] = std::tanh(v[k]);
}

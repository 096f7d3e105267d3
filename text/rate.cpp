/*
 * Formats a rate by size, choosing the unit before rounding: 999.7 gives "1000", not "1.0 k".
 */
#include "text/rate.h"

#include <cstdio>

void format_rate(double per_second, char* text, size_t capacity) {
    if (per_second >= 1e6) snprintf(text, capacity, "%.2f M", per_second / 1e6);
    else if (per_second >= 1e3) snprintf(text, capacity, "%.1f k", per_second / 1e3);
    else snprintf(text, capacity, "%.0f", per_second);
}

/*
 * Tries texts from plain to precise and keeps the first that scan_real turns back into the same
 * double, so rereading a shown value loses nothing.
 */
#include "text/number_text.h"

#include <cstdio>

#include "text/scan.h"

namespace {

// Whether the whole of text reads as exactly value.
bool reads_back(const char* text, double value) {
    double read = 0.0;
    Scan scan;
    return scan_real(text, read, scan) && *scan.end == '\0' && read == value;
}

}  // namespace

void format_real(double value, char* text, size_t capacity) {
    const int fixed = snprintf(text, capacity, "%.6f", value);
    if (fixed >= 0 && static_cast<size_t>(fixed) < capacity && reads_back(text, value)) return;
    // 1e-07 arrives here because "%.6f" gives "0.000000"; 17 significant digits suffice for any
    // finite double.
    for (int digits = 1; digits <= 17; ++digits) {
        snprintf(text, capacity, "%.*g", digits, value);
        if (reads_back(text, value)) return;
    }
}

void format_colour(uint32_t rgb, char* text, size_t capacity) {
    snprintf(text, capacity, "%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
}

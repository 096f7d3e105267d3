// A rate of samples a second written for people to read at a glance, shared by the window's
// training panel and the companion's progress and summary lines.
#ifndef VARENTIS_TEXT_RATE_H
#define VARENTIS_TEXT_RATE_H

#include <cstddef>

// Thousands below a million ("9.7 k"), millions above ("1.23 M"), the count itself below a
// thousand ("512").
void format_rate(double per_second, char* text, size_t capacity);

#endif

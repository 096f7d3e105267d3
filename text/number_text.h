// Writing a number or an RRGGBB colour as a text that the scanners of text/scan.h read back as
// the same value, for the fields that show a value the person may edit and that are read again.
#ifndef VARENTIS_TEXT_NUMBER_TEXT_H
#define VARENTIS_TEXT_NUMBER_TEXT_H

#include <cstddef>
#include <cstdint>

// Bytes that hold every text format_real and format_colour write, terminator included.
constexpr size_t kNumberTextSize = 32;

// Writes value into text (capacity bytes, at least kNumberTextSize) as "%.6f" writes it where
// that text fits and reads back (scan_real) as exactly value ("0.050000"), else as the shortest
// "%.<p>g", p from 1 to 17, that does ("1e-07"). Not-a-number reads back as nothing and is
// written "%.17g" ("nan").
void format_real(double value, char* text, size_t capacity);

// Writes the low 24 bits of rgb into text as six upper-case hexadecimal digits, "%06X".
void format_colour(uint32_t rgb, char* text, size_t capacity);

#endif

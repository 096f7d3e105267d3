// Scanning a number or an RRGGBB colour at the start of a text, shared by the settings file,
// the form's fields, the point editor and the companion's options. Each caller keeps its own
// rules on what it accepts (the rest of the text, the range, not-a-number) on top of these.
#ifndef VARENTIS_TEXT_SCAN_H
#define VARENTIS_TEXT_SCAN_H

#include <cstdint>

// What one scan found.
struct Scan {
    const char* end;       // just past the number; the text itself when none was there
    bool out_of_range;     // the number lies beyond its type (the value is then clamped)
};

// The floating-point number strtod reads at text, leading blanks skipped: decimal or
// hexadecimal, "nan" and "inf" included; beyond a double it is +-HUGE_VAL, below the smallest
// it is rounded toward 0, both out of range. Returns true and sets value when a number is there,
// false (value untouched) otherwise; scan is set in both cases.
bool scan_real(const char* text, double& value, Scan& scan);

// scan_real with every comma of text read as the decimal point, as French users write it
// ("0,05" reads 0.05); scan.end points into text itself.
bool scan_real_comma(const char* text, double& value, Scan& scan);

// The optionally signed decimal integer strtol reads at text, leading blanks skipped; beyond a
// long it is LONG_MIN or LONG_MAX, out of range. Returns as scan_real does.
bool scan_integer(const char* text, long& value, Scan& scan);

// The hexadecimal number scanf's "%x" reads at text (blanks, an optional sign, an optional "0x"
// before a digit, then digits), digit by digit modulo 2^24, so that a number of any length keeps
// exactly its low 24 bits; a minus sign negates it modulo 2^24 as well. rgb gets red in bits 16
// to 23, green 8 to 15, blue 0 to 7. Returns as scan_real does; never out of range.
bool scan_colour(const char* text, uint32_t& rgb, Scan& scan);

#endif

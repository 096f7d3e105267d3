/*
 * The number scans rest on strtod and strtol, while colours are read digit by digit so that long
 * inputs wrap instead of clamping. Each scan fills in its Scan even on failure, but writes the
 * value only on success.
 */
#include "text/scan.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

constexpr uint32_t kRgbMask = 0xFFFFFF;

const char* skip_blanks(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    return text;
}

uint32_t hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
    return static_cast<uint32_t>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

bool is_hex_digit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool scan_real(const char* text, double& value, Scan& scan) {
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an earlier ERANGE would be
    // reported here.
    errno = 0;
    const double number = std::strtod(text, &end);
    scan.end = end;
    scan.out_of_range = errno == ERANGE;
    if (end == text) return false;
    value = number;
    return true;
}

bool scan_real_comma(const char* text, double& value, Scan& scan) {
    std::string pointed(text);
    for (char& c : pointed) {
        if (c == ',') c = '.';
    }
    const bool found = scan_real(pointed.c_str(), value, scan);
    // The copy has the same length, so the offset carries over; a pointer into pointed would
    // dangle after the return.
    scan.end = text + (scan.end - pointed.c_str());
    return found;
}

bool scan_integer(const char* text, long& value, Scan& scan) {
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    scan.end = end;
    scan.out_of_range = errno == ERANGE;
    if (end == text) return false;
    value = number;
    return true;
}

bool scan_colour(const char* text, uint32_t& rgb, Scan& scan) {
    scan.end = text;
    scan.out_of_range = false;
    const char* p = skip_blanks(text);
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    // In "0xg" the prefix is not skipped: the 0 is the number and end stops at the x.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && is_hex_digit(p[2])) p += 2;
    if (!is_hex_digit(*p)) return false;
    uint32_t value = 0;
    // Masking at each step keeps the last six digits: "123456789" gives 456789.
    for (; is_hex_digit(*p); ++p) value = ((value << 4) | hex_digit_value(*p)) & kRgbMask;
    // "-1" gives FFFFFF.
    rgb = (negative ? 0u - value : value) & kRgbMask;
    scan.end = p;
    return true;
}

// Any text typed in a field of the creation form (at most 255 bytes, as a field holds): each
// number reader gives a value or a refusal, and the layer list is parsed as the form describes
// it, checked against a plain reading of its runs of digits.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "net/network.h"
#include "tests/fuzz/fuzz_bounds.h"
#include "workshop/build_form.h"

namespace {

constexpr size_t kFieldCapacity = 256;  // bytes of a text field, terminator included

void check(bool holds, const char* what, const std::string& text) {
    if (holds) return;
    fprintf(stderr, "%s for the text \"%s\"\n", what, text.c_str());
    abort();
}

// Same value, NaN included.
bool same_real(double a, double b) { return a == b || (a != a && b != b); }

void check_real(const std::string& text) {
    double value = 0.0;
    if (!read_real_field(text.c_str(), value)) return;
    std::string pointed = text;  // a comma reads as the decimal point
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    char* end = nullptr;
    const double expected = strtod(pointed.c_str(), &end);
    check(end != pointed.c_str(), "a real read from a text that starts with no number", text);
    check(same_real(value, expected), "a real read as another value", text);
}

void check_integer(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const long long expected = strtoll(text.c_str(), &end, 10);
    const bool readable =
        end != text.c_str() && errno != ERANGE && expected >= INT32_MIN && expected <= INT32_MAX;
    int32_t value = 0;
    const int32_t read = read_integer_field(text.c_str(), value);
    check(read == (readable ? 1 : 0), "an integer accepted or refused wrongly", text);
    if (read) check(value == expected, "an integer read as another value", text);
}

void check_colour(const std::string& text) {
    uint32_t rgb = 0;
    if (!read_colour_field(text.c_str(), rgb)) return;
    check(rgb <= 0xFFFFFF, "a colour beyond 24 bits", text);
    char* end = nullptr;
    errno = 0;
    const unsigned long long number = strtoull(text.c_str(), &end, 16);
    check(end != text.c_str(), "a colour read from a text that starts with no hexadecimal number",
          text);
    if (errno != ERANGE) check(rgb == (number & 0xFFFFFF), "a colour read as another value", text);
}

// The layer sizes the text describes, 2 first and last, or false when it must be refused: a
// byte other than a digit or a space, a run of 0 neurons or beyond 32 bits, or a network
// beyond the fuzz bounds.
bool expected_layers(const std::string& text, std::vector<int32_t>& sizes) {
    sizes.assign(1, 2);
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const size_t run_end = text.find(' ', at);
        const std::string run =
            text.substr(at, run_end == std::string::npos ? std::string::npos : run_end - at);
        if (run.find_first_not_of("0123456789") != std::string::npos) return false;
        const size_t first = run.find_first_not_of('0');
        if (first == std::string::npos || run.size() - first > 10) return false;
        const long long size = std::stoll(run.substr(first));
        if (size > INT32_MAX) return false;
        sizes.push_back(static_cast<int32_t>(size));
        at += run.size();
    }
    sizes.push_back(2);
    return layer_sizes_acceptable(static_cast<int32_t>(sizes.size()), sizes.data(),
                                  kFuzzBounds.weight_count);
}

void check_layers(const std::string& text) {
    std::vector<int32_t> expected;
    const bool acceptable = expected_layers(text, expected);
    Network network{};
    const bool built_ok = build_network(network, text.c_str(), 1.0, kFuzzBounds.weight_count);
    check(built_ok == acceptable, "a layer list accepted or refused wrongly", text);
    check(layer_text_acceptable(text.c_str(), kFuzzBounds.weight_count) == acceptable,
          "a layer list judged otherwise than built", text);
    if (!built_ok) {
        check(!network_held(network), "a refused layer list allocated a network", text);
        return;
    }
    check(network.layer_sizes == expected, "a layer list built as other sizes", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A field holds no zero byte and at most 255 others.
    std::string text(reinterpret_cast<const char*>(data),
                     size < kFieldCapacity ? size : kFieldCapacity - 1);
    text.resize(strlen(text.c_str()));
    check_real(text);
    check_integer(text);
    check_colour(text);
    check_layers(text);
    return 0;
}

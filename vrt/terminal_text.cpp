#include "vrt/terminal_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "text/utf8.h"

namespace {

// An open conversion from UTF-8 to the locale's codeset, transliterating where it can.
iconv_t open_conversion() {
    const std::string codeset = nl_langinfo(CODESET);
    iconv_t conversion = iconv_open((codeset + "//TRANSLIT").c_str(), "UTF-8");
    if (conversion == reinterpret_cast<iconv_t>(-1))
        conversion = iconv_open(codeset.c_str(), "UTF-8");
    return conversion;
}

void append_escaped(std::string& shown, unsigned char byte) {
    static const char kDigits[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += kDigits[byte >> 4];
    shown += kDigits[byte & 0xF];
}

// The text with every character beyond ASCII shown as one '?'.
std::string ascii_only(const char* text) {
    std::string shown;
    for (size_t i = 0; text[i];) {
        const uint32_t code_point = next_code_point(text, i);
        shown += code_point > 0 && code_point < 0x80 ? static_cast<char>(code_point) : '?';
    }
    return shown;
}

// Whether the byte at i (0x80..0xBF) continues a UTF-8 sequence: the bytes before it, back to a
// lead byte 0xC3..0xF4, are all continuation bytes, fewer than the lead announces.
bool continues(const std::string& text, size_t i) {
    size_t back = 1;
    for (; back <= 3 && back <= i; ++back) {
        const unsigned char before = static_cast<unsigned char>(text[i - back]);
        if (before >= 0x80 && before <= 0xBF) continue;
        const size_t length = before >= 0xF0 ? 4 : before >= 0xE0 ? 3 : 2;
        return before >= 0xC3 && before <= 0xF4 && back < length;
    }
    return false;
}

}  // namespace

std::string utf8_to_terminal(const char* text) {
    iconv_t conversion = open_conversion();
    if (conversion == reinterpret_cast<iconv_t>(-1)) return ascii_only(text);

    std::string shown;
    char* in = const_cast<char*>(text);  // iconv's signature only; the text is not written
    size_t in_left = strlen(text);
    char chunk[256];
    while (in_left > 0) {
        char* out = chunk;
        size_t out_left = sizeof chunk;
        const size_t result = iconv(conversion, &in, &in_left, &out, &out_left);
        shown.append(chunk, static_cast<size_t>(out - chunk));
        if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // A character the codeset lacks, or bytes that are no character (EILSEQ), or a character
        // cut short at the end (EINVAL): one '?' for it.
        shown.push_back('?');
        size_t i = 0;
        next_code_point(in, i);
        i = std::min(i, in_left);
        in += i;
        in_left -= i;
    }
    // Closes any shift sequence a stateful codeset has opened.
    char* out = chunk;
    size_t out_left = sizeof chunk;
    if (iconv(conversion, nullptr, nullptr, &out, &out_left) != static_cast<size_t>(-1)) {
        shown.append(chunk, static_cast<size_t>(out - chunk));
    }
    iconv_close(conversion);
    return shown;
}

std::string printable_text(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            append_escaped(shown, byte);
            append_escaped(shown, next);
            ++i;
        } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte <= 0x9F && !continues(text, i))) {
            append_escaped(shown, byte);
        } else {
            if (byte == '\\') shown += '\\';
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

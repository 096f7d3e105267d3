/*
 * Decodes, encodes and measures UTF-8 directly on the caller's bytes, keeping no state between
 * calls. Decoding and the check for a cut-off end both take a sequence's size from its lead byte.
 * The functions that look for a character's start step backwards over continuation bytes instead.
 */
#include "text/utf8.h"

#include <cstring>

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The continuation bytes that follow lead, or -1 when lead starts no sequence.
int continuation_count(unsigned char lead) {
    if (lead < 0x80) return 0;
    if (lead < 0xC2) return -1;  // a continuation byte, or the lead of an overlong pair
    if (lead < 0xE0) return 1;
    if (lead < 0xF0) return 2;
    if (lead <= 0xF4) return 3;
    return -1;
}

}  // namespace

uint32_t next_code_point(const char* text, size_t& i) {
    // i moves before any check, so a caller's loop advances even when the bytes are malformed.
    const unsigned char lead = static_cast<unsigned char>(text[i++]);
    const int follow = continuation_count(lead);
    if (follow <= 0) return follow == 0 ? lead : 0;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 following bytes.
    uint32_t code_point = lead & (0x3F >> follow);
    for (int k = 0; k < follow; ++k) {
        const unsigned char byte = static_cast<unsigned char>(text[i + k]);
        if (!is_continuation(byte)) return 0;  // the terminator too ends a short sequence here
        code_point = code_point << 6 | (byte & 0x3F);
    }
    i += static_cast<size_t>(follow);
    return code_point;
}

size_t put_code_point(uint32_t code_point, char* out) {
    if (code_point < 0x80) {
        out[0] = static_cast<char>(code_point);
        return 1;
    }
    if ((code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF) return 0;
    const size_t bytes = code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
    constexpr unsigned char kLeadBits[] = {0, 0, 0xC0, 0xE0, 0xF0};
    // Fills from the last byte back, six bits at a time, leaving the lead's bits in code_point:
    // 0x20AC gives 0xAC, 0x82, then 0xE2.
    for (size_t k = bytes - 1; k > 0; --k, code_point >>= 6) {
        out[k] = static_cast<char>(0x80 | (code_point & 0x3F));
    }
    out[0] = static_cast<char>(kLeadBits[bytes] | code_point);
    return bytes;
}

size_t whole_characters_length(const char* text, size_t length) {
    const size_t start = last_character_start(text, length);
    // Equal only for an empty text, where text[start] must not be read.
    if (start == length) return length;
    const int follow = continuation_count(static_cast<unsigned char>(text[start]));
    // With E2 82 and length 2, start is 0 and 3 bytes are due, so the result is 0. A stray byte as
    // last character leaves length unchanged.
    return follow > 0 && start + 1 + static_cast<size_t>(follow) > length ? start : length;
}

size_t last_character_start(const char* text, size_t length) {
    if (length == 0) return 0;
    size_t start = length - 1;
    // Stops after three steps, even within a longer run of continuation bytes.
    for (size_t k = 0; k < kMaxUtf8Bytes - 1 && start > 0 &&
                       is_continuation(static_cast<unsigned char>(text[start]));
         ++k) {
        --start;
    }
    return start;
}

size_t count_characters(const char* text, size_t length) {
    size_t characters = 0;
    for (size_t i = 0; i < length; ++i) characters += !is_continuation(static_cast<unsigned char>(text[i]));
    return characters;
}

size_t cursor_offset(const char* text, size_t tail) {
    const size_t length = strlen(text);
    // With tail 0 the offset is at the terminator, which is no continuation byte, so it stays
    // there.
    size_t offset = tail < length ? length - tail : 0;
    while (offset > 0 && is_continuation(static_cast<unsigned char>(text[offset]))) --offset;
    return offset;
}

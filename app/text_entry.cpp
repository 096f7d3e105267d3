#include "app/text_entry.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// [dead-key]
enum DeadKey : int32_t { Circumflex, Diaeresis, Tilde, DeadKeyCount };

// [dead-key]
constexpr unsigned char kDeadKeyBytes[] = {
    0x5E,  // Circumflex "^"
    0xA8,  // Diaeresis "¨"
    0x7E,  // Tilde "~"
};
static_assert(sizeof kDeadKeyBytes == DeadKeyCount, "one byte per dead key");

struct Composition {
    unsigned char letter;
    unsigned char after[DeadKeyCount];  // Latin-1 result per dead key, 0 for none
};

constexpr Composition kCompositions[] = {
    {'A', {0xC2, 0xC4, 0x00}},  // Â Ä
    {'E', {0xCA, 0xCB, 0x00}},  // Ê Ë
    {'I', {0xCE, 0xCF, 0x00}},  // Î Ï
    {'O', {0xD4, 0xD6, 0x00}},  // Ô Ö
    {'U', {0xDB, 0xDC, 0x00}},  // Û Ü
    {'a', {0xE2, 0xE4, 0x00}},  // â ä
    {'e', {0xEA, 0xEB, 0x00}},  // ê ë
    {'i', {0xEE, 0xEF, 0x00}},  // î ï
    {'o', {0xF4, 0xF6, 0x00}},  // ô ö
    {'u', {0xFB, 0xFC, 0x00}},  // û ü
    {'y', {0x00, 0xFF, 0x00}},  // ÿ
    {'N', {0x00, 0x00, 0xD1}},  // Ñ
    {'n', {0x00, 0x00, 0xF1}},  // ñ
};

// The dead key that byte c is, or DeadKeyCount when it is none.
DeadKey dead_key_of(unsigned char c) {
    for (int32_t d = 0; d < DeadKeyCount; ++d) {
        if (kDeadKeyBytes[d] == c) return static_cast<DeadKey>(d);
    }
    return DeadKeyCount;
}

// Appends one byte after the n bytes of text.
void put_byte(char* text, size_t& n, unsigned char c) {
    text[n++] = static_cast<char>(c);
    text[n] = '\0';
}

}  // namespace

void delete_last_char(char* text) {
    size_t n = strlen(text);
    if (n > 0) text[n - 1] = '\0';
}

unsigned char compose_dead_key(unsigned char letter, unsigned char dead_key) {
    DeadKey d = dead_key_of(dead_key);
    if (d == DeadKeyCount) return 0;
    for (const Composition& row : kCompositions) {
        if (row.letter == letter) return row.after[d];
    }
    return 0;
}

// Typing with dead keys, one call per typed character (text "" at first):
//
//   typed   pending before   text after   pending after
//   "^"     0                ""           "^"
//   "e"     "^"              "ê"          0
//   "~"     0                "ê"          "~"
//   "a"     "~"              "ê~a"        0     (no composition: both bytes)
//
// At 253 bytes a failed composition keeps only the dead key; at 254 nothing is taken.
void append_char(char* text, unsigned char c, unsigned char& dead_key) {
    size_t n = strlen(text);
    if (n >= static_cast<size_t>(kTextEntryMaxLength)) return;
    if (dead_key == 0) {
        if (dead_key_of(c) != DeadKeyCount) {
            dead_key = c;
        } else {
            put_byte(text, n, c);
        }
        return;
    }
    unsigned char composed = compose_dead_key(c, dead_key);
    if (composed != 0) {
        put_byte(text, n, composed);
    } else {
        put_byte(text, n, dead_key);
        if (n < static_cast<size_t>(kTextEntryMaxLength)) put_byte(text, n, c);
    }
    dead_key = 0;
}

#include "app/text_entry.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/utf8.h"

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

// Inserts the UTF-8 bytes of code point c at byte offset at of text (n bytes), when they fit
// with the terminator in capacity bytes, moving at and n past them; returns whether they did.
bool put_character(char* text, size_t capacity, size_t& n, size_t& at, unsigned char c) {
    char bytes[kMaxUtf8Bytes];
    const size_t count = put_code_point(c, bytes);
    if (n + count >= capacity) return false;
    memmove(text + at + count, text + at, n - at + 1);
    memcpy(text + at, bytes, count);
    n += count;
    at += count;
    return true;
}

// The tail of the cursor at offset in text.
size_t tail_at(const char* text, size_t offset) { return strlen(text) - offset; }

}  // namespace

void move_cursor(const char* text, CursorMove move, size_t& tail) {
    const size_t length = strlen(text);
    size_t at = cursor_offset(text, tail);
    switch (move) {
    case CursorLeft: at = last_character_start(text, at); break;
    case CursorRight:
        if (at < length) next_code_point(text, at);
        break;
    case CursorHome: at = 0; break;
    case CursorEnd: at = length; break;
    case CursorMoveCount: break;
    }
    tail = length - at;
}

void delete_char_before(char* text, size_t& tail) {
    const size_t at = cursor_offset(text, tail);
    const size_t start = last_character_start(text, at);
    memmove(text + start, text + at, strlen(text + at) + 1);
    tail = tail_at(text, start);
}

void delete_char_after(char* text, size_t& tail) {
    const size_t at = cursor_offset(text, tail);
    size_t end = at;
    if (text[at] != '\0') next_code_point(text, end);
    memmove(text + at, text + end, strlen(text + end) + 1);
    tail = tail_at(text, at);
}

unsigned char compose_dead_key(unsigned char letter, unsigned char dead_key) {
    DeadKey d = dead_key_of(dead_key);
    if (d == DeadKeyCount) return 0;
    for (const Composition& row : kCompositions) {
        if (row.letter == letter) return row.after[d];
    }
    return 0;
}

// Typing with dead keys, one call per typed character (text "" at first, the cursor at its end):
//
//   typed   pending before   text after   pending after
//   "^"     0                ""           "^"
//   "e"     "^"              "ê"          0
//   "~"     0                "ê"          "~"
//   "a"     "~"              "ê~a"        0     (no composition: both characters)
//
// A letter that does not fit leaves the text and the pending dead key as they were; when a
// failed composition leaves room for the dead key alone, only the dead key is taken.
void insert_char(char* text, size_t capacity, size_t& tail, unsigned char c, unsigned char& dead_key) {
    size_t n = strlen(text);
    size_t at = cursor_offset(text, tail);
    tail = n - at;  // what follows the cursor stays after it
    if (dead_key == 0) {
        if (dead_key_of(c) != DeadKeyCount) {
            if (n + 1 < capacity) dead_key = c;  // a full field takes no dead key either
        } else {
            put_character(text, capacity, n, at, c);
        }
        return;
    }
    const unsigned char composed = compose_dead_key(c, dead_key);
    if (composed != 0) {
        if (put_character(text, capacity, n, at, composed)) dead_key = 0;
        return;
    }
    if (!put_character(text, capacity, n, at, dead_key)) return;
    put_character(text, capacity, n, at, c);
    dead_key = 0;
}

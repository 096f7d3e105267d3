// UTF-8, the encoding of every text of the program: its literals, the texts of the fields and
// the file names of networks. Reading and writing one character at a time, and cutting a text
// only between two characters.
#ifndef VARENTIS_TEXT_UTF8_H
#define VARENTIS_TEXT_UTF8_H

#include <cstddef>
#include <cstdint>

// Room for the UTF-8 bytes of any code point.
constexpr size_t kMaxUtf8Bytes = 4;

// The code point whose UTF-8 bytes start at text[i], moving i past them. A byte that starts no
// well-formed sequence (a stray continuation byte, a lead byte beyond 0xF4, a sequence cut short
// by another byte or by the terminator) reads as 0, and i moves past that byte alone.
uint32_t next_code_point(const char* text, size_t& i);

// Writes the UTF-8 bytes of code_point into out (kMaxUtf8Bytes of room) and returns how many:
// 1 to 4, or 0 for a surrogate or a value beyond U+10FFFF (nothing written).
size_t put_code_point(uint32_t code_point, char* out);

// The length of the longest prefix of text's first length bytes that ends no sequence short:
// length itself, or less when the last character's bytes run past length (a text cut at a byte
// count). Looks at the bytes before length only, so text may be a buffer cut off there.
size_t whole_characters_length(const char* text, size_t length);

// Where the last character of text's first length bytes starts: length less its bytes (its lead
// byte and up to three continuation bytes), 0 for an empty text.
size_t last_character_start(const char* text, size_t length);

// The cursor of a text being edited, as a byte offset: tail is the count of bytes after it, so
// that 0 is the end. A tail past the text's length counts as its start, and an offset inside a
// character moves back to that character's start.
size_t cursor_offset(const char* text, size_t tail);

// The characters of text's first length bytes: those bytes that are no continuation byte (0x80
// to 0xBF).
size_t count_characters(const char* text, size_t length);

#endif

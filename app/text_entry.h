// Editing of a UTF-8 text field a character at a time, with dead-key composition.
#ifndef VARENTIS_APP_TEXT_ENTRY_H
#define VARENTIS_APP_TEXT_ENTRY_H

#include <cstddef>

// Removes the last character of text (all of its bytes); an empty text stays empty.
void delete_last_char(char* text);

// The Latin-1 letter (its code point) that dead_key ('^', 0xA8 or '~') and letter make, or 0
// when the pair has none.
unsigned char compose_dead_key(unsigned char letter, unsigned char dead_key);

// Appends the typed character c (a code point of Latin-1, 1 to 255) to text, a buffer of
// capacity bytes (terminator included), as UTF-8, composing it with the pending dead key, which
// it updates (0 when none is pending). A character whose bytes do not fit whole is not taken.
void append_char(char* text, size_t capacity, unsigned char c, unsigned char& dead_key);

#endif

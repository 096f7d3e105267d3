// Editing of a UTF-8 text field a character at a time at its cursor, with dead-key composition.
// The cursor is held as its tail, the count of bytes after it (text/utf8.h, cursor_offset): 0
// is the end, where a field being focused puts it. Every operation first brings a tail that
// no longer fits the text (a text replaced from outside) back to the cursor it names.
#ifndef VARENTIS_APP_TEXT_ENTRY_H
#define VARENTIS_APP_TEXT_ENTRY_H

#include <cstddef>
#include <cstdint>

// [cursor-move] Where a key moves the cursor: a character left or right, the start, the end.
enum CursorMove : int32_t { CursorLeft, CursorRight, CursorHome, CursorEnd, CursorMoveCount };

// Moves the cursor of text by one character (none past either end), or to its start or end.
void move_cursor(const char* text, CursorMove move, size_t& tail);

// Backspace: removes the character before the cursor (all of its bytes); at the start nothing.
void delete_char_before(char* text, size_t& tail);

// Delete: removes the character after the cursor; at the end nothing.
void delete_char_after(char* text, size_t& tail);

// The Latin-1 letter (its code point) that dead_key ('^', 0xA8 or '~') and letter make, or 0
// when the pair has none.
unsigned char compose_dead_key(unsigned char letter, unsigned char dead_key);

// Inserts the typed character c (a code point of Latin-1, 1 to 255) at the cursor of text, a
// buffer of capacity bytes (terminator included), as UTF-8, composing it with the pending dead
// key, which it updates (0 when none is pending); the cursor ends after what was inserted. A
// character whose bytes do not fit whole is not taken.
void insert_char(char* text, size_t capacity, size_t& tail, unsigned char c, unsigned char& dead_key);

#endif

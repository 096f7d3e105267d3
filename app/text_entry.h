// Byte-by-byte editing of a Latin-1 text field, with dead-key composition.
#ifndef VARENTIS_APP_TEXT_ENTRY_H
#define VARENTIS_APP_TEXT_ENTRY_H

// A text field keeps at most this many characters (its buffer holds 256 bytes).
constexpr int kTextEntryMaxLength = 254;

// Removes the last byte of text; an empty text stays empty.
void delete_last_char(char* text);

// The Latin-1 letter that dead_key ('^', 0xA8 or '~') and letter make, or 0 when the pair has none.
unsigned char compose_dead_key(unsigned char letter, unsigned char dead_key);

// Appends the typed character c to text (a 256-byte buffer), composing it with the pending
// dead key, which it updates (0 when none is pending).
void append_char(char* text, unsigned char c, unsigned char& dead_key);

#endif

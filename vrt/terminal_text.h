// Texts of the program (UTF-8) shown on a terminal, in the encoding of the user's locale.
#ifndef VARENTIS_VRT_TERMINAL_TEXT_H
#define VARENTIS_VRT_TERMINAL_TEXT_H

#include <string>

// text (UTF-8, zero-terminated) converted to the codeset of the current locale
// (nl_langinfo(CODESET); the caller has run setlocale(LC_ALL, "") once). A character the codeset
// cannot hold, or a byte that is not well-formed UTF-8, is transliterated where iconv can, else
// shown as '?'; when no conversion to the codeset exists at all, every character beyond ASCII
// becomes '?'.
std::string utf8_to_terminal(const char* text);

// text from a file (any bytes) made safe to print: every control character is written as
// "\\xHH" (two hexadecimal digits) instead of being sent to the terminal, which would act on it
// (an escape sequence could move the cursor, retitle the window or hide the rest of the line).
// Control characters are the bytes below 0x20, 0x7F, the C1 range 0x80..0x9F as single bytes
// and as their UTF-8 form 0xC2 0x80..0x9F (each byte written), and a backslash is doubled, so
// that the form cannot be confused with the text. Other bytes, valid UTF-8 or not, are kept.
std::string printable_text(const std::string& text);

#endif

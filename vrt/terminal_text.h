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

#endif

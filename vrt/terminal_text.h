// Latin-1 texts of the program shown on a terminal, in the encoding of the user's locale.
#ifndef VARENTIS_VRT_TERMINAL_TEXT_H
#define VARENTIS_VRT_TERMINAL_TEXT_H

#include <string>

// text (Latin-1, zero-terminated) converted to the codeset of the current locale
// (nl_langinfo(CODESET); the caller has run setlocale(LC_ALL, "") once). A character the codeset
// cannot hold is transliterated where iconv can, else shown as '?'; when no conversion to the
// codeset exists at all, the bytes above 127 become '?'.
std::string latin1_to_terminal(const char* text);

#endif

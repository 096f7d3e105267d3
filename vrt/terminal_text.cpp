#include "vrt/terminal_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>

namespace {

// An open conversion from Latin-1 to the locale's codeset, transliterating where it can.
iconv_t open_conversion() {
    const std::string codeset = nl_langinfo(CODESET);
    iconv_t conversion = iconv_open((codeset + "//TRANSLIT").c_str(), "ISO-8859-1");
    if (conversion == reinterpret_cast<iconv_t>(-1))
        conversion = iconv_open(codeset.c_str(), "ISO-8859-1");
    return conversion;
}

// The text with every byte above 127 shown as '?'.
std::string ascii_only(const char* text) {
    std::string shown(text);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) > 127) c = '?';
    }
    return shown;
}

}  // namespace

std::string latin1_to_terminal(const char* text) {
    iconv_t conversion = open_conversion();
    if (conversion == reinterpret_cast<iconv_t>(-1)) return ascii_only(text);

    std::string shown;
    char* in = const_cast<char*>(text);  // iconv's signature only; the text is not written
    size_t in_left = strlen(text);
    char chunk[256];
    while (in_left > 0) {
        char* out = chunk;
        size_t out_left = sizeof chunk;
        const size_t result = iconv(conversion, &in, &in_left, &out, &out_left);
        shown.append(chunk, static_cast<size_t>(out - chunk));
        if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // Every byte is valid Latin-1, so the failure is a character the codeset lacks.
        shown.push_back('?');
        ++in;
        --in_left;
    }
    // Closes any shift sequence a stateful codeset has opened.
    char* out = chunk;
    size_t out_left = sizeof chunk;
    if (iconv(conversion, nullptr, nullptr, &out, &out_left) != static_cast<size_t>(-1)) {
        shown.append(chunk, static_cast<size_t>(out - chunk));
    }
    iconv_close(conversion);
    return shown;
}

#include "workshop/save_network.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/replace_file.h"
#include "gui/element.h"
#include "workshop/screens/screens.h"
#include "net/network.h"
#include "sets/network_file.h"
#include "text/utf8.h"

namespace {

// The bytes of the longest start of name, whole characters, that a file name holds.
size_t name_bytes_that_fit(const char* name) {
    return whole_characters_length(name, std::min(strlen(name), kMaxNameFileBytes));
}

void too_long(const char* name, char* text, size_t size) {
    std::snprintf(text, size, "nom trop long, %zu caractères au plus",
                  name_characters_that_fit(name));
}

}  // namespace

size_t name_characters_that_fit(const char* name) {
    return count_characters(name, name_bytes_that_fit(name));
}

bool write_network_file(const Network& network, const char* name) {
    if (!is_plain_network_name(name)) {
        errno = EINVAL;
        return false;
    }
    std::vector<uint8_t> bytes;
    encode_network(network, bytes);
    return replace_file(network_path(name).c_str(), bytes);
}

// The same checks as is_plain_network_name, each with its words, and the length.
bool name_refusal(const char* name, char* text, size_t size) {
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        std::snprintf(text, size, "nom \"%s\" réservé", name);
        return true;
    }
    for (const char* c = name; *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '/' || byte == '\\') {
            std::snprintf(text, size, "caractère \"%c\" refusé", byte);
            return true;
        }
        if (byte < 0x20 || byte == 0x7F) {
            std::snprintf(text, size, "caractère de contrôle refusé");
            return true;
        }
    }
    if (strlen(name) > kMaxNameFileBytes) {
        too_long(name, text, size);
        return true;
    }
    return false;
}

void save_failure_reason(const char* name, int saved_errno, char* text, size_t size) {
    if (name_refusal(name, text, size)) return;
    switch (saved_errno) {
    case ENAMETOOLONG: too_long(name, text, size); break;
    case ENOENT:
    case ENOTDIR: std::snprintf(text, size, "dossier neu/ absent"); break;
    case EACCES:
    case EPERM:
    case EROFS: std::snprintf(text, size, "dossier neu/ protégé en écriture"); break;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        std::snprintf(text, size, "disque plein");
        break;
    case EFBIG: std::snprintf(text, size, "fichier trop grand"); break;
    case EISDIR: std::snprintf(text, size, "un dossier porte ce nom"); break;
    default: std::snprintf(text, size, "erreur d'écriture du fichier"); break;
    }
}

void fit_name_field(Gui& gui, GuiElement& field) {
    if (field.id != IdLoadName && field.id != IdSaveName) return;
    const size_t keep = name_bytes_that_fit(field.text);
    if (field.text[keep] == '\0') return;
    char text[96];
    too_long(field.text, text, sizeof text);
    text[0] = 'N';
    field.text[keep] = '\0';
    set_status(gui, text, true);
}

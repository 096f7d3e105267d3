/*
 * Encodes a network, has replace_file put the bytes in place, and turns the step and errno it
 * stopped with into one SaveResult, which save_result_text words in French. The other functions
 * serve the names: the refusal of a long one and the warning while typing both go through
 * too_long, so they quote the same character count.
 */
#include "workshop/save_network.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>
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

// [save-result] The reason each result gives after "Impossible de Sauvegarder le Réseau : "; the
// name's refusal is written by name_check_text.
constexpr const char* kSaveTexts[] = {
    "",                                          // Saved
    "",                                          // SaveNameRefused
    "dossier neu/ absent",                       // SaveFolderMissing
    "dossier neu/ protégé en écriture",          // SaveFolderProtected
    "disque plein",                              // SaveDiskFull
    "fichier trop grand",                        // SaveFileTooLarge
    "un dossier porte ce nom",                   // SaveFolderAtName
    "ce nom n'est pas un fichier",               // SaveNotAFile
    "fichier temporaire impossible à créer",     // SaveCreateFailed
    "erreur d'écriture du fichier",              // SaveWriteFailed
    "erreur d'écriture du fichier sur le disque",  // SaveSyncFailed
    "le fichier écrit n'a pu prendre son nom",   // SaveRenameFailed
};
// The texts are indexed by the enum value itself. This checks their number but not their order, so
// a new SaveResult needs its text at the same position.
static_assert(sizeof kSaveTexts / sizeof kSaveTexts[0] == SaveResultCount, "one text per result");

void too_long(const char* name, char* text, size_t size) {
    std::snprintf(text, size, "nom trop long, %zu caractères au plus",
                  name_characters_that_fit(name));
}

// The result of a replacement that stopped at step with errno saved: the causes a person can
// mend first, then the step.
SaveResult result_of(ReplaceStep step, int saved) {
    // errno goes first because one cause can stop several steps: a write stopped by ENOSPC gives
    // SaveDiskFull, while one stopped by EIO, not listed here, falls through to SaveWriteFailed.
    switch (saved) {
    case ENOENT:
    case ENOTDIR: return SaveFolderMissing;
    case EACCES:
    case EPERM:
    case EROFS: return SaveFolderProtected;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return SaveDiskFull;
    case EFBIG: return SaveFileTooLarge;
    case EISDIR: return SaveFolderAtName;
    default: break;
    }
    switch (step) {
    case ReplaceDone: return Saved;
    case ReplaceNotAFile: return SaveNotAFile;
    case ReplaceCreating: return SaveCreateFailed;
    case ReplaceWriting: return SaveWriteFailed;
    case ReplaceSyncing: return SaveSyncFailed;
    case ReplaceRenaming:
    case ReplaceStepCount: break;
    }
    return SaveRenameFailed;
}

}  // namespace

size_t name_characters_that_fit(const char* name) {
    return count_characters(name, name_bytes_that_fit(name));
}

SaveResult save_network_file(const Network& network, const char* name, const LearningCurve* curve) {
    if (check_network_name(name) != NameOk) return SaveNameRefused;
    std::vector<uint8_t> bytes;
    encode_network(network, bytes, curve);
    const ReplaceStep step = replace_file(network_path(name).c_str(), bytes);
    // errno has a meaning only after a failure, and another library call placed before this line
    // could overwrite it.
    return step == ReplaceDone ? Saved : result_of(step, errno);
}

void name_check_text(NameCheck check, const char* name, char* text, size_t size) {
    // strcspn stops at the first separator, or at the end when there is none: "a/b" gives 1, so
    // refused points at the slash. It must not be given null.
    const char* refused = name ? name + std::strcspn(name, "/\\") : "";
    switch (check) {
    case NameReserved: std::snprintf(text, size, "nom \"%s\" réservé", name); break;
    case NameSeparator: std::snprintf(text, size, "caractère \"%c\" refusé", *refused); break;
    case NameControl: std::snprintf(text, size, "caractère de contrôle refusé"); break;
    case NameTooLong: too_long(name, text, size); break;
    case NameOk:
    case NameEmpty:
    case NameCheckCount: break;
    }
}

void save_result_text(SaveResult result, const char* name, char* text, size_t size) {
    if (result == SaveNameRefused) {
        // The result does not hold why the name was refused, so the check runs again on the same
        // name. For an empty name, text stays as it was.
        name_check_text(check_network_name(name), name, text, size);
        return;
    }
    std::snprintf(text, size, "%s", kSaveTexts[result]);
}

void fit_name_field(Gui& gui, GuiElement& field) {
    if (field.id != IdLoadName && field.id != IdSaveName) return;
    // When the whole name fits, the fitting part ends at the terminator; another byte there means
    // that something is left over.
    if (field.text[name_bytes_that_fit(field.text)] == '\0') return;
    char text[96];
    too_long(field.text, text, sizeof text);
    text[0] = 'N';
    set_status(gui, text, true);
}

void drop_file_extension(GuiElement& field) {
    const size_t length = std::strlen(field.text);
    constexpr size_t kExtension = 4;  // ".vrt"
    // The length is tested first, or the subtraction would point before the text. Only one ending
    // goes: "a.vrt.vrt" becomes "a.vrt", and ".vrt" becomes empty.
    if (length < kExtension || strcasecmp(field.text + length - kExtension, ".vrt") != 0) return;
    field.text[length - kExtension] = '\0';
}

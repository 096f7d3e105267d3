// The window's save of the held network into "neu/", and the names it takes.
#ifndef VARENTIS_WORKSHOP_SAVE_NETWORK_H
#define VARENTIS_WORKSHOP_SAVE_NETWORK_H

#include <cstddef>
#include <cstdint>

#include "sets/network_file.h"

struct Gui;
struct GuiElement;
struct Network;

// [save-result] What save_network_file did. Every result but Saved leaves a previous file of
// that name as it was and no temporary file in "neu/".
enum SaveResult : int32_t {
    Saved,                // the file is in place
    SaveNameRefused,      // check_network_name refused the name: nothing was tried
    SaveFolderMissing,    // no folder "neu/"
    SaveFolderProtected,  // "neu/" does not let the program write
    SaveDiskFull,         // no space left, or the quota reached
    SaveFileTooLarge,     // a limit on the size of files
    SaveFolderAtName,     // a folder holds the file's name
    SaveNotAFile,         // a FIFO, a device or a socket holds the file's name: left as it is
    SaveCreateFailed,     // the temporary file could not be made, for another reason
    SaveWriteFailed,      // a write failed, for another reason
    SaveSyncFailed,       // the sync to the disk or the close failed, for another reason
    SaveRenameFailed,     // the complete file could not take its name, for another reason
    SaveResultCount
};

// How many leading characters of name fit into kMaxNameFileBytes.
size_t name_characters_that_fit(const char* name);

// Saves the network as "neu/" + name + ".vrt" through replace_file: a new temporary file in
// "neu/", every write, the sync and the close checked, then renamed over the target; a target
// that is not a regular file is refused, not replaced. The curve goes into the file when its
// format holds one (encode_network: a network with test points).
SaveResult save_network_file(const Network& network, const char* name, const LearningCurve* curve = nullptr);

// Why check_network_name refused name (check), in a few French words: a reserved name, a
// refused character and which, a name too long and the characters it may keep. Nothing is
// written for NameOk; NameEmpty is the caller's own message.
void name_check_text(NameCheck check, const char* name, char* text, size_t size);

// Why the save of name failed with result, in a few French words: the name's refusal
// (name_check_text), the folder "neu/" missing or not writable, the disk full, the file too
// large, what holds the name, or the step of the writing that failed.
void save_result_text(SaveResult result, const char* name, char* text, size_t size);

// After a key typed into the load or save name field (ids 14 and 34): says in orange when the
// name passes what a file name holds ("Nom trop long, 251 caractères au plus"); the name stays
// as typed, for the load or the save to refuse. Other fields are left alone.
void fit_name_field(Gui& gui, GuiElement& field);

// A name typed with the file's extension (".vrt", in any case) loses it, so that "essai.vrt"
// names the file neu/essai.vrt rather than neu/essai.vrt.vrt.
void drop_file_extension(GuiElement& field);

#endif

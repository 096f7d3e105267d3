// The window's save of the held network into "neu/", and the names it takes.
#ifndef VARENTIS_WORKSHOP_SAVE_NETWORK_H
#define VARENTIS_WORKSHOP_SAVE_NETWORK_H

#include <cstddef>
#include <cstdint>

struct Gui;
struct GuiElement;
struct Network;

// A file name holds 255 bytes; a network's is its name (UTF-8, as typed) followed by ".vrt".
constexpr size_t kMaxNameFileBytes = 255 - 4;

// How many leading characters of name fit into kMaxNameFileBytes.
size_t name_characters_that_fit(const char* name);

// Saves the network as "neu/" + name + ".vrt" through replace_file: a new temporary file in
// "neu/", every write, the sync and the close checked, then renamed over the target. Returns true
// when the file is in place; false when the name is not plain or anything failed (errno then tells
// why; the temporary file is removed and a previous file of that name kept).
bool write_network_file(const Network& network, const char* name);

// When name cannot be saved at all, writes why into text in a few French words (a refused
// character and which, a reserved name, a name too long and the characters it may keep) and
// returns true; returns false for a name that can be saved. An empty name is the caller's own case.
bool name_refusal(const char* name, char* text, size_t size);

// Why the save of name failed with saved_errno, in a few French words: the name refused or too
// long, the folder "neu/" missing or not writable, the disk full, or a write error.
void save_failure_reason(const char* name, int saved_errno, char* text, size_t size);

// After a key typed into the load or save name field (ids 14 and 34): cuts the name back to
// what a file name holds, and then says so in the status line. Other fields are left alone.
void fit_name_field(Gui& gui, GuiElement& field);

#endif

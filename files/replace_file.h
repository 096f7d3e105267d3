// Writing a file so that it is either wholly replaced or left as it was, for the window's save
// and the companion's outputs alike: a new private file beside it (mkstemp), written, synced,
// then renamed over it; and the removal of the temporary files that a killed writer left. POSIX
// calls, so it lives outside the standard-library core.
#ifndef VARENTIS_FILES_REPLACE_FILE_H
#define VARENTIS_FILES_REPLACE_FILE_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Every temporary file is named kTemporaryPrefix + the writer's process id + "-" + 6 characters:
// hidden, never ending in ".vrt" (so that no network name can give it), and telling which
// process writes it.
constexpr const char* kTemporaryPrefix = ".varentis-";

// A temporary file named kTemporaryPrefix + 6 characters and no process id, as earlier versions
// made them, is taken as abandoned once it is this old (s): no save lasts that long.
constexpr long kAbandonedTemporaryAge = 3600;

// [replace-step] Where a replacement stopped. Every step but ReplaceDone leaves any previous
// file as it was and no temporary file; errno then tells why (EISDIR for a folder at the name).
enum ReplaceStep : int32_t {
    ReplaceDone,      // the new file is in place
    ReplaceNotAFile,  // the final name holds a folder, a FIFO, a device or a socket: nothing made
    ReplaceCreating,  // the temporary file could not be made
    ReplaceWriting,   // a write or the flush failed
    ReplaceSyncing,   // setting the permissions, the sync or the close failed
    ReplaceRenaming,  // the rename over the final name failed
    ReplaceStepCount
};

// A new file being written beside its final path.
struct Replacement {
    std::string path;       // where the file goes once complete
    std::string temporary;  // the new, private file in the same folder
    FILE* stream;           // open on temporary while the replacement is pending, else null
};

// Refuses a path that names something other than a regular file (a link is followed to see
// what it names; a dangling one counts as nothing, and is replaced), then creates a new
// temporary file in the folder of path (never following or reusing an existing name) and opens
// it for writing. Returns ReplaceDone, ReplaceNotAFile or ReplaceCreating.
ReplaceStep open_replacement(Replacement& replacement, const char* path);

// Flushes, syncs and closes the temporary file, gives it the usual permissions of a new file
// (0666 less the umask), then renames it over path (replacing a link, never writing through
// it). Returns ReplaceDone when the file is in place; ReplaceWriting, ReplaceSyncing or
// ReplaceRenaming otherwise, the temporary file then being removed and any previous file kept.
ReplaceStep commit_replacement(Replacement& replacement);

// Closes and removes the temporary file of a pending replacement.
void abandon_replacement(Replacement& replacement);

// The whole replacement of path by bytes: open_replacement, the write, commit_replacement.
ReplaceStep replace_file(const char* path, const std::vector<uint8_t>& bytes);

// Makes the folder path (mode 0777 less the umask) unless it is there. Returns 1 when path is
// a folder afterwards; 0 with errno set otherwise (ENOTDIR when something else holds the name).
int32_t make_folder(const char* path);

// Removes from folder the regular files that a writer killed during a replacement left: those
// named kTemporaryPrefix + a process id that no longer runs + "-" + 6 characters, and those of
// earlier versions, kTemporaryPrefix + 6 characters, older than kAbandonedTemporaryAge. A
// temporary file of a running process (another instance saving meanwhile) is left alone.
// Returns the number removed.
int32_t remove_abandoned_temporaries(const char* folder);

#endif

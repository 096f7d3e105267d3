// Writing a file so that it is either wholly replaced or left as it was, for the window's save
// and the companion's outputs alike: a new private file beside it (mkstemp), written, synced,
// then renamed over it. POSIX calls, so it lives outside the standard-library core.
#ifndef VARENTIS_FILES_REPLACE_FILE_H
#define VARENTIS_FILES_REPLACE_FILE_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Every temporary file starts so: hidden, and never ending in ".vrt", so that no network name
// can give it.
constexpr const char* kTemporaryPrefix = ".varentis-";

// A new file being written beside its final path.
struct Replacement {
    std::string path;       // where the file goes once complete
    std::string temporary;  // the new, private file in the same folder
    FILE* stream;           // open on temporary while the replacement is pending, else null
};

// Creates a new temporary file kTemporaryPrefix + 6 characters in the folder of path (never
// following or reusing an existing name) and opens it for writing. Returns 1, or 0 with errno set when it cannot be created.
int32_t open_replacement(Replacement& replacement, const char* path);

// Flushes, syncs and closes the temporary file, gives it the usual permissions of a new file
// (0666 less the umask), then renames it over path. Returns 1 when the file is in place; 0 with
// errno set otherwise, the temporary file then being removed and any previous file kept.
int32_t commit_replacement(Replacement& replacement);

// Closes and removes the temporary file of a pending replacement.
void abandon_replacement(Replacement& replacement);

// The whole replacement of path by bytes. Returns 1, or 0 with errno set.
int32_t replace_file(const char* path, const std::vector<uint8_t>& bytes);

// Makes the folder path (mode 0777 less the umask) unless it is there. Returns 1 when path is
// a folder afterwards; 0 with errno set otherwise (ENOTDIR when something else holds the name).
int32_t make_folder(const char* path);

#endif

// Listing the regular files of a folder without opening any of them: the folder's entries
// (readdir) and what each one is (fstatat, links not followed). POSIX calls.
#ifndef VARENTIS_FILES_FOLDER_LISTING_H
#define VARENTIS_FILES_FOLDER_LISTING_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ListedFile {
    std::string name;     // the entry's name in its folder, bytes as they are
    int64_t modified_ns;  // last modification, ns since the epoch
};

// The regular files of folder whose names end with ending and are longer than it, newest first
// (the same time: by name), the newest `most` of them. Links, folders, FIFOs, devices and sockets
// are left out. A folder that is missing or cannot be read gives an empty list, and so does an
// entry that vanishes while it is looked at. Holds at most 2 x most + 1 entries at a time,
// however many the folder has.
std::vector<ListedFile> list_regular_files(const char* folder, const char* ending, size_t most);

#endif

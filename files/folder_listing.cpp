/*
 * Scans a folder once, collecting matching regular files and cutting the list back to the newest
 * ones whenever it fills, then once more at the end to order the result.
 */
#include "files/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

// Names break ties, so the order, and which files a cut drops, does not depend on readdir's order.
bool newer(const ListedFile& a, const ListedFile& b) {
    return a.modified_ns != b.modified_ns ? a.modified_ns > b.modified_ns : a.name < b.name;
}

bool ends_with(const char* name, const char* ending) {
    const size_t n = strlen(name), e = strlen(ending);
    return n > e && memcmp(name + n - e, ending, e) == 0;
}

// Keeps the newest `most` of files, in order.
void keep_newest(std::vector<ListedFile>& files, size_t most) {
    if (files.size() > most) {
        // Moves the newest `most` to the front unordered, so the sort below handles only those.
        std::nth_element(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(most), files.end(), newer);
        files.resize(most);
    }
    std::sort(files.begin(), files.end(), newer);
}

}  // namespace

std::vector<ListedFile> list_regular_files(const char* folder, const char* ending, size_t most) {
    std::vector<ListedFile> files;
    DIR* dir = opendir(folder);
    if (!dir) return files;
    // The descriptor belongs to dir: closedir releases it, so it must not be closed separately.
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        if (!ends_with(entry->d_name, ending)) continue;
        struct stat st;
        if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        files.push_back({entry->d_name, static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
        // With most = 10, the 21st file triggers a cut to 10, and the next cut comes 11 files
        // later; a dropped file already has 10 ahead of it, so it could not return.
        if (files.size() >= 2 * most + 1) keep_newest(files, most);
    }
    closedir(dir);
    keep_newest(files, most);
    return files;
}

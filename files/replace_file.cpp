#include "files/replace_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr size_t kRandomPart = 6;  // the characters mkstemp fills in

// The folder part of path with its final '/', or "" for a bare name.
std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The permissions a file created with mode 0666 would get; the umask is read by setting it,
// which is harmless in these single-threaded programs.
mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// ReplaceNotAFile (errno EISDIR for a folder, EEXIST otherwise) when path names something other
// than a regular file; ReplaceDone when it names one or nothing.
ReplaceStep check_target(const char* path) {
    struct stat status;
    if (stat(path, &status) != 0 || S_ISREG(status.st_mode)) return ReplaceDone;
    errno = S_ISDIR(status.st_mode) ? EISDIR : EEXIST;
    return ReplaceNotAFile;
}

// Whether the temporary file name, kTemporaryPrefix removed, is one an abandoned replacement
// left: "<pid>-XXXXXX" of a process that no longer runs, or "XXXXXX" older than
// kAbandonedTemporaryAge (modified at modified, s since the epoch).
bool abandoned(const char* rest, time_t modified) {
    if (strlen(rest) == kRandomPart) return time(nullptr) - modified > kAbandonedTemporaryAge;
    char* end = nullptr;
    errno = 0;
    const long pid = strtol(rest, &end, 10);
    if (end == rest || *end != '-' || strlen(end + 1) != kRandomPart || errno != 0 || pid <= 0) {
        return false;
    }
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

ReplaceStep open_replacement(Replacement& replacement, const char* path) {
    replacement.path = path;
    replacement.stream = nullptr;
    if (check_target(path) != ReplaceDone) return ReplaceNotAFile;
    // A hidden name in the same folder, so the rename never crosses file systems.
    std::string pattern = folder_of(replacement.path) + kTemporaryPrefix +
                          std::to_string(static_cast<long>(getpid())) + "-" + std::string(kRandomPart, 'X');
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return ReplaceCreating;
    replacement.temporary = pattern;
    replacement.stream = fdopen(fd, "wb");
    if (!replacement.stream) {
        const int saved = errno;
        close(fd);
        unlink(replacement.temporary.c_str());
        errno = saved;
        return ReplaceCreating;
    }
    return ReplaceDone;
}

ReplaceStep commit_replacement(Replacement& replacement) {
    FILE* stream = replacement.stream;
    replacement.stream = nullptr;
    int saved = 0;
    ReplaceStep step = ReplaceDone;
    if (fflush(stream) != 0) {
        saved = errno;
        step = ReplaceWriting;
    } else if (fchmod(fileno(stream), new_file_mode()) != 0 || fsync(fileno(stream)) != 0) {
        saved = errno;
        step = ReplaceSyncing;
    }
    if (fclose(stream) != 0 && step == ReplaceDone) {
        saved = errno;
        step = ReplaceSyncing;
    }
    if (step == ReplaceDone && rename(replacement.temporary.c_str(), replacement.path.c_str()) == 0)
        return ReplaceDone;
    if (step == ReplaceDone) {
        saved = errno;
        step = ReplaceRenaming;
    }
    unlink(replacement.temporary.c_str());
    errno = saved;
    return step;
}

void abandon_replacement(Replacement& replacement) {
    if (!replacement.stream) return;
    const int saved = errno;
    fclose(replacement.stream);
    replacement.stream = nullptr;
    unlink(replacement.temporary.c_str());
    errno = saved;
}

ReplaceStep replace_file(const char* path, const std::vector<uint8_t>& bytes) {
    Replacement replacement;
    const ReplaceStep opened = open_replacement(replacement, path);
    if (opened != ReplaceDone) return opened;
    if (fwrite(bytes.data(), 1, bytes.size(), replacement.stream) != bytes.size()) {
        abandon_replacement(replacement);
        return ReplaceWriting;
    }
    return commit_replacement(replacement);
}

int32_t make_folder(const char* path) {
    if (mkdir(path, 0777) == 0) return 1;
    if (errno != EEXIST) return 0;
    struct stat status;
    if (stat(path, &status) != 0) return 0;
    if (S_ISDIR(status.st_mode)) return 1;
    errno = ENOTDIR;
    return 0;
}

int32_t remove_abandoned_temporaries(const char* folder) {
    DIR* listing = opendir(folder);
    if (!listing) return 0;
    const size_t prefix = strlen(kTemporaryPrefix);
    int32_t removed = 0;
    for (const dirent* entry = readdir(listing); entry; entry = readdir(listing)) {
        if (strncmp(entry->d_name, kTemporaryPrefix, prefix) != 0) continue;
        const std::string path = std::string(folder) + "/" + entry->d_name;
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (abandoned(entry->d_name + prefix, status.st_mtime) && unlink(path.c_str()) == 0) ++removed;
    }
    closedir(listing);
    return removed;
}

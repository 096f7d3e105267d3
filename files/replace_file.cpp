#include "files/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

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

}  // namespace

int32_t open_replacement(Replacement& replacement, const char* path) {
    replacement.path = path;
    replacement.stream = nullptr;
    // A hidden name in the same folder, so the rename never crosses file systems.
    std::string pattern = folder_of(replacement.path) + kTemporaryPrefix + "XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return 0;
    replacement.temporary = pattern;
    replacement.stream = fdopen(fd, "wb");
    if (!replacement.stream) {
        const int saved = errno;
        close(fd);
        unlink(replacement.temporary.c_str());
        errno = saved;
        return 0;
    }
    return 1;
}

int32_t commit_replacement(Replacement& replacement) {
    FILE* stream = replacement.stream;
    replacement.stream = nullptr;
    int saved = 0;
    if (fflush(stream) != 0 || fchmod(fileno(stream), new_file_mode()) != 0 ||
        fsync(fileno(stream)) != 0) {
        saved = errno;
    }
    if (fclose(stream) != 0 && saved == 0) saved = errno;
    if (saved == 0 && rename(replacement.temporary.c_str(), replacement.path.c_str()) == 0)
        return 1;
    if (saved == 0) saved = errno;
    unlink(replacement.temporary.c_str());
    errno = saved;
    return 0;
}

void abandon_replacement(Replacement& replacement) {
    if (!replacement.stream) return;
    const int saved = errno;
    fclose(replacement.stream);
    replacement.stream = nullptr;
    unlink(replacement.temporary.c_str());
    errno = saved;
}

int32_t replace_file(const char* path, const std::vector<uint8_t>& bytes) {
    Replacement replacement;
    if (!open_replacement(replacement, path)) return 0;
    if (fwrite(bytes.data(), 1, bytes.size(), replacement.stream) != bytes.size()) {
        abandon_replacement(replacement);
        return 0;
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

#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FILE* open_regular_file(const char* path, FileOpen& result) {
    result = FileNotOpened;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status;
    const bool stated = fstat(fd, &status) == 0;
    if (stated && !S_ISREG(status.st_mode)) result = FileNotRegular;
    const int flags = stated && S_ISREG(status.st_mode) ? fcntl(fd, F_GETFL) : -1;
    FILE* stream = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "rb") : nullptr;
    if (!stream) {
        const int saved = errno;
        close(fd);
        errno = saved;
        return nullptr;
    }
    result = FileOpened;
    return stream;
}

int open_append_file(const char* path, FileOpen& result) {
    result = FileNotOpened;
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    // A folder cannot be opened for writing, nor a FIFO without a reader when not waiting.
    if (fd < 0 && (errno == EISDIR || errno == ENXIO)) result = FileNotRegular;
    if (fd < 0) return -1;
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        result = FileOpened;
        return fd;
    }
    result = FileNotRegular;
    close(fd);
    return -1;
}

FileOpen read_regular_file(const char* path, size_t max_bytes, std::vector<uint8_t>& bytes) {
    FileOpen result;
    FILE* file = open_regular_file(path, result);
    if (!file) return result;
    // The first read asks for the file's size and a byte more, so that a file read whole is one
    // read into a buffer of its size; the size is only a hint, as the file may change meanwhile.
    constexpr size_t kChunk = 65536;
    size_t chunk = kChunk;
    struct stat status;
    if (fstat(fileno(file), &status) != 0) {
        result = FileNotRead;
    } else if (static_cast<unsigned long long>(status.st_size) > max_bytes) {
        result = FileTooLarge;
    } else {
        chunk = static_cast<size_t>(status.st_size) + 1;
    }
    size_t got = 0;
    while (result == FileOpened && got <= max_bytes) {
        bytes.resize(got + chunk);
        const size_t n = fread(bytes.data() + got, 1, chunk, file);
        got += n;
        if (n < chunk) break;
        chunk = kChunk;
    }
    bytes.resize(got);
    if (result == FileOpened && ferror(file)) result = FileNotRead;
    if (result == FileOpened && got > max_bytes) result = FileTooLarge;
    const int saved = errno;
    fclose(file);
    errno = saved;
    return result;
}

bool path_taken(const std::string& name) {
    const char* path = name.c_str();
    struct stat status;
    if (lstat(path, &status) != 0) return errno != ENOENT;
    return !S_ISLNK(status.st_mode) || stat(path, &status) == 0 || errno != ENOENT;
}

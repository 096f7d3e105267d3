// Opening a file named by a path for reading, only when it is a regular file: never waiting on a
// FIFO, never reading a device or a folder. Every file that the program and the companion read by
// a name from outside goes through here: network files, varentis.conf, point files, fonts given
// to the companion. (The window's installed resources are opened by SDL itself.)
#ifndef VARENTIS_FILES_REGULAR_FILE_H
#define VARENTIS_FILES_REGULAR_FILE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// [file-open] What opening or reading a file by name gave.
enum FileOpen : int32_t {
    FileOpened,      // open, or read whole
    FileNotOpened,   // open or fstat failed: errno tells why (missing, no permission, ...)
    FileNotRegular,  // a FIFO, a device, a folder or a socket: refused without a read
    FileTooLarge,    // longer than the reader's bound
    FileNotRead,     // a read failed part-way: errno tells why
    FileOpenCount
};

// Opens path for reading with O_NONBLOCK (so that a FIFO without a writer does not hold the
// caller in open()), checks with fstat that it is a regular file, then clears O_NONBLOCK. Returns
// the stream with result FileOpened; otherwise null with result FileNotOpened (errno set) or
// FileNotRegular (nothing read).
FILE* open_regular_file(const char* path, FileOpen& result);

// Opens path for appending (O_APPEND, created 0644 when missing), only when it is a regular file:
// opened with O_NONBLOCK, so that a FIFO is never waited on, then checked with fstat. Returns the
// descriptor with result FileOpened; otherwise -1 with FileNotOpened (errno set) or
// FileNotRegular (a folder, a FIFO, a device...: nothing written).
int open_append_file(const char* path, FileOpen& result);

// Reads the whole regular file at path into bytes, at most max_bytes: a file whose size or
// content passes max_bytes is FileTooLarge, with no more than max_bytes + 1 bytes read. Returns
// FileOpened with bytes holding the file; otherwise the reason (bytes then unspecified).
FileOpen read_regular_file(const char* path, size_t max_bytes, std::vector<uint8_t>& bytes);

// Whether something is at path, or cannot be told missing (lstat or stat failing otherwise than
// with ENOENT); false when nothing is there, a dangling link included. Never opens the file.
bool path_taken(const std::string& path);

#endif

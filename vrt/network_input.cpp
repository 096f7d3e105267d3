/*
 * Moves networks between files and memory for the commands, reporting failures on err with the
 * path and a reason. Reading takes the whole file into a byte vector, within a size limit, before
 * decode_network sees it; writing encodes the whole network before replace_file touches the path.
 * The load and write functions return 1 or 0, which take_network_operand turns into an ExitCode.
 */
#include "vrt/network_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "net/network.h"
#include "sets/network_file.h"
#include "files/replace_file.h"

namespace {

// Always returns 0, so a caller can report and fail in one return statement.
int32_t refuse(FILE* err, const char* path, const char* reason) {
    fprintf(err, "varentis-vrt: %s: %s\n", path, reason);
    return 0;
}

// The whole content of the regular file at path, at most kMaxNetworkFileBytes; 0 and the
// reason otherwise.
int32_t read_whole_file(const char* path, std::vector<uint8_t>& bytes, const char*& reason) {
    FILE* file = fopen(path, "rb");
    if (!file) {
        reason = strerror(errno);
        return 0;
    }
    struct stat status;
    // Asking the open file, not the path again, makes the checks below apply to the very file that
    // is read.
    int32_t ok = fstat(fileno(file), &status) == 0;
    reason = ok ? "" : strerror(errno);
    if (ok && !S_ISREG(status.st_mode)) {
        ok = 0;
        reason = "not a regular file";
    }
    // Checked before the resize, so the announced size cannot cause a huge allocation.
    if (ok && static_cast<unsigned long long>(status.st_size) > kMaxNetworkFileBytes) {
        ok = 0;
        reason = "too large to be a network file";
    }
    if (ok) {
        // One byte more than announced shows a file that grew while being read.
        bytes.resize(static_cast<size_t>(status.st_size) + 1);
        const size_t got = fread(bytes.data(), 1, bytes.size(), file);
        // With 100 bytes announced, 101 are asked for: getting 101 fails, while 90 without a read
        // error pass and are left to decode_network to judge.
        ok = !ferror(file) && got <= static_cast<size_t>(status.st_size);
        reason = ok ? "" : "could not be read whole";
        bytes.resize(got);
    }
    fclose(file);
    return ok;
}

}  // namespace

// file_size is set only on success, to the bytes actually read.
int32_t load_network_path(const char* path, Network& network, size_t& file_size, FILE* err) {
    std::vector<uint8_t> bytes;
    const char* reason = "";
    if (!read_whole_file(path, bytes, reason)) return refuse(err, path, reason);
    if (!decode_network(network, bytes.data(), bytes.size(), kDefaultWeightInterval)) {
        return refuse(err, path, "not a network file, or a damaged one");
    }
    file_size = bytes.size();
    return 1;
}

int32_t write_network_path(const Network& network, const char* path, FILE* err) {
    std::vector<uint8_t> bytes;
    encode_network(network, bytes);
    if (replace_file(path, bytes)) return 1;
    fprintf(err, "varentis-vrt: %s: %s\n", path, strerror(errno));
    return 0;
}

// A wrong operand keeps the code of take_operands; a file that fails to load gives ExitBadInput.
int take_network_operand(ArgumentList& arguments, const char* command, Network& network,
                         size_t& file_size, FILE* err) {
    const char* path = nullptr;
    const int code = take_operands(arguments, command, &path, 1, err);
    if (code != ExitOk) return code;
    return load_network_path(path, network, file_size, err) ? ExitOk : ExitBadInput;
}

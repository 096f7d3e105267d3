#include "vrt/network_input.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "net/network.h"
#include "sets/network_file.h"
#include "files/regular_file.h"
#include "files/replace_file.h"

namespace {

bool refuse(FILE* err, const char* path, const char* reason) {
    fprintf(err, "varentis-vrt: %s: %s\n", path, reason);
    return false;
}

}  // namespace

bool load_network_path(const char* path, Network& network, size_t& file_size, FILE* err) {
    std::vector<uint8_t> bytes;
    const FileOpen read = read_regular_file(path, kMaxNetworkFileBytes, bytes);
    if (read == FileTooLarge) return refuse(err, path, "too large to be a network file");
    if (read != FileOpened) return refuse(err, path, open_failure(read, errno));
    if (!decode_network(network, bytes.data(), bytes.size(), kDefaultWeightInterval)) {
        return refuse(err, path, "not a network file, or a damaged one");
    }
    file_size = bytes.size();
    return true;
}

bool write_network_path(const Network& network, const char* path, FILE* err) {
    std::vector<uint8_t> bytes;
    encode_network(network, bytes);
    const ReplaceStep step = replace_file(path, bytes);
    if (step == ReplaceDone) return true;
    fprintf(err, "varentis-vrt: %s: %s\n", path, replacement_failure(step, errno));
    return false;
}

const char* open_failure(FileOpen result, int saved_errno) {
    switch (result) {
    case FileNotRegular: return "not a regular file";
    case FileTooLarge: return "too large";
    case FileOpened:
    case FileNotOpened:
    case FileNotRead:
    case FileOpenCount: break;
    }
    return strerror(saved_errno);
}

const char* replacement_failure(ReplaceStep step, int saved_errno) {
    return step == ReplaceNotAFile && saved_errno != EISDIR ? "not a regular file" : strerror(saved_errno);
}

int32_t check_output(const char* path, FILE* err) {
    Replacement replacement;
    const ReplaceStep step = open_replacement(replacement, path);
    if (step == ReplaceDone) {
        abandon_replacement(replacement);
        return 1;
    }
    fprintf(err, "varentis-vrt: %s: %s; nothing done\n", path, replacement_failure(step, errno));
    return 0;
}

int take_network_operand(ArgumentList& arguments, const char* command, Network& network,
                         size_t& file_size, FILE* err) {
    const char* path = nullptr;
    const int code = take_operands(arguments, command, &path, 1, err);
    if (code != ExitOk) return code;
    return load_network_path(path, network, file_size, err) ? ExitOk : ExitBadInput;
}

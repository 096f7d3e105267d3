/*
 * Moves networks between disk and memory for the commands and turns each failure into one line on
 * err. Loading reads the whole file into a buffer, then decodes it; writing encodes into a buffer
 * first, then replaces the file. The reasons for system failures come from errno, so it has to be
 * picked up right after the failing step, before another call can change it.
 */
#include "vrt/network_input.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "net/network.h"
#include "sets/network_file.h"
#include "files/regular_file.h"
#include "files/replace_file.h"
#include "vrt/terminal_text.h"

namespace {

bool refuse(FILE* err, const char* path, const char* reason) {
    fprintf(err, "varentis-vrt: %s: %s\n", path, reason);
    return false;
}

}  // namespace

bool load_network_path(const char* path, Network& network, size_t& file_size, FILE* err, FileDetails* details) {
    std::vector<uint8_t> bytes;
    const FileOpen read = read_regular_file(path, kMaxNetworkFileBytes, bytes);
    // Caught ahead of open_failure, whose plain "too large" would not say that the limit is that
    // of a network file.
    if (read == FileTooLarge) return refuse(err, path, "too large to be a network file");
    if (read != FileOpened) return refuse(err, path, open_failure(read, errno));
    FileDetails found;
    if (!decode_network(network, bytes.data(), bytes.size(), kDefaultWeightInterval, FileBounds{}, &found)) {
        // A damage reason is reported for version 2 data only; whatever else fails to decode gets
        // the general message.
        if (found.format != FormatVersion2) return refuse(err, path, "not a network file, or a damaged one");
        const std::string reason = std::string("damaged network file: ") + damage_reason(found.damage);
        // The converted temporary string lives until refuse returns, so its c_str() stays valid
        // while it is printed.
        return refuse(err, path, utf8_to_terminal(reason.c_str()).c_str());
    }
    // Set only after decoding succeeds: on a failure file_size and details keep what the caller
    // had in them.
    file_size = bytes.size();
    if (details) *details = std::move(found);
    return true;
}

bool write_network_path(const Network& network, const char* path, FILE* err, const LearningCurve* curve) {
    std::vector<uint8_t> bytes;
    encode_network(network, bytes, curve);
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
    // The pointer may be to a buffer that a later strerror call overwrites, so print it at once.
    return strerror(saved_errno);
}

const char* replacement_failure(ReplaceStep step, int saved_errno) {
    // A folder also stops at ReplaceNotAFile, but with EISDIR, and so gets the system's own
    // wording.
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
                         size_t& file_size, FILE* err, FileDetails* details) {
    const char* path = nullptr;
    const int code = take_operands(arguments, command, &path, 1, err);
    if (code != ExitOk) return code;
    return load_network_path(path, network, file_size, err, details) ? ExitOk : ExitBadInput;
}

// The network file "neu/<name>.vrt": magic "VRTS", then every field little-endian whatever the
// host: epsilon, threshold, coord_mode, layer count, layer sizes, the weights in block order, the
// colours (4 bytes per output), shape, point count, then offset and phase for a spiral set or
// every sample (inputs then targets) otherwise, and last the time spent (ms).
#ifndef VARENTIS_SETS_NETWORK_FILE_H
#define VARENTIS_SETS_NETWORK_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/network.h"

// Size in bytes of the largest file the reader can accept: every bound of net/network.h reached
// at once by a custom set. A longer file is refused without being read whole.
constexpr size_t kMaxNetworkFileBytes = 28 + 4 * static_cast<size_t>(kMaxLayerCount) +
                                        8 * static_cast<size_t>(kMaxWeightCount) + 4 * 2 + 8 +
                                        8 * static_cast<size_t>(kMaxPointCount) * (2 + 2) + 4;

// The largest network and set a file may describe. The program reads with the bounds of
// net/network.h; lower ones keep the work of one file small (a spiral set is generated again
// whole, up to kMaxPointCount points).
struct FileBounds {
    int32_t weight_count = kMaxWeightCount;
    int32_t point_count = kMaxPointCount;
};

// A file name holds 255 bytes; a network's is its name (UTF-8, as typed) followed by ".vrt".
constexpr size_t kMaxNameFileBytes = 255 - 4;

// [name-check] Whether a typed name can be a network's, and why not. Only NameOk names reach
// "neu/": a plain file name that stays inside it.
enum NameCheck : int32_t {
    NameOk,
    NameEmpty,      // null, "", or spaces only
    NameReserved,   // "." or ".."
    NameSeparator,  // holds '/' or '\\'
    NameControl,    // holds a control byte (below 0x20, or 0x7F)
    NameTooLong,    // its bytes pass kMaxNameFileBytes
    NameCheckCount
};

// The first of the reasons above that name meets, in that order, the characters tried from the
// first on (a separator before a control byte only when it comes first).
NameCheck check_network_name(const char* name);

// Names are UTF-8, as typed, and so are file names on the desktop. network_path gives
// "neu/" + name + ".vrt", the file a network name is saved under.
std::string network_path(const char* name);

// The file that loading name reads: network_path(name) when it exists (or cannot be told
// missing), otherwise "neu/" + name + ".vrt" under the name's Latin-1 bytes, as earlier versions
// saved it (when every character of name is Latin-1).
std::string saved_network_path(const char* name);

// Replaces bytes with the file of a network that holds a training set. shape and coord_mode are
// written as they are held.
void encode_network(const Network& network, std::vector<uint8_t>& bytes);

// Checks bytes as a whole file and, when it is sound, builds the network it describes into
// network, which must hold none; a spiral set is generated again from its numbers. Sound means:
// the magic, exactly the length its sizes give, coord_mode 0 or 1, layer sizes accepted by
// layer_sizes_acceptable with at most bounds.weight_count weights, a point count in
// 1..bounds.point_count. Doubles are taken as stored, NaN and infinities included, and shape as
// stored (1 a spiral set, any other value a custom one), so that an accepted file encodes back
// to the same bytes. Returns true when accepted, false when refused (nothing is then allocated in
// network).
bool decode_network(Network& network, const uint8_t* bytes, size_t size, double weight_interval,
                    const FileBounds& bounds = FileBounds{});

// [network-read] What read_network_file gave.
enum NetworkRead : int32_t {
    NetworkReadOk,
    NetworkNameRefused,    // check_network_name did not give NameOk
    NetworkNotRead,        // a read that failed otherwise than below (errno tells why)
    NetworkNotAFile,       // a FIFO, a device, a folder: refused at once, nothing read
    NetworkTooLarge,       // longer than kMaxNetworkFileBytes
    NetworkDamaged,        // refused by decode_network for a value out of bounds, or too long
    NetworkMissing,        // no file of that name in "neu/"
    NetworkFolderMissing,  // no folder "neu/"
    NetworkUnreadable,     // the file, or "neu/", does not let the program read
    NetworkNotNetwork,     // does not begin with the magic: not a network file
    NetworkCut,            // the magic, then fewer bytes than its sizes give: cut short
    NetworkReadCount
};

// Why bytes that are not a sound file were refused: NetworkNotNetwork, NetworkCut or
// NetworkDamaged; NetworkReadOk when decode_network would accept them.
NetworkRead diagnose_network_bytes(const uint8_t* bytes, size_t size, const FileBounds& bounds = FileBounds{});

// Reads "neu/" + name + ".vrt", or when there is no such file the one that earlier versions
// saved under the Latin-1 bytes of name (saved_network_path), through read_regular_file (never
// waiting on a FIFO). When the name is plain and the whole file is sound, puts the read network
// in place of the held one, if any, returning NetworkReadOk; the weight interval serves only the
// throw-away weights of the allocation, the bounds are those of decode_network. Otherwise returns
// the reason and the held network is untouched.
NetworkRead read_network_file(Network& network, const char* name, double weight_interval,
                              const FileBounds& bounds = FileBounds{});

#endif

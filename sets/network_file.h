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

// Whether name is a plain file name that stays inside "neu/": not empty, no '/' or '\\', not
// "." or "..", no control byte (below 0x20, or 0x7F).
bool is_plain_network_name(const char* name);

// Names are Latin-1, as typed; a file's name is their UTF-8 form. network_path gives
// "neu/" + the UTF-8 form of name + ".vrt", the file a network name is saved under.
std::string network_path(const char* name);

// The file that loading name reads: network_path(name) when it exists (or cannot be told
// missing), otherwise "neu/" + name + ".vrt" under the Latin-1 bytes, as earlier versions saved.
std::string saved_network_path(const char* name);

// True when something is at path, or cannot be told missing (a file that cannot be read counts);
// false when nothing is there.
bool path_taken(const std::string& path);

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

// Reads "neu/" + the UTF-8 form of name + ".vrt", or when there is no such file "neu/" + name +
// ".vrt" as earlier versions saved it under the Latin-1 name. When the name is plain and the
// whole file is sound, puts the read network in place of the held one, if any, returning true; the weight interval serves only the throw-away weights of the
// allocation, the bounds are those of decode_network. Otherwise returns false and the held
// network is untouched.
bool read_network_file(Network& network, const char* name, double weight_interval,
                       const FileBounds& bounds = FileBounds{});

#endif

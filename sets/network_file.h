// The network file "neu/<name>.vrt", in one of two formats, every field little-endian whatever
// the host. Both are described field by field in the companion's manual page (FILES).
// "VRTS", for a network without a test set: the magic, then the network fields: epsilon,
// threshold, coord_mode, layer count, layer sizes, the weights in block order, the colours
// (4 bytes per output), shape, point count, then offset and phase for a spiral set or every
// sample (inputs then targets) otherwise, and last the time spent (ms).
// Version 2, for a network with a test set: magic "VRT2", version 2, the file's length in
// bytes, the section count, the sections (each a tag of 4 characters, flags whose bit 0 lets a
// reader that does not know the tag skip it, the length of its body, the body), and a CRC-32 of
// every byte before it. The network section holds the network fields of "VRTS" over the whole
// set in its order, the test section the roles, the curve section the learning curve.
#ifndef VARENTIS_SETS_NETWORK_FILE_H
#define VARENTIS_SETS_NETWORK_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/learning_curve.h"
#include "net/network.h"

// Bytes of the network fields (a "VRTS" file less its magic) at every bound of net/network.h at
// once, for a custom set.
constexpr size_t kMaxNetworkFieldBytes = 24 + 4 * static_cast<size_t>(kMaxLayerCount) +
                                         8 * static_cast<size_t>(kMaxWeightCount) + 4 * 2 + 8 +
                                         8 * static_cast<size_t>(kMaxPointCount) * (2 + 2) + 4;

// Bytes of a curve section's body at its largest: group size, point count, the pending group,
// the last cycle and kCurvePointLimit points, 56 bytes each.
constexpr size_t kMaxCurveBytes = 8 + 4 + 56 * (2 + static_cast<size_t>(kCurvePointLimit));

// Size in bytes of the largest file the reader can accept: a version 2 file whose network, test
// and curve sections are at their largest (the largest "VRTS" file is shorter). A longer file is
// refused without being read whole; sections a reader skips live within the same bound.
constexpr size_t kMaxNetworkFileBytes = 16 + (12 + kMaxNetworkFieldBytes) +
                                        (12 + 4 + static_cast<size_t>(kMaxPointCount)) +
                                        (12 + kMaxCurveBytes) + 4;
static_assert(kMaxNetworkFileBytes > 4 + kMaxNetworkFieldBytes, "the bound holds the largest VRTS file too");
static_assert(kMaxNetworkFileBytes < UINT32_MAX, "a version 2 file's lengths fit 32 bits");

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

// [network-format] The two formats of a network file.
enum NetworkFormat : int32_t {
    FormatVrts,      // "VRTS": no version, no sections, no checksum
    FormatVersion2,  // "VRT2" version 2: sections and a CRC-32
    NetworkFormatCount
};

// [file-section] The sections a version 2 file holds, the tag of each in kSectionTags.
enum SectionKind : int32_t {
    SectionNetwork,  // "NETW" the network fields; must be understood
    SectionTest,     // "TEST" the roles of the whole set; must be understood (skipping it would
                     // train on the test points)
    SectionCurve,    // "CURV" the learning curve; may be skipped
    SectionKindCount
};
extern const char kSectionTags[SectionKindCount][5];

// A section of a version 2 file as it stands in the file.
struct FileSection {
    char tag[5];        // the 4 bytes of its tag, then a 0
    bool may_skip;      // bit 0 of its flags
    uint32_t length;    // bytes of its body
    SectionKind kind;   // SectionKindCount for a tag this reader does not know
};

// [file-damage] Why a file was refused as damaged; damage_reason gives the French text shown
// after "fichier abîmé : ".
enum FileDamage : int32_t {
    DamageNone,
    DamageMagic,           // neither magic
    DamageVersion,         // version 2 magic with another version number
    DamageCut,             // shorter than its own numbers say
    DamageLength,          // sections that do not fill the file exactly, bytes beyond its length
    DamageChecksum,        // the CRC-32 is not that of the bytes before it
    DamageUnknownSection,  // a section this reader does not know and may not skip
    DamageSections,        // no network section, or a section twice
    DamageNumbers,         // counts that disagree: a length other than the sizes give, roles
                           // other than the counts say
    DamageValues,          // a value out of its bounds: coord_mode, layer sizes, counts, a role
    FileDamageCount
};
const char* damage_reason(FileDamage damage);

// The CRC-32 (IEEE 802.3, as zlib computes it) of size bytes: the checksum a version 2 file ends
// with, over every byte before it.
uint32_t file_checksum(const uint8_t* bytes, size_t size);

// What reading a file found beside the network: its format and sections, why it was refused,
// and the learning curve of a version 2 file that holds one.
struct FileDetails {
    NetworkFormat format = FormatVrts;
    std::vector<FileSection> sections;  // version 2, in file order, once they could be walked
    FileDamage damage = DamageNone;
    bool has_curve = false;
    LearningCurve curve;                // when has_curve
};

// Replaces bytes with the file of a network that holds a training set. shape and coord_mode are
// written as they are held. A network without a test set is written as "VRTS", byte for byte as
// earlier versions wrote it (curve is not written); one with a test set as version 2, with its
// network section, its test section and, when curve is not null, a curve section.
void encode_network(const Network& network, std::vector<uint8_t>& bytes, const LearningCurve* curve = nullptr);

// Checks bytes as a whole file and, when it is sound, builds the network it describes into
// network, which must hold none; a spiral set is generated again from its numbers and split by
// its roles. Sound means, for the network fields: exactly the length their sizes give,
// coord_mode 0 or 1, layer sizes accepted by layer_sizes_acceptable with at most
// bounds.weight_count weights, a point count (of the whole set) in 1..bounds.point_count; for a
// version 2 file besides: the version, the length, sections that fill it, the checksum, one
// network section, no unknown section that may not be skipped, roles that agree with the counts
// and leave a training point, a curve whose counts agree. Doubles are taken as stored, NaN and
// infinities included, and shape as stored (1 a spiral set, any other value a custom one), so
// that an accepted file encodes back to the same bytes. Returns true when accepted, false when
// refused (nothing is then allocated in network). details, when given, receives what was found,
// the reason of a refusal included.
bool decode_network(Network& network, const uint8_t* bytes, size_t size, double weight_interval,
                    const FileBounds& bounds = FileBounds{}, FileDetails* details = nullptr);

// [network-read] What read_network_file gave.
enum NetworkRead : int32_t {
    NetworkReadOk,
    NetworkNameRefused,    // check_network_name did not give NameOk
    NetworkNotRead,        // a read that failed otherwise than below (errno tells why)
    NetworkNotAFile,       // a FIFO, a device, a folder: refused at once, nothing read
    NetworkTooLarge,       // longer than kMaxNetworkFileBytes
    NetworkDamaged,        // refused by decode_network otherwise (FileDetails::damage says why)
    NetworkMissing,        // no file of that name in "neu/"
    NetworkFolderMissing,  // no folder "neu/"
    NetworkUnreadable,     // the file, or "neu/", does not let the program read
    NetworkNotNetwork,     // does not begin with the magic: not a network file
    NetworkCut,            // the magic, then fewer bytes than its sizes give: cut short
    NetworkReadCount
};

// Reads "neu/" + name + ".vrt", or when there is no such file the one that earlier versions
// saved under the Latin-1 bytes of name (saved_network_path), through read_regular_file (never
// waiting on a FIFO). When the name is plain and the whole file is sound, puts the read network
// in place of the held one, if any, returning NetworkReadOk; the weight interval serves only the
// throw-away weights of the allocation, the bounds are those of decode_network. Otherwise returns
// the reason and the held network is untouched. details, when given, is filled as decode_network
// fills it when the file was read (left as it was otherwise).
NetworkRead read_network_file(Network& network, const char* name, double weight_interval,
                              const FileBounds& bounds = FileBounds{}, FileDetails* details = nullptr);

#endif

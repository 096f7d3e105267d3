#include "sets/network_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "files/regular_file.h"
#include "sets/spirals.h"
#include "text/utf8.h"

namespace {

constexpr uint8_t kMagic[4] = {'V', 'R', 'T', 'S'};
constexpr uint8_t kMagic2[4] = {'V', 'R', 'T', '2'};
constexpr uint32_t kVersion = 2;
constexpr size_t kHeadBytes = 16;        // magic, version, file length, section count
constexpr size_t kSectionHeadBytes = 12; // tag, flags, body length
constexpr size_t kChecksumBytes = 4;
constexpr uint32_t kMaySkip = 1;         // flags bit 0
constexpr size_t kCurvePointBytes = 56;  // samples, cycles, then five doubles

// [file-section] Whether a reader that does not know the section may skip it, per kind.
constexpr bool kSectionMaySkip[] = {
    false,  // SectionNetwork
    false,  // SectionTest
    true,   // SectionCurve
};
static_assert(sizeof kSectionMaySkip / sizeof kSectionMaySkip[0] == SectionKindCount, "one row per section");

// [file-damage] The text of each reason.
constexpr const char* kDamageReasons[] = {
    "aucun défaut",                       // DamageNone
    "ce n'est pas un fichier de réseau",  // DamageMagic
    "version du format inconnue",         // DamageVersion
    "fichier coupé",                      // DamageCut
    "longueurs des sections fausses",     // DamageLength
    "somme de contrôle fausse",           // DamageChecksum
    "section inconnue indispensable",     // DamageUnknownSection
    "section manquante ou en double",     // DamageSections
    "nombres qui ne concordent pas",      // DamageNumbers
    "valeur hors des bornes",             // DamageValues
};
static_assert(sizeof kDamageReasons / sizeof kDamageReasons[0] == FileDamageCount, "one row per reason");

// Bytes of the network fields for the given layout, n_0 and n_(L-1) taken as 2.
size_t fields_size(int32_t layer_count, int32_t weight_count, int32_t shape, int32_t point_count) {
    const size_t set_bytes = shape == Spirals ? 12 : 8 * static_cast<size_t>(point_count) * (2 + 2);
    return 24 + 4 * static_cast<size_t>(layer_count) + 8 * static_cast<size_t>(weight_count) +
           4 * 2 + 8 + set_bytes + 4;
}

// The CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320, start and final xor all ones), one
// table of 256 entries made at compile time.
struct CrcTable {
    uint32_t entries[256];
};
constexpr CrcTable make_crc_table() {
    CrcTable table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table.entries[n] = c;
    }
    return table;
}
constexpr CrcTable kCrcTable = make_crc_table();

// ---- writing: each primitive appends its little-endian bytes

void put_u32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(value >> (8 * b)));
}

void put_i32(std::vector<uint8_t>& bytes, int32_t value) { put_u32(bytes, static_cast<uint32_t>(value)); }

void put_i64(std::vector<uint8_t>& bytes, int64_t value) {
    const uint64_t bits = static_cast<uint64_t>(value);
    for (int b = 0; b < 8; ++b) bytes.push_back(static_cast<uint8_t>(bits >> (8 * b)));
}

void put_f64(std::vector<uint8_t>& bytes, double value) {
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    put_i64(bytes, static_cast<int64_t>(bits));
}

void put_doubles(std::vector<uint8_t>& bytes, const double* values, int32_t count) {
    for (int32_t i = 0; i < count; ++i) put_f64(bytes, values[i]);
}

void set_u32_at(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int b = 0; b < 4; ++b) bytes[at + static_cast<size_t>(b)] = static_cast<uint8_t>(value >> (8 * b));
}

// The network fields, over point_count samples laid out as samples from samples on.
void put_network_fields(std::vector<uint8_t>& bytes, const Network& network, const double* samples,
                        int32_t point_count) {
    const int32_t last = network.layer_count - 1;
    put_f64(bytes, network.epsilon);
    put_f64(bytes, network.threshold);
    put_i32(bytes, network.coord_mode);
    put_i32(bytes, network.layer_count);
    for (int32_t i = 0; i <= last; ++i) put_i32(bytes, network.layer_sizes[i]);
    for (int32_t i = 1; i <= last; ++i) {
        put_doubles(bytes, layer_weights(network, i), network.layer_sizes[i] * network.layer_sizes[i - 1]);
    }
    for (const uint8_t* colour : network.colours) bytes.insert(bytes.end(), colour, colour + 4);
    put_i32(bytes, network.shape);
    put_i32(bytes, point_count);
    if (network.shape == Spirals) {
        put_i32(bytes, network.offset);
        put_f64(bytes, network.phase);
    } else {
        put_doubles(bytes, samples, point_count * static_cast<int32_t>(sample_length(network)));
    }
    put_i32(bytes, network.time_spent);
}

void put_curve_point(std::vector<uint8_t>& bytes, const CurvePoint& point) {
    put_i64(bytes, point.samples);
    put_i64(bytes, point.cycles);
    for (const double value : {point.mean_error, point.lowest_error, point.highest_error, point.squared_error,
                               point.test_squared_error}) {
        put_f64(bytes, value);
    }
}

void put_curve(std::vector<uint8_t>& bytes, const LearningCurve& curve) {
    put_i64(bytes, curve.group_size);
    put_i32(bytes, static_cast<int32_t>(curve.points.size()));
    put_curve_point(bytes, curve.pending);
    put_curve_point(bytes, curve.last);
    for (const CurvePoint& point : curve.points) put_curve_point(bytes, point);
}

// Opens a section: its tag, flags and a length that close_section fills in. Returns where the
// length lies.
size_t open_section(std::vector<uint8_t>& bytes, SectionKind kind) {
    bytes.insert(bytes.end(), kSectionTags[kind], kSectionTags[kind] + 4);
    put_u32(bytes, kSectionMaySkip[kind] ? kMaySkip : 0);
    put_u32(bytes, 0);
    return bytes.size() - 4;
}

void close_section(std::vector<uint8_t>& bytes, size_t length_at) {
    set_u32_at(bytes, length_at, static_cast<uint32_t>(bytes.size() - length_at - 4));
}

void encode_version2(const Network& network, const LearningCurve* curve, std::vector<uint8_t>& bytes) {
    const std::vector<double> whole = whole_set_samples(network);
    bytes.insert(bytes.end(), kMagic2, kMagic2 + sizeof kMagic2);
    put_u32(bytes, kVersion);
    put_u32(bytes, 0);  // the file's length, once known
    put_u32(bytes, curve ? 3 : 2);

    size_t length_at = open_section(bytes, SectionNetwork);
    put_network_fields(bytes, network, whole.data(), whole_point_count(network));
    close_section(bytes, length_at);

    length_at = open_section(bytes, SectionTest);
    put_i32(bytes, network.test_count);
    bytes.insert(bytes.end(), network.roles.begin(), network.roles.end());
    close_section(bytes, length_at);

    if (curve) {
        length_at = open_section(bytes, SectionCurve);
        put_curve(bytes, *curve);
        close_section(bytes, length_at);
    }
    set_u32_at(bytes, 8, static_cast<uint32_t>(bytes.size() + kChecksumBytes));
    put_u32(bytes, file_checksum(bytes.data(), bytes.size()));
}

// ---- reading: each primitive returns false, and takes nothing, when the bytes run short

struct ByteReader {
    const uint8_t* bytes;
    size_t size;
    size_t position;
};

bool has_bytes(const ByteReader& reader, size_t count) { return reader.size - reader.position >= count; }

bool get_bytes(ByteReader& reader, uint8_t* destination, size_t count) {
    if (!has_bytes(reader, count)) return false;
    memcpy(destination, reader.bytes + reader.position, count);
    reader.position += count;
    return true;
}

bool get_u32(ByteReader& reader, uint32_t& value) {
    uint8_t b[4];
    if (!get_bytes(reader, b, sizeof b)) return false;
    value = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    return true;
}

bool get_i32(ByteReader& reader, int32_t& value) {
    uint32_t bits;
    if (!get_u32(reader, bits)) return false;
    value = static_cast<int32_t>(bits);
    return true;
}

bool get_i64(ByteReader& reader, int64_t& value) {
    uint8_t b[8];
    if (!get_bytes(reader, b, sizeof b)) return false;
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
    value = static_cast<int64_t>(bits);
    return true;
}

bool get_f64(ByteReader& reader, double& value) {
    int64_t bits;
    if (!get_i64(reader, bits)) return false;
    memcpy(&value, &bits, sizeof value);
    return true;
}

bool get_doubles(ByteReader& reader, std::vector<double>& values, size_t count) {
    if (!has_bytes(reader, 8 * count)) return false;
    values.resize(count);
    for (double& v : values) get_f64(reader, v);
    return true;
}

// Every field of a file, gathered and checked before any network is allocated.
struct FileContents {
    double epsilon;
    double threshold;
    int32_t coord_mode;
    std::vector<int32_t> sizes;
    std::vector<double> weights;     // in block order
    uint8_t colours[2][4];
    int32_t shape;                   // 1 Spirals, any other value a custom set
    int32_t point_count;             // of the whole set
    int32_t offset;                  // Spirals only
    double phase;                    // Spirals only
    std::vector<double> samples;     // custom only: per sample, 2 inputs then 2 targets
    int32_t time_spent;
    std::vector<uint8_t> roles;      // empty without a test section
    bool has_curve;
    LearningCurve curve;
};

// The fixed fields and the layer sizes, each checked as soon as it is read.
FileDamage parse_head(ByteReader& reader, FileContents& file, int32_t weight_bound) {
    int32_t layer_count;
    if (!get_f64(reader, file.epsilon) || !get_f64(reader, file.threshold) ||
        !get_i32(reader, file.coord_mode) || !get_i32(reader, layer_count)) {
        return DamageCut;
    }
    if (file.coord_mode != Cartesian && file.coord_mode != Polar) return DamageValues;
    if (layer_count < 2 || layer_count > kMaxLayerCount) return DamageValues;
    file.sizes.resize(static_cast<size_t>(layer_count));
    for (int32_t& size : file.sizes) {
        if (!get_i32(reader, size)) return DamageCut;
    }
    return layer_sizes_acceptable(layer_count, file.sizes.data(), weight_bound) ? DamageNone : DamageValues;
}

// The network fields, filling the reader exactly: a reader shorter than the sizes give is cut,
// a longer one has numbers that disagree.
FileDamage parse_network_fields(ByteReader& reader, const FileBounds& bounds, FileContents& file) {
    const FileDamage head = parse_head(reader, file, bounds.weight_count);
    if (head != DamageNone) return head;
    const int32_t layer_count = static_cast<int32_t>(file.sizes.size());
    const int32_t weight_count = count_weights(layer_count, file.sizes.data());
    if (!get_doubles(reader, file.weights, static_cast<size_t>(weight_count))) return DamageCut;
    if (!get_bytes(reader, &file.colours[0][0], sizeof file.colours)) return DamageCut;
    if (!get_i32(reader, file.shape) || !get_i32(reader, file.point_count)) return DamageCut;
    if (file.point_count < 1 || file.point_count > bounds.point_count) return DamageValues;
    const size_t expected = fields_size(layer_count, weight_count, file.shape, file.point_count);
    if (reader.size != expected) return reader.size < expected ? DamageCut : DamageNumbers;

    if (file.shape == Spirals) {
        get_i32(reader, file.offset);
        get_f64(reader, file.phase);
    } else {
        get_doubles(reader, file.samples, static_cast<size_t>(file.point_count) * (2 + 2));
    }
    get_i32(reader, file.time_spent);
    return DamageNone;
}

// The test count and one role a point of the whole set: the count agrees with the roles and
// leaves a training point.
FileDamage parse_test_section(ByteReader& reader, FileContents& file) {
    int32_t test_count;
    if (!get_i32(reader, test_count)) return DamageNumbers;
    if (reader.size - reader.position != static_cast<size_t>(file.point_count)) return DamageNumbers;
    file.roles.assign(reader.bytes + reader.position, reader.bytes + reader.size);
    int32_t tests = 0;
    for (const uint8_t role : file.roles) {
        if (role >= PointRoleCount) return DamageValues;
        tests += role == TestPoint;
    }
    if (tests != test_count || tests < 1 || tests >= file.point_count) return DamageNumbers;
    return DamageNone;
}

bool get_curve_point(ByteReader& reader, CurvePoint& point) {
    return get_i64(reader, point.samples) && get_i64(reader, point.cycles) && get_f64(reader, point.mean_error) &&
           get_f64(reader, point.lowest_error) && get_f64(reader, point.highest_error) &&
           get_f64(reader, point.squared_error) && get_f64(reader, point.test_squared_error);
}

// The curve as add_curve_cycle leaves it: groups of at least one cycle, fewer points than the
// limit, sample counts that never go down.
FileDamage parse_curve_section(ByteReader& reader, LearningCurve& curve) {
    int32_t count;
    if (!get_i64(reader, curve.group_size) || !get_i32(reader, count)) return DamageNumbers;
    if (curve.group_size < 1 || count < 0 || count > kCurvePointLimit) return DamageValues;
    if (reader.size - reader.position != kCurvePointBytes * (2 + static_cast<size_t>(count))) return DamageNumbers;
    get_curve_point(reader, curve.pending);
    get_curve_point(reader, curve.last);
    curve.points.resize(static_cast<size_t>(count));
    int64_t samples = 0;
    for (CurvePoint& point : curve.points) {
        get_curve_point(reader, point);
        if (point.cycles < 1 || point.samples < samples) return DamageValues;
        samples = point.samples;
    }
    if (curve.pending.cycles < 0 || curve.last.cycles < 0) return DamageValues;
    return DamageNone;
}

FileDamage parse_vrts(const uint8_t* bytes, size_t size, const FileBounds& bounds, FileContents& file) {
    ByteReader reader{bytes + sizeof kMagic, size - sizeof kMagic, 0};
    return parse_network_fields(reader, bounds, file);
}

// The sections of a version 2 file, walked by their lengths, which must fill the file exactly
// up to its checksum.
FileDamage walk_sections(const uint8_t* bytes, size_t size, std::vector<FileSection>& sections) {
    ByteReader reader{bytes, size - kChecksumBytes, kHeadBytes};
    uint32_t count;
    ByteReader head{bytes, size, 12};
    get_u32(head, count);
    for (uint32_t s = 0; s < count; ++s) {
        FileSection section{};
        uint32_t flags;
        if (!get_bytes(reader, reinterpret_cast<uint8_t*>(section.tag), 4) || !get_u32(reader, flags) ||
            !get_u32(reader, section.length) || !has_bytes(reader, section.length)) {
            return DamageLength;
        }
        section.may_skip = (flags & kMaySkip) != 0;
        section.kind = SectionKindCount;
        for (int32_t k = 0; k < SectionKindCount; ++k) {
            if (memcmp(section.tag, kSectionTags[k], 4) == 0) section.kind = static_cast<SectionKind>(k);
        }
        sections.push_back(section);
        reader.position += section.length;
    }
    return reader.position == reader.size ? DamageNone : DamageLength;
}

// Magic, version and length, then the sections' walk, the checksum, and each section known.
FileDamage parse_version2(const uint8_t* bytes, size_t size, const FileBounds& bounds, FileContents& file,
                          std::vector<FileSection>& sections) {
    if (size < kHeadBytes + kChecksumBytes) return DamageCut;
    ByteReader head{bytes, size, sizeof kMagic2};
    uint32_t version, length;
    get_u32(head, version);
    get_u32(head, length);
    if (version != kVersion) return DamageVersion;
    if (size != length) return size < length ? DamageCut : DamageLength;
    const FileDamage walked = walk_sections(bytes, size, sections);
    if (walked != DamageNone) return walked;
    ByteReader tail{bytes, size, size - kChecksumBytes};
    uint32_t checksum;
    get_u32(tail, checksum);
    if (checksum != file_checksum(bytes, size - kChecksumBytes)) return DamageChecksum;

    // Where each known section's body lies; the network section is read first.
    const uint8_t* bodies[SectionKindCount] = {};
    size_t lengths[SectionKindCount] = {};
    size_t at = kHeadBytes;
    for (const FileSection& section : sections) {
        at += kSectionHeadBytes;
        if (section.kind == SectionKindCount && !section.may_skip) return DamageUnknownSection;
        if (section.kind != SectionKindCount) {
            if (bodies[section.kind]) return DamageSections;
            bodies[section.kind] = bytes + at;
            lengths[section.kind] = section.length;
        }
        at += section.length;
    }
    if (!bodies[SectionNetwork]) return DamageSections;
    ByteReader network{bodies[SectionNetwork], lengths[SectionNetwork], 0};
    const FileDamage fields = parse_network_fields(network, bounds, file);
    if (fields != DamageNone) return fields == DamageCut ? DamageNumbers : fields;
    if (bodies[SectionTest]) {
        ByteReader test{bodies[SectionTest], lengths[SectionTest], 0};
        const FileDamage roles = parse_test_section(test, file);
        if (roles != DamageNone) return roles;
    }
    file.has_curve = bodies[SectionCurve] != nullptr;
    if (!file.has_curve) return DamageNone;
    ByteReader curve{bodies[SectionCurve], lengths[SectionCurve], 0};
    return parse_curve_section(curve, file.curve);
}

// Builds the checked contents into an empty record; only sizes the bounds allow are allocated.
void assemble_network(Network& network, const FileContents& file, double weight_interval) {
    allocate_network(network, static_cast<int32_t>(file.sizes.size()), file.sizes.data(),
                     weight_interval);
    set_weight_list(network, file.weights.data());
    memcpy(network.colours, file.colours, sizeof network.colours);
    network.epsilon = file.epsilon;
    network.threshold = file.threshold;
    network.coord_mode = static_cast<CoordMode>(file.coord_mode);
    if (file.shape == Spirals) {
        network.phase = file.phase;
        generate_spirals(network, file.point_count, file.offset, network.coord_mode);
    } else {
        allocate_training_set(network, file.point_count);
        std::copy(file.samples.begin(), file.samples.end(), network.samples.begin());
    }
    if (!file.roles.empty()) split_test_set(network, file.roles.data());
    network.shape = static_cast<ShapeKind>(file.shape);
    network.time_spent = file.time_spent;
}

std::string file_path(const std::string& name) { return "neu/" + name + ".vrt"; }

// The Latin-1 bytes of a name (UTF-8), as earlier versions named its file; empty when a
// character lies beyond Latin-1 or a byte is not well-formed UTF-8.
std::string latin1_of(const char* name) {
    std::string latin1;
    for (size_t i = 0; name[i];) {
        const uint32_t code_point = next_code_point(name, i);
        if (code_point == 0 || code_point > 0xFF) return "";
        latin1 += static_cast<char>(code_point);
    }
    return latin1;
}

// Why a network file could not be opened, from errno: the file or the folder missing, or either
// not readable.
NetworkRead open_failure_reason(int saved) {
    switch (saved) {
    case ENOENT:
    case ENOTDIR: return path_taken("neu") ? NetworkMissing : NetworkFolderMissing;
    case EACCES:
    case EPERM: return NetworkUnreadable;
    default: return NetworkNotRead;
    }
}

}  // namespace

std::string network_path(const char* name) { return file_path(name); }

// Only a UTF-8 file that is not there at all gives way to the Latin-1 one.
std::string saved_network_path(const char* name) {
    const std::string utf8 = network_path(name);
    const std::string latin1 = latin1_of(name);
    return path_taken(utf8) || latin1.empty() ? utf8 : file_path(latin1);
}

NameCheck check_network_name(const char* name) {
    if (!name || name[strspn(name, " ")] == '\0') return NameEmpty;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return NameReserved;
    for (const char* c = name; *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '/' || byte == '\\') return NameSeparator;
        if (byte < 0x20 || byte == 0x7F) return NameControl;
    }
    return strlen(name) > kMaxNameFileBytes ? NameTooLong : NameOk;
}

uint32_t file_checksum(const uint8_t* bytes, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = kCrcTable.entries[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

const char kSectionTags[SectionKindCount][5] = {"NETW", "TEST", "CURV"};

const char* damage_reason(FileDamage damage) {
    return damage >= DamageNone && damage < FileDamageCount ? kDamageReasons[damage] : kDamageReasons[DamageValues];
}

void encode_network(const Network& network, std::vector<uint8_t>& bytes, const LearningCurve* curve) {
    const size_t fields = fields_size(network.layer_count, network.weight_count, network.shape,
                                      whole_point_count(network));
    bytes.clear();
    if (has_test_set(network)) {
        bytes.reserve(kHeadBytes + 3 * kSectionHeadBytes + fields + 4 + network.roles.size() +
                      (curve ? 12 + kCurvePointBytes * (2 + curve->points.size()) : 0) + kChecksumBytes);
        encode_version2(network, curve, bytes);
        return;
    }
    bytes.reserve(sizeof kMagic + fields);
    bytes.insert(bytes.end(), kMagic, kMagic + sizeof kMagic);
    put_network_fields(bytes, network, network.samples.data(), network.point_count);
}

// The magic decides the format; the reason of a refusal and what was found go to details.
bool decode_network(Network& network, const uint8_t* bytes, size_t size, double weight_interval,
                    const FileBounds& bounds, FileDetails* details) {
    FileContents file{};
    FileDetails found;
    FileDamage damage = DamageMagic;
    if (!bytes || size < sizeof kMagic) {
        damage = DamageCut;
    } else if (memcmp(bytes, kMagic, sizeof kMagic) == 0) {
        damage = parse_vrts(bytes, size, bounds, file);
    } else if (memcmp(bytes, kMagic2, sizeof kMagic2) == 0) {
        found.format = FormatVersion2;
        damage = parse_version2(bytes, size, bounds, file, found.sections);
    }
    found.damage = damage;
    if (damage == DamageNone) {
        assemble_network(network, file, weight_interval);
        found.has_curve = file.has_curve;
        found.curve = std::move(file.curve);
    }
    if (details) *details = std::move(found);
    return damage == DamageNone;
}


// The reason a refused file gives: an old-format file cut short or bytes of another kind have a
// reason of their own; every other refusal is a damaged file, FileDetails::damage telling how.
static NetworkRead refusal_of(const FileDetails& found) {
    if (found.damage == DamageMagic) return NetworkNotNetwork;
    if (found.damage == DamageCut && found.format == FormatVrts) return NetworkCut;
    return NetworkDamaged;
}

NetworkRead read_network_file(Network& network, const char* name, double weight_interval,
                              const FileBounds& bounds, FileDetails* details) {
    if (check_network_name(name) != NameOk) return NetworkNameRefused;
    std::vector<uint8_t> bytes;
    switch (read_regular_file(saved_network_path(name).c_str(), kMaxNetworkFileBytes, bytes)) {
    case FileOpened: break;
    case FileNotRegular: return NetworkNotAFile;
    case FileTooLarge: return NetworkTooLarge;
    case FileNotOpened: return open_failure_reason(errno);
    case FileNotRead:
    case FileOpenCount: return NetworkNotRead;
    }
    Network read{};
    FileDetails found;
    if (!decode_network(read, bytes.data(), bytes.size(), weight_interval, bounds, &found)) {
        const NetworkRead refusal = refusal_of(found);
        if (details) *details = std::move(found);
        return refusal;
    }
    if (details) *details = std::move(found);
    network = std::move(read);
    return NetworkReadOk;
}

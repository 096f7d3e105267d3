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

// Bytes of the file for the given layout, n_0 and n_(L-1) taken as 2.
size_t file_size(int32_t layer_count, int32_t weight_count, int32_t shape, int32_t point_count) {
    const size_t set_bytes = shape == Spirals ? 12 : 8 * static_cast<size_t>(point_count) * (2 + 2);
    return 28 + 4 * static_cast<size_t>(layer_count) + 8 * static_cast<size_t>(weight_count) +
           4 * 2 + 8 + set_bytes + 4;
}

// ---- writing: each primitive appends its little-endian bytes

void put_u32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(value >> (8 * b)));
}

void put_i32(std::vector<uint8_t>& bytes, int32_t value) { put_u32(bytes, static_cast<uint32_t>(value)); }

void put_f64(std::vector<uint8_t>& bytes, double value) {
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    for (int b = 0; b < 8; ++b) bytes.push_back(static_cast<uint8_t>(bits >> (8 * b)));
}

void put_doubles(std::vector<uint8_t>& bytes, const double* values, int32_t count) {
    for (int32_t i = 0; i < count; ++i) put_f64(bytes, values[i]);
}

// ---- reading: each primitive returns false, and takes nothing, when the bytes run short

struct ByteReader {
    const uint8_t* bytes;
    size_t size;
    size_t position;
    bool ran_short;  // a read found fewer bytes than it wanted, or the sizes ask for more bytes
};

bool has_bytes(const ByteReader& reader, size_t count) { return reader.size - reader.position >= count; }

// Notes that the bytes ran out, and fails the read that found them short.
bool run_short(ByteReader& reader) {
    reader.ran_short = true;
    return false;
}

bool get_bytes(ByteReader& reader, uint8_t* destination, size_t count) {
    if (!has_bytes(reader, count)) return run_short(reader);
    memcpy(destination, reader.bytes + reader.position, count);
    reader.position += count;
    return true;
}

bool get_i32(ByteReader& reader, int32_t& value) {
    uint8_t b[4];
    if (!get_bytes(reader, b, sizeof b)) return false;
    const uint32_t bits = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    value = static_cast<int32_t>(bits);
    return true;
}

bool get_f64(ByteReader& reader, double& value) {
    uint8_t b[8];
    if (!get_bytes(reader, b, sizeof b)) return false;
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
    memcpy(&value, &bits, sizeof value);
    return true;
}

bool get_doubles(ByteReader& reader, std::vector<double>& values, size_t count) {
    if (!has_bytes(reader, 8 * count)) return run_short(reader);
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
    int32_t point_count;
    int32_t offset;                  // Spirals only
    double phase;                    // Spirals only
    std::vector<double> samples;     // custom only: per sample, 2 inputs then 2 targets
    int32_t time_spent;
};

// The fixed fields after the magic and the layer sizes, each checked as soon as it is read.
bool parse_head(ByteReader& reader, FileContents& file, int32_t weight_bound) {
    int32_t layer_count;
    if (!get_f64(reader, file.epsilon) || !get_f64(reader, file.threshold) ||
        !get_i32(reader, file.coord_mode) || !get_i32(reader, layer_count)) {
        return false;
    }
    if (file.coord_mode != Cartesian && file.coord_mode != Polar) return false;
    if (layer_count < 2 || layer_count > kMaxLayerCount) return false;
    file.sizes.resize(static_cast<size_t>(layer_count));
    for (int32_t& size : file.sizes) {
        if (!get_i32(reader, size)) return false;
    }
    return layer_sizes_acceptable(layer_count, file.sizes.data(), weight_bound);
}

// Every field after the magic, checked.
bool parse_fields(ByteReader& reader, const FileBounds& bounds, FileContents& file) {
    const size_t size = reader.size;
    if (!parse_head(reader, file, bounds.weight_count)) return false;
    const int32_t layer_count = static_cast<int32_t>(file.sizes.size());
    const int32_t weight_count = count_weights(layer_count, file.sizes.data());
    if (!get_doubles(reader, file.weights, static_cast<size_t>(weight_count))) return false;
    if (!get_bytes(reader, &file.colours[0][0], sizeof file.colours)) return false;
    if (!get_i32(reader, file.shape) || !get_i32(reader, file.point_count)) return false;
    if (file.point_count < 1 || file.point_count > bounds.point_count) return false;
    const size_t expected = file_size(layer_count, weight_count, file.shape, file.point_count);
    reader.ran_short = size < expected;
    if (size != expected) return false;

    if (file.shape == Spirals) {
        if (!get_i32(reader, file.offset) || !get_f64(reader, file.phase)) return false;
    } else {
        const size_t values = static_cast<size_t>(file.point_count) * (2 + 2);
        if (!get_doubles(reader, file.samples, values)) return false;
    }
    return get_i32(reader, file.time_spent);
}

// The magic, then every field: NetworkReadOk with file filled, or why the bytes are refused.
NetworkRead parse_file(const uint8_t* bytes, size_t size, const FileBounds& bounds, FileContents& file) {
    const size_t magic = std::min(size, sizeof kMagic);
    if (memcmp(bytes, kMagic, magic) != 0) return NetworkNotNetwork;
    if (size < sizeof kMagic) return NetworkCut;
    ByteReader reader{bytes, size, sizeof kMagic, false};
    if (parse_fields(reader, bounds, file)) return NetworkReadOk;
    return reader.ran_short ? NetworkCut : NetworkDamaged;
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

void encode_network(const Network& network, std::vector<uint8_t>& bytes) {
    const int32_t last = network.layer_count - 1;
    const int32_t input_length = network.layer_sizes[0];
    const int32_t target_length = network.layer_sizes[last];
    bytes.clear();
    bytes.reserve(file_size(network.layer_count, network.weight_count, network.shape,
                            network.point_count));
    bytes.insert(bytes.end(), kMagic, kMagic + sizeof kMagic);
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
    put_i32(bytes, network.point_count);
    if (network.shape == Spirals) {
        put_i32(bytes, network.offset);
        put_f64(bytes, network.phase);
    } else {
        for (int32_t p = 0; p < network.point_count; ++p) {
            put_doubles(bytes, sample_inputs(network, p), input_length);
            put_doubles(bytes, sample_targets(network, p), target_length);
        }
    }
    put_i32(bytes, network.time_spent);
}

bool decode_network(Network& network, const uint8_t* bytes, size_t size, double weight_interval,
                    const FileBounds& bounds) {
    FileContents file{};
    if (!bytes || parse_file(bytes, size, bounds, file) != NetworkReadOk) return false;
    assemble_network(network, file, weight_interval);
    return true;
}

NetworkRead diagnose_network_bytes(const uint8_t* bytes, size_t size, const FileBounds& bounds) {
    FileContents file{};
    if (!bytes) return NetworkCut;
    return parse_file(bytes, size, bounds, file);
}

NetworkRead read_network_file(Network& network, const char* name, double weight_interval,
                              const FileBounds& bounds) {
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
    if (!decode_network(read, bytes.data(), bytes.size(), weight_interval, bounds)) {
        return diagnose_network_bytes(bytes.data(), bytes.size(), bounds);
    }
    network = std::move(read);
    return NetworkReadOk;
}

// Faults from outside the program, one table each, shared by every level that meets them: the
// program in-process on the dummy driver, the program started as a process, the program on a
// real X server, and the companion where it reads the same files. The damaged network files are
// made here from a sound one.
#ifndef VARENTIS_TESTS_FAULT_CASES_H
#define VARENTIS_TESTS_FAULT_CASES_H

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "net/network.h"
#include "sets/network_file.h"
#include "sets/spirals.h"
#include "tests/scratch_folder.h"

// ---- a resource missing at start-up

struct MissingResource {
    const char* file;     // in ressources/
    const char* message;  // how the one line printed starts; null when start-up goes on silently
};

inline const MissingResource kMissingResources[] = {
    {"apercu.png", "IMG_Load: "},
    {"background.png", "IMG_Load: "},
    {"bouton1.png", "IMG_Load: "},
    {"bouton2.png", "IMG_Load: "},
    {"bouton3.png", "IMG_Load: "},
    {"home.png", "IMG_Load: "},
    {"redensek.ttf", "Impossible d'ouvrir la police ressources/redensek.ttf : "},
    {"saisie.png", "IMG_Load: "},
    {"switch1.png", "IMG_Load: "},
    {"switchab.png", "IMG_Load: "},
    {"varentis.png", nullptr},  // the window's icon
};

inline void PrintTo(const MissingResource& r, std::ostream* out) { *out << r.file; }

// What the program printed without the resource of the case.
inline void expect_missing_line(const MissingResource& r, const std::string& output) {
    if (!r.message) {
        EXPECT_EQ(output, "") << r.file;
        return;
    }
    EXPECT_EQ(output.rfind(r.message, 0), 0u) << r.file << ": " << output;
    EXPECT_NE(output.find(std::string("ressources/") + r.file), std::string::npos)
        << r.file << ": " << output;
    EXPECT_EQ(output.find('\n'), output.size() - 1) << r.file << ": one line: " << output;
}

// ---- what may stand at neu/default.vrt instead of a sound network

enum class DefaultFile {
    Bytes,     // a file of the bytes below
    Nothing,   // no file at all
    Folder,    // a folder of that name
    Overlong,  // the sound file made longer than any network file may be
};

// A damaged file: the sound spiral file of layers (2, 10, 10, 2), 1196 bytes, of which `keep`
// are kept (kWhole: all; negative: that many fewer than all), then `patch` written over the
// bytes from `at`, then `tail` appended.
struct DamagedNetwork {
    const char* name;
    DefaultFile kind;
    long keep;
    size_t at;
    std::string patch;
    std::string tail;
};

constexpr long kWhole = 1196;

// A little-endian 32-bit field, as the file holds its counts.
inline std::string le32(int32_t value) {
    std::string bytes(4, '\0');
    for (int b = 0; b < 4; ++b) bytes[b] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * b));
    return bytes;
}

// The layer count lies at 24 and the first hidden size at 32; the point count after the header
// (28 + 16 bytes), 1120 weights, 8 colour bytes and the shape, at 1176.
inline std::vector<DamagedNetwork> damaged_networks() {
    using K = DefaultFile;
    return {
        {"empty", K::Bytes, 0, 0, "", ""},
        {"two bytes of the magic", K::Bytes, 2, 0, "", ""},
        {"three bytes of the magic", K::Bytes, 3, 0, "", ""},
        {"half of it", K::Bytes, kWhole / 2, 0, "", ""},
        {"three bytes short", K::Bytes, -3, 0, "", ""},
        {"one byte short", K::Bytes, -1, 0, "", ""},
        {"one byte more", K::Bytes, kWhole, 0, "", std::string(1, '\0')},
        {"another first byte of the magic", K::Bytes, kWhole, 0, "W", ""},
        {"another last byte of the magic", K::Bytes, kWhole, 3, "X", ""},
        {"a line of text", K::Bytes, 0, 0, "", "XRTS and more"},
        {"layer count 9", K::Bytes, kWhole, 24, le32(9), ""},
        {"layer count 2^31 - 1", K::Bytes, kWhole, 24, le32(INT32_MAX), ""},
        {"layer size 0", K::Bytes, kWhole, 32, le32(0), ""},
        {"point count 2000000000", K::Bytes, kWhole, 1176, le32(2000000000), ""},
        {"negative point count", K::Bytes, kWhole, 1176, le32(-5), ""},
        {"no file", K::Nothing, 0, 0, "", ""},
        {"a folder", K::Folder, 0, 0, "", ""},
        {"longer than any network", K::Overlong, 0, 0, "", ""},
    };
}

// The bytes of a damaged file of kind Bytes, from the sound file.
inline std::string damaged_bytes(const DamagedNetwork& d, const std::string& sound) {
    const long size = static_cast<long>(sound.size());
    std::string bytes = sound.substr(0, static_cast<size_t>(d.keep < 0 ? size + d.keep : d.keep));
    bytes.replace(d.at, d.patch.size(), d.patch);
    return bytes + d.tail;
}

// The sound file the damaged ones are made from: a saved spiral network of layers (2, 10, 10, 2).
inline std::string sound_network_file() {
    Network network{};
    EXPECT_TRUE(build_network(network, "10 10", 1.0));
    network.phase = 0.5;
    EXPECT_TRUE(generate_spirals(network, 50, 2, Polar));
    std::vector<uint8_t> bytes;
    encode_network(network, bytes);
    release_network(network);
    return std::string(bytes.begin(), bytes.end());
}

// Lays the case out at `path`; false when it could not be.
inline bool lay_damaged(const std::string& path, const DamagedNetwork& d, const std::string& sound) {
    switch (d.kind) {
    case DefaultFile::Bytes: return write_file(path, damaged_bytes(d, sound));
    case DefaultFile::Nothing: return true;
    case DefaultFile::Folder: return mkdir(path.c_str(), 0755) == 0;
    case DefaultFile::Overlong:
        return write_file(path, sound) &&
               truncate(path.c_str(), static_cast<off_t>(kMaxNetworkFileBytes + 4096)) == 0;
    }
    return false;
}

// ---- names that would take a network file out of neu/, or that no file can have

struct RefusedName {
    std::string name;
    const char* reason;  // after "Impossible de Sauvegarder le Réseau : "; null for the empty name
    bool plain;          // plain characters, only too long for a file name
};

inline std::vector<RefusedName> refused_names() {
    const char* const slash = "caractère \"/\" refusé";
    const char* const backslash = "caractère \"\\\" refusé";
    const char* const control = "caractère de contrôle refusé";
    return {
        {"", nullptr, false},
        {"..", "nom \"..\" réservé", false},
        {".", "nom \".\" réservé", false},
        {"../secret", slash, false},
        {"./../secret", slash, false},
        {"sous/../../secret", slash, false},
        {"../evasion", slash, false},
        {"../x", slash, false},
        {"../neu/essai", slash, false},
        {"neu/essai", slash, false},
        {"sous/x", slash, false},
        {"sous/dossier", slash, false},
        {"a/b", slash, false},
        {"/tmp/secret", slash, false},
        {"/tmp/evasion", slash, false},
        {"/tmp/varentis_evasion", slash, false},
        {"neu\\..\\secret", backslash, false},
        {"a\\b", backslash, false},
        {"x\x01y", control, false},
        {"x\x7Fy", control, false},
        {"del\x7F", control, false},
        {"tab\t", control, false},
        {"ligne\n", control, false},
        {"ligne\nsuivante", control, false},
        {std::string(252, 'x'), "nom trop long, 251 caractères au plus", true},
    };
}

// Names the refusal above must not catch.
inline const char* const kPlainNames[] = {".cache", "deux mots", "...", "ok"};

// ---- a save that the disk does not take

enum class WriteFault {
    NoFolder,   // no neu/ in the working folder
    SizeLimit,  // every write past `limit` bytes fails, as on a disk that stops part-way
    FullDisk,   // a file system of 4 KB mounted over neu/
    ReadOnly,   // a read-only one
};

struct WriteFailure {
    const char* name;
    WriteFault fault;
    const char* layers;  // of the network saved, which sets the size of its file
    rlim_t limit;
    const char* reason;  // after "Impossible de Sauvegarder le Réseau : "
};

inline const WriteFailure kWriteFailures[] = {
    {"no neu/ folder", WriteFault::NoFolder, "3", 0, "dossier neu/ absent"},
    {"cut short at the first byte", WriteFault::SizeLimit, "30 30", 0, "fichier trop grand"},
    {"cut short at the close", WriteFault::SizeLimit, "1", 64, "fichier trop grand"},  // 104 bytes
    {"cut short while writing", WriteFault::SizeLimit, "30 30", 1000, "fichier trop grand"},
    {"cut short past 4 KB", WriteFault::SizeLimit, "40 40", 4096, "fichier trop grand"},
    {"full disk", WriteFault::FullDisk, "40 40", 0, "disque plein"},
    {"read-only folder", WriteFault::ReadOnly, "40 40", 0, "dossier neu/ protégé en écriture"},
};

#endif

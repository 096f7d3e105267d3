// The network file: layout, round trips, damaged files, the bounds, accented names. Names that
// leave neu/ and failed writes are among the fault tables (test_faults.cpp).
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "net/network.h"
#include "sets/network_file.h"
#include "net/propagate.h"
#include "sets/custom_set.h"
#include "sets/spirals.h"
#include "workshop/save_network.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string path_of(const std::string& name) { return "neu/" + name + ".vrt"; }

Bytes file_bytes(const std::string& path) {
    Bytes bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return bytes;
    int c;
    while ((c = fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    fclose(file);
    return bytes;
}

void put_file(const std::string& path, const Bytes& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    ASSERT_EQ(fclose(file), 0);
}

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

Bytes encoded(const Network& n) {
    Bytes bytes;
    encode_network(n, bytes);
    return bytes;
}

// Parameters every saved network of these tests carries, the unread colour bytes included.
void set_parameters(Network& n, int32_t time_spent) {
    n.epsilon = 0.0125;
    n.threshold = 0.075;
    const uint8_t colours[2][4] = {{0xFF, 0x80, 0x00, 0x5A}, {0x00, 0x00, 0xFF, 0xA5}};
    memcpy(n.colours, colours, sizeof colours);
    n.time_spent = time_spent;
}

void make_spirals(Network& n, const char* layers, int32_t points, int32_t offset, double phase,
                  CoordMode mode) {
    ASSERT_TRUE(build_network(n, layers, 1.0));
    n.phase = phase;
    n.coord_mode = mode;
    ASSERT_TRUE(generate_spirals(n, points, offset, mode));
    set_parameters(n, 12340);
}

void make_custom(Network& n, const char* layers, const std::vector<PlacedPoint>& points, CoordMode mode) {
    ASSERT_TRUE(build_network(n, layers, 1.0));
    n.coord_mode = mode;
    ASSERT_TRUE(build_custom_set(n, points.data(), static_cast<int32_t>(points.size()), mode));
    set_parameters(n, 777);
}

const std::vector<PlacedPoint> kPoints = {{0.1, 0.2, 0}, {0.9, 0.4, 1}, {0.35, 0.8, 0}};

void expect_same_network(const Network& got, const Network& expected) {
    ASSERT_EQ(got.layer_count, expected.layer_count);
    for (int32_t i = 0; i < got.layer_count; ++i) EXPECT_EQ(got.layer_sizes[i], expected.layer_sizes[i]);
    ASSERT_EQ(got.weight_count, expected.weight_count);
    EXPECT_EQ(memcmp(weight_list(got).data(), weight_list(expected).data(), 8 * static_cast<size_t>(got.weight_count)), 0);
    EXPECT_EQ(memcmp(got.colours, expected.colours, sizeof got.colours), 0);
    EXPECT_EQ(memcmp(&got.epsilon, &expected.epsilon, 8), 0);
    EXPECT_EQ(memcmp(&got.threshold, &expected.threshold, 8), 0);
    EXPECT_EQ(got.coord_mode, expected.coord_mode);
    EXPECT_EQ(got.shape, expected.shape);
    EXPECT_EQ(got.time_spent, expected.time_spent);
    if (got.shape == Spirals) {
        EXPECT_EQ(got.offset, expected.offset);
        EXPECT_EQ(got.phase, expected.phase);
    }
    ASSERT_EQ(got.point_count, expected.point_count);
    for (int32_t p = 0; p < got.point_count; ++p) {
        EXPECT_EQ(memcmp(sample_inputs(got, p), sample_inputs(expected, p), 16), 0) << "inputs of sample " << p;
        EXPECT_EQ(memcmp(sample_targets(got, p), sample_targets(expected, p), 16), 0) << "targets of sample " << p;
    }
}

// A file written field by field with any values, independently of encode_network: the weights
// (as many as the sizes give; none when that is not positive or far beyond the weight bound)
// are 0.25, the samples 0.5. The layer count written is the number of sizes unless one is given.
Bytes craft(const std::vector<int32_t>& sizes, int32_t mode, int32_t shape, int32_t points,
            int32_t layer_count = INT32_MIN) {
    Bytes bytes = {'V', 'R', 'T', 'S'};
    auto i32 = [&](int32_t v) {
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
    };
    auto f64 = [&](double v) {
        uint64_t bits;
        memcpy(&bits, &v, 8);
        for (int b = 0; b < 8; ++b) bytes.push_back(static_cast<uint8_t>(bits >> (8 * b)));
    };
    f64(0.1);
    f64(0.05);
    i32(mode);
    i32(layer_count != INT32_MIN ? layer_count : static_cast<int32_t>(sizes.size()));
    int64_t weights = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        i32(sizes[i]);
        if (i > 0) weights += static_cast<int64_t>(sizes[i]) * sizes[i - 1];
    }
    if (weights > kMaxWeightCount + 10) weights = 0;
    for (int64_t w = 0; w < weights; ++w) f64(0.25);
    for (int b = 0; b < 8; ++b) bytes.push_back(static_cast<uint8_t>(b));
    i32(shape);
    i32(points);
    if (shape == Spirals) {
        i32(0);
        f64(0.0);
    } else {
        for (int64_t v = 0; v < 4 * static_cast<int64_t>(points); ++v) f64(0.5);
    }
    i32(0);
    return bytes;
}

TEST(NetworkFile, SizesOfTheThreeExamples) {
    struct Case { const char* name; const char* layers; bool spirals; size_t size; };
    const Case cases[] = {
        {"taille_spirale", "10 10", true, 1196},
        {"taille_perso", "5", false, 316},
        {"taille_directe", "", true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Network held{};
        if (c.spirals) {
            make_spirals(held, c.layers, 194, 0, 0.0, Polar);
        } else {
            make_custom(held, c.layers, kPoints, Cartesian);
        }
        EXPECT_EQ(encoded(held).size(), c.size);
        ASSERT_EQ(write_network_file(held, c.name), 1);
        EXPECT_EQ(file_bytes(path_of(c.name)).size(), c.size);
        remove(path_of(c.name).c_str());
    }
}

TEST(NetworkFile, FieldsAtTheirOffsetsLittleEndian) {
    Network held{};
    Network& n = held;
    ASSERT_TRUE(build_network(n, "", 1.0));
    const double weights[4] = {1.0, -2.0, 0.5, 3.0};
    set_weight_list(n, weights);
    n.phase = 0.5;
    ASSERT_TRUE(generate_spirals(n, 194, -3, Polar));
    n.epsilon = 0.5;
    n.threshold = 0.25;
    const uint8_t colours[2][4] = {{0x11, 0x22, 0x33, 0x44}, {0x55, 0x66, 0x77, 0x88}};
    memcpy(n.colours, colours, sizeof colours);
    n.time_spent = 12340;
    ASSERT_EQ(write_network_file(n, "octets"), 1);
    const Bytes bytes = file_bytes(path_of("octets"));
    remove(path_of("octets").c_str());

    struct Field { size_t offset; Bytes expected; const char* what; };
    const Field fields[] = {
        {0, {'V', 'R', 'T', 'S'}, "magic"},
        {4, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}, "epsilon 0.5"},
        {12, {0, 0, 0, 0, 0, 0, 0xD0, 0x3F}, "threshold 0.25"},
        {20, {1, 0, 0, 0}, "coord_mode Polar"},
        {24, {2, 0, 0, 0}, "layer count"},
        {28, {2, 0, 0, 0, 2, 0, 0, 0}, "layer sizes"},
        {36, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, "weight 1,0,0 = 1"},
        {44, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}, "weight 1,0,1 = -2"},
        {52, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}, "weight 1,1,0 = 0.5"},
        {60, {0, 0, 0, 0, 0, 0, 0x08, 0x40}, "weight 1,1,1 = 3"},
        {68, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}, "colours"},
        {76, {1, 0, 0, 0}, "shape Spirals"},
        {80, {194, 0, 0, 0}, "point count"},
        {84, {0xFD, 0xFF, 0xFF, 0xFF}, "offset -3"},
        {88, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}, "phase 0.5"},
        {96, {0x34, 0x30, 0, 0}, "time spent 12340"},
    };
    ASSERT_EQ(bytes.size(), 100u);
    for (const Field& f : fields) {
        EXPECT_EQ(Bytes(bytes.begin() + f.offset, bytes.begin() + f.offset + f.expected.size()), f.expected)
            << f.what << " at offset " << f.offset;
    }
}

TEST(NetworkFile, WriteThenReadGivesTheSameNetwork) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        bool spirals;
        CoordMode mode;
        std::function<void(Network&)> alter;  // values a saved network may hold
    };
    const Case cases[] = {
        {"aller_spirale_cart", true, Cartesian, nullptr},
        {"aller_spirale_pol", true, Polar, nullptr},
        {"aller_perso_cart", false, Cartesian, nullptr},
        {"aller_perso_pol", false, Polar, nullptr},
        {"aller_perso_nan", false, Cartesian, [&](Network& n) {
             sample_inputs(n, 0)[0] = nan;
             sample_inputs(n, 1)[1] = -inf;
             sample_targets(n, 2)[0] = inf;
             n.epsilon = nan;
             weight_at(n, 3) = -nan;
         }},
        {"aller_forme_7", false, Polar, [](Network& n) { n.shape = static_cast<ShapeKind>(7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Network saved{};
        srand(3);
        if (c.spirals) {
            make_spirals(saved, "4 3", 31, 2, 0.3, c.mode);
        } else {
            make_custom(saved, "4 3", kPoints, c.mode);
        }
        if (c.alter) c.alter(saved);
        ASSERT_EQ(write_network_file(saved, c.name), 1);

        Network loaded{};
        ASSERT_TRUE(build_network(loaded, "6", 1.0));
        ASSERT_TRUE(read_network_file(loaded, c.name, 1.0));
        expect_same_network(loaded, saved);
        EXPECT_EQ(encoded(loaded), file_bytes(path_of(c.name)));

        const double input[2] = {0.4, 0.7};
        double before[2], after[2];
        PassWork work = make_pass_work(saved);
        evaluate(saved, work, input, before, nullptr);
        evaluate(loaded, work, input, after, nullptr);
        EXPECT_EQ(memcmp(before, after, sizeof before), 0);
        remove(path_of(c.name).c_str());
    }
}

TEST(NetworkFile, SavingUnderAnExistingNameReplacesIt) {
    Network first{}, second{};
    make_spirals(first, "3", 20, 0, 0.0, Cartesian);
    make_custom(second, "2 2", kPoints, Polar);
    ASSERT_EQ(write_network_file(first, "remplace"), 1);
    ASSERT_EQ(write_network_file(second, "remplace"), 1);
    EXPECT_EQ(file_bytes(path_of("remplace")), encoded(second));
    remove(path_of("remplace").c_str());
}

TEST(NetworkFile, DamagedFilesAreRefusedAndTheHeldNetworkStays) {
    Network custom{}, spiral{};
    make_custom(custom, "3", kPoints, Polar);
    make_spirals(spiral, "3", 50, 1, 0.0, Cartesian);
    const Bytes good = encoded(custom);
    Bytes wrong_magic = good;
    wrong_magic[3] = 'X';
    Bytes extra = good;
    extra.push_back(0);
    std::vector<int32_t> many(kMaxLayerCount + 1, 1);
    many.front() = many.back() = 2;

    struct Case { const char* what; Bytes bytes; };
    const Case cases[] = {
        {"wrong magic", wrong_magic},
        {"three bytes", Bytes(good.begin(), good.begin() + 3)},
        {"cut in the layer sizes", Bytes(good.begin(), good.begin() + 30)},
        {"cut in the samples", Bytes(good.begin(), good.end() - 20)},
        {"one byte missing", Bytes(good.begin(), good.end() - 1)},
        {"one extra byte", extra},
        {"one layer", craft({2}, Polar, 0, 1)},
        {"layer count 0", craft({}, Polar, 0, 1)},
        {"layer count -1", craft({}, Polar, 0, 1, -1)},
        {"layer count beyond the bound", craft(many, Polar, 0, 1)},
        {"three inputs", craft({3, 2}, Polar, 0, 1)},
        {"one output", craft({2, 1}, Polar, 0, 1)},
        {"hidden layer of 0", craft({2, 0, 2}, Polar, 0, 1)},
        {"negative hidden layer", craft({2, -5, 3, 2}, Polar, 0, 1)},
        {"weights beyond the bound", craft({2, 2147483647, 2}, Polar, 0, 1)},
        {"mode 2", craft({2, 2}, 2, 0, 1)},
        {"mode -1", craft({2, 2}, -1, 0, 1)},
        {"no point", craft({2, 2}, Cartesian, 0, 0)},
        {"negative spiral count", craft({2, 2}, Cartesian, Spirals, -1)},
        {"spiral count beyond the bound", craft({2, 2}, Cartesian, Spirals, kMaxPointCount + 1)},
    };
    const Bytes held_bytes = encoded(spiral);
    const double* held_block = layer_weights(spiral, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_file(path_of("abime"), c.bytes);
        EXPECT_FALSE(read_network_file(spiral, "abime", 1.0));
        EXPECT_EQ(layer_weights(spiral, 1), held_block);
        EXPECT_EQ(encoded(spiral), held_bytes);
    }
    remove(path_of("abime").c_str());
}

TEST(NetworkFile, EveryCutOfASoundFileIsRefused) {
    Network custom{}, spiral{};
    make_custom(custom, "3 2", kPoints, Cartesian);
    make_spirals(spiral, "3 2", 9, 0, 0.0, Polar);
    for (const Network* n : {&custom, &spiral}) {
        const Bytes bytes = encoded(*n);
        Network whole{};
        ASSERT_TRUE(decode_network(whole, bytes.data(), bytes.size(), 1.0));
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            Network fresh{};
            ASSERT_FALSE(decode_network(fresh, bytes.data(), cut, 1.0)) << "cut at " << cut;
            ASSERT_FALSE(network_held(fresh)) << "cut at " << cut;
        }
    }
}

TEST(NetworkFile, FilesAtTheBoundsAreJudgedByThem) {
    // The program's bounds by default, each reached exactly and passed by one; and lower bounds,
    // as the fuzz targets give, refuse what the program's accept.
    const FileBounds program;
    const Bytes widest = craft({2, kMaxWeightCount / 4, 2}, Cartesian, Spirals, 10);
    const Bytes longest = craft({2, 2}, Polar, Spirals, kMaxPointCount);
    struct Case {
        const char* what;
        const Bytes& bytes;
        FileBounds bounds;
        int32_t accepted;
    };
    const Bytes too_wide = craft({2, kMaxWeightCount / 4 + 1, 2}, Cartesian, Spirals, 10);
    const Bytes too_long = craft({2, 2}, Polar, Spirals, kMaxPointCount + 1);
    const Case cases[] = {
        {"every weight the bound allows", widest, program, 1},
        {"one neuron beyond the weight bound", too_wide, program, 0},
        {"every spiral point the bound allows", longest, program, 1},
        {"one spiral point beyond the bound", too_long, program, 0},
        {"a lower weight bound", widest, {kMaxWeightCount - 1, kMaxPointCount}, 0},
        {"a lower point bound", longest, {kMaxWeightCount, kMaxPointCount - 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Network read{};
        ASSERT_EQ(decode_network(read, c.bytes.data(), c.bytes.size(), 1.0, c.bounds),
                  c.accepted);
        if (!c.accepted) {
            EXPECT_FALSE(network_held(read));
            continue;
        }
        EXPECT_EQ(encoded(read), c.bytes) << "not written back to the same bytes";
    }

    // A file longer than any acceptable one is refused, even with a sound beginning.
    Network custom{};
    make_custom(custom, "3", kPoints, Cartesian);
    ASSERT_EQ(write_network_file(custom, "enorme"), 1);
    ASSERT_EQ(truncate(path_of("enorme").c_str(), static_cast<off_t>(kMaxNetworkFileBytes + 1)), 0);
    Network held{};
    EXPECT_FALSE(read_network_file(held, "enorme", 1.0));
    EXPECT_FALSE(network_held(held));
    remove(path_of("enorme").c_str());

    // A file that never ends is read only up to the bound.
    ASSERT_EQ(symlink("/dev/zero", path_of("sans_fin").c_str()), 0);
    EXPECT_FALSE(read_network_file(held, "sans_fin", 1.0));
    remove(path_of("sans_fin").c_str());
}

// A Latin-1 name is saved under its UTF-8 form, and read from there first; a file of an earlier
// save under the Latin-1 name still loads, and is left alone when the UTF-8 one is there.
TEST(NetworkFile, AccentedNamesAreUtf8OnDisk) {
    const char* latin1 = "r\xE9seau \xC0 l'\xE9t\xE9";
    const std::string utf8 = "r\xC3\xA9seau \xC3\x80 l'\xC3\xA9t\xC3\xA9";
    Network first{}, second{};
    make_spirals(first, "3", 20, 0, 0.0, Cartesian);
    make_custom(second, "2 2", kPoints, Polar);

    ASSERT_EQ(write_network_file(first, latin1), 1);
    EXPECT_EQ(file_bytes(path_of(utf8)), encoded(first));
    EXPECT_FALSE(exists(path_of(latin1)));

    ASSERT_EQ(rename(path_of(utf8).c_str(), path_of(latin1).c_str()), 0);  // as saved before
    Network loaded{};
    ASSERT_TRUE(read_network_file(loaded, latin1, 1.0)) << "the Latin-1 file";
    EXPECT_EQ(encoded(loaded), encoded(first));

    ASSERT_EQ(write_network_file(second, latin1), 1);
    Network again{};
    ASSERT_TRUE(read_network_file(again, latin1, 1.0)) << "the UTF-8 file";
    EXPECT_EQ(encoded(again), encoded(second));
    EXPECT_EQ(file_bytes(path_of(latin1)), encoded(first)) << "the earlier file is kept";
    remove(path_of(utf8).c_str());
    remove(path_of(latin1).c_str());
}

}  // namespace

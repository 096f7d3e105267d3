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
#include "net/learning_curve.h"
#include "sets/custom_set.h"
#include "sets/spirals.h"
#include "tests/workshop_fixture.h"
#include "workshop/save_network.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a path relative to the working directory, so the tests need a neu directory where they
// run. The bytes of the name go in unchanged, which lets the accented-name test address a UTF-8
// file and a Latin-1 file with the same helper.
std::string path_of(const std::string& name) { return "neu/" + name + ".vrt"; }

// A file that cannot be opened gives an empty vector, the same as an empty file. Comparing the
// result with a non-empty encoding therefore fails in both cases, without a separate check that
// the file exists.
Bytes file_bytes(const std::string& path) {
    Bytes bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return bytes;
    // An int, not a byte, because fgetc returns EOF outside the range of byte values. Narrowed
    // first, a data byte 0xFF could be taken for the end of the file.
    int c;
    while ((c = fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    fclose(file);
    return bytes;
}

// The ASSERT macros return from this helper, not from the test that called it. After a failed
// write the caller carries on with whatever is on disk, and the failure is still recorded.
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
    // The values differ from one another, so two fields swapped by the writer or the reader would
    // show in a round trip. The fourth byte of each colour is non-zero for the same reason: a
    // writer that dropped it or put zero there would be noticed.
    n.epsilon = 0.0125;
    n.threshold = 0.075;
    const uint8_t colours[2][4] = {{0xFF, 0x80, 0x00, 0x5A}, {0x00, 0x00, 0xFF, 0xA5}};
    memcpy(n.colours, colours, sizeof colours);
    n.time_spent = time_spent;
}

// The phase is not an argument of generate_spirals, so it is put in the network before the points
// are made. A spiral file holds the count, offset and phase instead of samples, and the round-trip
// tests compare the regenerated samples with the ones made here.
void make_spirals(Network& n, const char* layers, int32_t points, int32_t offset, double phase,
                  CoordMode mode) {
    ASSERT_TRUE(build_network(n, layers, 1.0));
    n.phase = phase;
    n.coord_mode = mode;
    ASSERT_TRUE(generate_spirals(n, points, offset, mode));
    set_parameters(n, 12340);
}

// Placed points have no formula behind them, so their file carries each sample in full: two inputs
// and two targets, 32 bytes a point. The time of 777 differs from the 12340 of the spirals.
void make_custom(Network& n, const char* layers, const std::vector<PlacedPoint>& points, CoordMode mode) {
    ASSERT_TRUE(build_network(n, layers, 1.0));
    n.coord_mode = mode;
    ASSERT_TRUE(build_custom_set(n, points.data(), static_cast<int32_t>(points.size()), mode));
    set_parameters(n, 777);
}

const std::vector<PlacedPoint> kPoints = {{0.1, 0.2, 0}, {0.9, 0.4, 1}, {0.35, 0.8, 0}};

// Compares field by field, with memcmp wherever a case may store NaN, since NaN is unequal to
// itself under EXPECT_EQ. memcmp also tells -NaN from NaN and -0 from 0. The ASSERT lines on
// counts come before the loops and block comparisons that rely on them, so a size mismatch ends
// the helper before anything is read out of range.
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
    // A file holds the offset and phase for spirals alone, so for another shape there is nothing
    // read back to compare. The phase uses plain equality, which suits the finite phases of these
    // tests and would fail on NaN.
    if (got.shape == Spirals) {
        EXPECT_EQ(got.offset, expected.offset);
        EXPECT_EQ(got.phase, expected.phase);
    }
    ASSERT_EQ(got.point_count, expected.point_count);
    for (int32_t p = 0; p < got.point_count; ++p) {
        // Sixteen bytes are the two doubles of one sample's inputs, and the next line does the
        // same for its two targets.
        EXPECT_EQ(memcmp(sample_inputs(got, p), sample_inputs(expected, p), 16), 0) << "inputs of sample " << p;
        EXPECT_EQ(memcmp(sample_targets(got, p), sample_targets(expected, p), 16), 0) << "targets of sample " << p;
    }
    ASSERT_EQ(got.test_count, expected.test_count);
    EXPECT_EQ(got.roles, expected.roles);
    ASSERT_EQ(got.test_samples.size(), expected.test_samples.size());
    // An empty vector may give a null data pointer, which memcmp must not receive even for a
    // length of zero, so emptiness is tested first. The sizes are known to be equal by then.
    EXPECT_TRUE(got.test_samples.empty() ||
                memcmp(got.test_samples.data(), expected.test_samples.data(), 8 * got.test_samples.size()) == 0)
        << "test samples";
}

// A file written field by field with any values, independently of encode_network: the weights
// (as many as the sizes give; none when that is not positive or far beyond the weight bound)
// are 0.25, the samples 0.5. The layer count written is the number of sizes unless one is given.
Bytes craft(const std::vector<int32_t>& sizes, int32_t mode, int32_t shape, int32_t points,
            int32_t layer_count = INT32_MIN) {
    // The fields follow in file order, and their order here is the layout being tested. INT32_MIN
    // stands for "no count given", which leaves 0 and -1 free to be written as damaged counts.
    Bytes bytes = {'V', 'R', 'T', 'S'};
    auto i32 = [&](int32_t v) {
        // The value goes through uint32_t so that the shift works on its two's complement bits.
        // For example -3 becomes 0xFFFFFFFD and is written as FD FF FF FF. The bytes come out
        // little-endian whatever the machine's own order.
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
    // Summed in 64 bits because the sizes may be absurd: for 2, 2147483647, 2 the sum is
    // 8589934588, which overflows 32 bits.
    int64_t weights = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        i32(sizes[i]);
        if (i > 0) weights += static_cast<int64_t>(sizes[i]) * sizes[i - 1];
    }
    // The margin of 10 lets a network just past the bound be written whole, so that its refusal
    // comes from the bound and not from missing bytes. Sums far beyond it write no weights, which
    // keeps the test from building a gigantic file. A negative sum, as from 2, -5, 3, 2, skips the
    // loop below by itself.
    if (weights > kMaxWeightCount + 10) weights = 0;
    for (int64_t w = 0; w < weights; ++w) f64(0.25);
    for (int b = 0; b < 8; ++b) bytes.push_back(static_cast<uint8_t>(b));
    i32(shape);
    i32(points);
    if (shape == Spirals) {
        i32(0);
        f64(0.0);
    } else {
        // Four doubles a point, two inputs and two targets. The product is taken in 64 bits so
        // that a large count cannot overflow, and a count of zero or less writes nothing.
        for (int64_t v = 0; v < 4 * static_cast<int64_t>(points); ++v) f64(0.5);
    }
    i32(0);
    return bytes;
}

// The sizes follow from the layout: 28 bytes up to the layer count, 4 a layer, 8 a weight, 8 of
// colours, 8 for shape and count, then the points and 4 for the time. "10 10" means layers 2, 10,
// 10, 2 with 20 + 100 + 20 = 140 weights, so 28 + 16 + 1120 + 8 + 8 + 12 + 4 = 1196. "5" gives 20
// weights and three stored points: 28 + 12 + 160 + 8 + 8 + 96 + 4 = 316.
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
        ASSERT_EQ(save_network_file(held, c.name), Saved);
        EXPECT_EQ(file_bytes(path_of(c.name)).size(), c.size);
        remove(path_of(c.name).c_str());
    }
}

// Pins the layout to literal bytes, which a round trip cannot do: a writer and a reader wrong in
// the same way would still agree with each other. The empty layer list gives two layers of two
// neurons, so the four weights take bytes 36 to 67 and the file ends at byte 100.
TEST(NetworkFile, FieldsAtTheirOffsetsLittleEndian) {
    Network held{};
    Network& n = held;
    ASSERT_TRUE(build_network(n, "", 1.0));
    // Powers of two and small sums of them have exact, short encodings: the low six bytes of each
    // double are zero and the expected values can be checked by hand. The four differ, so their
    // order in the file is tested too.
    const double weights[4] = {1.0, -2.0, 0.5, 3.0};
    set_weight_list(n, weights);
    n.phase = 0.5;
    ASSERT_TRUE(generate_spirals(n, 194, -3, Polar));
    n.epsilon = 0.5;
    n.threshold = 0.25;
    const uint8_t colours[2][4] = {{0x11, 0x22, 0x33, 0x44}, {0x55, 0x66, 0x77, 0x88}};
    memcpy(n.colours, colours, sizeof colours);
    n.time_spent = 12340;
    ASSERT_EQ(save_network_file(n, "octets"), Saved);
    const Bytes bytes = file_bytes(path_of("octets"));
    remove(path_of("octets").c_str());

    // Offsets count from the start of the file. The fields adjoin, each starting where the one
    // before ends, so a changed width shows up as a failure in all those after it.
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
    // Has to hold before the loop, which builds iterators up to offset 100 without checking them
    // against the size.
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
        // Runs after the network is built and before it is saved. An empty function means the
        // network is saved as built.
        std::function<void(Network&)> alter;  // values a saved network may hold
    };
    const Case cases[] = {
        {"aller_spirale_cart", true, Cartesian, nullptr},
        {"aller_spirale_pol", true, Polar, nullptr},
        {"aller_perso_cart", false, Cartesian, nullptr},
        {"aller_perso_pol", false, Polar, nullptr},
        {"aller_perso_nan", false, Cartesian, [&](Network& n) {
             // None of these is a usual training value, yet each must survive bit for bit,
             // including the sign of -NaN. The indexes fit the three points of kPoints, numbered 0
             // to 2.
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
        // Restarting rand at a fixed seed in each turn makes whatever the construction draws from
        // it independent of the order of the cases and of the tests run before.
        srand(3);
        if (c.spirals) {
            make_spirals(saved, "4 3", 31, 2, 0.3, c.mode);
        } else {
            make_custom(saved, "4 3", kPoints, c.mode);
        }
        if (c.alter) c.alter(saved);
        ASSERT_EQ(save_network_file(saved, c.name), Saved);

        Network loaded{};
        // The destination already holds a network with another hidden layer, so the read has to
        // replace sizes, weights and samples, not just fill an empty structure.
        ASSERT_TRUE(build_network(loaded, "6", 1.0));
        ASSERT_EQ(read_network_file(loaded, c.name, 1.0), NetworkReadOk);
        expect_same_network(loaded, saved);
        // Encoding the loaded network again must give the very bytes on disk. This also covers
        // fields that expect_same_network does not compare by name.
        EXPECT_EQ(encoded(loaded), file_bytes(path_of(c.name)));

        const double input[2] = {0.4, 0.7};
        double before[2], after[2];
        // One work area serves both networks because their layer sizes were just found equal.
        // Identical weights must give bit-identical outputs, hence memcmp, which also copes with
        // the case whose weight is NaN.
        PassWork work = make_pass_work(saved);
        evaluate(saved, work, input, before, nullptr);
        evaluate(loaded, work, input, after, nullptr);
        EXPECT_EQ(memcmp(before, after, sizeof before), 0);
        remove(path_of(c.name).c_str());
    }
}

// The two networks differ in layers, shape and mode, and so in length. Bytes left over from the
// first file, or a refusal to overwrite it, would break the comparison.
TEST(NetworkFile, SavingUnderAnExistingNameReplacesIt) {
    Network first{}, second{};
    make_spirals(first, "3", 20, 0, 0.0, Cartesian);
    make_custom(second, "2 2", kPoints, Polar);
    ASSERT_EQ(save_network_file(first, "remplace"), Saved);
    ASSERT_EQ(save_network_file(second, "remplace"), Saved);
    EXPECT_EQ(file_bytes(path_of("remplace")), encoded(second));
    remove(path_of("remplace").c_str());
}

// Each damaged file is read over the same held spiral network. A reader that filled the network as
// it went would leave it half changed on a late error such as one missing byte, so the bytes are
// compared after each case.
TEST(NetworkFile, DamagedFilesAreRefusedAndTheHeldNetworkStays) {
    Network custom{}, spiral{};
    make_custom(custom, "3", kPoints, Polar);
    make_spirals(spiral, "3", 50, 1, 0.0, Cartesian);
    const Bytes good = encoded(custom);
    Bytes wrong_magic = good;
    wrong_magic[3] = 'X';
    Bytes extra = good;
    extra.push_back(0);
    // One layer more than allowed, with one neuron in each hidden layer. The ends are set to 2
    // because other input or output sizes are refused on their own account, which would hide
    // whether the count itself is tested.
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
    // The address is kept as well as the bytes: equal contents in a new block would mean that the
    // refused read had replaced the weights, and that pointers taken before it no longer held.
    const double* held_block = layer_weights(spiral, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_file(path_of("abime"), c.bytes);
        EXPECT_NE(read_network_file(spiral, "abime", 1.0), NetworkReadOk);
        EXPECT_EQ(layer_weights(spiral, 1), held_block);
        EXPECT_EQ(encoded(spiral), held_bytes);
    }
    remove(path_of("abime").c_str());
}

// Covers the lengths from zero to one byte short, for a file that stores its samples and for one
// that regenerates them. The whole encoding is decoded first, since otherwise a decoder that
// refused everything would pass.
TEST(NetworkFile, EveryCutOfASoundFileIsRefused) {
    Network custom{}, spiral{};
    make_custom(custom, "3 2", kPoints, Cartesian);
    make_spirals(spiral, "3 2", 9, 0, 0.0, Polar);
    for (const Network* n : {&custom, &spiral}) {
        const Bytes bytes = encoded(*n);
        Network whole{};
        ASSERT_TRUE(decode_network(whole, bytes.data(), bytes.size(), 1.0));
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            // A fresh network for each cut, so that one left partly built by an earlier length
            // cannot be mistaken for the result of this one.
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
    // A hidden layer of kMaxWeightCount / 4 has two weights in and two out for each neuron, four
    // in all, which reaches the bound exactly as long as it is a multiple of 4.
    const Bytes widest = craft({2, kMaxWeightCount / 4, 2}, Cartesian, Spirals, 10);
    // Spiral points cost nothing in the file: it stays at 100 bytes whatever the count. The bound
    // therefore has to be applied to the number read, since the length of the file says nothing
    // about the memory the points will take.
    const Bytes longest = craft({2, 2}, Polar, Spirals, kMaxPointCount);
    struct Case {
        const char* what;
        // A reference, so that the widest file is not copied for each row. The vectors it refers
        // to are declared before the table and outlive it.
        const Bytes& bytes;
        FileBounds bounds;
        int32_t accepted;
    };
    // One more neuron adds four weights, which is within the margin of craft, so the weights are
    // all present and the length agrees with the sizes.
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
    ASSERT_EQ(save_network_file(custom, "enorme"), Saved);
    // Lengthening a file with truncate fills the new part with zero bytes, so the sound network
    // stays at the front and the length ends one byte above the limit.
    ASSERT_EQ(truncate(path_of("enorme").c_str(), static_cast<off_t>(kMaxNetworkFileBytes + 1)), 0);
    Network held{};
    EXPECT_NE(read_network_file(held, "enorme", 1.0), NetworkReadOk);
    EXPECT_FALSE(network_held(held));
    remove(path_of("enorme").c_str());

    // A file that never ends is read only up to the bound.
    ASSERT_EQ(symlink("/dev/zero", path_of("sans_fin").c_str()), 0);
    EXPECT_NE(read_network_file(held, "sans_fin", 1.0), NetworkReadOk);
    remove(path_of("sans_fin").c_str());
}

// A name (UTF-8, as typed) is the file's name, and is read from there first; a file of an
// earlier save under the Latin-1 bytes of the name still loads, and is left alone when the UTF-8
// one is there. A name beyond Latin-1 has no such earlier file.
TEST(NetworkFile, AccentedNamesAreUtf8OnDisk) {
    const char* name = "réseau À l'été";
    // A hexadecimal escape takes in all the hex digits that follow it. This literal works because
    // s, t, the space and the quotes are not hex digits; a letter from a to f right after an
    // escape would need the string to be split.
    const std::string latin1 = "r\xE9seau \xC0 l'\xE9t\xE9";
    Network first{}, second{};
    make_spirals(first, "3", 20, 0, 0.0, Cartesian);
    make_custom(second, "2 2", kPoints, Polar);

    ASSERT_EQ(save_network_file(first, name), Saved);
    EXPECT_EQ(file_bytes(path_of(name)), encoded(first));
    EXPECT_FALSE(exists(path_of(latin1)));

    // Puts the same contents under the Latin-1 bytes and removes the UTF-8 name in one step, so
    // the next read can succeed only through the older name.
    ASSERT_EQ(rename(path_of(name).c_str(), path_of(latin1).c_str()), 0);  // as saved before
    Network loaded{};
    ASSERT_EQ(read_network_file(loaded, name, 1.0), NetworkReadOk) << "the Latin-1 file";
    EXPECT_EQ(encoded(loaded), encoded(first));

    // Both files now exist and hold different networks, so the encoding that comes back tells
    // which of the two was read.
    ASSERT_EQ(save_network_file(second, name), Saved);
    Network again{};
    ASSERT_EQ(read_network_file(again, name, 1.0), NetworkReadOk) << "the UTF-8 file";
    EXPECT_EQ(encoded(again), encoded(second));
    EXPECT_EQ(file_bytes(path_of(latin1)), encoded(first)) << "the earlier file is kept";
    remove(path_of(name).c_str());
    remove(path_of(latin1).c_str());

    // The euro sign is U+20AC, while Latin-1 ends at U+00FF. The final read, after the file is
    // removed, checks that such a name simply fails.
    const char* euro = "réseau €";
    ASSERT_EQ(save_network_file(first, euro), Saved);
    EXPECT_EQ(file_bytes(path_of(euro)), encoded(first));
    Network beyond{};
    EXPECT_EQ(read_network_file(beyond, euro, 1.0), NetworkReadOk);
    remove(path_of(euro).c_str());
    EXPECT_NE(read_network_file(beyond, euro, 1.0), NetworkReadOk) << "no file, no earlier one";
}

// ---- version 2

// A section as it stands in a version 2 file, and such a file made from its sections (the
// version, length, count and checksum as a sound file has them unless told otherwise).
struct RawSection {
    std::string tag;
    uint32_t flags;
    Bytes body;
};

void put_le32(Bytes& bytes, uint32_t value) {
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(value >> (8 * b)));
}

// The bytes are promoted to int before the shifts. The top one is cast first because a byte of 128
// or more shifted by 24 would not fit a signed 32-bit int. No bounds are checked, so four bytes
// must exist at the given position.
uint32_t le32_at(const Bytes& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Lays out a 16-byte header of magic, version, length and count, then for each section a 12-byte
// head of tag, flags and body length followed by the body, and last the checksum. Since the length
// and checksum are computed from the sections given, a change made to a section reaches the checks
// that lie behind the checksum.
Bytes version2_file(const std::vector<RawSection>& sections, uint32_t version = 2) {
    Bytes bytes = {'V', 'R', 'T', '2'};
    put_le32(bytes, version);
    put_le32(bytes, 0);
    put_le32(bytes, static_cast<uint32_t>(sections.size()));
    for (const RawSection& section : sections) {
        bytes.insert(bytes.end(), section.tag.begin(), section.tag.end());
        put_le32(bytes, section.flags);
        put_le32(bytes, static_cast<uint32_t>(section.body.size()));
        bytes.insert(bytes.end(), section.body.begin(), section.body.end());
    }
    // The length counts the four checksum bytes that are still to come. It is written over the
    // zero at offset 8 before the checksum is taken, because the checksum covers the header too.
    const uint32_t length = static_cast<uint32_t>(bytes.size() + 4);
    for (int b = 0; b < 4; ++b) bytes[8 + static_cast<size_t>(b)] = static_cast<uint8_t>(length >> (8 * b));
    put_le32(bytes, file_checksum(bytes.data(), bytes.size()));
    return bytes;
}

// The sections of a sound version 2 file.
std::vector<RawSection> sections_of(const Bytes& bytes) {
    std::vector<RawSection> sections;
    size_t at = 16;
    for (uint32_t s = 0; s < le32_at(bytes, 12); ++s) {
        const uint32_t length = le32_at(bytes, at + 8);
        sections.push_back({std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4),
                            le32_at(bytes, at + 4),
                            Bytes(bytes.begin() + static_cast<long>(at + 12), bytes.begin() + static_cast<long>(at + 12 + length))});
        at += 12 + length;
    }
    return sections;
}

// A curve of a few trainings: grouped points with and without squared errors, a pending group.
LearningCurve sample_curve() {
    LearningCurve curve;
    curve.group_size = 2;
    for (int64_t i = 1; i <= 9; ++i) {
        // Squared errors are noted just after a cycle for which add_curve_cycle returned true. The
        // test error further needs a multiple of 4, so it can be set at i = 4 and 8 at most, and
        // points with and without it occur in one curve.
        if (!add_curve_cycle(curve, i * 40, 1.0 / static_cast<double>(i))) continue;
        note_squared_error(curve, 0.5 / static_cast<double>(i));
        if (i % 4 == 0) note_test_squared_error(curve, 0.75 / static_cast<double>(i));
    }
    return curve;
}

void expect_same_curve(const LearningCurve& got, const LearningCurve& expected) {
    EXPECT_EQ(got.group_size, expected.group_size);
    ASSERT_EQ(got.points.size(), expected.points.size());
    std::vector<CurvePoint> all_got = got.points, all_expected = expected.points;
    // The pending and last points are appended to copies so that the one loop below covers them as
    // well.
    all_got.insert(all_got.end(), {got.pending, got.last});
    all_expected.insert(all_expected.end(), {expected.pending, expected.last});
    for (size_t p = 0; p < all_got.size(); ++p) {
        const CurvePoint& a = all_got[p];
        const CurvePoint& b = all_expected[p];
        EXPECT_EQ(a.samples, b.samples) << "point " << p;
        EXPECT_EQ(a.cycles, b.cycles) << "point " << p;
        // The five errors are copied into plain arrays and compared bit for bit, so NaN equals
        // NaN. Comparing whole CurvePoint structures that way would also compare any padding
        // bytes, whose contents are not defined.
        const double mine[] = {a.mean_error, a.lowest_error, a.highest_error, a.squared_error, a.test_squared_error};
        const double theirs[] = {b.mean_error, b.lowest_error, b.highest_error, b.squared_error, b.test_squared_error};
        EXPECT_EQ(memcmp(mine, theirs, sizeof mine), 0) << "point " << p;
    }
}

// Networks of the version 2 tables: spirals with a drawn share, placed points with test points.
void make_spirals_with_test(Network& n) {
    // The seed comes before the network is built and before the test points are drawn, so both
    // repeat from run to run. A share of 30 is a percentage: of 60 points it asks for 18.
    srand(12);
    make_spirals(n, "5 4", 60, 1, 0.2, Polar);
    ASSERT_TRUE(hold_out_test_share(n, 30));
}

void make_custom_with_test(Network& n) {
    // The points at indexes 1 and 3 are test points; the fourth value, left out, means a training
    // point. The expected roles 0, 1, 0, 1, 0 and several offsets in the tests below depend on
    // this order and on there being five points.
    const std::vector<PlacedPoint> points = {
        {0.1, 0.2, 0}, {0.9, 0.4, 1, true}, {0.35, 0.8, 0}, {0.6, 0.6, 0, true}, {0.2, 0.9, 1}};
    make_custom(n, "3", points, Cartesian);
}

// The presence of test points decides the format. A curve alone does not bring in version 2: it is
// left out, and the bytes match an encoding made without one.
TEST(NetworkFileVersion2, WithoutATestSetTheFileIsVrtsAndACurveChangesNothing) {
    const LearningCurve curve = sample_curve();
    for (const bool spirals : {true, false}) {
        SCOPED_TRACE(spirals ? "spirals" : "placed points");
        Network n{};
        if (spirals) {
            make_spirals(n, "4", 30, 0, 0.0, Cartesian);
        } else {
            make_custom(n, "4", kPoints, Polar);
        }
        Bytes with_curve;
        encode_network(n, with_curve, &curve);
        EXPECT_EQ(with_curve, encoded(n));
        EXPECT_EQ(Bytes(with_curve.begin(), with_curve.begin() + 4), (Bytes{'V', 'R', 'T', 'S'}));
        FileDetails details;
        // Set to true beforehand so that the check below proves the decoder clears it, where a
        // value that was false from the start would prove nothing.
        details.has_curve = true;
        Network read{};
        ASSERT_TRUE(decode_network(read, with_curve.data(), with_curve.size(), 1.0, FileBounds{}, &details));
        EXPECT_EQ(details.format, FormatVrts);
        EXPECT_TRUE(details.sections.empty());
        EXPECT_FALSE(details.has_curve) << "the curve starts again";
        EXPECT_FALSE(has_test_set(read));
    }
}

// Runs both kinds of points with a curve, without one and with an empty one. An empty curve still
// gets its section and comes back as present, so having no curve and having one without points
// remain distinct.
TEST(NetworkFileVersion2, WithATestSetTheFileReadsBackEqual) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const LearningCurve curve = sample_curve();
    const LearningCurve empty;
    struct Case {
        const char* name;
        void (*make)(Network&);
        const LearningCurve* curve;
        bool odd_values;  // NaN and infinities where a network may hold them
    };
    const Case cases[] = {
        {"v2_spirale_courbe", make_spirals_with_test, &curve, false},
        {"v2_spirale", make_spirals_with_test, nullptr, false},
        {"v2_perso_courbe", make_custom_with_test, &curve, true},
        {"v2_perso_courbe_vide", make_custom_with_test, &empty, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Network saved{};
        c.make(saved);
        if (c.odd_values) {
            // Index 1 exists because make_custom_with_test marks two points. The case with odd
            // values has to keep using a set with at least two test points.
            test_inputs(saved, 1)[0] = nan;
            test_targets(saved, 0)[1] = std::numeric_limits<double>::infinity();
            saved.threshold = -nan;
        }
        Bytes bytes;
        encode_network(saved, bytes, c.curve);
        put_file(path_of(c.name), bytes);

        Network loaded{};
        ASSERT_TRUE(build_network(loaded, "6", 1.0));
        FileDetails details;
        ASSERT_EQ(read_network_file(loaded, c.name, 1.0, FileBounds{}, &details), NetworkReadOk);
        expect_same_network(loaded, saved);
        EXPECT_EQ(details.format, FormatVersion2);
        EXPECT_EQ(details.damage, DamageNone);
        std::vector<std::string> tags;
        for (const FileSection& section : details.sections) tags.push_back(section.tag);
        EXPECT_EQ(tags, (c.curve ? std::vector<std::string>{"NETW", "TEST", "CURV"}
                                 : std::vector<std::string>{"NETW", "TEST"}));
        EXPECT_EQ(details.has_curve, c.curve != nullptr);
        if (c.curve) expect_same_curve(details.curve, *c.curve);
        Bytes again;
        // The curve is passed on when the file had one, and null otherwise. Passing an empty curve
        // instead would add a CURV section and the bytes would differ.
        encode_network(loaded, again, details.has_curve ? &details.curve : nullptr);
        EXPECT_EQ(again, bytes) << "written back to the same bytes";
        remove(path_of(c.name).c_str());
    }
}

TEST(NetworkFileVersion2, HeaderSectionsAndChecksumAtTheirOffsets) {
    // These nine digits are the customary input for checking a CRC-32, so the value pins the
    // polynomial, the bit order and the final inversion, not just agreement between the writer and
    // the reader.
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(file_checksum(check, sizeof check), 0xCBF43926u) << "the CRC-32 check value";
    Network n{};
    make_custom_with_test(n);
    const LearningCurve curve = sample_curve();
    Bytes bytes;
    encode_network(n, bytes, &curve);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{'V', 'R', 'T', '2'}));
    EXPECT_EQ(le32_at(bytes, 4), 2u) << "version";
    EXPECT_EQ(le32_at(bytes, 8), bytes.size()) << "length";
    EXPECT_EQ(le32_at(bytes, 12), 3u) << "section count";
    EXPECT_EQ(le32_at(bytes, bytes.size() - 4), file_checksum(bytes.data(), bytes.size() - 4));
    const std::vector<RawSection> sections = sections_of(bytes);
    ASSERT_EQ(sections.size(), 3u);
    // Taking the file apart and putting it together again must give the same bytes. The table of
    // damaged forms rests on this, since it builds its files with the same two helpers.
    EXPECT_EQ(version2_file(sections), bytes);

    // The network section is the VRTS fields over the whole set in its order.
    Network whole{};
    // The same five points with no test marks, so that this network is written in the VRTS form.
    // The weights are copied over below because the two networks were built separately, and their
    // bytes could not be relied on to match.
    std::vector<PlacedPoint> untested = {{0.1, 0.2, 0}, {0.9, 0.4, 1}, {0.35, 0.8, 0}, {0.6, 0.6, 0}, {0.2, 0.9, 1}};
    make_custom(whole, "3", untested, Cartesian);
    set_weight_list(whole, weight_list(n).data());
    const Bytes vrts = encoded(whole);
    EXPECT_EQ(sections[0].tag, "NETW");
    EXPECT_EQ(sections[0].flags, 0u);
    // The first four bytes, the VRTS magic, are left out of the section. Offsets in its body are
    // therefore 4 less than in a VRTS file: the layer sizes start at 24 instead of 28.
    EXPECT_EQ(sections[0].body, Bytes(vrts.begin() + 4, vrts.end()));
    // The test section: the test count, then one role a point.
    EXPECT_EQ(sections[1].tag, "TEST");
    EXPECT_EQ(sections[1].flags, 0u);
    EXPECT_EQ(sections[1].body, (Bytes{2, 0, 0, 0, 0, 1, 0, 1, 0}));
    // The curve section may be skipped: group size, point count, pending, last, the points.
    EXPECT_EQ(sections[2].tag, "CURV");
    EXPECT_EQ(sections[2].flags, 1u);
    // Eight bytes of group size and four of count, then 56 for each point: five errors of 8 bytes
    // make 40, and samples and cycles take the other 16. The 2 stands for the pending and last
    // points, which are present even when the curve has no others.
    EXPECT_EQ(sections[2].body.size(), 8 + 4 + 56 * (2 + curve.points.size()));
    EXPECT_EQ(sections[2].body[0], 2) << "group size";
    EXPECT_EQ(le32_at(sections[2].body, 8), curve.points.size());
}

TEST(NetworkFileVersion2, DamagedFormsAreRefusedWithTheirReasonAndTheHeldNetworkStays) {
    Network source{};
    make_custom_with_test(source);
    const LearningCurve curve = sample_curve();
    Bytes good;
    encode_network(source, good, &curve);
    const std::vector<RawSection> sound = sections_of(good);
    // Changes a copy of the sections and rebuilds the file with a matching length and checksum, so
    // the reason reported comes from the contents. The function flipped below does the opposite:
    // it leaves the checksum stale.
    auto altered = [&](const std::function<void(std::vector<RawSection>&)>& change, uint32_t version = 2) {
        std::vector<RawSection> sections = sound;
        change(sections);
        return version2_file(sections, version);
    };
    // Inverts one bit. At offset 9, the second byte of the length, 0x10 is worth 4096; this file
    // is shorter than that, so the length then claims more bytes than there are and the file
    // counts as cut.
    auto flipped = [&](size_t at) {
        Bytes bytes = good;
        bytes[at] ^= 0x10;
        return bytes;
    };
    Bytes longer_length = good, trailing = good, wrong_checksum = good;
    // The checksum is stale here as well, yet the length is the reason expected. The structure of
    // the sections is thus judged before the checksum, and a change in that order would alter what
    // is reported.
    longer_length[16 + 8] += 1;  // the network section's length
    trailing.push_back(0);
    wrong_checksum.back() ^= 1;
    // The first byte of the test section's body. The network body has 312 bytes here, so this is
    // 16 + 12 + 312 + 12 = 352, and the body of the curve section starts at 352 + 9 + 12 = 373.
    const size_t test_body = 16 + 12 + sound[0].body.size() + 12;
    const size_t curve_body = test_body + sound[1].body.size() + 12;

    struct Case { std::string what; Bytes bytes; FileDamage reason; };
    // Body offsets in the rows follow the section layouts. Byte 24 of the network body is the
    // first layer size, and byte 5 of the test body is the second role, after a 4-byte count. The
    // point count is found from the end: 312 - 4 of time - 160 of samples - 4 = 144.
    std::vector<Case> cases = {
        {"version 3", altered([](std::vector<RawSection>&) {}, 3), DamageVersion},
        {"a byte changed in the header's length", flipped(9), DamageCut},
        {"a byte changed in the network section", flipped(16 + 12 + 40), DamageChecksum},
        {"a byte changed in the test section", flipped(test_body + 5), DamageChecksum},
        {"a byte changed in the curve section", flipped(curve_body + 30), DamageChecksum},
        {"a section longer than it is", longer_length, DamageLength},
        {"a byte beyond the length", trailing, DamageLength},
        {"a wrong checksum", wrong_checksum, DamageChecksum},
        {"an unknown section that must be understood",
         altered([](std::vector<RawSection>& s) { s.push_back({"BIAS", 0, {1, 2, 3}}); }), DamageUnknownSection},
        {"no network section", altered([](std::vector<RawSection>& s) { s.erase(s.begin()); }), DamageSections},
        {"the test section twice", altered([](std::vector<RawSection>& s) { s.push_back(s[1]); }), DamageSections},
        {"a test count the roles do not give",
         altered([](std::vector<RawSection>& s) { s[1].body[0] = 3; }), DamageNumbers},
        {"roles for one point fewer", altered([](std::vector<RawSection>& s) { s[1].body.pop_back(); }), DamageNumbers},
        {"a role that is none", altered([](std::vector<RawSection>& s) { s[1].body[5] = 2; }), DamageValues},
        {"every point a test point",
         altered([](std::vector<RawSection>& s) { s[1].body = {5, 0, 0, 0, 1, 1, 1, 1, 1}; }), DamageNumbers},
        {"a point count the samples do not give",
         altered([&](std::vector<RawSection>& s) { s[0].body[sound[0].body.size() - 4 - 5 * 32 - 4] = 4; }), DamageNumbers},
        {"a layer size beyond the bounds",
         altered([](std::vector<RawSection>& s) { s[0].body[24] = 3; }), DamageValues},
        {"a curve of groups of 0", altered([](std::vector<RawSection>& s) { s[2].body[0] = 0; }), DamageValues},
        {"a curve one point short", altered([](std::vector<RawSection>& s) { s[2].body.resize(s[2].body.size() - 56); }),
         DamageNumbers},
        {"wrong magic", [&] { Bytes b = good; b[3] = 'X'; return b; }(), DamageMagic},
    };
    // Cut at each section's start and end, and within the header and the checksum.
    for (const size_t cut : {size_t{3}, size_t{10}, size_t{16}, test_body - 12, test_body, curve_body - 12, curve_body,
                             good.size() - 4, good.size() - 1}) {
        cases.push_back({"cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + static_cast<long>(cut)),
                         DamageCut});
    }

    Network held{};
    make_spirals_with_test(held);
    // Includes the test roles and samples of the held network, because it has a test set and is
    // encoded as version 2.
    const Bytes held_bytes = encoded(held);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_file(path_of("abime2"), c.bytes);
        FileDetails details;
        // Bytes without either magic are no network file; cut within the magic, a cut one.
        const NetworkRead expected = c.reason == DamageMagic                       ? NetworkNotNetwork
                                     : c.reason == DamageCut && c.bytes.size() < 4 ? NetworkCut
                                                                                   : NetworkDamaged;
        EXPECT_EQ(read_network_file(held, "abime2", 1.0, FileBounds{}, &details), expected);
        EXPECT_EQ(details.damage, c.reason) << damage_reason(details.damage);
        EXPECT_EQ(encoded(held), held_bytes);
    }
    remove(path_of("abime2").c_str());

    // Every cut is refused; an unknown section that may be skipped is, and the network read.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        Network fresh{};
        ASSERT_FALSE(decode_network(fresh, good.data(), cut, 1.0)) << "cut at " << cut;
        ASSERT_FALSE(network_held(fresh));
    }
    // The same tag as the refused row above, but with flag 1, which marks a section that may be
    // passed over. It stands between the network and test sections, so the reader has to use its
    // length to find the next one.
    const Bytes skippable = altered([](std::vector<RawSection>& s) { s.insert(s.begin() + 1, {"BIAS", 1, {9, 9}}); });
    Network read{};
    FileDetails details;
    ASSERT_TRUE(decode_network(read, skippable.data(), skippable.size(), 1.0, FileBounds{}, &details));
    expect_same_network(read, source);
    ASSERT_EQ(details.sections.size(), 4u);
    // SectionKindCount, one past the known kinds, marks a section whose tag was not recognised. It
    // is still listed in its place in the file.
    EXPECT_EQ(details.sections[1].kind, SectionKindCount);
    EXPECT_TRUE(details.sections[1].may_skip);
    EXPECT_EQ(details.sections[1].length, 2u);
}

TEST(NetworkFileVersion2, TheLargestSetsStayWithinTheBoundOfAFile) {
    // Every point the bounds allow, a tenth of them held out, with the longest curve.
    Network spirals{};
    srand(2);
    ASSERT_TRUE(build_network(spirals, "", 1.0));
    ASSERT_TRUE(generate_spirals(spirals, kMaxPointCount, 0, Cartesian));
    ASSERT_TRUE(hold_out_test_share(spirals, 10));
    LearningCurve curve;
    // Stops one point short of kCurvePointLimit. The loop has no bound on the cycles, so it
    // depends on add_curve_cycle continuing to add points as they go by.
    for (int64_t cycle = 1; curve.points.size() + 1 < static_cast<size_t>(kCurvePointLimit); ++cycle) {
        add_curve_cycle(curve, cycle, 0.5);
    }
    Bytes bytes;
    encode_network(spirals, bytes, &curve);
    EXPECT_LE(bytes.size(), kMaxNetworkFileBytes);
    Network read{};
    FileDetails details;
    ASSERT_TRUE(decode_network(read, bytes.data(), bytes.size(), 1.0, FileBounds{}, &details));
    // A share of 10 is ten per cent, so a tenth of the points come back as test points even at the
    // largest size.
    EXPECT_EQ(read.test_count, kMaxPointCount / 10);
    EXPECT_EQ(details.curve.points.size(), curve.points.size());
    // One point more than the bound is refused, as in a VRTS file.
    const FileBounds lower{kMaxWeightCount, kMaxPointCount - 1};
    Network refused{};
    EXPECT_FALSE(decode_network(refused, bytes.data(), bytes.size(), 1.0, lower, &details));
    EXPECT_EQ(details.damage, DamageValues);
}

// The window saves a network with test points with its curve, loads it back with the roles of
// its placed points and the curve, and says why a damaged one is refused.
class NetworkFileWindow : public WorkshopTest {};

TEST_F(NetworkFileWindow, TheWindowKeepsRolesAndCurveAndNamesTheDamage) {
    make_custom_with_test(app.network);
    // A copy, because loading replaces the application's network and the original is needed for
    // the comparisons afterwards.
    const Network saved = app.network;
    const LearningCurve curve = sample_curve();
    app.workshop.curve = curve;
    act(4);
    frame();
    will_save("fenetre");
    write_text(by_id(34), "%s", "fenetre");
    click(320, 556);  // "Sauvegarder"
    ASSERT_EQ(status_text(), "Réseau Sauvegardé avec succès");
    Bytes expected;
    encode_network(saved, expected, &curve);
    EXPECT_EQ(file_bytes(path_of("fenetre")), expected);

    auto load = [&] {
        click(300, 140);
        write_text(by_id(14), "%s", "fenetre");
        press_key(SDLK_RETURN, '\r');
    };
    // The curve and placed points are emptied before loading, so that what is found afterwards can
    // only have come from the file and not have been left over from the save.
    app.workshop.curve = LearningCurve{};
    app.workshop.placed_points.clear();
    act(3);
    load();
    ASSERT_EQ(status_text(), "Réseau Chargé avec succès");
    expect_same_network(app.network, saved);
    expect_same_curve(app.workshop.curve, curve);
    std::vector<bool> tests;
    for (const PlacedPoint& point : app.workshop.placed_points) tests.push_back(point.test);
    EXPECT_EQ(tests, (std::vector<bool>{false, true, false, true, false}));

    Bytes damaged = expected;
    // Offset 60 is byte 32 of the network body, after the 16-byte header and 12-byte section head,
    // and so the low byte of the third layer size. The change turns 2 into 66, an unacceptable
    // size, but the checksum is tested before the values and is what the message names.
    damaged[60] ^= 0x40;
    put_file(path_of("fenetre"), damaged);
    const Bytes held = encoded(app.network);
    load();
    EXPECT_EQ(status_text(), "Impossible de Charger le Réseau : fichier abîmé : somme de contrôle fausse");
    // The refused load leaves the network and the curve of the previous one in place, so a bad
    // file costs the user nothing that was on screen.
    EXPECT_EQ(encoded(app.network), held);
    expect_same_curve(app.workshop.curve, curve);
}

}  // namespace

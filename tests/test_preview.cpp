// The decision map: cell colours against the blending rule, sample marks, clipping.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <string>
#include <vector>

#include "net/kernel.h"
#include "net/network.h"
#include "net/propagate.h"
#include "net/worker_pool.h"
#include "sets/encoding.h"
#include "sets/spirals.h"
#include "tests/core/kernel_tables.h"
#include "tests/surface_probe.h"
#include "view/preview.h"

namespace {

const Rgb kColourA{200, 40, 10};
const Rgb kColourB{20, 100, 250};
const Rgb kWhite{255, 255, 255};
const Rgb kUnpainted{0, 255, 0};   // neither colour nor any blend of them has green 255

// The colour a cell must take for the outputs (o0, o1), written out from the blending rule.
Rgb blend(double o0, double o1, Rgb a_colour, Rgb b_colour) {
    if (o0 == 0.0 && o1 == 0.0) {
        return {(a_colour.r + b_colour.r) / 2, (a_colour.g + b_colour.g) / 2, (a_colour.b + b_colour.b) / 2};
    }
    double a = std::clamp(o0 / (o0 + o1), 0.0, 1.0);
    double b = std::clamp(o1 / (o0 + o1), 0.0, 1.0);
    auto channel = [&](int ca, int cb) {
        int value = static_cast<int>((a * ca + b * cb) / (a + b));
        return std::clamp(value, std::min(ca, cb), std::max(ca, cb));
    };
    return {channel(a_colour.r, b_colour.r), channel(a_colour.g, b_colour.g), channel(a_colour.b, b_colour.b)};
}

class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        surface = make_canvas();
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, kUnpainted.r, kUnpainted.g, kUnpainted.b));
        const int32_t sizes[] = {2, 2};
        allocate_network(network, 2, sizes, 1.0);
        set_colours(kColourA, kColourB);
    }
    void TearDown() override {
        release_network(network);
        SDL_FreeSurface(surface);
    }

    // weights[j * 2 + k] multiplies input k in the sum of output j.
    void set_weights(const double (&weights)[4]) { set_weight_list(network, weights); }

    void set_colours(Rgb a, Rgb b) {
        network.colours[0][0] = static_cast<uint8_t>(a.r);
        network.colours[0][1] = static_cast<uint8_t>(a.g);
        network.colours[0][2] = static_cast<uint8_t>(a.b);
        network.colours[1][0] = static_cast<uint8_t>(b.r);
        network.colours[1][1] = static_cast<uint8_t>(b.g);
        network.colours[1][2] = static_cast<uint8_t>(b.b);
    }

    void set_samples(const std::vector<std::pair<double, double>>& samples) {
        allocate_training_set(network, static_cast<int32_t>(samples.size()));
        for (size_t p = 0; p < samples.size(); ++p) {
            sample_inputs(network, p)[0] = samples[p].first;
            sample_inputs(network, p)[1] = samples[p].second;
        }
    }

    // Outputs of the 2-2 network for an input pair, computed here from the weights with the
    // tanh that the map applies to its batches of cells: on the line where the two sums are
    // equal, a tanh a unit in the last place apart can move a channel across a whole level.
    void outputs_at(const double* input, double* output) const {
        const double* w = layer_weights(network, 1);
        output[0] = 0.0 + input[0] * w[0] + input[1] * w[1];
        output[1] = 0.0 + input[0] * w[2] + input[1] * w[3];
        kernel_table().activate[BatchGrouping](output, 2);
    }

    // The colour of the cell holding pixel (x, y), evaluated at the cell's centre.
    Rgb expected_cell(int x, int y, int side, CoordMode mode, Rgb a, Rgb b) const {
        int half = (side - 1) / 2;
        int cx = x - x % side + half;
        int cy = y - y % side + half;
        double input[2] = {cx / 400.0, (400 - cy) / 400.0};
        if (mode == Polar) {
            double centred[2] = {static_cast<double>(cx - 200), static_cast<double>(400 - cy - 200)};
            to_polar(centred, input);
            input[0] /= 200.0;   // sqrt((400 * 400 + 400 * 400) / 8)
            input[1] /= 2.0 * kPi;
        }
        double output[2];
        outputs_at(input, output);
        return blend(output[0], output[1], a, b);
    }

    // Every pixel against expected_cell; reports the first that differs.
    void expect_map(int side, CoordMode mode, Rgb a, Rgb b) {
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                Rgb want = expected_cell(x, y, side, mode, a, b);
                Rgb got = read_rgb(surface, x, y);
                if (!(got == want)) {
                    ADD_FAILURE() << "cell size " << side << ", mode " << mode << ", pixel (" << x << ", "
                                  << y << "): expected " << want << ", got " << got;
                    return;
                }
            }
        }
    }

    SDL_Surface* surface = nullptr;
    Network network{};
};

const double kVaryingWeights[4] = {1.0, -0.5, -0.3, 0.8};

TEST_F(Preview, EveryPixelTakesTheBlendOfItsCellCentre) {
    struct Case {
        CoordMode mode;
        int side;
    };
    // 7 does not divide 400: the last column and row of cells are cut to one pixel.
    const Case cases[] = {{Cartesian, 8}, {Polar, 8}, {Cartesian, 1}, {Polar, 1}, {Cartesian, 7}, {Polar, 7}};
    set_weights(kVaryingWeights);
    for (const Case& c : cases) {
        network.coord_mode = c.mode;
        draw_preview(network, surface, c.side);
        expect_map(c.side, c.mode, kColourA, kColourB);
    }
}

TEST_F(Preview, CellsAreEvaluatedAtTheirCentresWithYUp) {
    // Output 0 follows input 0 and output 1 input 1, so each cell shows its own inputs.
    const double identity[4] = {1.0, 0.0, 0.0, 1.0};
    set_weights(identity);
    network.coord_mode = Cartesian;
    draw_preview(network, surface, 8);
    double first[2];
    const double first_inputs[2] = {3.0 / 400.0, 397.0 / 400.0};
    outputs_at(first_inputs, first);
    EXPECT_EQ(read_rgb(surface, 0, 0), blend(first[0], first[1], kColourA, kColourB));
    EXPECT_EQ(read_rgb(surface, 7, 7), read_rgb(surface, 0, 0));
    EXPECT_FALSE(read_rgb(surface, 8, 0) == read_rgb(surface, 0, 0));

    // The centre of a polar map is radius 0 at angle pi/2: inputs (0, 0.25).
    network.coord_mode = Polar;
    draw_preview(network, surface, 1);
    EXPECT_EQ(read_rgb(surface, 200, 200), blend(0.0, std::tanh(0.25), kColourA, kColourB));
}

TEST_F(Preview, OutputsThatNeedLimitingOrHaveNoRatio) {
    // A single cell of 400 pixels covers the surface; its centre (199, 199) gives the Cartesian
    // inputs s0 = 199/400 and s1 = 201/400.
    struct Case {
        const char* what;
        double weights[4];
        Rgb expected;
    };
    const Case cases[] = {
        {"o0 = -o1 > 0 is colour A", {1.0, 1.0, -1.0, -1.0}, kColourA},
        {"o0 = -o1 < 0 is colour B", {-1.0, -1.0, 1.0, 1.0}, kColourB},
        {"a above 1 and b below 0 are limited", {1.0, 1.0, -0.25, -0.25}, kColourA},
        {"both outputs 0 give the mean", {0.0, 0.0, 0.0, 0.0}, {110, 70, 130}},
        {"an output that is not a number gives the mean", {NAN, 0.0, 0.0, 1.0}, {110, 70, 130}},
    };
    network.coord_mode = Cartesian;
    for (const Case& c : cases) {
        set_weights(c.weights);
        draw_preview(network, surface, 400);
        EXPECT_EQ(read_rgb(surface, 0, 0), c.expected) << c.what;
        EXPECT_EQ(read_rgb(surface, 399, 399), c.expected) << c.what;
    }

    // Both outputs negative (about -0.76 and -0.10) still blend, mostly towards colour A.
    const double negative[4] = {-1.0, -1.0, -0.1, -0.1};
    set_weights(negative);
    draw_preview(network, surface, 400);
    Rgb got = read_rgb(surface, 0, 0);
    const double centre[2] = {199.0 / 400.0, 201.0 / 400.0};
    double output[2];
    outputs_at(centre, output);
    ASSERT_LT(output[0], 0.0);
    ASSERT_LT(output[1], 0.0);
    EXPECT_EQ(got, blend(output[0], output[1], kColourA, kColourB));
    EXPECT_GT(got.r, (kColourA.r + kColourB.r) / 2);
    EXPECT_LT(got.r, kColourA.r);
}

TEST_F(Preview, EqualBytesStayEqualInEveryBlend) {
    // Red and blue are the same in both colours: no blend may move them, even by the one unit
    // that truncating a sum such as 255 * 0.3 + 255 * 0.7 can lose.
    const Rgb a{255, 0, 77};
    const Rgb b{255, 200, 77};
    set_colours(a, b);
    const double weights[4] = {0.7, 0.3, 0.3, 0.7};
    set_weights(weights);
    for (CoordMode mode : {Cartesian, Polar}) {
        network.coord_mode = mode;
        draw_preview(network, surface, 1);
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                Rgb got = read_rgb(surface, x, y);
                if (got.r != 255 || got.b != 77) {
                    FAIL() << "mode " << mode << ", pixel (" << x << ", " << y << ") is " << got;
                }
            }
        }
    }
}

TEST_F(Preview, SamplesAreMarkedInWhiteAtTheirPositions) {
    set_weights(kVaryingWeights);
    set_samples({{0.25, 0.75}, {0.5, 0.0}, {1.0, 0.25}});
    struct Case {
        CoordMode mode;
        int x[3], y[3];   // pixel of each sample
    };
    // Polar (u, v) is (radius / 200, angle / 2 pi) about the centre (200, 200), y upwards.
    const Case cases[] = {
        {Cartesian, {100, 200, 400}, {100, 400, 300}},   // the third lies beyond the right edge
        {Polar, {200, 300, 200}, {250, 200, 0}},
    };
    for (const Case& c : cases) {
        network.coord_mode = c.mode;
        draw_preview(network, surface, 1);
        int whites = 0;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) whites += read_rgb(surface, x, y) == kWhite;
        }
        int inside = 0;
        for (int p = 0; p < 3; ++p) {
            if (c.x[p] >= 400 || c.y[p] >= 400) continue;
            ++inside;
            EXPECT_EQ(read_rgb(surface, c.x[p], c.y[p]), kWhite) << "mode " << c.mode << ", sample " << p;
        }
        EXPECT_EQ(whites, inside) << "mode " << c.mode << ": marks of cell size 1 are single pixels";
    }
}

// Two training samples and two test samples of a 2-2 network that classes A where x > y; the
// first of each role is classed right, the second wrong. At cell size 1 (Cartesian) they lie at
// (100, 100), (300, 200), and the test ones at (240, 320), (120, 200).
struct MarkedSet {
    struct Point {
        double u, v;
        bool class_a, test;
    };
    static constexpr Point kPoints[] = {
        {0.25, 0.75, false, false}, {0.6, 0.2, true, true}, {0.75, 0.5, false, false}, {0.3, 0.5, true, true},
    };
};

class PreviewMarks : public Preview {
protected:
    void SetUp() override {
        Preview::SetUp();
        const double diagonal[4] = {1.0, 0.0, 0.0, 1.0};
        set_weights(diagonal);
        std::vector<std::pair<double, double>> positions;
        for (const MarkedSet::Point& p : MarkedSet::kPoints) positions.push_back({p.u, p.v});
        set_samples(positions);
        std::vector<uint8_t> roles;
        for (int32_t p = 0; p < 4; ++p) {
            sample_targets(network, p)[0] = MarkedSet::kPoints[p].class_a ? 1.0 : -1.0;
            sample_targets(network, p)[1] = MarkedSet::kPoints[p].class_a ? -1.0 : 1.0;
            roles.push_back(MarkedSet::kPoints[p].test ? TestPoint : TrainingPoint);
        }
        ASSERT_TRUE(split_test_set(network, roles.data()));
    }

    bool white(int x, int y) const { return read_rgb(surface, x, y) == kWhite; }
    bool black(int x, int y) const { return read_rgb(surface, x, y) == Rgb{0, 0, 0}; }
};

// A test sample is a white ring about its position, two pixels thick, its outer radius 4 past
// the half cell, hollow: the map shows through inside and outside it. Training samples stay
// white squares.
TEST_F(PreviewMarks, TestSamplesAreWhiteRingsAboutTheirPositions) {
    struct Case {
        CoordMode mode;
        int side;
        int x, y;   // the centre of the first test sample's mark
    };
    // Polar: (0.6, 0.2) is radius 120 at 0.4 pi about (200, 200), y upwards.
    const int px = static_cast<int>(std::trunc(200.0 + 120.0 * std::cos(0.4 * kPi)));
    const int py = static_cast<int>(std::trunc(200.0 - 120.0 * std::sin(0.4 * kPi)));
    const Case cases[] = {{Cartesian, 1, 240, 320}, {Cartesian, 8, 240, 320}, {Polar, 1, px, py}};
    for (const Case& c : cases) {
        network.coord_mode = c.mode;
        draw_preview(network, surface, c.side);
        const int r = (c.side - 1) / 2 + 4;
        const std::string where = "mode " + std::to_string(c.mode) + ", cell " + std::to_string(c.side);
        for (const int sign : {-1, 1}) {
            EXPECT_TRUE(white(c.x + sign * r, c.y) && white(c.x + sign * (r - 1), c.y)) << where;
            EXPECT_TRUE(white(c.x, c.y + sign * r) && white(c.x, c.y + sign * (r - 1))) << where;
            EXPECT_FALSE(white(c.x + sign * (r - 2), c.y) || white(c.x + sign * (r + 1), c.y)) << where;
            EXPECT_FALSE(white(c.x, c.y + sign * (r + 1))) << where;
        }
        EXPECT_FALSE(white(c.x, c.y)) << where << ": a ring is hollow";
    }
    network.coord_mode = Cartesian;
    draw_preview(network, surface, 1);
    EXPECT_TRUE(white(100, 100) && white(300, 200)) << "training samples keep their marks";
}

// The network page's marks cross every sample classed wrong, training or test, in black over the
// samples' own marks; a network without a test set has the marks of mark_preview_samples alone.
TEST_F(PreviewMarks, SamplesClassedWrongAreCrossedOnlyWithATestSet) {
    network.coord_mode = Cartesian;
    draw_preview_rows(kernel_table(), network, surface, 1, 0, preview_row_count(surface, 1));
    mark_preview_results(network, surface, 1);
    struct Case {
        int x, y;
        bool wrong;
    };
    const Case cases[] = {{100, 100, false}, {300, 200, true}, {240, 320, false}, {120, 200, true}};
    for (const Case& c : cases) {
        for (const int d : {-2, 2}) {
            EXPECT_EQ(black(c.x + d, c.y + d), c.wrong) << "(" << c.x << ", " << c.y << ")";
            EXPECT_EQ(black(c.x + d, c.y - d), c.wrong) << "(" << c.x << ", " << c.y << ")";
        }
    }
    EXPECT_TRUE(black(300, 200) && white(240 + 4, 320)) << "crosses over the marks, the rings of the others kept";

    Network plain{};
    const int32_t sizes[] = {2, 2};
    allocate_network(plain, 2, sizes, 1.0);
    const double diagonal[4] = {1.0, 0.0, 0.0, 1.0};
    set_weight_list(plain, diagonal);
    allocate_training_set(plain, 2);
    const double samples[] = {0.75, 0.5, -1.0, 1.0, 0.25, 0.75, -1.0, 1.0};
    std::copy(std::begin(samples), std::end(samples), plain.samples.begin());
    SDL_Surface* marked = make_canvas();
    SDL_Surface* reference = make_canvas();
    mark_preview_results(plain, marked, 1);
    mark_preview_samples(plain, reference, 1);
    EXPECT_EQ(std::memcmp(marked->pixels, reference->pixels, static_cast<size_t>(marked->pitch) * marked->h), 0);
    SDL_FreeSurface(marked);
    SDL_FreeSurface(reference);
    release_network(plain);
}

TEST_F(Preview, MarksAreCutAtTheBorder) {
    set_weights(kVaryingWeights);
    network.coord_mode = Cartesian;
    // At cell size 8 a mark's corner is its position minus 3: u = 0 puts it at x = -3, so only
    // its right five columns show; (1, 0) puts it at (397, 397), three by three pixels. Samples
    // far outside the plane, or not numbers, leave no mark.
    set_samples({{0.0, 0.5}, {1.0, 0.0}, {NAN, 0.5}, {1e300, -1e300}, {-1e300, INFINITY}});
    draw_preview(network, surface, 8);
    for (int y = 190; y < 210; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool in_mark = x <= 4 && y >= 197 && y <= 204;
            EXPECT_EQ(read_rgb(surface, x, y) == kWhite, in_mark) << "pixel (" << x << ", " << y << ")";
        }
    }
    for (int i = 390; i < 400; ++i) {
        EXPECT_EQ(read_rgb(surface, i, i) == kWhite, i >= 397) << "pixel (" << i << ", " << i << ")";
    }
    EXPECT_FALSE(read_rgb(surface, 396, 398) == kWhite);
}

TEST_F(Preview, DrawingLeavesTheNetworkAsItWas) {
    set_weights(kVaryingWeights);
    set_samples({{0.1, 0.2}, {0.7, 0.4}});
    std::vector<double> weights = weight_list(network);
    std::vector<double> samples = network.samples;
    for (CoordMode mode : {Cartesian, Polar}) {
        network.coord_mode = mode;
        draw_preview(network, surface, 3);
    }
    EXPECT_EQ(weights, weight_list(network));
    EXPECT_EQ(samples, network.samples);
}

TEST_F(Preview, CellSizesOutsideTheUsualRange) {
    struct Case {
        int32_t requested, drawn;
    };
    // Below 1 counts as 1; a cell larger than the surface paints it in one colour.
    const Case cases[] = {{0, 1}, {-5, 1}, {INT32_MAX, INT32_MAX}};
    set_weights(kVaryingWeights);
    network.coord_mode = Cartesian;
    for (const Case& c : cases) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, kUnpainted.r, kUnpainted.g, kUnpainted.b));
        draw_preview(network, surface, c.requested);
        expect_map(c.drawn, Cartesian, kColourA, kColourB);
    }
}

// The decision map of every table this processor runs against the plain kernel's.
class MapKernel : public EveryKernelTable {};
INSTANTIATE_TEST_SUITE_P(Table, MapKernel, ::testing::ValuesIn(runnable_tables()), table_test_name);

TEST_P(MapKernel, MapsOfFixedNetworksHaveThePlainKernelsPixels) {
    struct Case {
        const char* layers;
        int32_t trained_samples;   // learnt with the fast kernel before drawing
        int32_t coarse_side;       // the one cell size of a wide network, for the plain kernel's time
    };
    const Case cases[] = {{"10 10", 0, 0}, {"8 8 8", 0, 0}, {"20 20", 0, 0}, {"10 10", 30000, 0}, {"300", 0, 8},
                          {"300 300", 0, 25}};
    SDL_Surface* fast_map = make_canvas();
    SDL_Surface* plain_map = make_canvas();
    ASSERT_TRUE(fast_map && plain_map);
    srand(3);
    for (const Case& c : cases) {
        for (CoordMode mode : {Cartesian, Polar}) {
            Network network{};
            build_network(network, c.layers, 1.0);
            generate_spirals(network, 194, 0, mode);
            network.epsilon = 0.05;
            network.colours[0][0] = 255;
            network.colours[0][1] = 128;
            network.colours[1][1] = 128;
            network.colours[1][2] = 255;
            double output[2];
            PassWork work = make_pass_work(network);
            for (int32_t n = 0; n < c.trained_samples; ++n) {
                const int32_t p = random_draw() % network.point_count;
                table().propagate[VectorTanh](network, work, sample_inputs(network, p), output, sample_targets(network, p));
            }
            const std::vector<int32_t> sides = c.coarse_side ? std::vector<int32_t>{c.coarse_side} : std::vector<int32_t>{1, 8};
            for (int32_t side : sides) {
                draw_preview_with(table(), network, fast_map, side);
                draw_preview_plain(network, plain_map, side);
                int differing = 0;
                for (int y = 0; y < 400; ++y) {
                    for (int x = 0; x < 400; ++x) differing += read_pixel(fast_map, x, y) != read_pixel(plain_map, x, y);
                }
                EXPECT_EQ(differing, 0) << "layers " << c.layers << " trained on " << c.trained_samples
                                        << " samples, mode " << mode << ", cell size " << side;
            }
            release_network(network);
        }
    }
    SDL_FreeSurface(fast_map);
    SDL_FreeSurface(plain_map);
}

TEST_P(MapKernel, MapsOfWideNetworksHaveTheSamePixelsOnAnyNumberOfThreads) {
    struct Case {
        const char* layers;
        int32_t side;   // none divides the surface, and rows of 45, 18 and 67 cells hold no whole number of batches
    };
    const Case cases[] = {{"100 100", 9}, {"300 300", 23}, {"3 301 5", 6}};
    WorkerPool one(1), two(2), seven(7);
    SDL_Surface* alone = make_canvas();
    SDL_Surface* shared = make_canvas();
    ASSERT_TRUE(alone && shared);
    srand(9);
    for (const Case& c : cases) {
        for (CoordMode mode : {Cartesian, Polar}) {
            Network network{};
            build_network(network, c.layers, 0.2);
            generate_spirals(network, 30, 0, mode);
            network.colours[0][0] = 255;
            network.colours[1][2] = 255;
            draw_preview_on(table(), one, network, alone, c.side);
            for (WorkerPool* pool : {&two, &seven, &map_pool()}) {
                SDL_FillRect(shared, nullptr, 0);
                draw_preview_on(table(), *pool, network, shared, c.side);
                int differing = 0;
                for (int y = 0; y < 400; ++y) {
                    for (int x = 0; x < 400; ++x) differing += read_pixel(alone, x, y) != read_pixel(shared, x, y);
                }
                EXPECT_EQ(differing, 0) << "layers " << c.layers << ", mode " << mode << ", cell size " << c.side
                                        << ", " << pool->thread_count << " threads";
            }
            release_network(network);
        }
    }
    SDL_FreeSurface(alone);
    SDL_FreeSurface(shared);
}

TEST_P(MapKernel, OnSurfacesOfOtherFormatsTheMapHasThePlainKernelsPixels) {
    // The pool's threads write the pixels of 32-bit surfaces themselves, alpha included; the
    // calling thread paints 16- and 24-bit ones through SDL.
    struct Format {
        int bits;
        Uint32 r, g, b, a;
    };
    const Format formats[] = {{32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
                              {32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0},
                              {16, 0xF800, 0x07E0, 0x001F, 0},
                              {24, 0xFF0000, 0x00FF00, 0x0000FF, 0}};
    srand(4);
    Network network{};
    ASSERT_TRUE(build_network(network, "20 20", 1.0));
    generate_spirals(network, 40, 0, Polar);
    network.colours[0][0] = 255;
    network.colours[0][1] = 128;
    network.colours[1][1] = 77;
    network.colours[1][2] = 255;
    for (const Format& f : formats) {
        SDL_Surface* fast_map = SDL_CreateRGBSurface(SDL_SWSURFACE, 173, 151, f.bits, f.r, f.g, f.b, f.a);
        SDL_Surface* plain_map = SDL_CreateRGBSurface(SDL_SWSURFACE, 173, 151, f.bits, f.r, f.g, f.b, f.a);
        ASSERT_TRUE(fast_map && plain_map);
        for (int32_t side : {1, 6}) {
            draw_preview_with(table(), network, fast_map, side);
            draw_preview_plain(network, plain_map, side);
            int differing_rows = 0;
            for (int y = 0; y < 151; ++y) {
                const Uint8* fast_row = static_cast<const Uint8*>(fast_map->pixels) + y * fast_map->pitch;
                const Uint8* plain_row = static_cast<const Uint8*>(plain_map->pixels) + y * plain_map->pitch;
                differing_rows += memcmp(fast_row, plain_row, static_cast<size_t>(173 * f.bits / 8)) != 0;
            }
            EXPECT_EQ(differing_rows, 0) << f.bits << " bits, red mask " << std::hex << f.r << ", cell size " << std::dec << side;
        }
        SDL_FreeSurface(fast_map);
        SDL_FreeSurface(plain_map);
    }
    release_network(network);
}

TEST_P(MapKernel, AMapDrawnInBandsOfRowsHasTheWholeMapsPixels) {
    // Bands of uneven heights, one past the last row and an empty one among them, at a cell size
    // that does not divide the surface (the last row of cells is cut).
    const int32_t band_ends[] = {1, 3, 3, 10, 27, 50, 51, 60};
    SDL_Surface* whole = make_canvas();
    SDL_Surface* banded = make_canvas();
    ASSERT_TRUE(whole && banded);
    srand(5);
    for (int32_t side : {1, 8, 7}) {
        for (CoordMode mode : {Cartesian, Polar}) {
            Network network{};
            build_network(network, "10 10", 1.0);
            generate_spirals(network, 50, 0, mode);
            draw_preview_with(table(), network, whole, side);
            SDL_FillRect(banded, nullptr, 0);
            const int32_t rows = preview_row_count(banded, side);
            EXPECT_EQ(rows, (400 + side - 1) / side);
            int32_t first = 0;
            for (int32_t end : band_ends) {
                const int32_t scaled = side == 1 ? end * 8 : end;
                draw_preview_rows(table(), network, banded, side, first, std::min(scaled, rows + 1));
                first = std::min(scaled, rows + 1);
            }
            draw_preview_rows(table(), network, banded, side, first, rows);
            mark_preview_samples(network, banded, side);
            int differing = 0;
            for (int y = 0; y < 400; ++y) {
                for (int x = 0; x < 400; ++x) differing += read_pixel(whole, x, y) != read_pixel(banded, x, y);
            }
            EXPECT_EQ(differing, 0) << "cell size " << side << ", mode " << mode;
            release_network(network);
        }
    }
    SDL_FreeSurface(whole);
    SDL_FreeSurface(banded);
}

TEST(NeuronPicture, TheTilesOfALayerPaintedTogetherShowEachNeuronsOutputInTheWholePass) {
    // Runs of neurons of each hidden layer of 2-5-4-3-2: from the first neuron and from a later
    // one, a whole layer, a single neuron of the last hidden layer.
    struct Run {
        int32_t layer, first, count;
    };
    const Run runs[] = {{1, 0, 5}, {2, 1, 3}, {3, 2, 1}, {1, 3, 2}};
    Network network{};
    ASSERT_TRUE(build_network(network, "5 4 3", 1.0));
    for (int32_t w = 0; w < network.weight_count; ++w) weight_at(network, w) = std::sin(1.3 * w + 0.4) * 1.5;
    set_colour_rgb(network.colours[0], 0xC8280A);
    set_colour_rgb(network.colours[1], 0x1464FA);
    constexpr int kWidth = 40, kHeight = 30;
    SDL_Surface* tiles[5];
    for (SDL_Surface*& tile : tiles) {
        tile = SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        ASSERT_NE(tile, nullptr);
    }
    // The reference is the plain kernel's whole pass with the library's tanh, which the vector
    // tanh of the pictures may round a unit in the last place away from: a channel may then
    // truncate one lower or higher.
    PassWork work = make_pass_work(network);
    double output[2];
    const auto near = [](Rgb got, Rgb expected) {
        return std::abs(got.r - expected.r) <= 1 && std::abs(got.g - expected.g) <= 1 &&
               std::abs(got.b - expected.b) <= 1;
    };
    for (const Run& run : runs) {
        SCOPED_TRACE("layer " + std::to_string(run.layer) + " from neuron " + std::to_string(run.first));
        draw_layer_neurons_rows(network, tiles, run.count, run.layer, run.first, 0, kHeight);
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const double input[2] = {static_cast<double>(x) / kWidth, static_cast<double>(kHeight - y) / kHeight};
                evaluate_plain(network, work, input, output, nullptr);
                for (int32_t t = 0; t < run.count; ++t) {
                    const double h = work.outputs[run.layer][run.first + t];
                    differing += !near(read_rgb(tiles[t], x, y), blend((1.0 + h) / 2.0, (1.0 - h) / 2.0, kColourA, kColourB));
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
    for (SDL_Surface* tile : tiles) SDL_FreeSurface(tile);
    release_network(network);
}

TEST(NeuronPicture, DrawnInBandsOfRowsItHasTheWholePicturesPixels) {
    SDL_Surface* whole = make_canvas();
    SDL_Surface* banded = make_canvas();
    ASSERT_TRUE(whole && banded);
    srand(9);
    Network network{};
    build_network(network, "6 5", 1.0);
    generate_spirals(network, 40, 0, Polar);
    draw_neuron_preview(network, whole, 2, 3);
    SDL_FillRect(banded, nullptr, 0);
    const int32_t ends[] = {1, 1, 90, 250, 399, 400};
    int32_t first = -3;   // cut to the surface
    for (int32_t end : ends) {
        draw_neuron_preview_rows(network, banded, 2, 3, first, end);
        first = end;
    }
    mark_preview_samples(network, banded, 1);
    int differing = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) differing += read_pixel(whole, x, y) != read_pixel(banded, x, y);
    }
    EXPECT_EQ(differing, 0);
    release_network(network);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(banded);
}

}  // namespace

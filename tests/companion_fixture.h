// The companion command run in-process: its output gathered, files read and written, a fixture
// that works in a scratch folder, and PNG pictures compared with surfaces.
#ifndef VARENTIS_TESTS_COMPANION_FIXTURE_H
#define VARENTIS_TESTS_COMPANION_FIXTURE_H

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "net/network.h"
#include "sets/custom_set.h"
#include "tests/scratch_folder.h"
#include "sets/network_file.h"
#include "vrt/companion.h"
#include "workshop/save_network.h"

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

inline std::string read_stream(FILE* stream) {
    std::string text;
    rewind(stream);
    for (int c = getc(stream); c != EOF; c = getc(stream)) text.push_back(static_cast<char>(c));
    fclose(stream);
    return text;
}

// Seconds a run of the companion may take: one that waits longer (on a FIFO, say) is ended by
// SIGALRM, which fails the test binary rather than hanging it.
constexpr unsigned kCompanionRunSeconds = 120;

// Runs "varentis-vrt words..." in-process and gathers what it printed.
inline RunResult run_vrt(std::vector<std::string> words) {
    words.insert(words.begin(), "varentis-vrt");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    FILE* out = tmpfile();
    FILE* err = tmpfile();
    RunResult result;
    alarm(kCompanionRunSeconds);
    result.code = run_companion(static_cast<int>(argv.size()), argv.data(), out, err);
    alarm(0);
    result.out = read_stream(out);
    result.err = read_stream(err);
    return result;
}

inline std::string read_text_file(const std::string& path) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return std::string();
    return read_stream(file);
}

inline void write_text_file(const std::string& path, const std::string& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

// A custom network of layers (2, 5, 2) trained on nothing, with the given placed points.
inline void make_custom_network(Network& network, CoordMode mode, const std::vector<PlacedPoint>& points) {
    ASSERT_TRUE(build_network(network, "5", 1.0));
    network.coord_mode = mode;
    network.epsilon = 0.02;
    network.threshold = 0.1;
    const uint8_t colours[2][4] = {{0xFF, 0x80, 0x00, 0}, {0x00, 0x00, 0xFF, 0}};
    memcpy(network.colours, colours, sizeof colours);
    ASSERT_TRUE(build_custom_set(network, points.data(), static_cast<int32_t>(points.size()), mode));
}

// Each test works in a scratch folder of its own (ressources/ linked, an empty neu/), which is
// removed with all the test made.
class Companion : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(chdir(work.path.c_str()), 0); }
    void TearDown() override { EXPECT_EQ(chdir(VARENTIS_TESTWORK_DIR), 0); }

    // A file or folder name in the scratch folder.
    static std::string scratch(const std::string& name) { return "vrt-test-" + name; }

    // Saves network as the program does, as neu/<name>.vrt, and returns that path.
    std::string save(const Network& network, const std::string& name) {
        EXPECT_EQ(save_network_file(network, name.c_str()), Saved) << name;
        return "neu/" + name + ".vrt";
    }

    ScratchFolder work;
};

// The picture at path as rows of red, green, blue bytes.
inline int32_t read_png_rgb(const std::string& path, png_uint_32& width, png_uint_32& height,
                            std::vector<uint8_t>& rgb) {
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return 0;
    image.format = PNG_FORMAT_RGB;
    width = image.width;
    height = image.height;
    rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr);
}

// Counts the pixels of surface that differ from the part of the picture (rows of picture_width
// pixels; 0 for the surface's width) whose top-left corner is (left, top), reporting the first.
inline int64_t count_differences(SDL_Surface* surface, const std::vector<uint8_t>& rgb,
                                 int picture_width = 0, int left = 0, int top = 0) {
    if (picture_width == 0) picture_width = surface->w;
    int64_t differences = 0;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            Uint32 pixel = 0;
            memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
            Uint8 c[3];
            SDL_GetRGB(pixel, surface->format, &c[0], &c[1], &c[2]);
            const uint8_t* p = &rgb[(static_cast<size_t>(top + y) * picture_width + left + x) * 3];
            if (c[0] == p[0] && c[1] == p[1] && c[2] == p[2]) continue;
            if (differences++ == 0) {
                ADD_FAILURE() << "first difference at (" << x << ", " << y << "): surface " << int(c[0]) << ","
                              << int(c[1]) << "," << int(c[2]) << " picture " << int(p[0]) << "," << int(p[1])
                              << "," << int(p[2]);
            }
        }
    }
    SDL_UnlockSurface(surface);
    return differences;
}

#endif

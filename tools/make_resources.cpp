// Draws the interface images into the folder given on the command line.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width, height;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

Picture make_picture(int width, int height, uint32_t rgb) {
    Picture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = rgb >> 16;
        p.rgba[i + 1] = (rgb >> 8) & 0xFF;
        p.rgba[i + 2] = rgb & 0xFF;
        p.rgba[i + 3] = 255;
    }
    return p;
}

bool write_png(const std::string& path, const Picture& p) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, p.width, p.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < p.height; ++y) {
        png_write_row(png, p.rgba.data() + static_cast<size_t>(y) * p.width * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    struct Entry { const char* name; int width, height; uint32_t rgb; };
    const Entry entries[] = {
        {"background.png", 800, 600, 0x1C2430}, {"bouton1.png", 160, 96, 0x35506E},
        {"bouton2.png", 128, 72, 0xDDE3EA},     {"bouton3.png", 128, 72, 0x35506E},
        {"switch1.png", 160, 72, 0x35506E},     {"saisie.png", 256, 24, 0xF4F6F8},
        {"switchab.png", 48, 72, 0x35506E},     {"apercu.png", 400, 400, 0x2A3340},
        {"home.png", 48, 96, 0x35506E},         {"varentis.png", 48, 48, 0xFF8000},
    };
    for (const Entry& e : entries) {
        if (!write_png(folder + e.name, make_picture(e.width, e.height, e.rgb))) {
            fprintf(stderr, "cannot write %s%s\n", folder.c_str(), e.name);
            return 1;
        }
    }
    return 0;
}

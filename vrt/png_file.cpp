#include "vrt/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "files/replace_file.h"
#include "vrt/network_input.h"
#include "vrt/options.h"

namespace {

// Whether the pixels are 4 bytes with 8 bits to each of red, green and blue, without a palette
// (the pictures of create_picture_surface): their bytes are read by shifts alone.
bool whole_byte_channels(const SDL_PixelFormat* format) {
    return format->BytesPerPixel == 4 && !format->palette && format->Rloss == 0 && format->Gloss == 0 &&
           format->Bloss == 0;
}

// The surface's pixels as rows of red, green, blue bytes, top row first, as SDL_GetRGB gives them.
void surface_rgb(SDL_Surface* surface, std::vector<uint8_t>& rgb) {
    const size_t width = static_cast<size_t>(surface->w);
    rgb.resize(width * static_cast<size_t>(surface->h) * 3);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const SDL_PixelFormat* format = surface->format;
    const int bytes_per_pixel = format->BytesPerPixel;
    const bool shifts = whole_byte_channels(format);
    for (int y = 0; y < surface->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        uint8_t* out = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < surface->w; ++x, out += 3) {
            Uint32 pixel = 0;
            memcpy(&pixel, row + x * bytes_per_pixel, static_cast<size_t>(bytes_per_pixel));
            if (!shifts) {
                SDL_GetRGB(pixel, surface->format, &out[0], &out[1], &out[2]);
                continue;
            }
            out[0] = static_cast<uint8_t>((pixel & format->Rmask) >> format->Rshift);
            out[1] = static_cast<uint8_t>((pixel & format->Gmask) >> format->Gshift);
            out[2] = static_cast<uint8_t>((pixel & format->Bmask) >> format->Bshift);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace

SDL_Surface* create_picture_surface(int32_t width, int32_t height) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

int32_t write_surface_png(SDL_Surface* surface, const char* path, char* error, size_t capacity) {
    std::vector<uint8_t> rgb;
    surface_rgb(surface, rgb);

    Replacement replacement;
    const ReplaceStep opened = open_replacement(replacement, path);
    if (opened != ReplaceDone) {
        snprintf(error, capacity, "%s", replacement_failure(opened, errno));
        return 0;
    }
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface->w);
    image.height = static_cast<png_uint_32>(surface->h);
    image.format = PNG_FORMAT_RGB;
    // No filter and a lighter compression: a third of the writing's time for a map of 800 x 800
    // (files about 1.7 times larger, some 60 KB), which the command otherwise spends on one thread.
    image.flags = PNG_IMAGE_FLAG_FAST;
    const int written = png_image_write_to_stdio(&image, replacement.stream, 0, rgb.data(),
                                                 static_cast<png_int_32>(surface->w * 3), nullptr);
    if (!written || PNG_IMAGE_FAILED(image)) {
        snprintf(error, capacity, "%s", image.message);
        png_image_free(&image);
        abandon_replacement(replacement);
        return 0;
    }
    png_image_free(&image);
    const ReplaceStep committed = commit_replacement(replacement);
    if (committed != ReplaceDone) {
        snprintf(error, capacity, "%s", replacement_failure(committed, errno));
        return 0;
    }
    return 1;
}

int finish_picture(int code, SDL_Surface* surface, const char* path, FILE* err) {
    if (code == ExitStopped) fprintf(err, "varentis-vrt: interrupted; %s not written\n", path);
    if (code != ExitOk) return code;
    char reason[256];
    if (write_surface_png(surface, path, reason, sizeof reason)) return ExitOk;
    fprintf(err, "varentis-vrt: %s: %s\n", path, reason);
    return ExitBadInput;
}

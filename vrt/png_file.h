// Pictures of surfaces written as PNG files.
#ifndef VARENTIS_VRT_PNG_FILE_H
#define VARENTIS_VRT_PNG_FILE_H

#include <SDL.h>

#include <cstdint>
#include <cstdio>

// The most memory a picture may take (bytes): its surface and the RGB rows that the PNG writer
// is given, kPictureBytesPerPixel a pixel. A larger picture is refused before anything is painted.
constexpr int64_t kMaxPictureBytes = int64_t{256} << 20;
constexpr int64_t kPictureBytesPerPixel = 4 + 3;

// The memory of a width x height picture, in bytes.
constexpr int64_t picture_bytes(int64_t width, int64_t height) { return width * height * kPictureBytesPerPixel; }

// A software surface of 32 bits a pixel, 8 bits a channel, as the display the program draws on;
// null when it cannot be had.
SDL_Surface* create_picture_surface(int32_t width, int32_t height);

// Writes the surface as an 8-bit RGB PNG at path, replacing any file there only once the
// picture is complete. Returns 1; or 0 with the reason in error (capacity bytes), any previous
// file then being kept.
int32_t write_surface_png(SDL_Surface* surface, const char* path, char* error, size_t capacity);

// The end of a command that paints a picture, whose painting ended with `code` (an ExitCode):
// ExitOk writes the surface to path (ExitBadInput, with the reason on err, when it can't be
// written); ExitStopped says on err that nothing was written. Returns the command's code.
int finish_picture(int code, SDL_Surface* surface, const char* path, FILE* err);

#endif

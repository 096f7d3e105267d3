// Pictures of surfaces written as PNG files.
#ifndef VARENTIS_VRT_PNG_FILE_H
#define VARENTIS_VRT_PNG_FILE_H

#include <SDL.h>
#include <cstdint>

// Writes the surface as an 8-bit RGB PNG at path, replacing any file there only once the
// picture is complete. Returns 1; or 0 with the reason in error (capacity bytes), any previous
// file then being kept.
int32_t write_surface_png(SDL_Surface* surface, const char* path, char* error, size_t capacity);

#endif

#include "vrt/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "files/replace_file.h"
#include "net/worker_pool.h"
#include "vrt/network_input.h"
#include "vrt/options.h"

namespace {

// Whether the pixels are 4 bytes with 8 bits to each of red, green and blue, without a palette
// (the pictures of create_picture_surface): their bytes are read by shifts alone.
bool whole_byte_channels(const SDL_PixelFormat* format) {
    return format->BytesPerPixel == 4 && !format->palette && format->Rloss == 0 && format->Gloss == 0 &&
           format->Bloss == 0;
}

// The surface's pixels as PNG rows of red, green, blue bytes, each after its filter byte 0 (none),
// top row first, as SDL_GetRGB gives them.
void surface_rows(SDL_Surface* surface, std::vector<uint8_t>& rows) {
    const size_t row_bytes = static_cast<size_t>(surface->w) * 3 + 1;
    rows.resize(row_bytes * static_cast<size_t>(surface->h));
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const SDL_PixelFormat* format = surface->format;
    const int bytes_per_pixel = format->BytesPerPixel;
    const bool shifts = whole_byte_channels(format);
    for (int y = 0; y < surface->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        uint8_t* out = rows.data() + static_cast<size_t>(y) * row_bytes;
        *out++ = 0;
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

// Appends value to bytes as 4 bytes, big-endian, as PNG writes its numbers.
void append_word(std::vector<uint8_t>& bytes, uLong value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// The image data is compressed in bands of this many rows, each on its own on the map's pool of
// threads, the pieces joined into one stream: on one thread the compression of a map of 800 x 800
// took some 4 ms while the pool waited. The bands do not depend on the number of threads, so
// neither do the file's bytes; each band starts without the one before it, which makes a map's
// file some 5 % larger.
constexpr int32_t kCompressedBandRows = 64;

// zlib's level 3 without filters, as libpng's fast setting wrote them before: a map of 800 x 800
// in about 85 KB, twice the default level's, in under half its time.
constexpr int kCompressionLevel = 3;

// The bands of rows, compressed as raw deflate data, every band but the last ended on a byte by a
// full flush so that the pieces join, the last one ending the stream; each band's Adler-32 too.
struct CompressionJob {
    const uint8_t* rows;
    size_t band_bytes;    // the bytes of kCompressedBandRows rows
    size_t total_bytes;
    std::vector<std::vector<uint8_t>> pieces;
    std::vector<uLong> checksums;
    std::vector<int> failed;   // 1: zlib refused (its memory)
};

void compress_band(void* context, int32_t band, int32_t) {
    CompressionJob& job = *static_cast<CompressionJob*>(context);
    const size_t first = static_cast<size_t>(band) * job.band_bytes;
    const size_t bytes = std::min(job.band_bytes, job.total_bytes - first);
    const bool last = first + bytes == job.total_bytes;
    std::vector<uint8_t>& piece = job.pieces[static_cast<size_t>(band)];
    job.checksums[static_cast<size_t>(band)] = adler32(adler32(0, nullptr, 0), job.rows + first, static_cast<uInt>(bytes));
    z_stream stream;
    memset(&stream, 0, sizeof stream);
    if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        job.failed[static_cast<size_t>(band)] = 1;
        return;
    }
    // The bound of a finished stream, and a flush's empty block.
    piece.resize(deflateBound(&stream, bytes) + 16);
    stream.next_in = const_cast<Bytef*>(job.rows + first);
    stream.avail_in = static_cast<uInt>(bytes);
    stream.next_out = piece.data();
    stream.avail_out = static_cast<uInt>(piece.size());
    const int result = deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
    const bool whole = last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
    piece.resize(stream.total_out);
    deflateEnd(&stream);
    if (!whole) job.failed[static_cast<size_t>(band)] = 1;
}

// The zlib stream of the rows (header, the bands' pieces, the Adler-32 of all), or false when
// zlib could not have its memory.
bool compress_rows(const std::vector<uint8_t>& rows, size_t row_bytes, std::vector<uint8_t>& stream) {
    CompressionJob job;
    job.rows = rows.data();
    job.band_bytes = row_bytes * kCompressedBandRows;
    job.total_bytes = rows.size();
    const size_t bands = (rows.size() + job.band_bytes - 1) / job.band_bytes;
    job.pieces.resize(bands);
    job.checksums.resize(bands);
    job.failed.assign(bands, 0);
    WorkerPool& pool = map_pool();
    run_pool_job(pool, static_cast<int32_t>(bands), pool.thread_count, compress_band, &job);
    if (std::find(job.failed.begin(), job.failed.end(), 1) != job.failed.end()) return false;
    // The header of a zlib stream: deflate with a 32 KB window, the flag of the fast levels, the
    // two bytes a multiple of 31.
    stream.assign({0x78, 0x5E});
    uLong checksum = adler32(0, nullptr, 0);
    for (size_t b = 0; b < bands; ++b) {
        stream.insert(stream.end(), job.pieces[b].begin(), job.pieces[b].end());
        const size_t bytes = std::min(job.band_bytes, job.total_bytes - b * job.band_bytes);
        checksum = adler32_combine(checksum, job.checksums[b], static_cast<z_off_t>(bytes));
    }
    append_word(stream, checksum);
    return true;
}

// Appends a chunk of a PNG file: its length, type, data and the CRC-32 of its type and data.
void append_chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    append_word(png, data.size());
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    append_word(png, crc32(crc32(0, nullptr, 0), png.data() + start, static_cast<uInt>(png.size() - start)));
}

// The PNG file of width x height pixels of 8-bit RGB whose image data is the zlib stream.
std::vector<uint8_t> png_file(int32_t width, int32_t height, const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    append_word(header, static_cast<uLong>(width));
    append_word(header, static_cast<uLong>(height));
    // 8 bits a channel, colour type 2 (RGB), deflate, the adaptive filters, no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    append_chunk(png, "IHDR", header);
    append_chunk(png, "IDAT", stream);
    append_chunk(png, "IEND", {});
    return png;
}

}  // namespace

SDL_Surface* create_picture_surface(int32_t width, int32_t height) {
    // The last mask is 0, so there is no alpha channel; 0x00FF8000 is red 255, green 128, blue 0.
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

int32_t write_surface_png(SDL_Surface* surface, const char* path, char* error, size_t capacity) {
    std::vector<uint8_t> rows, stream;
    surface_rows(surface, rows);
    if (!compress_rows(rows, static_cast<size_t>(surface->w) * 3 + 1, stream)) {
        snprintf(error, capacity, "%s", "no memory to compress the picture");
        return 0;
    }
    const ReplaceStep step = replace_file(path, png_file(surface->w, surface->h, stream));
    if (step == ReplaceDone) return 1;
    snprintf(error, capacity, "%s", replacement_failure(step, errno));
    return 0;
}

int finish_picture(int code, SDL_Surface* surface, const char* path, FILE* err) {
    if (code == ExitStopped) fprintf(err, "varentis-vrt: interrupted; %s not written\n", path);
    // Other codes pass through unchanged, with the surface unused and any file at path left alone.
    if (code != ExitOk) return code;
    char reason[256];
    if (write_surface_png(surface, path, reason, sizeof reason)) return ExitOk;
    fprintf(err, "varentis-vrt: %s: %s\n", path, reason);
    return ExitBadInput;
}

/*
 * Pictures are held in two forms: Image, plain pixels that the queries read, and SDL surfaces,
 * which load, blit and save. Screenshots, composed references and text lines are drawn on a 32-bit
 * canvas and then copied out into an Image, so results from different sources compare pixel by
 * pixel. The queries first clamp their box to the images and then read through pixel, which checks
 * no bounds itself. Failures to load, draw or measure throw std::runtime_error, and the owning
 * pointers release surfaces and fonts on the way out.
 */
#include "tests/e2e/screen_image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

// A surface released when it goes out of scope, throws included.
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A surface of 32 bits per pixel, 0x00RRGGBB, that our Image copies from.
Surface make_canvas(int width, int height) {
    // The alpha mask is 0, so the canvas has no alpha channel, and what is blended onto it leaves
    // plain colour behind.
    SDL_Surface* s =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    if (!s) throw std::runtime_error("cannot make a surface");
    return Surface(s, SDL_FreeSurface);
}

Surface load_surface(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) throw std::runtime_error("cannot read " + path + ": " + IMG_GetError());
    return Surface(s, SDL_FreeSurface);
}

// Copies the part (x, y, width, height) of a canvas into an Image.
Image image_from_canvas(SDL_Surface* canvas, int x, int y, int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    // Starts all black; pixels of the part that lie off the canvas stay so. With x = -2, columns 0
    // and 1 stay black and column 2 takes canvas column 0.
    image.pixels.assign(static_cast<size_t>(width) * height, 0);
    SDL_LockSurface(canvas);
    for (int row = 0; row < height; ++row) {
        int sy = y + row;
        if (sy < 0 || sy >= canvas->h) continue;
        // pitch counts bytes and can exceed width * 4, so the row is found in bytes before the
        // cast to pixels.
        auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(canvas->pixels) +
                                                       static_cast<size_t>(sy) * canvas->pitch);
        for (int col = 0; col < width; ++col) {
            int sx = x + col;
            if (sx < 0 || sx >= canvas->w) continue;
            // The top byte is unused by the canvas format and is cleared to keep Image's 0xRRGGBB
            // form.
            image.pixels[static_cast<size_t>(row) * width + col] = line[sx] & 0xFFFFFF;
        }
    }
    SDL_UnlockSurface(canvas);
    return image;
}

// Draws source over the canvas at (x, y): through its alpha when blend is set, opaque otherwise.
void draw_on(SDL_Surface* canvas, SDL_Surface* source, SDL_Rect* src, int x, int y, bool blend) {
    // This changes the source surface itself, so a later blit of it would be opaque too. Callers
    // draw a loaded surface once.
    if (!blend) SDL_SetAlpha(source, 0, 0);
    // SDL reads only the position from dest; the size comes from the source, and SDL clips at the
    // canvas edges.
    SDL_Rect dest{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(source, src, canvas, &dest);
}

// A font opened for one use and closed when it goes out of scope.
using Font = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

Font open_font(const std::string& path, int point_size) {
    // Initialised once, at the first call, and the outcome is kept: after a failure, later calls
    // throw as well.
    static const bool started = TTF_Init() == 0;
    if (!started) throw std::runtime_error(std::string("TTF_Init failed: ") + TTF_GetError());
    TTF_Font* font = TTF_OpenFont(path.c_str(), point_size);
    if (!font) throw std::runtime_error("cannot open " + path + ": " + TTF_GetError());
    return Font(font, TTF_CloseFont);
}

Surface canvas_from_image(const Image& image) {
    Surface canvas = make_canvas(image.width, image.height);
    SDL_LockSurface(canvas.get());
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) +
                                                 static_cast<size_t>(y) * canvas->pitch);
        // Copied row by row because canvas rows may be padded. image.pixels must hold width *
        // height values.
        std::copy_n(image.pixels.begin() + static_cast<long>(y) * image.width, image.width, line);
    }
    SDL_UnlockSurface(canvas.get());
    return canvas;
}

// The part of box inside the image. In an image 100 wide, x = -5 with w = 20 becomes x = 0 with w
// = 15; x = 120 with w = 10 gets w = 0 instead of a negative width.
Box clamp_to(const Image& image, const Box& box) {
    int x0 = std::max(0, box.x), y0 = std::max(0, box.y);
    int x1 = std::min(image.width, box.x + box.w), y1 = std::min(image.height, box.y + box.h);
    return Box{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Something of this colour already in the reference doesn't count, so artwork in the text's colour
// isn't taken for text.
bool is_new(const Image& shot, const Image& reference, int x, int y, Rgb colour, int tolerance) {
    return near(pixel(shot, x, y), colour, tolerance) &&
           !near(pixel(reference, x, y), colour, tolerance);
}

}  // namespace

std::string describe(const Box& box) {
    return "(" + std::to_string(box.x) + ", " + std::to_string(box.y) + ") " +
           std::to_string(box.w) + " x " + std::to_string(box.h);
}

Rgb pixel(const Image& image, int x, int y) {
    // x and y must lie inside the image. 0xFF8000 gives r 255, g 128, b 0, the casts dropping the
    // higher bits.
    uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
    return Rgb{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
               static_cast<uint8_t>(p)};
}

bool near(Rgb a, Rgb b, int tolerance) {
    // The channels are promoted to int before subtracting, so 3 - 250 gives -247 and doesn't wrap.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Image capture(const XServer& x, const WindowPlace& place) {
    char path[] = "/tmp/varentis-shot-XXXXXX.png";
    // The 4 is the length of ".png", which mkstemps leaves in place while it fills in the X's. The
    // descriptor is closed because import writes to the file by its name.
    int fd = mkstemps(path, 4);
    if (fd < 0) throw std::runtime_error("cannot make a screenshot file");
    close(fd);
    bool ok = false;
    run_x_tool(x, {"import", "-window", "root", path}, &ok);
    try {
        if (!ok) throw std::runtime_error("import could not take a screenshot");
        Surface loaded = load_surface(path);
        std::remove(path);
        Surface canvas = make_canvas(loaded->w, loaded->h);
        draw_on(canvas.get(), loaded.get(), nullptr, 0, 0, false);
        // The cut to the window happens here, since import took the whole root window.
        return image_from_canvas(canvas.get(), place.x, place.y, place.width, place.height);
    } catch (...) {
        std::remove(path);
        throw;
    }
}

Image compose(const std::string& ressources, const std::vector<Layer>& layers) {
    Surface background = load_surface(ressources + "/background.png");
    // The background's size sets the size of the picture; layers reaching past it are clipped.
    Surface canvas = make_canvas(background->w, background->h);
    draw_on(canvas.get(), background.get(), nullptr, 0, 0, false);
    for (const Layer& layer : layers) {
        Surface sheet = load_surface(ressources + "/" + layer.file);
        SDL_Rect src{static_cast<Sint16>(layer.src.x), static_cast<Sint16>(layer.src.y),
                     static_cast<Uint16>(layer.src.w), static_cast<Uint16>(layer.src.h)};
        draw_on(canvas.get(), sheet.get(), &src, layer.x, layer.y, layer.blend);
    }
    return image_from_canvas(canvas.get(), 0, 0, canvas->w, canvas->h);
}

double match_share(const Image& a, const Image& b, const Box& box, int tolerance) {
    Box inside = clamp_to(a, clamp_to(b, box));
    // A box wholly outside either image counts as no match, which also avoids dividing by zero.
    if (inside.w == 0 || inside.h == 0) return 0.0;
    int matching = 0;
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        for (int x = inside.x; x < inside.x + inside.w; ++x) {
            if (near(pixel(a, x, y), pixel(b, x, y), tolerance)) ++matching;
        }
    }
    return static_cast<double>(matching) / (static_cast<double>(inside.w) * inside.h);
}

double match_share_at(const Image& image, const Box& box, int other_x, int other_y, int tolerance) {
    Box inside = clamp_to(image, box);
    Box other = clamp_to(image, Box{other_x, other_y, inside.w, inside.h});
    // If the second place is cut by an edge, the two can't be compared offset by offset, so the
    // result is 0.
    if (other.w != inside.w || other.h != inside.h || inside.w == 0 || inside.h == 0) return 0.0;
    int matching = 0;
    for (int y = 0; y < inside.h; ++y) {
        for (int x = 0; x < inside.w; ++x) {
            if (near(pixel(image, inside.x + x, inside.y + y),
                     pixel(image, other.x + x, other.y + y), tolerance)) {
                ++matching;
            }
        }
    }
    return static_cast<double>(matching) / (static_cast<double>(inside.w) * inside.h);
}

int count_new(const Image& shot, const Image& reference, const Box& box, Rgb colour,
              int tolerance) {
    Box inside = clamp_to(shot, clamp_to(reference, box));
    int count = 0;
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        for (int x = inside.x; x < inside.x + inside.w; ++x) {
            if (is_new(shot, reference, x, y, colour, tolerance)) ++count;
        }
    }
    return count;
}

Box bounds_new(const Image& shot, const Image& reference, const Box& box, Rgb colour,
               int tolerance) {
    Box inside = clamp_to(shot, clamp_to(reference, box));
    // Starts inverted, so the first pixel found sets all four edges.
    int x0 = inside.x + inside.w, y0 = inside.y + inside.h, x1 = -1, y1 = -1;
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        for (int x = inside.x; x < inside.x + inside.w; ++x) {
            if (!is_new(shot, reference, x, y, colour, tolerance)) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    // Clamped coordinates are never negative, so x1 is still -1 only when nothing was found.
    if (x1 < 0) return Box{};
    // The edges are inclusive: pixels from x 10 to 14 give a width of 5.
    return Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Image with_text_line(const Image& base, const std::string& font_file, int point_size,
                     const std::string& text, int x, int y, Rgb colour, Box part) {
    // SDL_ttf reports an error for text of zero width, so an empty text returns the base before
    // any font is opened.
    if (text.empty()) return base;
    Font font = open_font(font_file, point_size);
    const SDL_Color tone{colour.r, colour.g, colour.b, 0};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font.get(), text.c_str(), tone);
    if (!rendered) throw std::runtime_error("cannot render \"" + text + "\": " + TTF_GetError());
    // Owned before the canvas is made, because making it can throw.
    Surface owned(rendered, SDL_FreeSurface);
    Surface canvas = canvas_from_image(base);
    SDL_Rect src{static_cast<Sint16>(part.x), static_cast<Sint16>(part.y),
                 static_cast<Uint16>(part.w), static_cast<Uint16>(part.h)};
    // With a part given, its top left corner lands at (x, y), not the corner of the whole text.
    draw_on(canvas.get(), owned.get(), part.w ? &src : nullptr, x, y, true);
    return image_from_canvas(canvas.get(), 0, 0, base.width, base.height);
}

Box text_extent(const std::string& font_file, int point_size, const std::string& text) {
    Font font = open_font(font_file, point_size);
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font.get(), text.c_str(), &width, &height) != 0) {
        throw std::runtime_error("cannot measure \"" + text + "\": " + TTF_GetError());
    }
    return Box{0, 0, width, height};
}

std::string save_picture(const Image& image, const std::string& path) {
    Surface canvas = canvas_from_image(image);
    // A failed write gives "", but failing to make the canvas throws.
    return SDL_SaveBMP(canvas.get(), path.c_str()) == 0 ? path : "";
}

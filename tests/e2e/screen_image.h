// Pictures of the screen and of what it should show: screenshots of the X server cut to the
// program's window, reference pictures composed from the program's own resource files, and the
// pixel queries the tests make on them. Coordinates are window pixels, (0, 0) at the top left.
#ifndef VARENTIS_E2E_SCREEN_IMAGE_H
#define VARENTIS_E2E_SCREEN_IMAGE_H

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/x_server.h"

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb kOrange{255, 128, 0};  // accent text
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// width x height pixels, rows top to bottom, each 0xRRGGBB.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // w == 0 means no pixel was found
};

// "(x, y) w x h", for failure messages.
std::string describe(const Box& box);

Rgb pixel(const Image& image, int x, int y);

// True when every channel of a differs from b's by at most tolerance.
bool near(Rgb a, Rgb b, int tolerance);

// A screenshot of the whole screen of x, cut to the rectangle of place. Throws
// std::runtime_error when it can't be taken or read.
Image capture(const XServer& x, const WindowPlace& place);

// One sheet drawn over a reference picture: the part src of the file, put at (x, y), blended
// through its alpha channel when `blend` is set (sheets used as loaded) and copied opaque
// otherwise (sheets converted to the screen's format).
struct Layer {
    std::string file;
    Box src;
    int x, y;
    bool blend;
};

// The picture the window shows without its texts: the file "background" of the folder with the
// layers drawn over it in order. Throws when a file can't be read.
Image compose(const std::string& ressources, const std::vector<Layer>& layers);

// Share, from 0 to 1, of the pixels of box that match in a and b within tolerance.
double match_share(const Image& a, const Image& b, const Box& box, int tolerance);

// Share, from 0 to 1, of the pixels of box that match, within tolerance, the pixels of the
// same image at the same offsets from (other_x, other_y): two places that should look alike.
double match_share_at(const Image& image, const Box& box, int other_x, int other_y, int tolerance);

// Pixels of box that are near colour in shot but not in reference: what was drawn in that
// colour over the reference, such as text.
int count_new(const Image& shot, const Image& reference, const Box& box, Rgb colour, int tolerance);

// The smallest box around the pixels counted by count_new.
Box bounds_new(const Image& shot, const Image& reference, const Box& box, Rgb colour,
               int tolerance);

// A copy of base with one line of text (UTF-8) drawn at (x, y) as the program draws it: rendered
// anti-aliased by SDL_ttf from the font file at point_size and blended through its alpha; only
// the part of the rendered text given, when part.w is not 0. Throws std::runtime_error when the
// font can't be opened or the text can't be rendered.
Image with_text_line(const Image& base, const std::string& font_file, int point_size,
                     const std::string& text, int x, int y, Rgb colour, Box part = Box{});

// Size in pixels (w, h; x and y 0) of the text rendered from the font file at point_size;
// throws as above.
Box text_extent(const std::string& font_file, int point_size, const std::string& text);

// Writes the image as a BMP file for a failure's post-mortem; returns the path written, or "".
std::string save_picture(const Image& image, const std::string& path);

#endif

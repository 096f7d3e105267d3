// Draws the interface images into the folder given on the command line.
// Every picture is computed here from shapes and colours, so each build writes the same files.
// Shapes are measured with signed distances and anti-aliased by coverage: a pixel whose centre
// lies d pixels inside an edge is covered by 0.5 + d, limited to [0, 1].
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Colour { float r, g, b; };  // each channel 0..255

struct Canvas {
    int width, height;
    std::vector<float> px;  // width * height * 4: r, g, b (0..255), alpha (0..1), rows top down
};

// A rectangle from (x0, y0) to (x1, y1) in pixel edges, its corners rounded with the given radius.
struct Box { float x0, y0, x1, y1, radius; };

struct Point { float x, y; };

const float kPi = 3.14159265f;

// The theme: a deep blue-grey window, dark slate controls for white captions, light ones for black
// captions, orange as the accent and a blue that answers it.
const Colour kBody = {27, 34, 45};
const Colour kBandTop = {44, 55, 72};
const Colour kBandBottom = {31, 39, 52};
const Colour kFooterTop = {23, 29, 39};
const Colour kFooterBottom = {18, 23, 31};
const Colour kShadowLine = {12, 15, 21};
const Colour kOrange = {255, 128, 0};
const Colour kBlue = {56, 140, 232};
const Colour kBlack = {0, 0, 0};
const Colour kWhite = {255, 255, 255};

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

float coverage(float distance) { return clamp01(0.5f - distance); }

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Canvas make_canvas(int width, int height, Colour c, float alpha) {
    Canvas canvas{width, height, std::vector<float>(static_cast<size_t>(width) * height * 4)};
    for (size_t i = 0; i < canvas.px.size(); i += 4) {
        canvas.px[i] = c.r;
        canvas.px[i + 1] = c.g;
        canvas.px[i + 2] = c.b;
        canvas.px[i + 3] = alpha;
    }
    return canvas;
}

// Lays colour c with opacity alpha over pixel (x, y) ("over" compositing on straight alpha).
void paint(Canvas& canvas, int x, int y, Colour c, float alpha) {
    if (alpha <= 0 || x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    float* p = &canvas.px[(static_cast<size_t>(y) * canvas.width + x) * 4];
    const float kept = p[3] * (1 - alpha);
    const float out = alpha + kept;
    p[0] = (c.r * alpha + p[0] * kept) / out;
    p[1] = (c.g * alpha + p[1] * kept) / out;
    p[2] = (c.b * alpha + p[2] * kept) / out;
    p[3] = out;
}

// Signed distance from (x, y) to the edge of the box: negative inside.
float box_distance(const Box& b, float x, float y) {
    const float half_w = (b.x1 - b.x0) / 2, half_h = (b.y1 - b.y0) / 2;
    const float qx = std::fabs(x - (b.x0 + half_w)) - half_w + b.radius;
    const float qy = std::fabs(y - (b.y0 + half_h)) - half_h + b.radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - b.radius;
}

// Fills the box with a vertical gradient from top to bottom.
void fill_box(Canvas& canvas, const Box& b, Colour top, Colour bottom, float alpha = 1) {
    for (int y = static_cast<int>(b.y0); y < static_cast<int>(std::ceil(b.y1)); ++y) {
        const Colour c = mix(top, bottom, clamp01((y + 0.5f - b.y0) / (b.y1 - b.y0)));
        for (int x = static_cast<int>(b.x0); x < static_cast<int>(std::ceil(b.x1)); ++x) {
            paint(canvas, x, y, c, alpha * coverage(box_distance(b, x + 0.5f, y + 0.5f)));
        }
    }
}

// Draws a ring of the given width just inside the edge of the box.
void stroke_box(Canvas& canvas, const Box& b, float width, Colour c, float alpha = 1) {
    for (int y = static_cast<int>(b.y0); y < static_cast<int>(std::ceil(b.y1)); ++y) {
        for (int x = static_cast<int>(b.x0); x < static_cast<int>(std::ceil(b.x1)); ++x) {
            const float d = box_distance(b, x + 0.5f, y + 0.5f);
            paint(canvas, x, y, c, alpha * coverage(std::fabs(d + width / 2) - width / 2));
        }
    }
}

// Darkens the top of the box, fading out over depth pixels: the inner shadow of a sunk control.
void shade_top(Canvas& canvas, const Box& b, float depth, float alpha) {
    for (int y = static_cast<int>(b.y0); y < static_cast<int>(b.y0 + depth); ++y) {
        const float fade = alpha * (1 - (y + 0.5f - b.y0) / depth);
        for (int x = static_cast<int>(b.x0); x < static_cast<int>(std::ceil(b.x1)); ++x) {
            paint(canvas, x, y, kBlack, fade * coverage(box_distance(b, x + 0.5f, y + 0.5f)));
        }
    }
}

void fill_disc(Canvas& canvas, Point centre, float radius, Colour c, float alpha = 1) {
    for (int y = static_cast<int>(centre.y - radius) - 1; y <= centre.y + radius + 1; ++y) {
        for (int x = static_cast<int>(centre.x - radius) - 1; x <= centre.x + radius + 1; ++x) {
            const float d = std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y) - radius;
            paint(canvas, x, y, c, alpha * coverage(d));
        }
    }
}

float segment_distance(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t = clamp01(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy));
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Draws a line of the given width through the points, with round ends and joints. Each pixel is
// painted once, from its distance to the nearest segment, so joints show no overlap.
void draw_polyline(Canvas& canvas, const std::vector<Point>& points, float width, Colour c) {
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const Point p = {x + 0.5f, y + 0.5f};
            float d = 1e9f;
            for (size_t i = 1; i < points.size(); ++i) {
                d = std::min(d, segment_distance(p, points[i - 1], points[i]));
            }
            paint(canvas, x, y, c, coverage(d - width / 2));
        }
    }
}

// Fills the triangle a, b, c, given in either winding order.
void fill_triangle(Canvas& canvas, Point a, Point b, Point c, Colour colour) {
    const Point corners[3] = {a, b, c};
    const float winding = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0 ? 1.0f : -1.0f;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            float d = -1e9f;
            for (int i = 0; i < 3; ++i) {
                const Point p = corners[i], q = corners[(i + 1) % 3];
                const float len = std::hypot(q.x - p.x, q.y - p.y);
                const float cross = (q.x - p.x) * (y + 0.5f - p.y) - (q.y - p.y) * (x + 0.5f - p.x);
                d = std::max(d, -winding * cross / len);
            }
            paint(canvas, x, y, colour, coverage(d));
        }
    }
}

// [looks] The three rows of every sprite sheet, top to bottom.
enum Look { LookIdle, LookHover, LookPressed, LookCount };

// Dark slate controls that carry white captions.
struct SlateLook {
    Colour top, bottom;    // body gradient
    Colour edge;           // outline
    float edge_alpha;
    float highlight;       // opacity of the 1-pixel light line under the top edge
    float sink;            // opacity of the inner shadow of a pressed control
    float drop;            // offset of the body, pixels: a pressed control sits lower
};

// [looks]
const SlateLook kSlateLooks[] = {
    {{76, 92, 116}, {50, 62, 81}, {10, 13, 19}, 1.0f, 0.30f, 0.0f, 0},      // LookIdle
    {{96, 114, 140}, {62, 77, 99}, {255, 140, 30}, 0.85f, 0.40f, 0.0f, 0},  // LookHover
    {{34, 43, 57}, {50, 62, 80}, {200, 104, 12}, 0.90f, 0.0f, 0.55f, 1},    // LookPressed
};
static_assert(sizeof kSlateLooks / sizeof kSlateLooks[0] == LookCount, "one slate look per row");

// Draws one slate control in the width x height row of a sheet that starts at y row_top. Its body
// leaves the last pixel row for a soft shadow, which a pressed control covers as it sinks.
void draw_slate(Canvas& canvas, int row_top, int width, int height, float radius,
                const SlateLook& look) {
    const float top = static_cast<float>(row_top), w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Box body = {1, top + look.drop, w - 1, top + h - 1 + look.drop, radius};
    const Box shadow = {1, top + 1, w - 1, top + h, radius};
    if (look.drop == 0) fill_box(canvas, shadow, kBlack, kBlack, 0.35f);
    fill_box(canvas, body, look.top, look.bottom);
    if (look.sink > 0) shade_top(canvas, body, 5, look.sink);
    if (look.highlight > 0) {
        fill_box(canvas, {body.x0 + radius / 2, body.y0 + 1, body.x1 - radius / 2, body.y0 + 2, 0},
                 kWhite, kWhite, look.highlight);
    }
    stroke_box(canvas, body, 1, look.edge, look.edge_alpha);
}

// A sheet of the three slate looks; opaque sheets are drawn over the window body, since the
// program converts them to the screen format and their corners then show what they hold.
Canvas slate_sheet(int w, int h, float radius, bool with_alpha) {
    Canvas canvas = make_canvas(w, h * LookCount, kBody, with_alpha ? 0.0f : 1.0f);
    for (int look = 0; look < LookCount; ++look) {
        draw_slate(canvas, look * h, w, h, radius, kSlateLooks[look]);
    }
    return canvas;
}

// The drop-down arrow of a captioned switch: pointing down while closed, up and orange while open.
void draw_chevron(Canvas& canvas, float cx, float cy, bool open) {
    const float dy = open ? -2.5f : 2.5f;
    draw_polyline(canvas, {{cx - 5, cy - dy}, {cx, cy + dy}, {cx + 5, cy - dy}}, 2,
                  open ? kOrange : Colour{220, 227, 236});
}

Canvas switch_sheet() {
    const int w = 160, h = 24;
    Canvas canvas = slate_sheet(w, h, 5, false);
    for (int look = 0; look < LookCount; ++look) {
        const float top = static_cast<float>(look * h) + kSlateLooks[look].drop;
        fill_box(canvas, {133, top + 5, 134, top + h - 6, 0}, kShadowLine, kShadowLine, 0.6f);
        fill_box(canvas, {134, top + 5, 135, top + h - 6, 0}, kWhite, kWhite, 0.12f);
        draw_chevron(canvas, 147, top + 11.5f, look == LookPressed);
    }
    return canvas;
}

// Light list items that carry black captions; the chosen one is marked by an orange bar.
struct ItemLook { Colour top, bottom, bar; float bar_alpha; };

// [looks]
const ItemLook kItemLooks[] = {
    {{240, 243, 247}, {224, 229, 236}, kBlue, 0.0f},        // LookIdle
    {{226, 237, 250}, {206, 223, 245}, kBlue, 1.0f},        // LookHover
    {{255, 233, 206}, {255, 212, 164}, kOrange, 1.0f},      // LookPressed
};
static_assert(sizeof kItemLooks / sizeof kItemLooks[0] == LookCount, "one item look per row");

Canvas item_sheet() {
    const int w = 128, h = 24;
    Canvas canvas = make_canvas(w, h * LookCount, kBody, 1);
    for (int look = 0; look < LookCount; ++look) {
        const float top = static_cast<float>(look * h);
        const ItemLook& l = kItemLooks[look];
        fill_box(canvas, {0, top, w, top + h, 0}, l.top, l.bottom);
        fill_box(canvas, {0, top + h - 1, w, top + h, 0}, {168, 178, 192}, {168, 178, 192});
        stroke_box(canvas, {0, top - 1, w, top + h + 1, 0}, 1, {112, 126, 146});
        fill_box(canvas, {1, top, 4, top + h - 1, 0}, l.bar, l.bar, l.bar_alpha);
    }
    return canvas;
}

// The text field: a light well framed on the left, top and bottom. Its right end runs on past
// the image, since fields show only its left part, as wide as they are.
Canvas field_image() {
    const int w = 256, h = 24;
    Canvas canvas = make_canvas(w, h, kBody, 1);
    const Box well = {0, 0, w + 16.0f, h, 3};
    fill_box(canvas, well, {226, 231, 238}, {250, 251, 253});
    shade_top(canvas, well, 4, 0.10f);
    stroke_box(canvas, well, 1, {86, 100, 122});
    fill_box(canvas, {2, h - 2.0f, w + 16.0f, h - 1.0f, 0}, kBlue, kBlue, 0.55f);
    return canvas;
}

// The coordinate toggle: a pill track with a round knob, left while off, right on an orange
// track while on.
struct ToggleLook { Colour track_top, track_bottom, edge, knob; float edge_alpha, knob_x; };

// [looks]
const ToggleLook kToggleLooks[] = {
    {{40, 50, 65}, {62, 75, 95}, {10, 13, 19}, {198, 206, 217}, 1.0f, 12},        // LookIdle
    {{50, 62, 80}, {76, 91, 114}, {255, 140, 30}, {255, 255, 255}, 0.85f, 12},    // LookHover
    {{214, 100, 0}, {255, 150, 40}, {150, 70, 0}, {255, 255, 255}, 1.0f, 36},     // LookPressed
};
static_assert(sizeof kToggleLooks / sizeof kToggleLooks[0] == LookCount, "one toggle look per row");

Canvas toggle_sheet() {
    const int w = 48, h = 24;
    Canvas canvas = make_canvas(w, h * LookCount, kBody, 1);
    for (int look = 0; look < LookCount; ++look) {
        const float top = static_cast<float>(look * h);
        const ToggleLook& l = kToggleLooks[look];
        const Box track = {2, top + 3, w - 2.0f, top + h - 3, 9};
        fill_box(canvas, track, l.track_top, l.track_bottom);
        shade_top(canvas, track, 5, 0.25f);
        stroke_box(canvas, track, 1, l.edge, l.edge_alpha);
        fill_disc(canvas, {l.knob_x, top + 13}, 7.5f, kBlack, 0.35f);
        fill_disc(canvas, {l.knob_x, top + 12}, 7.5f, l.knob);
    }
    return canvas;
}

// The house glyph of the home icon, in a 48 x 32 row whose top is at y top.
void draw_house(Canvas& canvas, float top, Colour roof, Colour walls) {
    const float door_x0 = 21.5f, door_x1 = 26.5f, wall_top = top + 15, ground = top + 25;
    fill_box(canvas, {15, wall_top, door_x0, ground, 0}, walls, walls);
    fill_box(canvas, {door_x1, wall_top, 33, ground, 0}, walls, walls);
    fill_box(canvas, {door_x0, wall_top, door_x1, top + 19, 0}, walls, walls);
    fill_box(canvas, {29, top + 7, 32, top + 13, 0}, roof, roof);
    fill_triangle(canvas, {10.5f, top + 16.5f}, {24, top + 5}, {37.5f, top + 16.5f}, roof);
}

// [looks] Glyph colours of the home icon's rows: roof, walls.
const Colour kHouseLooks[][2] = {
    {{226, 232, 240}, {226, 232, 240}},  // LookIdle
    {kOrange, {255, 255, 255}},          // LookHover
    {{255, 150, 40}, {200, 208, 220}},   // LookPressed
};
static_assert(sizeof kHouseLooks / sizeof kHouseLooks[0] == LookCount, "one house look per row");

Canvas home_sheet() {
    const int w = 48, h = 32;
    Canvas canvas = slate_sheet(w, h, 6, true);
    for (int look = 0; look < LookCount; ++look) {
        const float top = static_cast<float>(look * h) + kSlateLooks[look].drop;
        draw_house(canvas, top, kHouseLooks[look][0], kHouseLooks[look][1]);
    }
    return canvas;
}

// The window background: a top band behind the title and the menu bar (y 0 to 64), a calm body,
// and a bottom band behind the status line (from y 574).
Canvas background_image() {
    const int w = 800, h = 600, band = 64, footer = 574;
    Canvas canvas = make_canvas(w, h, kBody, 1);
    fill_box(canvas, {0, 0, w, band, 0}, kBandTop, kBandBottom);
    fill_box(canvas, {0, 0, w, 1, 0}, kWhite, kWhite, 0.10f);
    fill_box(canvas, {0, band, w, band + 1.0f, 0}, kShadowLine, kShadowLine);
    fill_box(canvas, {0, band + 1.0f, w, band + 6.0f, 0}, kBlack, kBody, 0.35f);
    for (int x = 0; x < w; ++x) {
        const float fade = std::sin(kPi * (x + 0.5f) / w);
        paint(canvas, x, band - 1, kOrange, 0.55f * fade * fade);
    }
    fill_box(canvas, {0, footer, w, h, 0}, kFooterTop, kFooterBottom);
    fill_box(canvas, {0, footer, w, footer + 1.0f, 0}, {52, 64, 82}, {52, 64, 82});
    return canvas;
}

// The blank preview: a dark panel with a faint ten-by-ten grid, its middle lines a little
// stronger, inside a thin frame.
Canvas preview_image() {
    const int size = 400, step = 40;
    Canvas canvas = make_canvas(size, size, {19, 24, 33}, 1);
    for (int i = step; i < size; i += step) {
        const float alpha = i == size / 2 ? 0.10f : 0.045f;
        fill_box(canvas, {static_cast<float>(i), 0, i + 1.0f, size, 0}, kWhite, kWhite, alpha);
        fill_box(canvas, {0, static_cast<float>(i), size, i + 1.0f, 0}, kWhite, kWhite, alpha);
    }
    stroke_box(canvas, {0, 0, size, size, 0}, 1, {66, 80, 101});
    return canvas;
}

// Points of an Archimedean spiral around centre, turned by angle, out to radius.
std::vector<Point> spiral(Point centre, float angle, float radius) {
    const int steps = 60;
    const float turns = 1.35f;
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = 0.12f + 0.88f * i / steps;
        const float a = angle + t * turns * 2 * kPi;
        const float r = radius * t;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return points;
}

// The window icon: two interleaved spirals, orange and blue, on a dark rounded tile.
Canvas icon_image() {
    const int size = 48;
    Canvas canvas = make_canvas(size, size, kBody, 0);
    const Box tile = {1, 1, size - 1.0f, size - 1.0f, 10};
    fill_box(canvas, tile, {52, 65, 86}, {24, 30, 41});
    stroke_box(canvas, tile, 1, {10, 13, 19});
    const Point centre = {24, 24};
    const std::vector<Point> a = spiral(centre, 0, 19), b = spiral(centre, kPi, 19);
    draw_polyline(canvas, a, 3.2f, kOrange);
    draw_polyline(canvas, b, 3.2f, kBlue);
    fill_disc(canvas, a.back(), 2.6f, {255, 190, 120});
    fill_disc(canvas, b.back(), 2.6f, {150, 200, 255});
    return canvas;
}

uint8_t to_byte(float v) {
    return static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, v))));
}

bool write_png(const std::string& path, const Canvas& canvas, bool with_alpha) {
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
    const int channels = with_alpha ? 4 : 3;
    png_set_IHDR(png, info, canvas.width, canvas.height, 8,
                 with_alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(canvas.width) * channels);
    for (int y = 0; y < canvas.height; ++y) {
        const float* p = &canvas.px[static_cast<size_t>(y) * canvas.width * 4];
        for (int x = 0; x < canvas.width; ++x, p += 4) {
            for (int c = 0; c < channels; ++c) {
                row[static_cast<size_t>(x) * channels + c] = to_byte(c == 3 ? p[3] * 255 : p[c]);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return fclose(file) == 0;
}

// [images] The files written, in the order the program loads them.
enum ImageFile {
    Background, LargeButtons, ListItems, SmallButtons, Switches, Field, Toggle, Preview, Home, Icon,
    ImageFileCount
};

struct ImageEntry {
    const char* name;
    bool with_alpha;  // used by the program as loaded; the others are converted on loading
};

// [images]
const ImageEntry kImages[] = {
    {"background.png", false},  // Background
    {"bouton1.png", true},      // LargeButtons
    {"bouton2.png", false},     // ListItems
    {"bouton3.png", false},     // SmallButtons
    {"switch1.png", false},     // Switches
    {"saisie.png", false},      // Field
    {"switchab.png", false},    // Toggle
    {"apercu.png", false},      // Preview
    {"home.png", true},         // Home
    {"varentis.png", true},     // Icon
};
static_assert(sizeof kImages / sizeof kImages[0] == ImageFileCount, "one entry per image file");

Canvas draw_image(ImageFile file) {
    switch (file) {
    case Background: return background_image();
    case LargeButtons: return slate_sheet(160, 32, 6, true);
    case ListItems: return item_sheet();
    case SmallButtons: return slate_sheet(128, 24, 5, false);
    case Switches: return switch_sheet();
    case Field: return field_image();
    case Toggle: return toggle_sheet();
    case Preview: return preview_image();
    case Home: return home_sheet();
    case Icon: return icon_image();
    case ImageFileCount: break;
    }
    return make_canvas(1, 1, kBlack, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    for (int i = 0; i < ImageFileCount; ++i) {
        const ImageEntry& e = kImages[i];
        if (!write_png(folder + e.name, draw_image(static_cast<ImageFile>(i)), e.with_alpha)) {
            fprintf(stderr, "cannot write %s%s\n", folder.c_str(), e.name);
            return 1;
        }
    }
    return 0;
}

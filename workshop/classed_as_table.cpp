#include "workshop/classed_as_table.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "gui/element.h"
#include "gui/render.h"
#include "net/network.h"
#include "view/curve_plot.h"
#include "view/summary.h"
#include "workshop/screens/ids.h"

namespace {

constexpr uint32_t kGround = 0x101828;   // the curve plot's, so that the two read as one column
constexpr int kCaptionLeft = 4;          // pixels
constexpr int kColumnRight[2] = {128, 172};  // right edges of the "A" and "B" columns, pixels

// text with its right edge at x.
void draw_right_aligned(const Gui& gui, SDL_Surface* surface, const char* text, int x, int y) {
    draw_text_on(gui, surface, text, x - text_line_width(gui, text, StyleTiny), y, StyleTiny);
}

}  // namespace

void draw_classed_as_table(const Gui& gui, const Network& network) {
    const int32_t index = find_element(gui, IdClassedAsTable);
    if (index < 0 || !gui.elements[index].image) return;
    SDL_Surface* canvas = gui.elements[index].image;
    fill_rgb(canvas, 0, 0, canvas->w, canvas->h, kGround);
    ClassedAsRow rows[kClassedAsRowCount];
    const int32_t count = classed_as_rows(network, rows);
    if (count == 0) return;
    // The rows share the canvas's height, closer than the font's own line height where need be.
    const int height = std::min(text_line_height(gui, StyleTiny), canvas->h / (count + 1));
    draw_text_on(gui, canvas, "Classés comme", kCaptionLeft, 0, StyleTiny | StyleAccent);
    draw_right_aligned(gui, canvas, "A", kColumnRight[0], 0);
    draw_right_aligned(gui, canvas, "B", kColumnRight[1], 0);
    for (int32_t r = 0; r < count; ++r) {
        const int y = (r + 1) * height;
        char figure[16];
        draw_text_on(gui, canvas, rows[r].caption, kCaptionLeft, y, StyleTiny);
        snprintf(figure, sizeof figure, "%ld", static_cast<long>(rows[r].as_a));
        draw_right_aligned(gui, canvas, figure, kColumnRight[0], y);
        snprintf(figure, sizeof figure, "%ld", static_cast<long>(rows[r].as_b));
        draw_right_aligned(gui, canvas, figure, kColumnRight[1], y);
    }
}

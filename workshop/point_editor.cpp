#include "workshop/point_editor.h"

#include <SDL.h>

#include <vector>

#include "gui/element.h"
#include "workshop/screens/screens.h"
#include "net/network.h"
#include "sets/network_recipe.h"
#include "workshop/build_form.h"
#include "view/preview.h"
#include "workshop/settings.h"
#include "workshop/workshop.h"

namespace {

constexpr int32_t kMarkSide = 8;          // pixels
constexpr int32_t kRingThickness = 2;     // pixels of a test point's ring
constexpr Uint32 kWhite = 0xFFFFFF;

// SDL ticks (ms) at which the last point was added, for the whole process.
uint32_t last_point_ticks = 0;

// The text of the element id, or null when there is none.
const char* element_text(const Gui& gui, int32_t id) {
    int32_t index = find_element(gui, id);
    return index >= 0 ? gui.elements[index].text : nullptr;
}

// The RRGGBB colour typed in the field id as the form reads it, or fallback when the text does
// not start with a hexadecimal number.
Uint32 field_colour(const Gui& gui, int32_t id, Uint32 fallback) {
    const char* text = element_text(gui, id);
    uint32_t rgb = 0;
    return text && read_colour_field(text, rgb) ? rgb : fallback;
}

Uint32 map_colour(const SDL_Surface* surface, Uint32 rgb) {
    uint8_t colour[4] = {};
    set_colour_rgb(colour, rgb);
    return SDL_MapRGB(surface->format, colour[0], colour[1], colour[2]);
}

}  // namespace

void add_placed_point(const Gui& gui, Workshop& workshop, const Config& config) {
    add_placed_point_at(gui, workshop, config, SDL_GetTicks());
}

void add_placed_point_at(const Gui& gui, Workshop& workshop, const Config& config, uint32_t ticks) {
    if (ticks - last_point_ticks <= static_cast<uint32_t>(config.dessin_ms)) return;
    int32_t index = find_element(gui, IdDrawingArea);
    if (index < 0) return;
    const GuiElement& area = gui.elements[index];
    PlacedPoint point;
    point.x = (gui.mouse_x - area.dest.x) / static_cast<double>(area.src.w);
    point.y = 1.0 - (gui.mouse_y - area.dest.y) / static_cast<double>(area.src.h);
    point.point_class = workshop.point_class;
    point.test = workshop.point_test;
    workshop.placed_points.push_back(point);
    last_point_ticks = ticks;
}

void remove_last_point(Workshop& workshop) {
    if (!workshop.placed_points.empty()) workshop.placed_points.pop_back();
}

// Swapping with an empty list gives the storage back at once.
void clear_points(Workshop& workshop) { std::vector<PlacedPoint>().swap(workshop.placed_points); }

void draw_placed_points(const Gui& gui, const Workshop& workshop) {
    int32_t index = find_element(gui, IdDrawingArea);
    if (index < 0 || !gui.elements[index].image) return;
    SDL_Surface* area = gui.elements[index].image;
    // Indexed by class: 0, 1, then any other.
    const Uint32 pixels[3] = {
        map_colour(area, field_colour(gui, IdColourA, kDefaultColourA)),
        map_colour(area, field_colour(gui, IdColourB, kDefaultColourB)),
        map_colour(area, kWhite),
    };
    SDL_FillRect(area, nullptr, map_colour(area, 0));
    double width = area->w;
    double height = area->h;
    double half = kMarkSide / 2;
    for (const PlacedPoint& point : workshop.placed_points) {
        int32_t look = point.point_class == 0 || point.point_class == 1 ? point.point_class : 2;
        const double x = width * point.x;
        const double y = height * (1.0 - point.y);
        if (point.test) draw_clipped_ring(area, x, y, kMarkSide / 2, kRingThickness, pixels[look]);
        else fill_clipped_square(area, x - half, y - half, kMarkSide, pixels[look]);
    }
}

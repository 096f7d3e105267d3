#include "workshop/point_editor.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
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

// The drawing area when it is visible and (x, y) lies in it, else null.
const GuiElement* area_under(const Gui& gui, int32_t x, int32_t y) {
    const int32_t index = find_element(gui, IdDrawingArea);
    if (index < 0) return nullptr;
    const GuiElement& area = gui.elements[index];
    return area.visible && element_contains(area, x, y) ? &area : nullptr;
}

// The point of the screen position (x, y) on the area, y turned upwards, of the class and role
// that new points take.
PlacedPoint point_at(const GuiElement& area, int32_t x, int32_t y, const Workshop& workshop) {
    PlacedPoint point;
    point.x = (x - area.dest.x) / static_cast<double>(area.src.w);
    point.y = 1.0 - (y - area.dest.y) / static_cast<double>(area.src.h);
    point.point_class = workshop.point_class;
    point.test = workshop.point_test;
    return point;
}

}  // namespace

bool press_drawing_area(const Gui& gui, Workshop& workshop, int32_t x, int32_t y, uint32_t ticks) {
    PointStroke& stroke = workshop.stroke;
    const GuiElement* area = area_under(gui, x, y);
    stroke.on_area = area != nullptr;
    if (!area) return false;
    stroke.first = workshop.placed_points.size();
    stroke.last_ticks = ticks;
    workshop.placed_points.push_back(point_at(*area, x, y, workshop));
    return true;
}

bool extend_stroke(const Gui& gui, Workshop& workshop, const Config& config, uint32_t ticks) {
    PointStroke& stroke = workshop.stroke;
    if (!stroke.on_area || ticks - stroke.last_ticks <= static_cast<uint32_t>(config.dessin_ms)) return false;
    const GuiElement* area = area_under(gui, gui.mouse_x, gui.mouse_y);
    if (!area) return false;
    const PlacedPoint point = point_at(*area, gui.mouse_x, gui.mouse_y, workshop);
    std::vector<PlacedPoint>& points = workshop.placed_points;
    const size_t first = std::min(stroke.first, points.size());  // an undo may have shortened the list
    for (size_t i = first; i < points.size(); ++i) {
        if (points[i].x == point.x && points[i].y == point.y) return false;
    }
    points.push_back(point);
    stroke.last_ticks = ticks;
    return true;
}

void remove_last_point(Workshop& workshop) {
    if (!workshop.placed_points.empty()) workshop.placed_points.pop_back();
}

// Swapping with an empty list gives the storage back at once.
void clear_points(Workshop& workshop) { std::vector<PlacedPoint>().swap(workshop.placed_points); }

void format_point_counts(const Workshop& workshop, char* text, size_t size) {
    long counts[2][2] = {{0, 0}, {0, 0}};  // by role (training, test), then by class
    for (const PlacedPoint& point : workshop.placed_points) {
        if (point.point_class == 0 || point.point_class == 1) ++counts[point.test ? 1 : 0][point.point_class];
    }
    const int written = std::snprintf(text, size, "%s : %ld\n%s : %ld", kClassACaption, counts[0][0], kClassBCaption,
                                      counts[0][1]);
    if (counts[1][0] + counts[1][1] == 0 || written < 0 || static_cast<size_t>(written) >= size) return;
    std::snprintf(text + written, size - static_cast<size_t>(written), "\n%s : %ld\n%s : %ld", kTestACaption,
                  counts[1][0], kTestBCaption, counts[1][1]);
}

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

#include "workshop/map_drawing.h"

#include <algorithm>

#include "gui/element.h"
#include "gui/keys.h"
#include "gui/present.h"
#include "workshop/screens/screens.h"
#include "net/kernel.h"
#include "view/preview.h"
#include "workshop/settings.h"
#include "workshop/training_session.h"
#include "workshop/workshop.h"

namespace {

constexpr int32_t kFullCellSize = 1;  // pixels a cell of the full map

// What the events read between two bands ask of the drawing.
enum BandEvents : int32_t { BandGoOn, BandEscape, BandQuit, BandEventsCount };

// The events that a drawing takes from the queue and gives back, in their order, once it ends:
// the clicks and keys a person gives while the map is drawn (a name typed, "Sauvegarder") are
// the main loop's. SDL 1.2's queue holds 128 events; a motion that follows a motion replaces
// it, so held events stay well within that.
struct HeldEvents {
    static constexpr int32_t kCapacity = 120;
    SDL_Event events[kCapacity];
    int32_t count;
};

void hold_event(HeldEvents& held, const SDL_Event& event) {
    const bool follows_motion = held.count > 0 && event.type == SDL_MOUSEMOTION &&
                                held.events[held.count - 1].type == SDL_MOUSEMOTION;
    if (follows_motion) {
        held.events[held.count - 1] = event;
        return;
    }
    if (held.count < HeldEvents::kCapacity) held.events[held.count++] = event;
}

void give_back(HeldEvents& held) {
    for (int32_t i = 0; i < held.count; ++i) SDL_PushEvent(&held.events[i]);
    held.count = 0;
}

// Takes every queued event. Escape presses and releases belong to the drawing: a press counts
// only when Escape was not already held, so that the repeats of the Escape held to stop a
// training don't stop its map too. Every other event is held for the main loop, a quit among
// them, which stops the drawing at once.
BandEvents read_band_events(Workshop& workshop, HeldEvents& held) {
    BandEvents asked = BandGoOn;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!is_escape_event(event)) {
            if (event.type == SDL_QUIT) asked = BandQuit;
            hold_event(held, event);
            continue;
        }
        const bool fresh_escape = event.type == SDL_KEYDOWN && !workshop.escape_held;
        if (fresh_escape && asked == BandGoOn) asked = BandEscape;
        follow_escape(workshop, event);
    }
    return asked;
}

// Copies the preview image onto the screen at its place and flips; the rest of the screen is as
// the caller last drew it. A whole redraw of the GUI would cost little more (2 ms against 1 ms
// under Xvfb), but it would count the status line down by a frame a band and let tooltips
// take it, so the message would go long before a large map is done.
void show_preview_image(const Gui& gui, const GuiElement& preview) {
    SDL_Rect dest = preview.dest;   // the blit writes the clipped rectangle back
    SDL_BlitSurface(preview.image, nullptr, gui.screen, &dest);
    present_screen(gui);
}

int32_t quick_row_count(const MapDrawing& drawing) {
    return preview_row_count(drawing.surface, drawing.quick_cell_size);
}

}  // namespace

MapDrawing start_map_drawing(const Network& network, SDL_Surface* surface, int32_t quick_cell_size) {
    MapDrawing drawing{&network, surface, quick_cell_size, 0, 0};
    if (quick_cell_size <= kFullCellSize) drawing.quick_rows = quick_row_count(drawing);
    return drawing;
}

bool quick_map_whole(const MapDrawing& drawing) {
    return drawing.quick_rows >= quick_row_count(drawing);
}

bool map_drawing_whole(const MapDrawing& drawing) { return drawing.full_rows >= drawing.surface->h; }

void paint_map_band(MapDrawing& drawing, int32_t rows) {
    if (map_drawing_whole(drawing)) return;
    rows = std::max(rows, 1);
    const KernelTable& table = kernel_table();
    if (!quick_map_whole(drawing)) {
        const int32_t end = std::min(drawing.quick_rows + rows, quick_row_count(drawing));
        draw_preview_rows(table, *drawing.network, drawing.surface, drawing.quick_cell_size, drawing.quick_rows, end);
        drawing.quick_rows = end;
        if (quick_map_whole(drawing)) mark_preview_samples(*drawing.network, drawing.surface, drawing.quick_cell_size);
        return;
    }
    const int32_t end = std::min(drawing.full_rows + rows, drawing.surface->h);
    draw_preview_rows(table, *drawing.network, drawing.surface, kFullCellSize, drawing.full_rows, end);
    drawing.full_rows = end;
    if (map_drawing_whole(drawing)) mark_preview_samples(*drawing.network, drawing.surface, kFullCellSize);
}

void stop_map_drawing(MapDrawing& drawing) {
    if (drawing.full_rows == 0 || map_drawing_whole(drawing)) return;
    mark_preview_samples(*drawing.network, drawing.surface, kFullCellSize);
}

int32_t next_band_rows(int32_t rows, Uint32 elapsed_ms) {
    rows = std::max(rows, 1);
    if (elapsed_ms == 0) return rows * 2;
    const int64_t sized = static_cast<int64_t>(rows) * kBandTargetMs / elapsed_ms;
    return static_cast<int32_t>(std::clamp<int64_t>(sized, 1, int64_t{rows} * 2));
}

DrawingEnd draw_in_bands(Workshop& workshop, const BandSteps& steps) {
    int32_t rows = 1;
    bool escape_asked = false;
    HeldEvents held;
    held.count = 0;
    DrawingEnd end = DrawnWhole;
    while (!steps.whole()) {
        const Uint32 band_start = SDL_GetTicks();
        const bool costlier_rows = steps.paint_band(rows);
        steps.show();
        rows = costlier_rows ? 1 : next_band_rows(rows, SDL_GetTicks() - band_start);

        const BandEvents asked = read_band_events(workshop, held);
        if (asked == BandQuit) {
            end = StoppedByQuit;
            break;
        }
        if (asked == BandEscape) escape_asked = true;
        if (escape_asked && steps.may_stop()) {
            end = StoppedByEscape;
            break;
        }
    }
    give_back(held);
    return steps.whole() ? DrawnWhole : end;
}

// The band's rows restart at 1 with the full map, whose rows cost quick_cell_size times a quick
// row's.
bool draw_full_map(const Gui& gui, Workshop& workshop, const Network& network, const Config& config) {
    const int32_t index = find_element(gui, IdPreview);
    if (index < 0 || !gui.elements[index].image) return false;
    const GuiElement& preview = gui.elements[index];
    MapDrawing drawing = start_map_drawing(network, preview.image, config.apercu_resolution);
    BandSteps steps;
    steps.paint_band = [&drawing](int32_t rows) {
        const bool was_quick = !quick_map_whole(drawing);
        paint_map_band(drawing, rows);
        return was_quick && quick_map_whole(drawing);
    };
    steps.whole = [&drawing] { return map_drawing_whole(drawing); };
    steps.may_stop = [&drawing] { return quick_map_whole(drawing); };
    steps.show = [&gui, &preview] { show_preview_image(gui, preview); };
    if (draw_in_bands(workshop, steps) == DrawnWhole) return true;
    stop_map_drawing(drawing);
    show_preview_image(gui, preview);
    return false;
}

void set_map_status(Gui& gui, bool drawn_whole, const char* whole_message) {
    if (drawn_whole) {
        set_status(gui, whole_message, false);
    } else {
        set_status(gui, kDrawingStoppedMessage, true);
    }
}

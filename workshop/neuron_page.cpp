/*
 * Maps the tiles of a page to hidden neurons and paints those tiles band by band, then the
 * network's map. neuron_of_tile is the one rule for which neuron a tile has: the binding uses it
 * to show or hide tiles and captions, the painting to choose what to draw, so both agree for the
 * same page. start_neuron_painting groups the tiles into runs, then repeated calls of
 * paint_neuron_band advance tile_rows and, once the tiles are whole, the map's own counters.
 */
#include "workshop/neuron_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gui/element.h"
#include "net/network.h"
#include "view/preview.h"
#include "workshop/screens/screens.h"

namespace {

// The slot of a tile or caption id, -1 for other ids.
int32_t slot_of(int32_t id, int32_t first) {
    return id >= first && id < first + kNeuronTileCount ? id - first : -1;
}

// What a tile or the map shows until its rows are painted.
constexpr Uint32 kUnpaintedRgb = 0x202020;

void fill_unpainted(SDL_Surface* surface) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, kUnpaintedRgb >> 16, kUnpaintedRgb >> 8 & 0xFF,
                                              kUnpaintedRgb & 0xFF));
}

void bind_tile(GuiElement& e, const Network& network, int32_t page, int32_t slot, bool caption) {
    int32_t layer = 0, neuron = 0;
    // layer and neuron mean something only when this is true, so a hidden caption keeps its old
    // text.
    e.visible = neuron_of_tile(network, page, slot, layer, neuron);
    if (caption && e.visible) write_neuron_caption(layer, neuron, e.text, static_cast<size_t>(e.text_capacity));
}

}  // namespace

int32_t hidden_neuron_count(const Network& network) {
    int32_t count = 0;
    for (int32_t layer = 1; layer < network.layer_count - 1; ++layer) count += network.layer_sizes[layer];
    return count;
}

int32_t neuron_page_count(const Network& network) {
    const int32_t count = hidden_neuron_count(network);
    // Rounds up: one neuron more than full pages hold adds a page.
    return count == 0 ? 1 : (count + kNeuronTileCount - 1) / kNeuronTileCount;
}

bool neuron_of_tile(const Network& network, int32_t page, int32_t slot, int32_t& layer, int32_t& neuron) {
    if (page < 0 || slot < 0 || slot >= kNeuronTileCount) return false;
    // The slot's rank among all hidden neurons, in 64 bits so that a large page number cannot
    // overflow. The loop takes off each layer's size until the rank falls inside one: with hidden
    // layers of 3 and 5 neurons, rank 4 passes layer 1 and becomes neuron 1 of layer 2. layer is
    // the loop's counter, so it changes even when the result is false.
    int64_t index = int64_t{page} * kNeuronTileCount + slot;
    for (layer = 1; layer < network.layer_count - 1; ++layer) {
        if (index < network.layer_sizes[layer]) {
            neuron = static_cast<int32_t>(index);
            return true;
        }
        index -= network.layer_sizes[layer];
    }
    return false;
}

void write_neuron_caption(int32_t layer, int32_t neuron, char* text, size_t capacity) {
    char numbers[32];
    snprintf(numbers, sizeof numbers, "%ld.%ld", static_cast<long>(layer), static_cast<long>(neuron + 1));
    // The dot is not counted: "12.34" has 4 digits and keeps the word, "12.345" has 5 and loses
    // it.
    const size_t digits = strlen(numbers) - 1;
    snprintf(text, capacity, digits <= 4 ? "Neurone %s" : "%s", numbers);
}

NeuronPainting start_neuron_painting(Gui& gui, const Network& network, int32_t page, bool with_map) {
    NeuronPainting painting{};
    painting.network = &network;
    int32_t slot = 0, layer = 0, neuron = 0;
    bool has = neuron_of_tile(network, page, slot, layer, neuron);
    // Each turn opens a run with the neuron last looked up; the inner loop adds tiles while the
    // layer stays the same. The lookup that ends a run has already set layer and neuron for the
    // next one. Neurons fill the slots without gaps, so the first empty slot ends the page.
    while (has) {
        NeuronPainting::TileRun& run = painting.runs[painting.run_count++];
        run.layer = layer;
        run.first_neuron = neuron;
        do {
            run.surfaces[run.count++] = element_with_id(gui, IdNeuronTile1 + slot++).image;
            has = slot < kNeuronTileCount && neuron_of_tile(network, page, slot, layer, neuron);
        } while (has && layer == run.layer);
    }
    // A page without neurons gets height 0: its tiles count as painted and the first band goes to
    // the map.
    painting.tile_height = painting.run_count > 0 ? painting.runs[0].surfaces[0]->h : 0;
    for (int32_t r = 0; r < painting.run_count; ++r) {
        for (int32_t t = 0; t < painting.runs[r].count; ++t) fill_unpainted(painting.runs[r].surfaces[t]);
    }
    SDL_Surface* map = element_with_id(gui, IdNeuronsMap).image;
    painting.map = start_map_drawing(network, map, 1, false);
    if (with_map) {
        fill_unpainted(map);
        SDL_Surface* scale = element_with_id(gui, IdScaleBar).image;
        draw_output_scale(network, scale, 0, 0, scale->w, scale->h);
    } else {
        // Counts the map as whole, so that no band repaints the image it already shows.
        painting.map.full_rows = map->h;
    }
    return painting;
}

bool neuron_painting_whole(const NeuronPainting& painting) {
    return painting.tile_rows >= painting.tile_height && map_drawing_whole(painting.map);
}

bool paint_neuron_band(NeuronPainting& painting, int32_t rows) {
    rows = std::max(rows, 1);
    if (painting.tile_rows >= painting.tile_height) return paint_map_band(painting.map, rows);
    const Network& network = *painting.network;
    const int32_t end = std::min(painting.tile_rows + rows, painting.tile_height);
    for (int32_t r = 0; r < painting.run_count; ++r) {
        const NeuronPainting::TileRun& run = painting.runs[r];
        draw_layer_neurons_rows(network, run.surfaces, run.count, run.layer, run.first_neuron, painting.tile_rows, end);
    }
    painting.tile_rows = end;
    if (end < painting.tile_height) return false;
    // Marks wait until every row of the tiles is painted, as a later band would cover them.
    for (int32_t r = 0; r < painting.run_count; ++r) {
        for (int32_t t = 0; t < painting.runs[r].count; ++t) mark_preview_samples(network, painting.runs[r].surfaces[t], 1);
    }
    return !map_drawing_whole(painting.map);
}

void bind_neuron_element(GuiElement& e, bool page_open, const Network& network, int32_t page) {
    if (!page_open) return;
    const int32_t pages = neuron_page_count(network);
    switch (e.id) {
    case IdPreviousNeurons: e.visible = page > 0; return;
    case IdNextNeurons: e.visible = page + 1 < pages; return;
    case IdNeuronsPageLine:
        write_text(e, "Page %ld / %ld", static_cast<long>(page + 1), static_cast<long>(pages));
        return;
    default: break;
    }
    const int32_t tile = slot_of(e.id, IdNeuronTile1);
    const int32_t caption = slot_of(e.id, IdNeuronCaption1);
    if (tile >= 0) bind_tile(e, network, page, tile, false);
    if (caption >= 0) bind_tile(e, network, page, caption, true);
}

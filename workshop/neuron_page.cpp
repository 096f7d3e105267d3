#include "workshop/neuron_page.h"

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

void bind_tile(GuiElement& e, const Network& network, int32_t page, int32_t slot, bool caption) {
    int32_t layer = 0, neuron = 0;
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
    return count == 0 ? 1 : (count + kNeuronTileCount - 1) / kNeuronTileCount;
}

bool neuron_of_tile(const Network& network, int32_t page, int32_t slot, int32_t& layer, int32_t& neuron) {
    if (page < 0 || slot < 0 || slot >= kNeuronTileCount) return false;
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
    const size_t digits = strlen(numbers) - 1;
    snprintf(text, capacity, digits <= 4 ? "Neurone %s" : "%s", numbers);
}

void paint_neuron_tiles(Gui& gui, const Network& network, int32_t page) {
    int32_t slot = 0, layer = 0, neuron = 0;
    bool has = neuron_of_tile(network, page, slot, layer, neuron);
    while (has) {
        // The tiles of one layer lie in consecutive slots, their neurons in order: one run.
        SDL_Surface* run[kNeuronTileCount];
        int32_t count = 0;
        const int32_t run_layer = layer, first_neuron = neuron;
        do {
            run[count++] = element_with_id(gui, IdNeuronTile1 + slot++).image;
            has = slot < kNeuronTileCount && neuron_of_tile(network, page, slot, layer, neuron);
        } while (has && layer == run_layer);
        draw_layer_neurons_rows(network, run, count, run_layer, first_neuron, 0, run[0]->h);
        for (int32_t t = 0; t < count; ++t) mark_preview_samples(network, run[t], 1);
    }
}

void paint_neuron_page(Gui& gui, const Network& network, int32_t page) {
    paint_neuron_tiles(gui, network, page);
    draw_preview(network, element_with_id(gui, IdNeuronsMap).image, 1);
    SDL_Surface* scale = element_with_id(gui, IdScaleBar).image;
    draw_output_scale(network, scale, 0, 0, scale->w, scale->h);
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

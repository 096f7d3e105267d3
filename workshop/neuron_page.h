// The page of neurons: which hidden neuron each tile shows, a page of kNeuronTileCount tiles at a
// time in the order of the layers, and the painting of the tiles, the map and the colour scale.
#ifndef VARENTIS_WORKSHOP_NEURON_PAGE_H
#define VARENTIS_WORKSHOP_NEURON_PAGE_H

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "workshop/map_drawing.h"
#include "workshop/screens/ids.h"

struct Gui;
struct GuiElement;
struct Network;

// Neurons of the hidden layers together.
int32_t hidden_neuron_count(const Network& network);

// Pages of tiles that show every hidden neuron; at least 1, an empty one without hidden neurons.
int32_t neuron_page_count(const Network& network);

// The hidden neuron that tile `slot` (0..kNeuronTileCount-1) of page `page` shows: true with its
// layer (1..L-2) and its index in that layer from 0; false when the tile shows none.
bool neuron_of_tile(const Network& network, int32_t page, int32_t slot, int32_t& layer, int32_t& neuron);

// The caption of a tile, counting neurons from 1: "Neurone 2.5" for the 5th neuron of hidden
// layer 2, or "2.5" when the numbers take more than 4 digits, so that it stays within the
// tile's width.
void write_neuron_caption(int32_t layer, int32_t neuron, char* text, size_t capacity);

// The painting of a page in progress: its tiles, each as draw_neuron_preview paints it (the
// companion's tile of its neuron), a band of pixel rows of every tile at a time, the tiles of
// one layer in one pass; then, as the page opens, the network's map at one pixel a cell (its
// colour scale is drawn as the painting starts). A tile without neuron is left as it is (the
// binding step hides it).
struct NeuronPainting {
    struct TileRun {             // consecutive tiles of one layer, their neurons in order
        int32_t layer;
        int32_t first_neuron;
        int32_t count;
        SDL_Surface* surfaces[kNeuronTileCount];
    };
    const Network* network;
    TileRun runs[kNeuronTileCount];
    int32_t run_count;
    int32_t tile_height;         // pixel rows of a tile
    int32_t tile_rows;           // of them painted
    MapDrawing map;              // the network's map, whole from the start when turning pages
};

// A painting of page `page` with nothing painted yet; with_map when the page opens. Fills the
// tiles it will paint (and the map) in dark grey, so that nothing of another page or network
// shows before its rows are painted.
NeuronPainting start_neuron_painting(Gui& gui, const Network& network, int32_t page, bool with_map);

bool neuron_painting_whole(const NeuronPainting& painting);

// Paints the next band of up to `rows` rows (below 1 counts as 1): of the tiles while they are
// not whole, marking their samples with the last band; then of the map. Returns true when that
// band ended the tiles and the map's rows follow.
bool paint_neuron_band(NeuronPainting& painting, int32_t rows);

// The binding of the page's elements while it is shown (page_open), the network held, on page
// `page`: a tile and its caption show exactly while they have a neuron, "Précédent" and "Suivant"
// while there is a page before and after, and the page line reads "Page 2 / 3". Elements of
// other ids, and every element while the page is closed, are left alone.
void bind_neuron_element(GuiElement& element, bool page_open, const Network& network, int32_t page);

#endif

// The page of neurons: which hidden neuron each tile shows, a page of kNeuronTileCount tiles at a
// time in the order of the layers, and the painting of the tiles, the map and the colour scale.
#ifndef VARENTIS_WORKSHOP_NEURON_PAGE_H
#define VARENTIS_WORKSHOP_NEURON_PAGE_H

#include <cstddef>
#include <cstdint>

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

// Paints the page's tiles, each as draw_neuron_preview paints it (the companion's tile of its
// neuron), the tiles of one layer in one pass; a tile without neuron is left as it is (the
// binding step hides it).
void paint_neuron_tiles(Gui& gui, const Network& network, int32_t page);

// What the page shows as it opens: its tiles, the network's map with draw_preview at one pixel a
// cell, and the colour scale. Turning pages repaints the tiles alone.
void paint_neuron_page(Gui& gui, const Network& network, int32_t page);

// The binding of the page's elements while it is shown (page_open), the network held, on page
// `page`: a tile and its caption show exactly while they have a neuron, "Précédent" and "Suivant"
// while there is a page before and after, and the page line reads "Page 2 / 3". Elements of
// other ids, and every element while the page is closed, are left alone.
void bind_neuron_element(GuiElement& element, bool page_open, const Network& network, int32_t page);

#endif

// The decision map of a network, painted onto a surface, and the clipped square fill that it
// shares with the point editor.
#ifndef VARENTIS_VIEW_PREVIEW_H
#define VARENTIS_VIEW_PREVIEW_H

#include <SDL.h>
#include <cstdint>

struct KernelTable;
struct Network;
struct WorkerPool;

// Paints the surface in cells of cell_size pixels (below 1 counts as 1), rows top to bottom,
// each in the blend of colour A and colour B that the network's two outputs give at the cell's
// centre, then marks every training sample with a white square of the cell's size centred on
// its position, and every test sample with a white ring about it, 2 pixels thick, its outer
// radius 4 pixels past the half cell ((cell - 1) / 2 + 4). Both are read in the network's coord_mode: Cartesian inputs are positions in the
// unit square with y upwards; Polar inputs are (radius / R, angle / 2 pi) about the surface's
// centre, R = sqrt((W * W + H * H) / 8) with the division in integers (200 for 400 x 400).
//
// Blend, with (o0, o1) the outputs: a = o0 / (o0 + o1) and b = o1 / (o0 + o1), each limited to
// [0, 1]; every channel is (a * A + b * B) / (a + b) truncated, kept between the two colours'
// bytes. When neither factor is above 0 (both outputs exactly 0, or outputs that are not
// numbers) the cell takes the mean of the two colours, (A + B) / 2 truncated, per channel.
//
// Runs forward passes only: the weights and the training set are not changed. Locks the
// surface while painting when it must be locked. Uses the fast kernel of the run's table, its
// arithmetic shared over the run's pool of threads (net/worker_pool.h): the colours come out the
// same whatever the threads, and every SDL call stays on the calling thread.
void draw_preview(const Network& network, SDL_Surface* surface, int32_t cell_size);

// draw_preview with the fast kernel of the given table.
void draw_preview_with(const KernelTable& table, const Network& network, SDL_Surface* surface, int32_t cell_size);

// draw_preview_with on the threads of the given pool.
void draw_preview_on(const KernelTable& table, WorkerPool& pool, const Network& network, SDL_Surface* surface,
                     int32_t cell_size);

// draw_preview with the plain kernel (evaluate_plain) for every cell: the reference that the
// map's speed is measured against.
void draw_preview_plain(const Network& network, SDL_Surface* surface, int32_t cell_size);

// The map in bands, for a drawing that reads events between them: the map is painted by
// draw_preview_rows over rows 0 to preview_row_count and then mark_preview_samples, with the
// same pixels as draw_preview_with.

// Rows of cells of cell_size pixels (below 1 counts as 1) that cover the surface's height.
int32_t preview_row_count(const SDL_Surface* surface, int32_t cell_size);

// Paints the cell rows [first_row, end_row) of the map, cut to [0, preview_row_count), with the
// table's fast kernel on the run's pool; the rest of the surface is left as it is. No sample is
// marked.
void draw_preview_rows(const KernelTable& table, const Network& network, SDL_Surface* surface, int32_t cell_size,
                       int32_t first_row, int32_t end_row);

// Marks every sample as draw_preview does, over whatever the surface holds.
void mark_preview_samples(const Network& network, SDL_Surface* surface, int32_t cell_size);

// The marks of the network page's map: those of mark_preview_samples, then, for a network with a
// test set, a black cross over every sample (training or test) that the network classes wrong
// (classes_right, net/measure.h), its diagonals 2 pixels thick reaching a pixel short of a ring's
// outer radius either way. Without a test set, the marks of mark_preview_samples alone.
void mark_preview_results(const Network& network, SDL_Surface* surface, int32_t cell_size);

// Marks every training sample, over whatever the surface holds, with a square of side pixels
// centred where draw_preview's marks are: a one-pixel outline in dark grey (0x202020) around the
// colour of its class (colour A when its first target is exactly 1.0, else colour B), so that
// samples on the wrong side of the map stand out. Nothing for a side below 1.
void mark_preview_classes(const Network& network, SDL_Surface* surface, int32_t side);

// The side in pixels of a sample's mark in class colours on a map of side pixels: odd, so the
// mark is centred, 5 at least, about a 64th of the side (7 on the 400-pixel preview).
int32_t class_mark_side(int32_t side);

// The marks of the window's maps in class colours: the training samples as mark_preview_classes
// draws them at class_mark_side(surface width), the test samples as mark_preview_test_rings
// draws them at test_ring_side, and with errors, for a network with a test set, a black cross
// over every sample (training or test) that the network classes wrong, reaching half a ring's
// side from its centre either way.
void mark_preview_class_results(const Network& network, SDL_Surface* surface, bool errors);

// The map as draw_preview paints it, with the samples marked by mark_preview_class_results
// (without the crosses) instead of white squares: the window's picture of a network.
void draw_class_preview(const Network& network, SDL_Surface* surface, int32_t cell_size);

// The side in pixels of a test sample's ring on a map of side pixels: 4 more than a class mark's,
// so that the map shows inside.
inline int32_t test_ring_side(int32_t side) { return class_mark_side(side) + 4; }

// Marks every test sample, over whatever the surface holds, with a ring of side pixels centred
// where mark_preview_classes puts a training sample's square: a one-pixel outline in dark grey
// (0x202020), a band of side / 5 pixels (at least 1) in the colour of its class, a second dark
// outline inside it, and the map showing within, so that test points stand apart from the
// training ones. Nothing without a test set or for a side below 1.
void mark_preview_test_rings(const Network& network, SDL_Surface* surface, int32_t side);

// Paints, one pixel a cell, the output h of neuron `neuron` of hidden layer `layer` (1..L-2) in
// the blend that draw_preview gives the outputs ((1 + h) / 2, (1 - h) / 2): h = 1 is colour A,
// h = -1 colour B, h = 0 their mean; then marks the samples as draw_preview does. The inputs of a
// pixel are those of draw_preview's, so a neuron's picture lies over the map's. Forward passes
// only, with the batch pass of the run's table through the layers up to the neuron's.
void draw_neuron_preview(const Network& network, SDL_Surface* surface, int32_t layer, int32_t neuron);

// The colour scale of draw_neuron_preview's pictures over the w x h rectangle whose top-left
// corner is (x, y), cut to the surface: column c is the blend of the output h = 2 c / (w - 1) - 1,
// colour B (h = -1) at the left, colour A (h = 1) at the right, each channel truncated.
void draw_output_scale(const Network& network, SDL_Surface* surface, int32_t x, int32_t y, int32_t w, int32_t h);

// The pixel rows [first_row, end_row) of draw_neuron_preview's picture, cut to the surface,
// without the sample marks (mark_preview_samples at cell size 1 adds them).
void draw_neuron_preview_rows(const Network& network, SDL_Surface* surface, int32_t layer, int32_t neuron,
                              int32_t first_row, int32_t end_row);

// draw_neuron_preview_rows for `count` neurons of hidden layer `layer` at once, neuron
// first_neuron + t on surfaces[t] (surfaces of one size, the first's): each pixel's pass serves
// every picture, so a page of tiles of one layer costs about as much as one tile.
void draw_layer_neurons_rows(const Network& network, SDL_Surface* const* surfaces, int32_t count, int32_t layer,
                             int32_t first_neuron, int32_t first_row, int32_t end_row);

// Fills the side x side square whose top-left corner is (x, y) pixels, truncated toward zero,
// with the mapped colour pixel, cut to the surface. Nothing is drawn when a corner coordinate is
// not a finite number or the square lies wholly outside the surface.
void fill_clipped_square(SDL_Surface* surface, double x, double y, int32_t side, Uint32 pixel);

// fill_clipped_square for a w x h rectangle.
void fill_clipped_rect(SDL_Surface* surface, double x, double y, int32_t w, int32_t h, Uint32 pixel);

// Paints the pixels whose distance from the pixel (x, y) (truncated toward zero) lies within
// radius and more than radius - thickness (per row, the spans under the outer circle less those
// under the inner one), cut to the surface. Nothing for a centre that is not finite or a radius
// or thickness below 1.
void draw_clipped_ring(SDL_Surface* surface, double x, double y, int32_t radius, int32_t thickness, Uint32 pixel);

#endif

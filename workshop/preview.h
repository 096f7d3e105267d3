// The decision map of a network, painted onto a surface.
#ifndef VARENTIS_WORKSHOP_PREVIEW_H
#define VARENTIS_WORKSHOP_PREVIEW_H

#include <SDL.h>
#include <cstdint>

struct Network;

// Paints cells of cell_size pixels (below 1 counts as 1) in the blend of the two colours that
// the network's outputs give at each cell's centre, then marks every training sample in white.
// Runs forward passes only: the weights and the training set are not changed.
void draw_preview(Network& network, SDL_Surface* surface, int32_t cell_size);

#endif

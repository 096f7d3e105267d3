// The forward pass and online back-propagation of one sample.
#ifndef VARENTIS_NET_PROPAGATE_H
#define VARENTIS_NET_PROPAGATE_H

struct Network;

// Computes the outputs for input (layer_sizes[0] doubles) into output (layer_sizes[L-1]
// doubles). With a null target returns 0 and changes no weight. With a target it computes every
// error term, then corrects every weight once, and returns the largest absolute error term of
// layers 1..L-1, measured before the correction. Allocates nothing.
double propagate(Network& network, const double* input, double* output, const double* target);

#endif

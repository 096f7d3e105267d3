// The forward pass and online back-propagation of one sample.
#ifndef VARENTIS_NET_PROPAGATE_H
#define VARENTIS_NET_PROPAGATE_H

struct Network;

// Computes the outputs of every layer (tanh units, no bias) for input (layer_sizes[0] doubles,
// only read) into output (layer_sizes[L-1] doubles, owned by the caller); outputs[0] and
// outputs[L-1] are left pointing at these two vectors. With a null target returns 0 and changes
// no weight. With a target (layer_sizes[L-1] doubles) it computes every error term from the
// weights of the forward pass, then steps every weight by delta * epsilon * the previous
// layer's output, and returns the largest absolute error term of layers 1..L-1 measured before
// the step: it starts from |deltas[1][0]| and is raised only by a strictly greater term, never
// by a NaN. Allocates nothing.
double propagate(Network& network, const double* input, double* output, const double* target);

#endif

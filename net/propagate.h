// The forward pass and online back-propagation of one sample: the fast kernel that training and
// the decision map use, and the plain kernel it is measured and checked against.
#ifndef VARENTIS_NET_PROPAGATE_H
#define VARENTIS_NET_PROPAGATE_H

#include <cstdint>

#include "net/activation.h"

struct Network;

// Computes the outputs of every layer (tanh units, no bias) for input (layer_sizes[0] doubles,
// only read) into output (layer_sizes[L-1] doubles, owned by the caller); outputs[0] and
// outputs[L-1] are left pointing at these two vectors. With a null target returns 0 and changes
// no weight. With a target (layer_sizes[L-1] doubles) it computes every error term from the
// weights of the forward pass, then steps every weight by delta * epsilon * the previous
// layer's output, and returns the largest absolute error term of layers 1..L-1 measured before
// the step: it starts from |deltas[1][0]| and is raised only by a strictly greater term, never
// by a NaN. Allocates nothing.
//
// This is the fast kernel with the vector tanh (propagate_fast<VectorTanh>). Its tanh is a few
// units in the last place from std::tanh, so its values drift from propagate_plain's by that
// much at each step (over 1,000 training samples the weights stay within 1e-12 of them).
double propagate(Network& network, const double* input, double* output, const double* target);

// The same computation in the fast kernel's layout with the chosen tanh. It walks weight_block
// and the vectors directly and applies the activation to a whole layer's sums at once, keeping
// every order that fixes the result: each sum over k ascending from 0, every error term before
// any weight change, the error figure's rule. With LibraryTanh every output, error term, weight
// and returned error is bit for bit that of propagate_plain.
template <Activation activation>
double propagate_fast(Network& network, const double* input, double* output, const double* target);

// Inputs that propagate_batch runs at once, one per lane.
constexpr int32_t kBatchLanes = 8;

// Doubles of work area that propagate_batch needs: two layers of kBatchLanes values for each
// neuron of the widest hidden layer (0 without hidden layers).
int32_t batch_work_doubles(const Network& network);

// Forward passes of kBatchLanes inputs at once, for the decision map. inputs holds
// layer_sizes[0] rows of kBatchLanes values (input k of lane c at inputs[k * kBatchLanes + c]);
// outputs receives layer_sizes[L-1] such rows; work holds batch_work_doubles(network) doubles.
// Changes nothing in the network. Each sum keeps its order, so with LibraryTanh every lane's
// outputs are bit for bit those of propagate_fast<LibraryTanh> for that lane's input. With
// VectorTanh the sums of all lanes of a layer go through the vector tanh at once in the
// BatchGrouping, whose values may be a unit or two in the last place from propagate's.
template <Activation activation>
void propagate_batch(const Network& network, const double* inputs, double* outputs, double* work);

// The reference: the same contract computed neuron by neuron through the tables weights[i][j],
// outputs[i] and deltas[i], with std::tanh per neuron.
double propagate_plain(Network& network, const double* input, double* output, const double* target);

#endif

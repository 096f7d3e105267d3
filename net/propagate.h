// The forward pass and online back-propagation of one sample: the fast kernel that training and
// the decision map use, through the kernel table of the run (net/kernel.h), and the plain kernel
// it is measured and checked against.
#ifndef VARENTIS_NET_PROPAGATE_H
#define VARENTIS_NET_PROPAGATE_H

#include <cstdint>
#include <vector>

#include "net/kernel.h"

struct Network;

// The work vectors of one pass: every layer's outputs and error terms, which a pass writes and
// nothing else reads between passes. Made for a network's layer sizes, it serves any network of
// those sizes, one pass at a time: whoever trains holds one for the whole run, and a caller that
// only reads a network makes its own (one per thread). Not copied: the tables point into block.
struct PassWork {
    std::vector<double*> outputs;  // outputs[i]: layer_sizes[i] doubles; [0] and [L-1] are not
                                   // owned: each pass points them at the caller's input and output
    std::vector<double*> deltas;   // deltas[i]: error terms of layer i (1..L-1); [0] is null
    std::vector<double> block;     // hidden outputs (layers 1..L-2), then error terms (1..L-1)

    PassWork() = default;
    PassWork(PassWork&&) = default;
    PassWork& operator=(PassWork&&) = default;
    PassWork(const PassWork&) = delete;
    PassWork& operator=(const PassWork&) = delete;
};

// The work of a pass over network's layer sizes, every value 0.
PassWork make_pass_work(const Network& network);

// Computes the outputs of every layer (tanh units, no bias) for input (layer_sizes[0] doubles,
// only read) into output (layer_sizes[L-1] doubles, owned by the caller), the hidden ones in
// work; work.outputs[0] and work.outputs[L-1] are left pointing at these two vectors. With a null
// target returns 0 and changes no weight. With a target (layer_sizes[L-1] doubles) it computes
// every error term into work.deltas from the weights of the forward pass, then steps every
// weight by delta * epsilon * the previous layer's output, and returns the largest absolute error
// term of layers 1..L-1 measured before the step: it starts from |deltas[1][0]| and is raised
// only by a strictly greater term, never by a NaN. Allocates nothing.
//
// This is the fast kernel of the run's table with its vector tanh. Each table's fast kernel
// walks each layer's weights (layer_weights) and the vectors directly and applies the activation to a whole layer's
// sums at once, keeping every order that fixes the result: each sum over k ascending from 0,
// every error term before any weight change, the error figure's rule. With LibraryTanh every
// output, error term, weight and returned error is bit for bit that of propagate_plain. The
// vector tanh is a few units in the last place from std::tanh, so its values drift from
// propagate_plain's by that much at each step (over 1,000 training samples the weights stay
// within 1e-12 of them).
double propagate(Network& network, PassWork& work, const double* input, double* output, const double* target);

// propagate without the step: the same outputs, error terms and returned error, bit for bit, and
// the network left as it is (the table's evaluate, with its vector tanh).
double evaluate(const Network& network, PassWork& work, const double* input, double* output, const double* target);

// Doubles of work area that a batch pass of batch_lanes inputs needs: two layers of batch_lanes
// values for each neuron of the widest hidden layer (0 without hidden layers).
int32_t batch_work_doubles(const Network& network, int32_t batch_lanes);

// Forward passes of B = table.batch_lanes inputs at once, for the decision map, with the table's
// vector tanh. inputs holds layer_sizes[0] rows of B values (input k of lane c at
// inputs[k * B + c]); outputs receives layer_sizes[L-1] such rows; work holds
// batch_work_doubles(network, B) doubles. Changes nothing in the network. Each sum keeps its
// order, so with LibraryTanh (table.propagate_batch[LibraryTanh]) every lane's outputs are bit for
// bit those of the table's single pass for that lane's input. With the vector tanh the sums of all
// lanes of a layer go through it at once in the BatchGrouping, whose values may be a unit or two
// in the last place from propagate's.
void propagate_batch(const KernelTable& table, const Network& network, const double* inputs,
                     double* outputs, double* work);

// The reference: the same contracts computed neuron by neuron through the rows of layer_weights,
// outputs[i] and deltas[i], with std::tanh per neuron.
double propagate_plain(Network& network, PassWork& work, const double* input, double* output, const double* target);
double evaluate_plain(const Network& network, PassWork& work, const double* input, double* output,
                      const double* target);

#endif

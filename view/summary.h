// The text summary of a network shown on the network page.
#ifndef VARENTIS_VIEW_SUMMARY_H
#define VARENTIS_VIEW_SUMMARY_H

#include <cstddef>

struct Network;

// Replaces the content of buffer (capacity bytes, terminator included) with the summary
// of the network: hidden layers and neuron count, training set and its coding, learning
// parameters, the time spent in seconds and the share of the training set it classes right
// (count_correct, net/measure.h: one forward pass a sample, "--" without samples). A longer
// text is cut at capacity - 1 bytes, between two characters; nothing for a null buffer or a
// capacity of 0.
void write_network_summary(const Network& network, char* buffer, size_t capacity);

#endif

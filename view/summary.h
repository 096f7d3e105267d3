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
// capacity of 0. With a test set, the point count gives the test points beside ("136 + 58 de
// test") and a line after the precision gives the test set's ("Précision (test): 70.7 %");
// without, the text is the one above exactly.
void write_network_summary(const Network& network, char* buffer, size_t capacity);

// Replaces the content of buffer as write_network_summary does with the small table of how many
// points of each class the network classes as each (AccuracyFigures::classed_as), a heading line
// then one line a class for the training points ("Forme A : 97 / 0", classed as A / as B) and
// then for the test points ("Test A : 20 / 9"); empty for a network without a test set.
void write_classed_as_table(const Network& network, char* buffer, size_t capacity);

#endif

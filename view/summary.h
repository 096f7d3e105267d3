// The text summary of a network shown on the network page.
#ifndef VARENTIS_VIEW_SUMMARY_H
#define VARENTIS_VIEW_SUMMARY_H

#include <cstddef>
#include <cstdint>

struct Network;

// Replaces the content of buffer (capacity bytes, terminator included) with the summary
// of the network: hidden layers and neuron count, training set and its coding, learning
// parameters, the time spent in seconds and the share of the training set it classes right
// (count_correct, net/measure.h: one forward pass a sample, "--" without samples). A longer
// text is cut at capacity - 1 bytes, between two characters; nothing for a null buffer or a
// capacity of 0. With a test set, the points' line counts the test points beside ("Points: 136
// + 58 de test") and a line after the precision gives the test set's ("Précision (test): 70.7
// %"), the blank line before "> Apprentissage" left out so that the summary keeps its height;
// without, the text is the one above exactly.
void write_network_summary(const Network& network, char* buffer, size_t capacity);

// One row of the network page's table of classes: the points of one class and role, and how many
// of them the network classes as A and as B (AccuracyFigures::classed_as).
struct ClassedAsRow {
    const char* caption;   // "Forme A", "Forme B" (training points), "Test A", "Test B"
    int32_t as_a, as_b;
};
constexpr int32_t kClassedAsRowCount = 4;

// Fills rows with the training points' two classes then the test points', and returns
// kClassedAsRowCount; returns 0, filling nothing, for a network without a test set.
int32_t classed_as_rows(const Network& network, ClassedAsRow rows[kClassedAsRowCount]);

#endif

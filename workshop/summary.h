// The text summary of a network shown on the network page.
#ifndef VARENTIS_WORKSHOP_SUMMARY_H
#define VARENTIS_WORKSHOP_SUMMARY_H

#include <cstddef>

struct Network;

// Replaces the content of buffer (capacity bytes, terminator included) with the summary of the
// network, cut at the capacity.
void write_network_summary(const Network& network, char* buffer, size_t capacity);

#endif

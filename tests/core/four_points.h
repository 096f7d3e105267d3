// A small network with four samples of both classes around the centre, for the training tests.
#ifndef VARENTIS_TESTS_CORE_FOUR_POINTS_H
#define VARENTIS_TESTS_CORE_FOUR_POINTS_H

#include <cstdint>
#include <vector>

#include "net/network.h"

// Gives a held network the training set of count points (x, y, class 0 or 1).
inline void fill_class_samples(Network& network, const double (*points)[3], int32_t count) {
    allocate_training_set(network, count);
    for (int32_t p = 0; p < count; ++p) {
        sample_inputs(network, p)[0] = points[p][0];
        sample_inputs(network, p)[1] = points[p][1];
        sample_targets(network, p)[0] = points[p][2] == 0 ? 1.0 : 0.0;
        sample_targets(network, p)[1] = points[p][2] == 0 ? 0.0 : 1.0;
    }
}

// Allocates a network of these sizes (weights drawn as allocate_network does) with the four
// samples, and epsilon 0.1.
inline void build_four_point_network(Network& network, const std::vector<int32_t>& sizes) {
    allocate_network(network, static_cast<int32_t>(sizes.size()), sizes.data(), 1.0);
    const double points[4][3] = {{0.2, 0.3, 0}, {0.8, 0.7, 1}, {0.3, 0.9, 0}, {0.6, 0.1, 1}};
    fill_class_samples(network, points, 4);
    network.epsilon = 0.1;
}

#endif

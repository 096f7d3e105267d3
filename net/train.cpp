#include "net/train.h"

#include <algorithm>
#include <vector>

#include "net/network.h"
#include "net/propagate.h"

namespace {

// Learns count samples drawn with replacement and returns the sum of their errors, each
// measured before its own correction. Without samples nothing is learnt and the sum is 0.
double learn_cycle(Network& network, PassWork& work, int32_t count, double* output) {
    if (network.point_count < 1 || network.samples.empty()) return 0.0;
    double sum = 0.0;
    for (int32_t n = 0; n < count; ++n) {
        int32_t p = random_draw() % network.point_count;
        sum += propagate(network, work, sample_inputs(network, p), output, sample_targets(network, p));
    }
    return sum;
}

}  // namespace

// With max_cycles below 1 nothing is learnt and false is returned. A sum or limit that is not a
// number is never above the other, so it ends the run as a reached threshold does.
bool learn_cycles(Network& network, PassWork& work, int32_t cycle_size, int64_t max_cycles, TrainingTally& tally) {
    if (max_cycles < 1) return false;
    std::vector<double> output(static_cast<size_t>(network.layer_sizes[network.layer_count - 1]));
    const int32_t count = std::max(cycle_size, 0);
    const double limit = count * network.threshold;
    const int64_t learnt = network.point_count < 1 || network.samples.empty() ? 0 : count;
    for (int64_t cycle = 0; cycle < max_cycles; ++cycle) {
        const double sum = learn_cycle(network, work, count, output.data());
        ++tally.cycles;
        tally.samples += learnt;
        tally.last_error_sum = sum;
        if (!(sum > limit)) return true;
    }
    return false;
}

void add_time_spent(Network& network, int64_t elapsed_ms) {
    int64_t total = int64_t{network.time_spent} + std::clamp<int64_t>(elapsed_ms, 0, INT32_MAX);
    network.time_spent = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

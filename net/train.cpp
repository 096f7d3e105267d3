#include "net/train.h"

#include <algorithm>
#include <utility>

#include "net/network.h"
#include "net/propagate.h"
#include "net/training_run.h"

double learn_samples(Network& network, PassWork& work, int32_t count, double* output, double sum) {
    if (network.point_count < 1 || network.samples.empty()) return sum;
    for (int32_t n = 0; n < count; ++n) {
        int32_t p = random_draw() % network.point_count;
        sum += propagate(network, work, sample_inputs(network, p), output, sample_targets(network, p));
    }
    return sum;
}

// With max_cycles below 1 nothing is learnt and false is returned. The run of net/training_run.h
// with a budget of max_cycles whole cycles, on the caller's work and tally.
bool learn_cycles(Network& network, PassWork& work, int32_t cycle_size, int64_t max_cycles, TrainingTally& tally) {
    if (max_cycles < 1) return false;
    TrainingRun run = start_training_run(network, cycle_size, nullptr, false);
    std::swap(run.work, work);
    run.tally = tally;
    const TrainingState state = advance_training(network, run, max_cycles * run.cycle_samples);
    std::swap(run.work, work);
    tally = run.tally;
    return state == TrainingReached;
}

void add_time_spent(Network& network, int64_t elapsed_ms) {
    int64_t total = int64_t{network.time_spent} + std::clamp<int64_t>(elapsed_ms, 0, INT32_MAX);
    network.time_spent = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

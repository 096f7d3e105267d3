// The training step over many samples, and whole cycles of it, over the standard library alone
// (net/training_run.h runs a training in budgets of samples).
#ifndef VARENTIS_NET_TRAIN_H
#define VARENTIS_NET_TRAIN_H

#include <cstdint>

struct Network;
struct PassWork;

// Samples a cycle when nothing else says: the window's pts_boucle default and the companion's.
constexpr int32_t kDefaultCycleSize = 100;

// Totals of one training run, carried across calls.
struct TrainingTally {
    int64_t cycles;
    int64_t samples;
    double last_error_sum;
};

// Learns count samples (below 1: none) drawn with replacement, each with random_draw() modulo
// point_count and its error measured before its own correction, and returns sum plus their
// errors, added one by one in order. Without samples nothing is learnt and sum is returned.
// output holds the output layer's layer_sizes[L-1] doubles.
double learn_samples(Network& network, PassWork& work, int32_t count, double* output, double sum);

// Learns cycles of cycle_size samples (negative acts as 0) drawn with random_draw() modulo point_count
// (a network without samples learns nothing, error sum 0), each error measured before its own correction,
// until a cycle's error sum is at most cycle_size * network.threshold (returns true) or max_cycles
// cycles have been learnt (returns false). Adds to tally after each cycle. work is the trainer's,
// made for the network's sizes (make_pass_work); a call allocates a run's scratch once
// (start_training_run).
bool learn_cycles(Network& network, PassWork& work, int32_t cycle_size, int64_t max_cycles, TrainingTally& tally);

// Adds elapsed_ms (negative counts as 0) to network.time_spent, saturating at INT32_MAX.
void add_time_spent(Network& network, int64_t elapsed_ms);

#endif

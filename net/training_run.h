// One training run of a network, as the window's training job and the companion's train both
// run it: cycles of samples learnt online, advanced a budget of samples at a time so that a cycle
// may be split across calls, the stop rule judged on whole cycles, each cycle put on the learning
// curve, and the set measured within kMeasuringShare of the run. Standard library only.
#ifndef VARENTIS_NET_TRAINING_RUN_H
#define VARENTIS_NET_TRAINING_RUN_H

#include <cstdint>
#include <vector>

#include "net/propagate.h"
#include "net/train.h"

struct LearningCurve;
struct Network;

// What the run shows of the training set and of the test set, as last measured: NaN before any
// measure, and the test figures NaN without a test set.
struct SetMeasure {
    double accuracy_percent;
    double squared_error;
    double test_accuracy_percent;
    double test_squared_error;
};

struct TrainingRun {
    int32_t cycle_size;          // samples a cycle asked for, a negative count as 0
    int32_t cycle_samples;       // samples a cycle learns: cycle_size, or 0 without samples
    double limit;                // a whole cycle whose error sum is at most this ends the run
    TrainingTally tally;         // whole cycles only
    int32_t cycle_done;          // samples of the cycle under way learnt so far
    double cycle_sum;            // their error sum
    LearningCurve* curve;        // every whole cycle's mean error goes here; null for none
    int64_t curve_base;          // samples on the curve before the run
    bool curve_squared_error;    // notes the set's squared error at points now and then
    int64_t measured_at;         // samples at the curve's last squared error
    double measuring;            // seconds spent measuring the set (measure_within_share)
    SetMeasure measure;          // at the last measure
    PassWork work;
    std::vector<double> output;  // the output layer of a pass
};

// [training-state] How a run stands after advance_training.
enum TrainingState : int32_t {
    TrainingGoesOn,   // the budget is spent; the cycle under way (if any) is not whole
    TrainingReached,  // a whole cycle's error sum was at most the limit
    TrainingStateCount
};

// A run of network in cycles of cycle_size samples, nothing learnt yet. curve: null, or the curve
// the cycles go onto, counting samples on from its last cycle; with curve_squared_error the set's
// mean squared error (measure_outputs), and the test set's when there is one, is noted at the
// points completed once ten times the whole set's size of samples has been learnt since the last
// note.
TrainingRun start_training_run(const Network& network, int32_t cycle_size, LearningCurve* curve,
                               bool curve_squared_error);

// Learns up to sample_budget samples (below 0 counts as 0), each drawn with random_draw() modulo
// point_count and its error measured before its own correction, going on across cycle ends: at
// the end of each cycle the tally counts it and the curve gets its mean error, and a cycle whose
// error sum is not above cycle_size x threshold ends the run (TrainingReached, the rest of the
// budget unspent). A sum or limit that is not a number ends it as a reached threshold does. A run
// without samples has cycles of none: its first cycle ends it, whatever the budget. Returns
// TrainingGoesOn when the budget ran out first. The samples learnt are the same, and the weights
// bit for bit the same, however the budget is split between calls.
TrainingState advance_training(Network& network, TrainingRun& run, int64_t sample_budget);

// Samples learnt by the run, the cycle under way included.
int64_t samples_learnt(const TrainingRun& run);

// Measures the set and the test set (measure_outputs) into run.measure when measuring has so far taken at most
// kMeasuringShare of seconds, the run's time so far; always when forced. Counts the time it takes.
// Returns true when it measured.
bool measure_within_share(const Network& network, TrainingRun& run, double seconds, bool forced);

#endif

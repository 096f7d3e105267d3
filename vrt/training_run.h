// A training run of the companion: the core's run learnt in batches of cycles, between which it
// looks at its limits and at Ctrl-C, records the learning curve and redraws its progress line.
#ifndef VARENTIS_VRT_TRAINING_RUN_H
#define VARENTIS_VRT_TRAINING_RUN_H

#include <cstdint>
#include <cstdio>

#include "net/train.h"
#include "net/training_run.h"

struct LearningCurve;
struct Network;

// [train-stop] What ended a run.
enum TrainStop : int32_t {
    StopThreshold,  // a cycle's mean error was at most the threshold
    StopSeconds,    // the time limit
    StopSamples,    // the sample limit
    StopInterrupt,  // Ctrl-C
    TrainStopCount
};

// How a run goes. A limit of 0 is no limit.
struct TrainPlan {
    int32_t cycle_size;        // samples a cycle, at least 1
    double seconds;            // wall-clock seconds
    int64_t samples;           // ended at the first cycle boundary at or past it
    FILE* progress;            // the progress line is redrawn here; null for none
    LearningCurve* curve;      // every cycle's mean goes here; null for none
};

struct TrainOutcome {
    TrainStop stop;
    TrainingTally tally;
    double seconds;            // wall-clock seconds of the run
    double squared_error;      // the set's mean squared error at the end (measure_outputs)
    SetMeasure measure;        // both sets' figures at the end; the test ones NaN without test points
};

constexpr double kProgressInterval = 0.25;  // seconds, at least, between two redraws
constexpr double kBatchSeconds = 0.02;      // the aimed length of a batch of cycles

// Runs the training of network by plan: one run of net/training_run.h advanced in batches of
// whole cycles, grown or shrunk so that each lasts about kBatchSeconds, each ended early at the
// sample limit; after each batch the stops are looked at in the order of TrainStop (Ctrl-C
// through interrupt_was_requested). The curve gets every cycle, and the set's mean squared error
// (measure_outputs) at the points it completes after ten times the set's size of samples since
// the last measure, and at its end, and the test set's beside it when there is one. The progress line is drawn at most every kProgressInterval,
// starting with "\r" and ending with "\033[K"; the accuracy and squared error on it are
// measured again only while measuring has taken at most kMeasuringShare of the run
// (measure_within_share). Adds the processor time of the run to the network's time spent.
TrainOutcome run_training(Network& network, const TrainPlan& plan);

// The progress line, without control characters: samples so far, samples per second, the last
// cycle's mean error against the threshold, the set's mean squared error and accuracy at their
// last measure, the test set's accuracy when measured, seconds elapsed.
void format_progress_line(const TrainingTally& tally, int32_t cycle_size, double threshold,
                          const SetMeasure& measure, double seconds, char* text, size_t capacity);

// The summary of a finished run: why it ended, samples, cycles, seconds, speed, the last cycle's
// mean error against the threshold, the set's mean squared error, the accuracy, the same two for
// the test set when there is one, and where the network was written.
void format_summary_line(const TrainOutcome& outcome, int32_t cycle_size, double threshold,
                         const char* written_to, char* text, size_t capacity);

#endif

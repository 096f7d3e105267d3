// A training run of the companion: the core's cycles learnt in batches, between which the run
// looks at its limits and at Ctrl-C, records the learning curve and redraws its progress line.
#ifndef VARENTIS_VRT_TRAINING_RUN_H
#define VARENTIS_VRT_TRAINING_RUN_H

#include <csignal>
#include <cstdint>
#include <cstdio>

#include "net/train.h"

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
    int32_t correct_count;     // samples classed right at the end (count_correct)
};

constexpr double kProgressInterval = 0.25;  // seconds, at least, between two redraws
constexpr double kBatchSeconds = 0.02;      // the aimed length of a batch of cycles

// Runs the training of network by plan: batches of learn_cycles, grown or shrunk so that each
// lasts about kBatchSeconds (one cycle a batch when the curve is kept, since the core tells only
// the last cycle's error), each ended early at the sample limit; after each batch the stops are
// looked at in the order of TrainStop. The progress line is drawn at most every
// kProgressInterval, starting with "\r" and ending with "\033[K"; the accuracy on it is measured
// again only while measuring has taken at most a fiftieth of the run. Adds the processor time of
// the run to the network's time spent.
TrainOutcome run_training(Network& network, const TrainPlan& plan);

// The progress line, without control characters: samples so far, samples per second, the last
// cycle's mean error against the threshold, the accuracy at its last measure, seconds elapsed.
void format_progress_line(const TrainingTally& tally, int32_t cycle_size, double threshold,
                          double accuracy_percent, double seconds, char* text, size_t capacity);

// The summary of a finished run: why it ended, samples, cycles, seconds, speed, the last cycle's
// mean error against the threshold, the accuracy, and where the network was written.
void format_summary_line(const TrainOutcome& outcome, int32_t cycle_size, double threshold,
                         int32_t point_count, const char* written_to, char* text, size_t capacity);

// Ctrl-C during training: the first SIGINT only asks the run to stop after its batch (later ones
// act as SIGINT normally does, ending the process, whose output file is then left as it was).
// stop_on_interrupt installs that handler and keeps the previous one in previous;
// restore_interrupt puts it back.
void stop_on_interrupt(struct sigaction& previous);
void restore_interrupt(const struct sigaction& previous);

#endif

// How well a network knows its own training set, or its test set: the share of samples it
// classes right, how many of each class it classes as each, the mean error figure that training
// compares with the threshold, and the mean squared error of its outputs. Standard library only, so the window and the companion measure alike.
#ifndef VARENTIS_NET_MEASURE_H
#define VARENTIS_NET_MEASURE_H

#include <cstdint>

#include "net/network.h"

struct AccuracyFigures {
    int32_t sample_count;
    int32_t correct_count;      // samples whose larger output is their class's (a tie is wrong)
    double mean_error;          // mean over the samples of propagate's error figure; NaN when
                                // not measured or without samples
    double mean_squared_error;  // mean over the samples and both outputs of (target - output)^2;
                                // NaN without samples
    // classed_as[c][k]: samples of class c (0 A, 1 B) whose outputs class them as k; a tie
    // classes a sample as the other class, so that the diagonal sums to correct_count.
    int32_t classed_as[2][2];
};

// The share of a training run's time, at most, that measuring the set during the run may take
// (the figures shown while it learns).
constexpr double kMeasuringShare = 0.02;

// correct of sample_count samples, in per cent; NaN without samples.
double accuracy_percent(int32_t correct, int32_t sample_count);

// A sample is of class A when its first target is exactly 1.0, as loading a network into the
// form decides, of class B otherwise.
bool is_class_a(const double* target);

// Whether the two outputs favour the class of the targets strictly (a tie is wrong).
bool classes_right(const double* output, const double* target);

// Each function measures the samples of one role: the training set (samples, point_count) or the
// test set (test_samples, test_count); a network without a test set has no test samples.

// The samples whose larger output (a forward pass, nothing learnt) is their class's; a tie counts
// as wrong.
int32_t count_correct(const Network& network, PointRole role = TrainingPoint);

// The correct count, classed_as and the mean squared error, from one forward pass a sample
// (nothing learnt); mean_error is NaN. Cheap enough to measure during training.
AccuracyFigures measure_outputs(const Network& network, PointRole role = TrainingPoint);

// measure_outputs and the error figure that training compares with the threshold: for each
// sample, the largest absolute error term of any neuron, hidden ones included, as propagate with
// the target measures it before its correction (evaluate: nothing is learnt).
AccuracyFigures measure_accuracy(const Network& network, PointRole role = TrainingPoint);

#endif

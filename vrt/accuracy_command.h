// "varentis-vrt accuracy": how well a network file's network knows its own training set.
#ifndef VARENTIS_VRT_ACCURACY_COMMAND_H
#define VARENTIS_VRT_ACCURACY_COMMAND_H

#include <cstdint>
#include <cstdio>

#include "vrt/options.h"

struct Network;

struct AccuracyFigures {
    int32_t sample_count;
    int32_t correct_count;  // samples whose larger output is their class's (a tie is wrong)
    double mean_error;      // mean over the samples of propagate's error figure
};

// The samples of the training set whose larger output (a forward pass, nothing learnt) is their
// class's, class A being a first target of exactly 1.0; a tie counts as wrong.
int32_t count_correct(Network& network);

// Measures the network on its training set. A sample is of class A when its first target is
// exactly 1.0, as loading a network into the form decides, of class B otherwise. The error
// figure is the one training compares with the threshold (propagate with the target); the
// weights are put back after each sample, so the network is left as it was.
AccuracyFigures measure_accuracy(Network& network);

// Reads the one file named in arguments and prints its accuracy and mean error on out.
// Returns an ExitCode.
int run_accuracy_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

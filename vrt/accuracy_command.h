// "varentis-vrt accuracy": how well a network file's network knows its own training set, and
// its test set.
#ifndef VARENTIS_VRT_ACCURACY_COMMAND_H
#define VARENTIS_VRT_ACCURACY_COMMAND_H

#include <cstdio>

#include "net/measure.h"
#include "vrt/options.h"

// "accuracy" as the help text and the manual page tell it.
extern const CommandEntry kAccuracyCommand;

// Reads the one file named in arguments and prints on out its accuracy, the mean error figure
// that training compares with the threshold, and the mean squared error (measure_accuracy), then
// the same three on the test samples ("Test accuracy: ...") when the network has them. Returns
// an ExitCode.
int run_accuracy_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

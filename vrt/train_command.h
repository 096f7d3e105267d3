// "varentis-vrt train": the training of a network file continued from its weights, without the
// window, as "Améliorer" continues it.
#ifndef VARENTIS_VRT_TRAIN_COMMAND_H
#define VARENTIS_VRT_TRAIN_COMMAND_H

#include <cstdio>

#include "vrt/options.h"

// "train" as the help text and the manual page tell it, with its option table.
extern const CommandEntry kTrainCommand;

// Reads FILE (and --seconds S, --samples N, --cycle C, --epsilon E, --threshold T, --seed N,
// --curve PNG, --font FILE, --out OUT) from arguments, loads the network, sets the parameters
// given, finds the font when a curve is asked and checks that the outputs can be written
// (check_output), trains the network with run_training (the progress line on err only when err
// is a terminal) with Ctrl-C asking it to stop, writes it to OUT or back over FILE through a
// complete new file (with the curve of a version 2 file, this run's cycles after those it
// held), prints the summary line on err, then writes the curve when asked. Returns
// ExitOk when the threshold was reached, ExitStopped when a limit or Ctrl-C came first (the
// network written in both cases), ExitNotANumber when the last cycle's error is NaN or infinite
// (nothing written), ExitBadInput when FILE is refused, the font cannot be had or an output
// cannot be written before the training (nothing done), or when the final write fails (the
// network then kept in $TMPDIR, else /tmp, as varentis-vrt-PID.vrt, named on err), ExitBadUsage
// for a wrong command line.
int run_train_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

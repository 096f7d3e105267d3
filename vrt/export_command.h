// "varentis-vrt export": a network file's points and weights as files that other tools read.
#ifndef VARENTIS_VRT_EXPORT_COMMAND_H
#define VARENTIS_VRT_EXPORT_COMMAND_H

#include <cstdio>
#include <string>

#include "vrt/options.h"

struct Network;

// "export" as the help text and the manual page tell it, with its option table.
extern const CommandEntry kExportCommand;

// The points of the network's whole set in its order, as CSV: the line "x,y,class,role", then
// one line a point: its place in the unit square of the map (x rightwards, y upwards; a polar
// sample put back where it lies), "A" or "B", "train" or "test". Reals in C notation, 17
// significant digits; a line ends with CR LF.
std::string points_csv_text(const Network& network);

// The layer sizes and every weight as JSON: {"layer_sizes": [...], "coding": "cartesian" or
// "polar", "activation": "tanh", "bias": false, "weights": [...]}, where weights[i - 1][j][k]
// is weight k of neuron j of layer i (the order of the network file); a weight that is not a
// finite number is null.
std::string weights_json_text(const Network& network);

// Reads FILE and --points OUT.csv and/or --weights OUT.json from arguments and writes each file
// asked for, whole or not at all. Returns an ExitCode.
int run_export_command(ArgumentList& arguments, FILE* out, FILE* err);

#endif

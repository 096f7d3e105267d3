// Loading a saved network and writing its settings back into the form.
#ifndef VARENTIS_WORKSHOP_LOAD_FORM_H
#define VARENTIS_WORKSHOP_LOAD_FORM_H

#include <cstdint>

#include "sets/network_file.h"

struct Config;
struct Gui;
struct Network;
struct Workshop;

// Reads "neu/<name>.vrt" into network (read_network_file: only plain names, only sound files
// within bounds), in place of the held network, if any. On success writes, each cut to its field's capacity: the layers ("%ld " per
// hidden layer), epsilon and threshold ("%lf"), the coordinate switch (Active for polar), the
// shape caption and, for spirals only, point count, offset ("%ld") and phase ("%lf"), the save
// name field (id 34) := name, both colours ("%06X") and the summary (id 29); replaces the placed
// points (a new[] array) by the samples of the set; returns true. Returns false with nothing changed,
// the held network included, when the name is not plain or the file is missing or refused.
// name must not be the text of the save name field itself.
bool load_network_into_form(Gui& gui, Workshop& workshop, Network& network, const Config& config,
                            const char* name, const FileBounds& bounds = FileBounds{});

#endif

// Loading a saved network and writing its settings back into the form.
#ifndef VARENTIS_WORKSHOP_LOAD_FORM_H
#define VARENTIS_WORKSHOP_LOAD_FORM_H

#include <cstddef>
#include <cstdint>

#include "sets/network_file.h"

struct Config;
struct Gui;
struct Network;
struct Workshop;

// Reads "neu/<name>.vrt" into network (read_network_file: only plain names, only sound files
// within bounds), in place of the held network, if any. On success writes, each cut to its
// field's capacity: the layers ("%ld " per hidden layer), epsilon and threshold (format_real:
// texts the form reads back as the same numbers), the coordinate switch (Active for polar), the
// shape caption and, for spirals only, point count, offset ("%ld") and phase (format_real), the save
// name field (id 34) := name, both colours ("%06X") and the summary (id 29); replaces the placed
// points by the samples of the set; returns NetworkReadOk. Returns the reason with nothing
// changed, the held network included, when the name is not plain or the file is missing, not a
// regular file (refused at once, never waited on) or refused.
// name must not be the text of the save name field itself. The placed points are those of the
// whole set, test points marked, and the spirals' count is the whole set's. details, when given,
// receives what read_network_file found (the curve of a version 2 file, why it was refused).
NetworkRead load_network_into_form(Gui& gui, Workshop& workshop, Network& network, const Config& config,
                            const char* name, const FileBounds& bounds = FileBounds{},
                            FileDetails* details = nullptr);

// Writes what the network page tells of the network: its summary (id 29, write_network_summary)
// cut to its element's capacity, and its table of classes (draw_classed_as_table). Loading
// writes them, and the spirals' test share into "Points de test" (empty without a test set).
void write_network_texts(Gui& gui, const Network& network);

// The status line of a load of name that gave read (not NetworkReadOk): "Impossible de Charger
// le Réseau : " and the reason: the name's refusal (name_check_text), no such network, no folder
// "neu/", a file or folder that cannot be read, not a file, too large, not a network file, cut
// short, damaged, or for a damaged version 2 file (details) "fichier abîmé : " and the reason
// (damage_reason).
void load_failure_text(NetworkRead read, const char* name, char* text, size_t size,
                       const FileDetails* details = nullptr);

#endif

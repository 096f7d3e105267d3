// The window's save of the held network into "neu/".
#ifndef VARENTIS_WORKSHOP_SAVE_NETWORK_H
#define VARENTIS_WORKSHOP_SAVE_NETWORK_H

#include <cstdint>

struct Network;

// Saves the network as "neu/" + name + ".vrt" through replace_file: a new temporary file in
// "neu/", every write, the sync and the close checked, then renamed over the target. Returns 1
// when the file is in place; 0 when the name is not plain or anything failed (the temporary
// file is then removed and a previous file of that name kept). "neu/" is never created.
int32_t write_network_file(const Network& network, const char* name);

#endif

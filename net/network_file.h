// The network file "neu/<name>.vrt": magic "VRTS", then every field little-endian.
#ifndef VARENTIS_NET_NETWORK_FILE_H
#define VARENTIS_NET_NETWORK_FILE_H

#include <cstddef>
#include <cstdint>
#include <vector>

struct Network;

// 1 when name is a plain file name that stays inside "neu/": not empty, no '/' or '\\', not
// "." or "..", no control byte. 0 otherwise.
int32_t is_plain_network_name(const char* name);

// The bytes of the file of a network.
void encode_network(const Network& network, std::vector<uint8_t>& bytes);

// Checks bytes as a whole file and, when it is sound, builds the network it describes into
// network, which must hold none (a spiral set is generated again). Returns 1 when accepted,
// 0 when refused (nothing is then left allocated in network).
int32_t decode_network(Network& network, const uint8_t* bytes, size_t size, double weight_interval);

// Saves the network as "neu/" + name + ".vrt" through a temporary file renamed over it.
// Returns 1 when every byte was written, 0 otherwise (the previous file is then kept).
int32_t write_network_file(const Network& network, const char* name);

// Reads "neu/" + name + ".vrt". When the whole file is sound, releases the held network if
// release_flag is set and puts the read one in its place, returning 1. Otherwise returns 0 and
// the held network is untouched.
int32_t read_network_file(Network& network, const char* name, int32_t release_flag,
                          double weight_interval);

#endif

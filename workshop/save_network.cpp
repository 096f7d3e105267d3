// workshop/: binds the window to the network; includes SDL, gui/, net/, sets/, text/, files/, app/app.h.
#include "workshop/save_network.h"

#include <vector>

#include "files/replace_file.h"
#include "net/network.h"
#include "sets/network_file.h"

int32_t write_network_file(const Network& network, const char* name) {
    if (!is_plain_network_name(name)) return 0;
    std::vector<uint8_t> bytes;
    encode_network(network, bytes);
    return replace_file(network_path(name).c_str(), bytes);
}

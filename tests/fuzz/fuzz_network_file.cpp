// Any bytes as a network file, read within the fuzz bounds: refused with nothing allocated, or
// accepted and then written back to exactly the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/network.h"
#include "sets/network_file.h"
#include "tests/fuzz/fuzz_bounds.h"

namespace {

// Reports the first differing byte and stops the run, so that libFuzzer keeps the input.
void fail_round_trip(const std::vector<uint8_t>& written, const uint8_t* data, size_t size) {
    size_t at = 0;
    while (at < size && at < written.size() && written[at] == data[at]) ++at;
    fprintf(stderr,
            "accepted file of %zu bytes written back as %zu bytes, first difference at %zu\n", size,
            written.size(), at);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Network network{};
    if (!decode_network(network, data, size, 1.0, kFuzzBounds)) {
        if (network_held(network) || !network.weight_store.empty() || !network.samples.empty()) {
            fprintf(stderr, "refused file left arrays in the record\n");
            abort();
        }
        return 0;
    }
    if (network.layer_sizes[0] != 2 || network.layer_sizes[network.layer_count - 1] != 2 ||
        network.point_count < 1 ||
        network.samples.size() != static_cast<size_t>(network.point_count) * sample_length(network)) {
        fprintf(stderr, "accepted file gave an unusable network\n");
        abort();
    }
    std::vector<uint8_t> written;
    encode_network(network, written);
    if (written.size() != size || memcmp(written.data(), data, size) != 0) {
        fail_round_trip(written, data, size);
    }
    return 0;
}

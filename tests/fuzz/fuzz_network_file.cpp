// Any bytes as a network file of either format, read within the fuzz bounds: refused with a
// reason and nothing allocated, or accepted as a usable network that is written back: a VRTS
// file to exactly the same bytes, a version 2 file (whose sections a reader may skip, or find in
// another order) to a file that reads back as the same network and writes the same bytes again.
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

void stop(const char* what) {
    fprintf(stderr, "%s\n", what);
    abort();
}

// The network's arrays agree with its counts: a training point at least, the test samples and
// roles as many as the counts say.
bool usable(const Network& network) {
    const size_t length = sample_length(network);
    size_t tests = 0;
    for (const uint8_t role : network.roles) tests += role == TestPoint;
    const bool roles_agree = network.roles.empty() ? network.test_count == 0
                                                   : network.roles.size() == static_cast<size_t>(whole_point_count(network)) &&
                                                         tests == static_cast<size_t>(network.test_count);
    return network.layer_sizes[0] == 2 && network.layer_sizes[network.layer_count - 1] == 2 &&
           network.point_count >= 1 && network.samples.size() == static_cast<size_t>(network.point_count) * length &&
           network.test_samples.size() == static_cast<size_t>(network.test_count) * length && roles_agree;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Network network{};
    FileDetails details;
    if (!decode_network(network, data, size, 1.0, kFuzzBounds, &details)) {
        if (network_held(network) || !network.weight_store.empty() || !network.samples.empty() ||
            !network.test_samples.empty()) {
            stop("refused file left arrays in the record");
        }
        if (details.damage == DamageNone || details.damage >= FileDamageCount) stop("refused file without a reason");
        return 0;
    }
    if (details.damage != DamageNone || !usable(network)) stop("accepted file gave an unusable network");
    std::vector<uint8_t> written;
    encode_network(network, written, details.has_curve ? &details.curve : nullptr);
    if (details.format == FormatVrts) {
        if (written.size() != size || memcmp(written.data(), data, size) != 0) fail_round_trip(written, data, size);
        return 0;
    }
    Network again{};
    FileDetails again_details;
    if (!decode_network(again, written.data(), written.size(), 1.0, kFuzzBounds, &again_details)) {
        stop("a written file was refused");
    }
    std::vector<uint8_t> rewritten;
    encode_network(again, rewritten, again_details.has_curve ? &again_details.curve : nullptr);
    if (rewritten != written) fail_round_trip(rewritten, written.data(), written.size());
    return 0;
}

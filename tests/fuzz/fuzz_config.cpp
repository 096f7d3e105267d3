// Any bytes as "varentis.conf": six settings and no crash, and two rules of the file that no
// input may break: the end of the file ends the last record as a ';' does, and line breaks are
// dropped wherever they stand.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/config.h"

namespace {

Config read_bytes(const uint8_t* data, size_t size) {
    Config config;
    set_config_defaults(config);
    // fmemopen refuses a buffer of size 0; an empty stream reads as an empty file.
    if (size == 0) return config;
    FILE* stream = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!stream) abort();
    // Inputs stay far below kMaxConfigBytes, so that every one is read whole.
    std::string notices;
    read_config_stream(config, stream, notices);
    fclose(stream);
    return config;
}

// Settings compared bit for bit, so that a NaN read from the file equals itself.
bool same_settings(const Config& a, const Config& b) {
    return a.dessin_ms == b.dessin_ms && a.apprentissage_ms == b.apprentissage_ms &&
           a.pts_boucle == b.pts_boucle && a.apercu_resolution == b.apercu_resolution &&
           memcmp(&a.interval_poids, &b.interval_poids, sizeof(double)) == 0 && strcmp(a.echelle, b.echelle) == 0;
}

void check(bool holds, const char* rule) {
    if (holds) return;
    fprintf(stderr, "settings file rule broken: %s\n", rule);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Config plain = read_bytes(data, size);

    std::vector<uint8_t> closed;
    closed.reserve(size + 1);
    closed.assign(data, data + size);
    closed.push_back(';');
    check(same_settings(plain, read_bytes(closed.data(), closed.size())),
          "a final ';' changes nothing");

    std::vector<uint8_t> broken;
    broken.reserve(size + size / 3 + 1);
    for (size_t i = 0; i < size; ++i) {
        broken.push_back(data[i]);
        if (i % 3 == 0) broken.push_back(i % 2 ? '\n' : '\r');
    }
    check(same_settings(plain, read_bytes(broken.data(), broken.size())),
          "line breaks anywhere change nothing");
    return 0;
}

// app/: start-up, the main loop, settings and text entry, on top of every other folder.
#include "app/config.h"

#include <climits>
#include <cstring>

#include "app/app.h"
#include "net/network.h"
#include "net/train.h"
#include "text/scan.h"

namespace {

// A record keeps at most this many bytes; the rest, up to the next ';', is dropped.
constexpr size_t kRecordCapacity = 256;

// [value-format]
enum ValueFormat : int32_t { FormatInteger, FormatReal, ValueFormatCount };

struct ConfigKey {
    const char* key;             // the record must begin with it, "=" included
    ValueFormat format;
    int32_t Config::*integer;    // destination of FormatInteger
    double Config::*real;        // destination of FormatReal
};

// [value-format] Tried in this order; the first key a record begins with takes the record.
constexpr ConfigKey kConfigKeys[] = {
    {"apprentissage_ms=", FormatInteger, &Config::apprentissage_ms, nullptr},
    {"dessin_ms=", FormatInteger, &Config::dessin_ms, nullptr},
    {"pts_boucle=", FormatInteger, &Config::pts_boucle, nullptr},
    {"interval_poids=", FormatReal, nullptr, &Config::interval_poids},
    {"apercu_resolution=", FormatInteger, &Config::apercu_resolution, nullptr},
};

// Gathers the next record into record (kRecordCapacity + 1 bytes), zero-terminated: bytes up
// to the next ';' or the end of the stream, line feeds and carriage returns dropped, cut to
// kRecordCapacity. Returns 0 once the stream had ended before this record began.
int gather_record(FILE* stream, char* record) {
    size_t length = 0;
    int c = fgetc(stream);
    if (c == EOF) return 0;
    for (; c != EOF && c != ';'; c = fgetc(stream)) {
        if (c == '\n' || c == '\r') continue;
        if (length < kRecordCapacity) record[length++] = static_cast<char>(c);
    }
    record[length] = '\0';
    return 1;
}

// Reads a decimal integer (blanks, optional sign, digits) at text into value; a number beyond
// the 32-bit range is clamped to it. value is left alone when no digit can be read.
void read_integer(const char* text, int32_t& value) {
    long number;
    Scan scan;
    if (!scan_integer(text, number, scan)) return;
    if (number > INT32_MAX) number = INT32_MAX;
    if (number < INT32_MIN) number = INT32_MIN;
    value = static_cast<int32_t>(number);
}

// Reads a floating-point number at text into value; left alone when none can be read.
void read_real(const char* text, double& value) {
    Scan scan;
    scan_real(text, value, scan);
}

void match_record(Config& config, const char* record) {
    for (const ConfigKey& k : kConfigKeys) {
        size_t key_length = strlen(k.key);
        if (strncmp(record, k.key, key_length) != 0) continue;
        const char* value = record + key_length;
        switch (k.format) {
        case FormatInteger: read_integer(value, config.*k.integer); break;
        case FormatReal: read_real(value, config.*k.real); break;
        case ValueFormatCount: break;
        }
        return;
    }
}

}  // namespace

void set_config_defaults(Config& config) {
    config.dessin_ms = 50;
    config.apprentissage_ms = 500;
    config.pts_boucle = kDefaultCycleSize;
    config.interval_poids = kDefaultWeightInterval;
    config.apercu_resolution = 8;
}

void read_config_stream(Config& config, FILE* stream) {
    char record[kRecordCapacity + 1];
    while (gather_record(stream, record)) match_record(config, record);
}

void read_config(App& app) {
    set_config_defaults(app.config);
    FILE* file = fopen("varentis.conf", "rb");
    if (!file) return;
    read_config_stream(app.config, file);
    fclose(file);
}

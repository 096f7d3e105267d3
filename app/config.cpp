#include "app/config.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "files/regular_file.h"
#include "text/scan.h"

namespace {

constexpr const char* kConfigFile = "varentis.conf";

// A record keeps at most this many bytes; the rest, up to the next ';', is dropped.
constexpr size_t kRecordCapacity = 256;

// [value-format]
enum ValueFormat : int32_t { FormatInteger, FormatReal, FormatWord, ValueFormatCount };

struct ConfigKey {
    const char* key;             // the record must begin with it, "=" included
    ValueFormat format;
    int32_t Config::*integer;    // destination of FormatInteger
    double Config::*real;        // destination of FormatReal
    int32_t maximum;             // FormatInteger: a larger value is refused
    char (Config::*word)[kScaleWordCapacity];  // destination of FormatWord
};

// [value-format] Tried in this order; the first key a record begins with takes the record.
constexpr ConfigKey kConfigKeys[] = {
    {"apprentissage_ms=", FormatInteger, &Config::apprentissage_ms, nullptr, INT32_MAX, nullptr},
    {"dessin_ms=", FormatInteger, &Config::dessin_ms, nullptr, INT32_MAX, nullptr},
    {"pts_boucle=", FormatInteger, &Config::pts_boucle, nullptr, kMaxCycleSize, nullptr},
    {"interval_poids=", FormatReal, nullptr, &Config::interval_poids, 0, nullptr},
    {"apercu_resolution=", FormatInteger, &Config::apercu_resolution, nullptr, INT32_MAX, nullptr},
    {"echelle=", FormatWord, nullptr, nullptr, 0, &Config::echelle},
};

// What a read gathers besides the settings: the line of each value refused.
struct ConfigRead {
    Config& config;
    std::string& notices;
};

// The record being gathered: bytes since the last ';', line feeds and carriage returns dropped,
// cut to kRecordCapacity.
struct RecordGatherer {
    char text[kRecordCapacity + 1];
    size_t length;
};

// Reads a decimal integer (blanks, optional sign, digits) at text into value; a number beyond
// the 32-bit range is clamped to it. value is left alone when no digit can be read, and when the
// number passes the key's maximum, which adds a line to notices.
void read_integer(const ConfigKey& k, const char* text, int32_t& value, std::string& notices) {
    long number;
    Scan scan;
    if (!scan_integer(text, number, scan)) return;
    if (number > INT32_MAX) number = INT32_MAX;
    if (number < INT32_MIN) number = INT32_MIN;
    if (number > k.maximum) {
        notices += std::string(k.key) + std::to_string(number) + " in varentis.conf is above " +
                   std::to_string(k.maximum) + ", keeping " + std::to_string(value) + "\n";
        return;
    }
    value = static_cast<int32_t>(number);
}

// Reads a floating-point number at text into value; left alone when none can be read.
void read_real(const char* text, double& value) {
    Scan scan;
    scan_real(text, value, scan);
}

// Copies a word, cut to the destination's capacity; left alone when the value is empty.
void read_word(const char* text, char (&word)[kScaleWordCapacity]) {
    if (*text) snprintf(word, sizeof word, "%s", text);
}

void match_record(ConfigRead& read, const char* record) {
    for (const ConfigKey& k : kConfigKeys) {
        size_t key_length = strlen(k.key);
        if (strncmp(record, k.key, key_length) != 0) continue;
        const char* value = record + key_length;
        switch (k.format) {
        case FormatInteger: read_integer(k, value, read.config.*k.integer, read.notices); break;
        case FormatReal: read_real(value, read.config.*k.real); break;
        case FormatWord: read_word(value, read.config.*k.word); break;
        case ValueFormatCount: break;
        }
        return;
    }
}

// Feeds bytes to the gatherer; each ';' ends a record, which is matched against the keys. Once
// a record is full, the rest of it up to its ';' is skipped unread.
void gather_bytes(ConfigRead& read, RecordGatherer& record, const char* bytes, size_t count) {
    const char* const end = bytes + count;
    while (bytes < end) {
        const char* const stop = static_cast<const char*>(memchr(bytes, ';', end - bytes));
        const char* const record_end = stop ? stop : end;
        for (; bytes < record_end && record.length < kRecordCapacity; ++bytes) {
            if (*bytes != '\n' && *bytes != '\r') record.text[record.length++] = *bytes;
        }
        if (!stop) return;
        record.text[record.length] = '\0';
        match_record(read, record.text);
        record.length = 0;
        bytes = stop + 1;
    }
}

}  // namespace

bool read_config_stream(Config& config, FILE* stream, std::string& notices) {
    ConfigRead read{config, notices};
    RecordGatherer record;
    record.length = 0;
    char chunk[4096];
    size_t total = 0;
    size_t count;
    while (total <= kMaxConfigBytes && (count = fread(chunk, 1, sizeof chunk, stream)) > 0) {
        count = std::min(count, kMaxConfigBytes + 1 - total);
        total += count;
        if (total > kMaxConfigBytes) return false;
        gather_bytes(read, record, chunk, count);
    }
    // The end of the stream ends the last record as a ';' would.
    const char end = ';';
    gather_bytes(read, record, &end, 1);
    return true;
}

void choose_scale(const char* variable, char (&word)[kScaleWordCapacity]) {
    if (variable && *variable) snprintf(word, sizeof word, "%s", variable);
}

void read_config(Config& config) {
    set_config_defaults(config);
    std::string notices;
    FileOpen opened;
    FILE* file = open_regular_file(kConfigFile, opened);
    if (opened == FileNotRegular) printf("%s n'est pas un fichier, réglages par défaut\n", kConfigFile);
    if (!file && opened == FileNotOpened && errno != ENOENT) {
        printf("%s illisible (%s), réglages par défaut\n", kConfigFile, strerror(errno));
    }
    if (file) {
        Config read = config;
        const bool whole = read_config_stream(read, file, notices);
        fclose(file);
        if (whole) config = read;
        if (!whole) printf("%s dépasse %zu octets, réglages par défaut\n", kConfigFile, kMaxConfigBytes);
        if (!whole) notices.clear();
    }
    choose_scale(getenv("VARENTIS_SCALE"), config.echelle);
    fputs(notices.c_str(), stderr);
}

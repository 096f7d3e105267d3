// The reader of "varentis.conf", which fills the workshop's settings and the window's scale
// once at start-up, and the scale's variable VARENTIS_SCALE.
#ifndef VARENTIS_APP_CONFIG_H
#define VARENTIS_APP_CONFIG_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "workshop/settings.h"

// The longest settings file read (bytes); a longer one is refused whole, unread.
constexpr size_t kMaxConfigBytes = 65536;

// Reads records from an open stream into config until its end, at most kMaxConfigBytes + 1
// bytes. Settings the stream does not assign keep their value, and so do those it sets beyond
// their bound (pts_boucle above kMaxCycleSize): for each of those, notices gets one line saying
// so. Returns false when the stream holds more than kMaxConfigBytes (what was read is kept).
bool read_config_stream(Config& config, FILE* stream, std::string& notices);

// The scale of the window: `variable` (VARENTIS_SCALE; null or empty asks for nothing) when
// set, else `setting` (the file's echelle). Only 1 and 2 are scales: anything else gives
// `notice` one line saying so and the result 1; notice is left empty otherwise.
int32_t choose_scale(const char* variable, int32_t setting, std::string& notice);

// Sets the defaults, then reads "varentis.conf" of the working directory when it is there: a file
// that is not a regular one (a FIFO, a device, a folder: never waited on), cannot be read or is
// longer than kMaxConfigBytes is refused with one line on standard output, every setting then
// keeping its default. Then settles the scale with VARENTIS_SCALE (choose_scale). The notices
// of the settings refused and of the scale go to standard error, a line each.
void read_config(Config& config);

#endif

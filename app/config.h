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

// The scale's word: `variable` (VARENTIS_SCALE; null or empty asks for nothing), when set,
// replaces the file's echelle in word, cut to its capacity. The window reads the word
// (plan_window, app/scale_choice.h), which says what is wrong with it.
void choose_scale(const char* variable, char (&word)[kScaleWordCapacity]);

// Sets the defaults, then reads "varentis.conf" of the working directory when it is there: a file
// that is not a regular one (a FIFO, a device, a folder: never waited on), cannot be read or is
// longer than kMaxConfigBytes is refused with one line on standard output, every setting then
// keeping its default. Then lets VARENTIS_SCALE win over the file's scale (choose_scale). The
// notices of the settings refused go to standard error, a line each.
void read_config(Config& config);

#endif

// The reader of "varentis.conf", which fills the workshop's settings and the window's scale
// once at start-up, and the scale's variable VARENTIS_SCALE.
#ifndef VARENTIS_APP_CONFIG_H
#define VARENTIS_APP_CONFIG_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "workshop/settings.h"

// Reads records from an open stream into config until its end.
// Settings the stream does not assign keep their value.
void read_config_stream(Config& config, FILE* stream);

// The scale of the window: `variable` (VARENTIS_SCALE; null or empty asks for nothing) when
// set, else `setting` (the file's echelle). Only 1 and 2 are scales: anything else gives
// `notice` one line saying so and the result 1; notice is left empty otherwise.
int32_t choose_scale(const char* variable, int32_t setting, std::string& notice);

// Sets the defaults, then reads "varentis.conf" of the working directory when it can be opened,
// then settles the scale with VARENTIS_SCALE (choose_scale), writing its notice, if any, on
// standard error.
void read_config(Config& config);

#endif

// The reader of "varentis.conf", which fills the workshop's settings once at start-up.
#ifndef VARENTIS_APP_CONFIG_H
#define VARENTIS_APP_CONFIG_H

#include <cstdio>

#include "workshop/settings.h"

// Reads records from an open stream into config until its end.
// Settings the stream does not assign keep their value.
void read_config_stream(Config& config, FILE* stream);

// Sets the defaults, then reads "varentis.conf" of the working directory when it can be opened.
void read_config(Config& config);

#endif

// The reader of "varentis.conf", which fills the workshop's settings and the window's scale
// once at start-up, and the scale's variable VARENTIS_SCALE.
#ifndef VARENTIS_APP_CONFIG_H
#define VARENTIS_APP_CONFIG_H

#include <cstdint>
#include <cstdio>

#include "workshop/settings.h"

// Reads records from an open stream into config until its end.
// Settings the stream does not assign keep their value.
void read_config_stream(Config& config, FILE* stream);

// The scale's word: `variable` (VARENTIS_SCALE; null or empty asks for nothing), when set,
// replaces the file's echelle in word, cut to its capacity. The window reads the word
// (plan_window, app/scale_choice.h), which says what is wrong with it.
void choose_scale(const char* variable, char (&word)[kScaleWordCapacity]);

// Sets the defaults, then reads "varentis.conf" of the working directory when it can be opened,
// then lets VARENTIS_SCALE win over the file's scale (choose_scale).
void read_config(Config& config);

#endif

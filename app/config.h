// The tuning settings and the window's scale, read once at start-up from "varentis.conf" (and
// the scale from VARENTIS_SCALE).
#ifndef VARENTIS_APP_CONFIG_H
#define VARENTIS_APP_CONFIG_H

#include <cstdint>
#include <cstdio>
#include <string>

struct Config {
    int32_t dessin_ms;          // least time between two points laid by a held button (ms)
    int32_t apprentissage_ms;   // least time between two preview redraws while training (ms)
    int32_t pts_boucle;         // samples learnt per training cycle
    double interval_poids;      // width of the interval, centred on 0, of the initial weights
    int32_t apercu_resolution;  // cell size of the quick previews (pixels)
    int32_t echelle;            // window pixels per drawn pixel, across and down: 1 or 2
};

// Puts the built-in value into every setting.
void set_config_defaults(Config& config);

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

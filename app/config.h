// The five tuning settings read once at start-up from "varentis.conf".
#ifndef VARENTIS_APP_CONFIG_H
#define VARENTIS_APP_CONFIG_H

#include <cstdint>
#include <cstdio>

struct Config {
    int32_t dessin_ms;          // least time between two points laid by a held button (ms)
    int32_t apprentissage_ms;   // least time between two preview redraws while training (ms)
    int32_t pts_boucle;         // samples learnt per training cycle
    double interval_poids;      // width of the interval, centred on 0, of the initial weights
    int32_t apercu_resolution;  // cell size of the quick previews (pixels)
};

// Puts the built-in value into every setting.
void set_config_defaults(Config& config);

// Reads records from an open stream into config until its end.
// Settings the stream does not assign keep their value.
void read_config_stream(Config& config, FILE* stream);

// Sets the defaults, then reads "varentis.conf" of the working directory when it can be opened.
void read_config(Config& config);

#endif

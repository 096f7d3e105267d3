// The five tuning settings of the workshop: the pace of drawing and of the training's previews,
// the size of a training cycle, the initial weights and the cell size of the quick previews;
// and the window's scale, which only the shell reads.
#ifndef VARENTIS_WORKSHOP_SETTINGS_H
#define VARENTIS_WORKSHOP_SETTINGS_H

#include <cstddef>
#include <cstdint>

// The largest pts_boucle that varentis.conf may set (samples): a cycle of 10 million samples
// already takes seconds, so that the error figure of each cycle comes rarely; and the counts of
// a run stay far from the limits of their types. A larger value is refused.
constexpr int32_t kMaxCycleSize = 10000000;

constexpr size_t kScaleWordCapacity = 16;   // bytes of the scale's word, terminator included

struct Config {
    int32_t dessin_ms;          // least time between two points of a held button's trail (ms)
    int32_t apprentissage_ms;   // least time between two preview redraws while training (ms)
    int32_t pts_boucle;         // samples learnt per training cycle
    double interval_poids;      // width of the interval, centred on 0, of the initial weights
    int32_t apercu_resolution;  // cell size of the quick previews (pixels)
    char echelle[kScaleWordCapacity];  // the window's scale as written: "1", "2", "1.5", "auto", "plein"
};

// Puts the built-in value into every setting.
void set_config_defaults(Config& config);

#endif

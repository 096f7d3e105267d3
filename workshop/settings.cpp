/*
 * Overwrites all six fields of a Config, so an uninitialised one may be passed.
 */
#include "workshop/settings.h"

#include <cstdio>

#include "net/network.h"
#include "net/train.h"

void set_config_defaults(Config& config) {
    config.dessin_ms = 50;
    config.apprentissage_ms = 500;
    config.pts_boucle = kDefaultCycleSize;
    config.interval_poids = kDefaultWeightInterval;
    config.apercu_resolution = 8;
    // Bounded by the array's size, so the word always keeps its terminator.
    snprintf(config.echelle, sizeof config.echelle, "%s", "1");
}

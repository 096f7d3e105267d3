// What a new network is made of, and the one routine that makes it: the window's creation form
// and the companion's "new" fill the same recipe, so the same settings and seed give the same
// network and file.
#ifndef VARENTIS_SETS_NETWORK_RECIPE_H
#define VARENTIS_SETS_NETWORK_RECIPE_H

#include <cstdint>

#include "net/network.h"
#include "sets/custom_set.h"

// The class colours, RRGGBB, of a network whose maker says nothing else: orange for A, blue for B.
constexpr uint32_t kDefaultColourA = 0xFF8000;
constexpr uint32_t kDefaultColourB = 0x0080FF;

// A network and its training set, as the creation form or the command line gives them.
struct NetworkRecipe {
    const char* layers = nullptr;      // hidden layer sizes as typed, build_network's syntax
    double weight_interval = kDefaultWeightInterval;
    bool has_seed = false;             // seed the generator with seed before the weights are drawn
    unsigned seed = 0;
    ShapeKind shape = Spirals;
    int32_t point_count = 0;           // Spirals: points of the two spirals
    int32_t offset = 0;                // Spirals: leading steps skipped
    double phase = 0.0;                // Spirals: start angle, radians
    const PlacedPoint* points = nullptr;  // Custom: the placed points, in order
    int32_t placed_count = 0;
    CoordMode mode = Cartesian;
    int32_t test_percent = 0;          // share of the training points held out as test points,
                                       // 0..kMaxTestPercent
    uint32_t colours[2] = {kDefaultColourA, kDefaultColourB};  // RRGGBB of class A, class B
    double epsilon = 0.0;
    double threshold = 0.0;
};

// How making a network ended.
enum MakeResult : int32_t {
    MakeOk,          // the network holds the new network, its set and every setting
    MakeBadLayers,   // build_network refused the layer text: the held network is untouched
    MakeSetFailed,   // the set could not be built: the new network is released, none is held
    MakeResultCount
};

// Makes the recipe's network into network, in this order: the generator seeded (has_seed), the
// layer text parsed and the network allocated with random weights in place of the held one
// (build_network), the phase (0 for a custom set), the mode and
// the colours stored, the set generated or built from the placed points and encoded, test_percent
// of its points drawn as test points (draw_test_roles; for placed points, of those not marked
// test already), then epsilon and threshold stored. A test_percent outside 0..kMaxTestPercent, or
// placed points that leave no training point, give MakeSetFailed.
MakeResult make_network(const NetworkRecipe& recipe, Network& network);

#endif

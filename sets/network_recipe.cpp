/*
 * Builds the network first and its training set second, in the same record, so a set failure comes
 * after the held network is gone. The set helpers report a plain false, and the caller then
 * releases whatever they left half built.
 */
#include "sets/network_recipe.h"

#include <cstdlib>
#include <vector>

#include "sets/spirals.h"

namespace {

// The placed points, test_percent of those not marked as test points drawn as test points too.
bool build_placed_set(const NetworkRecipe& recipe, Network& network) {
    // Null or empty points must not reach the copy below, which forms a pointer range from them.
    if (recipe.test_percent == 0 || !recipe.points || recipe.placed_count < 1) {
        return build_custom_set(network, recipe.points, recipe.placed_count, recipe.mode);
    }
    std::vector<PlacedPoint> points(recipe.points, recipe.points + recipe.placed_count);
    std::vector<size_t> training;
    for (size_t p = 0; p < points.size(); ++p) {
        if (!points[p].test) training.push_back(p);
    }
    const std::vector<uint8_t> roles = draw_test_roles(static_cast<int32_t>(training.size()), recipe.test_percent);
    // roles follows training, not points: with four points and point 1 already marked, training is
    // {0, 2, 3}, so roles[1] decides point 2.
    for (size_t t = 0; t < training.size(); ++t) points[training[t]].test = roles[t] == TestPoint;
    return build_custom_set(network, points.data(), recipe.placed_count, recipe.mode);
}

bool build_set(const NetworkRecipe& recipe, Network& network) {
    if (recipe.test_percent < 0 || recipe.test_percent > kMaxTestPercent) return false;
    if (recipe.shape != Spirals) return build_placed_set(recipe, network);
    return generate_spirals(network, recipe.point_count, recipe.offset, recipe.mode) &&
           hold_out_test_share(network, recipe.test_percent);
}

}  // namespace

MakeResult make_network(const NetworkRecipe& recipe, Network& network) {
    if (recipe.has_seed) srand(recipe.seed);
    if (!build_network(network, recipe.layers, recipe.weight_interval)) return MakeBadLayers;
    // From here on the held network, if any, is gone and the record holds the new one.
    network.phase = recipe.shape == Spirals ? recipe.phase : 0.0;
    network.coord_mode = recipe.mode;
    set_colour_rgb(network.colours[0], recipe.colours[0]);
    set_colour_rgb(network.colours[1], recipe.colours[1]);
    // The phase must be stored by now, since generate_spirals reads it from the network, not from
    // an argument.
    if (!build_set(recipe, network)) {
        release_network(network);
        return MakeSetFailed;
    }
    network.epsilon = recipe.epsilon;
    network.threshold = recipe.threshold;
    return MakeOk;
}

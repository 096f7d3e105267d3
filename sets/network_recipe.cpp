#include "sets/network_recipe.h"

#include <cstdlib>

#include "sets/spirals.h"

namespace {

bool build_set(const NetworkRecipe& recipe, Network& network) {
    if (recipe.shape == Spirals) return generate_spirals(network, recipe.point_count, recipe.offset, recipe.mode);
    return build_custom_set(network, recipe.points, recipe.placed_count, recipe.mode);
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
    if (!build_set(recipe, network)) {
        release_network(network);
        return MakeSetFailed;
    }
    network.epsilon = recipe.epsilon;
    network.threshold = recipe.threshold;
    return MakeOk;
}

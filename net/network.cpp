#include "net/network.h"

#include <cassert>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Number of value bits of the standard generator: RAND_MAX must be 2^n - 1 with n >= 15.
constexpr int rand_bits() {
    int bits = 0;
    for (unsigned long long top = static_cast<unsigned long long>(RAND_MAX) + 1; top > 1; top >>= 1) {
        ++bits;
    }
    return bits;
}
constexpr int kRandBits = rand_bits();
static_assert((static_cast<unsigned long long>(RAND_MAX) + 1) == (1ULL << kRandBits),
              "RAND_MAX must be a power of two minus one");
static_assert(kRandBits >= 15, "the generator must give at least 15 bits");

// Layer sizes of a typed list: 2, the digit runs in order, 2. False when the text holds a
// character other than a digit or a space, more runs than the layer bound allows, or a run whose
// value does not fit a 32-bit signed integer.
bool parse_layer_list(const char* text, std::vector<int32_t>& sizes) {
    if (!text) return false;
    int32_t runs = 0;
    for (const char* c = text; *c; ++c) {
        if (*c != ' ' && (*c < '0' || *c > '9')) return false;
        if (*c != ' ' && (c == text || c[-1] == ' ')) ++runs;
    }
    if (runs > kMaxLayerCount - 2) return false;

    sizes.assign(1, 2);
    int64_t value = -1;  // -1 between runs
    for (const char* c = text;; ++c) {
        if (*c >= '0' && *c <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (*c - '0');
            if (value > INT32_MAX) return false;
            continue;
        }
        if (value >= 0) sizes.push_back(static_cast<int32_t>(value));
        value = -1;
        if (!*c) break;
    }
    sizes.push_back(2);
    return true;
}

// The sizes of an accepted layer text, as build_network takes them.
bool accepted_layer_sizes(const char* text, int32_t weight_bound, std::vector<int32_t>& sizes) {
    return parse_layer_list(text, sizes) &&
           layer_sizes_acceptable(static_cast<int32_t>(sizes.size()), sizes.data(), weight_bound);
}

// Row tables into weight_block, each weight drawn as it is reached: layer by layer, neuron by
// neuron, weight by weight, which is also the order of the block and of the file.
void carve_and_draw_weights(Network& network, double weight_interval) {
    network.weight_count = count_weights(network.layer_count, network.layer_sizes);
    network.weight_block = new double[static_cast<size_t>(network.weight_count)];

    double* next = network.weight_block;
    network.weights[0] = nullptr;
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const int32_t rows = network.layer_sizes[i];
        const int32_t row_length = network.layer_sizes[i - 1];
        network.weights[i] = new double*[static_cast<size_t>(rows)];
        for (int32_t j = 0; j < rows; ++j) {
            network.weights[i][j] = next;
            for (int32_t k = 0; k < row_length; ++k) {
                next[k] = (random_draw() / 32767.0 - 0.5) * weight_interval;
            }
            next += row_length;
        }
    }
}

template <typename T>
void free_array(T*& array) {
    delete[] array;
    array = nullptr;
}

}  // namespace

// Keeps the 15 high bits of a draw: rand() >> 16 with glibc, whose RAND_MAX is 2^31 - 1. The shift
// follows RAND_MAX, so it is 0 where the generator already gives 0..32767.
int32_t random_draw() { return static_cast<int32_t>(rand() >> (kRandBits - 15)); }

bool layer_sizes_acceptable(int32_t layer_count, const int32_t* sizes, int32_t weight_bound) {
    if (layer_count < 2 || layer_count > kMaxLayerCount || !sizes) return false;
    if (sizes[0] != 2 || sizes[layer_count - 1] != 2) return false;
    int64_t weights = 0;
    for (int32_t i = 0; i < layer_count; ++i) {
        if (sizes[i] < 1) return false;
        if (i == 0) continue;
        weights += static_cast<int64_t>(sizes[i]) * sizes[i - 1];
        if (weights > weight_bound) return false;
    }
    return true;
}

int32_t count_weights(int32_t layer_count, const int32_t* sizes) {
    int32_t total = 0;
    for (int32_t i = 1; i < layer_count; ++i) total += sizes[i] * sizes[i - 1];
    return total;
}

bool build_network(Network& network, const char* layer_text, bool release_flag, double weight_interval,
                   int32_t weight_bound) {
    std::vector<int32_t> sizes;
    if (!accepted_layer_sizes(layer_text, weight_bound, sizes)) return false;
    if (release_flag) release_network(network);
    allocate_network(network, static_cast<int32_t>(sizes.size()), sizes.data(), weight_interval);
    return true;
}

bool layer_text_acceptable(const char* layer_text, int32_t weight_bound) {
    std::vector<int32_t> sizes;
    return accepted_layer_sizes(layer_text, weight_bound, sizes);
}

void allocate_network(Network& network, int32_t layer_count, const int32_t* sizes, double weight_interval) {
    assert(layer_sizes_acceptable(layer_count, sizes));
    const size_t entries = static_cast<size_t>(layer_count);
    network.layer_count = layer_count;
    network.layer_sizes = new int32_t[entries];
    network.weights = new double**[entries];
    memcpy(network.layer_sizes, sizes, entries * sizeof(int32_t));

    carve_and_draw_weights(network, weight_interval);

    memset(network.colours, 0, sizeof network.colours);
    network.point_count = 0;
    network.inputs = nullptr;
    network.targets = nullptr;
    network.sample_block = nullptr;
    network.time_spent = 0;
}

void allocate_training_set(Network& network, int32_t point_count) {
    assert(point_count >= 1 && point_count <= kMaxPointCount);
    const size_t points = static_cast<size_t>(point_count);
    const int32_t input_length = network.layer_sizes[0];
    const int32_t target_length = network.layer_sizes[network.layer_count - 1];
    const size_t sample_length = static_cast<size_t>(input_length + target_length);

    network.sample_block = new double[points * sample_length]();
    network.inputs = new double*[points];
    network.targets = new double*[points];
    for (size_t p = 0; p < points; ++p) {
        network.inputs[p] = network.sample_block + p * sample_length;
        network.targets[p] = network.inputs[p] + input_length;
    }
    network.point_count = point_count;
}

void release_training_set(Network& network) {
    free_array(network.inputs);
    free_array(network.targets);
    free_array(network.sample_block);
}

void release_network(Network& network) {
    release_training_set(network);
    if (network.weights) {
        for (int32_t i = 1; i < network.layer_count; ++i) delete[] network.weights[i];
    }
    free_array(network.weights);
    free_array(network.weight_block);
    free_array(network.layer_sizes);
}

#include "net/network.h"

#include <algorithm>
#include <cassert>
#include <cctype>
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

// One word of a layer list (length bytes, no space): its value, saturated at INT32_MAX, and
// whether it is a whole number of at least 1 neuron. A punctuation sign other than '.', or a
// tab, right after a digit is taken for a separator ("10,10", "10, 10"); anything else makes the
// word no whole number.
LayerCheck read_layer_word(const char* word, size_t length, int32_t& value) {
    int64_t number = 0;
    for (size_t k = 0; k < length; ++k) {
        const char c = word[k];
        if (c >= '0' && c <= '9') {
            number = std::min<int64_t>(number * 10 + (c - '0'), INT32_MAX);
            continue;
        }
        const bool after_digit = k > 0 && word[k - 1] >= '0' && word[k - 1] <= '9';
        const bool sign = (std::ispunct(static_cast<unsigned char>(c)) || c == '\t') && c != '.';
        return after_digit && sign ? LayersSeparator : LayersNotWhole;
    }
    value = static_cast<int32_t>(number);
    return number == 0 ? LayersZero : LayersOk;
}

// Layer sizes of a typed list: 2, the words' values in order (kept up to one past the layer
// bound), 2; with the first word at fault and the count of hidden layers.
LayerReport read_layer_list(const char* text, std::vector<int32_t>& sizes) {
    LayerReport report;
    sizes.assign(1, 2);
    for (size_t i = 0; text[i];) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const size_t start = i;
        while (text[i] && text[i] != ' ') ++i;
        int32_t value = 1;
        const LayerCheck word = read_layer_word(text + start, i - start, value);
        if (word != LayersOk && report.check == LayersOk) {
            report.check = word;
            report.word_start = start;
            report.word_length = i - start;
        }
        ++report.hidden_count;
        if (sizes.size() <= static_cast<size_t>(kMaxLayerCount)) sizes.push_back(value);
    }
    sizes.push_back(2);
    return report;
}

// The weights of the sizes, saturated at INT64_MAX.
int64_t saturated_weights(const std::vector<int32_t>& sizes) {
    int64_t total = 0;
    for (size_t i = 1; i < sizes.size(); ++i) {
        const int64_t layer = static_cast<int64_t>(sizes[i]) * sizes[i - 1];
        total = total > INT64_MAX - layer ? INT64_MAX : total + layer;
    }
    return total;
}

// The report of a layer list, and its sizes when accepted.
LayerReport check_layer_sizes(const char* text, int32_t weight_bound, std::vector<int32_t>& sizes) {
    LayerReport report;
    if (!text) {
        report.check = LayersNotWhole;  // no text at all
        return report;
    }
    report = read_layer_list(text, sizes);
    if (report.check != LayersOk) return report;
    if (report.hidden_count > kMaxLayerCount - 2) {
        report.check = LayersTooMany;
        return report;
    }
    report.weight_count = saturated_weights(sizes);
    if (report.weight_count > weight_bound) report.check = LayersTooManyWeights;
    return report;
}

// The sizes of an accepted layer text, as build_network takes them.
bool accepted_layer_sizes(const char* text, int32_t weight_bound, std::vector<int32_t>& sizes) {
    return check_layer_sizes(text, weight_bound, sizes).check == LayersOk &&
           layer_sizes_acceptable(static_cast<int32_t>(sizes.size()), sizes.data(), weight_bound);
}

// Index in weight_store of each layer's first weight, every one rounded up to a multiple of
// kWeightAlignment bytes, and the doubles the store needs.
size_t place_layers(const std::vector<int32_t>& sizes, std::vector<size_t>& starts) {
    constexpr size_t kLine = kWeightAlignment / sizeof(double);
    starts.assign(sizes.size(), 0);
    size_t end = 0;
    for (size_t i = 1; i < sizes.size(); ++i) {
        starts[i] = (end + kLine - 1) / kLine * kLine;
        end = starts[i] + static_cast<size_t>(sizes[i]) * static_cast<size_t>(sizes[i - 1]);
    }
    return end;
}

// Swapping with empty vectors gives their storage back at once.
void release_test_set(Network& network) {
    std::vector<double>().swap(network.test_samples);
    std::vector<uint8_t>().swap(network.roles);
    network.test_count = 0;
}

int32_t layer_weight_count(const Network& network, int32_t i) {
    return network.layer_sizes[i] * network.layer_sizes[i - 1];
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

bool build_network(Network& network, const char* layer_text, double weight_interval, int32_t weight_bound) {
    std::vector<int32_t> sizes;
    if (!accepted_layer_sizes(layer_text, weight_bound, sizes)) return false;
    allocate_network(network, static_cast<int32_t>(sizes.size()), sizes.data(), weight_interval);
    return true;
}

LayerReport check_layer_text(const char* layer_text, int32_t weight_bound) {
    std::vector<int32_t> sizes;
    return check_layer_sizes(layer_text, weight_bound, sizes);
}

bool layer_text_acceptable(const char* layer_text, int32_t weight_bound) {
    std::vector<int32_t> sizes;
    return accepted_layer_sizes(layer_text, weight_bound, sizes);
}

double& weight_at(Network& network, int32_t q) {
    assert(q >= 0 && q < network.weight_count);
    int32_t i = 1;
    for (; q >= layer_weight_count(network, i); ++i) q -= layer_weight_count(network, i);
    return layer_weights(network, i)[q];
}

double weight_at(const Network& network, int32_t q) { return weight_at(const_cast<Network&>(network), q); }

std::vector<double> weight_list(const Network& network) {
    std::vector<double> values;
    values.reserve(static_cast<size_t>(network.weight_count));
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const double* layer = layer_weights(network, i);
        values.insert(values.end(), layer, layer + layer_weight_count(network, i));
    }
    return values;
}

void set_weight_list(Network& network, const double* values) {
    for (int32_t i = 1; i < network.layer_count; ++i) {
        const int32_t count = layer_weight_count(network, i);
        std::copy_n(values, count, layer_weights(network, i));
        values += count;
    }
}

void shape_network(Network& network, int32_t layer_count, const int32_t* sizes) {
    assert(layer_sizes_acceptable(layer_count, sizes));
    network.layer_count = layer_count;
    network.layer_sizes.assign(sizes, sizes + layer_count);
    network.weight_count = count_weights(layer_count, sizes);
    const size_t doubles = place_layers(network.layer_sizes, network.layer_starts);
    // A new store rather than assign: a small network built over a large one gives its room back.
    network.weight_store = decltype(network.weight_store)(doubles, 0.0);
    memset(network.colours, 0, sizeof network.colours);
    release_training_set(network);
    network.time_spent = 0;
}

// Each weight drawn as it is reached: layer by layer, neuron by neuron, weight by weight.
void allocate_network(Network& network, int32_t layer_count, const int32_t* sizes, double weight_interval) {
    shape_network(network, layer_count, sizes);
    for (int32_t i = 1; i < layer_count; ++i) {
        double* layer = layer_weights(network, i);
        for (int32_t q = 0; q < layer_weight_count(network, i); ++q) {
            layer[q] = (random_draw() / 32767.0 - 0.5) * weight_interval;
        }
    }
}

void allocate_training_set(Network& network, int32_t point_count) {
    assert(network_held(network) && point_count >= 1 && point_count <= kMaxPointCount);
    release_test_set(network);
    network.samples.assign(static_cast<size_t>(point_count) * sample_length(network), 0.0);
    network.point_count = point_count;
}

void release_training_set(Network& network) {
    std::vector<double>().swap(network.samples);
    network.point_count = 0;
    release_test_set(network);
}

bool split_test_set(Network& network, const uint8_t* roles) {
    assert(!has_test_set(network));
    const int32_t count = network.point_count;
    int32_t tests = 0;
    for (int32_t p = 0; p < count; ++p) {
        if (roles[p] >= PointRoleCount) return false;
        tests += roles[p] == TestPoint;
    }
    if (tests == 0) return true;
    if (tests == count) return false;

    const size_t length = sample_length(network);
    std::vector<double> training;
    training.reserve(static_cast<size_t>(count - tests) * length);
    network.test_samples.reserve(static_cast<size_t>(tests) * length);
    for (int32_t p = 0; p < count; ++p) {
        const double* sample = sample_inputs(network, p);
        std::vector<double>& kept = roles[p] == TestPoint ? network.test_samples : training;
        kept.insert(kept.end(), sample, sample + length);
    }
    network.samples.swap(training);
    network.roles.assign(roles, roles + count);
    network.point_count = count - tests;
    network.test_count = tests;
    return true;
}

// Selection sampling: point p is taken with the chance wanted / (point_count - p), so that
// exactly the count wanted are taken and every set of that count is alike likely.
std::vector<uint8_t> draw_test_roles(int32_t point_count, int32_t percent) {
    std::vector<uint8_t> roles(static_cast<size_t>(point_count), TrainingPoint);
    if (percent <= 0) return roles;
    int64_t wanted = std::min<int64_t>(static_cast<int64_t>(point_count) * percent / 100, point_count - 1);
    for (int32_t p = 0; p < point_count && wanted > 0; ++p) {
        const int64_t draw = static_cast<int64_t>(random_draw()) << 15 | random_draw();  // 0..2^30-1
        if (draw * (point_count - p) < wanted << 30) {
            roles[static_cast<size_t>(p)] = TestPoint;
            --wanted;
        }
    }
    return roles;
}

bool hold_out_test_share(Network& network, int32_t percent) {
    if (percent < 0 || percent > kMaxTestPercent) return false;
    if (percent == 0) return true;
    return split_test_set(network, draw_test_roles(network.point_count, percent).data());
}

std::vector<double> whole_set_samples(const Network& network) {
    if (!has_test_set(network)) return network.samples;
    const size_t length = sample_length(network);
    std::vector<double> whole;
    whole.reserve(static_cast<size_t>(whole_point_count(network)) * length);
    int32_t next[PointRoleCount] = {0, 0};
    for (const uint8_t role : network.roles) {
        const double* sample = role == TestPoint ? test_inputs(network, next[role]++) : sample_inputs(network, next[role]++);
        whole.insert(whole.end(), sample, sample + length);
    }
    return whole;
}

void release_network(Network& network) {
    release_training_set(network);
    std::vector<int32_t>().swap(network.layer_sizes);
    std::vector<size_t>().swap(network.layer_starts);
    decltype(network.weight_store)().swap(network.weight_store);
    network.layer_count = 0;
    network.weight_count = 0;
}

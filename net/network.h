// The multilayer perceptron record: topology, weights, training set, the test set held out of
// training, and learning parameters; its construction from a layer list and its release. The work vectors of a pass are apart
// (PassWork, net/propagate.h), so that a network that is only read stays const.
#ifndef VARENTIS_NET_NETWORK_H
#define VARENTIS_NET_NETWORK_H

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

enum ShapeKind : int32_t { Custom = 0, Spirals = 1, ShapeKindCount };
enum CoordMode : int32_t { Cartesian = 0, Polar = 1, CoordModeCount };

// The role of a point of the whole set: learnt from, or held out to judge what was learnt.
enum PointRole : uint8_t { TrainingPoint = 0, TestPoint = 1, PointRoleCount };

// Bounds shared by the layer-list parser and the file reader, so that neither typed text nor a
// damaged file can ask for arrays that cannot be had. Sizes a network may have within them are
// always allocated (a failure then ends the process with exit code 1).
constexpr int32_t kMaxLayerCount = 256;        // layers, input and output included
constexpr int32_t kMaxWeightCount = 4000000;   // weights of the whole network (32 MB)
constexpr int32_t kMaxPointCount = 1000000;    // samples of the whole set, training and test

// Largest share of a set, in per cent, that may be held out as test points.
constexpr int32_t kMaxTestPercent = 90;

// Width of the interval, centred on 0, of the initial weights unless a setting says otherwise.
constexpr double kDefaultWeightInterval = 1.0;

// Storage whose first element lies on a 64-byte boundary (a cache line, and a whole AVX-512
// vector): each layer's weights start on one, since a layer that starts mid-line was measured
// 10-22 % slower on wide layers, varying from run to run with wherever the block happened to land.
constexpr size_t kWeightAlignment = 64;  // bytes
template <typename T>
struct AlignedAllocator {
    using value_type = T;
    AlignedAllocator() = default;
    template <typename U>
    AlignedAllocator(const AlignedAllocator<U>&) {}
    T* allocate(size_t count) {
        return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t{kWeightAlignment}));
    }
    void deallocate(T* block, size_t) { ::operator delete(block, std::align_val_t{kWeightAlignment}); }
};
template <typename T, typename U>
bool operator==(const AlignedAllocator<T>&, const AlignedAllocator<U>&) { return true; }
template <typename T, typename U>
bool operator!=(const AlignedAllocator<T>&, const AlignedAllocator<U>&) { return false; }

// Neurons have no bias. Class A has the target (1, 0) and colour 0, class B (0, 1) and colour 1.
// The record owns every array (vectors, freed with it); copying it copies the network. It holds a
// network while layer_sizes is not empty (network_held); a zeroed, cleared or released record
// holds none, with layer_count, weight_count, point_count and test_count 0.
// The whole set is made in one order (the spiral's steps, the points as placed); its test points
// are moved out of samples into test_samples, so that training, which reads only samples and
// point_count, never meets one. roles keeps the whole set's order: empty without a test set,
// otherwise point_count + test_count entries (a PointRole each) of which test_count are TestPoint,
// the k-th TrainingPoint being training sample k and the k-th TestPoint test sample k.
struct Network {
    int32_t layer_count = 0;          // L >= 2 while held, input and output layers included
    std::vector<int32_t> layer_sizes; // L entries: [0] = 2 inputs, [L-1] = 2 outputs
    uint8_t colours[2][4] = {};       // per output neuron: red, green, blue, a byte nothing reads
    ShapeKind shape = Custom;
    int32_t offset = 0;               // leading spiral steps skipped (Spirals only)
    double phase = 0.0;               // start angle of the spirals, radians (Spirals only)
    int32_t point_count = 0;          // P training samples
    double epsilon = 0.0;             // learning rate
    double threshold = 0.0;           // mean error of a cycle that ends training
    CoordMode coord_mode = Cartesian;
    int32_t time_spent = 0;           // ms of training, summed over every run
    int32_t weight_count = 0;         // weights of every layer, padding left out

    // Reached through the accessors below. Layer i's weights (i in 1..L-1) are the
    // layer_sizes[i] * layer_sizes[i-1] doubles from weight_store[layer_starts[i]], each start a
    // multiple of 8 doubles (64 bytes), the gaps between layers 0; layer_starts[0] is 0 and unused.
    std::vector<double, AlignedAllocator<double>> weight_store;
    std::vector<size_t> layer_starts;  // L entries
    std::vector<double> samples;       // P samples: layer_sizes[0] inputs, then layer_sizes[L-1] targets
    int32_t test_count = 0;            // T test samples, 0 without a test set
    std::vector<double> test_samples;  // T samples, laid out as samples
    std::vector<uint8_t> roles;        // whole set's order, see above
};

// Whether the record holds a network.
inline bool network_held(const Network& network) { return !network.layer_sizes.empty(); }

// The weights of layer i (1..L-1) of a held network, row-major, 64-byte aligned: neuron j's
// layer_sizes[i-1] weights start at j * layer_sizes[i-1]; weight k of neuron j multiplies output k
// of layer i-1 in that neuron's sum. Inline: every pass asks for each layer's weights.
inline double* layer_weights(Network& network, int32_t i) {
    assert(i >= 1 && i < network.layer_count);
    return network.weight_store.data() + network.layer_starts[static_cast<size_t>(i)];
}
inline const double* layer_weights(const Network& network, int32_t i) {
    assert(i >= 1 && i < network.layer_count);
    return network.weight_store.data() + network.layer_starts[static_cast<size_t>(i)];
}

// Weight q (0..weight_count-1) in the order (layer i, neuron j, weight k), the order of the file.
double& weight_at(Network& network, int32_t q);
double weight_at(const Network& network, int32_t q);

// Every weight in that order, and the weight_count values in that order put back.
std::vector<double> weight_list(const Network& network);
void set_weight_list(Network& network, const double* values);

// Training sample p (0..point_count-1): its layer_sizes[0] inputs and layer_sizes[L-1] targets.
inline size_t sample_length(const Network& network) {
    return static_cast<size_t>(network.layer_sizes[0] + network.layer_sizes[network.layer_count - 1]);
}
inline double* sample_inputs(Network& network, int32_t p) {
    return network.samples.data() + static_cast<size_t>(p) * sample_length(network);
}
inline const double* sample_inputs(const Network& network, int32_t p) {
    return network.samples.data() + static_cast<size_t>(p) * sample_length(network);
}
inline double* sample_targets(Network& network, int32_t p) {
    return sample_inputs(network, p) + network.layer_sizes[0];
}
inline const double* sample_targets(const Network& network, int32_t p) {
    return sample_inputs(network, p) + network.layer_sizes[0];
}

// Test sample t (0..test_count-1), laid out as a training sample.
inline double* test_inputs(Network& network, int32_t t) {
    return network.test_samples.data() + static_cast<size_t>(t) * sample_length(network);
}
inline const double* test_inputs(const Network& network, int32_t t) {
    return network.test_samples.data() + static_cast<size_t>(t) * sample_length(network);
}
inline double* test_targets(Network& network, int32_t t) { return test_inputs(network, t) + network.layer_sizes[0]; }
inline const double* test_targets(const Network& network, int32_t t) {
    return test_inputs(network, t) + network.layer_sizes[0];
}

// Whether the network holds test points beside its training set.
inline bool has_test_set(const Network& network) { return network.test_count > 0; }

// Points of the whole set: training and test.
inline int32_t whole_point_count(const Network& network) { return network.point_count + network.test_count; }

// A colour entry of a network (red, green, blue, a byte nothing reads) as RRGGBB, and back;
// set_colour_rgb takes the low 24 bits of rgb and leaves the fourth byte alone.
inline uint32_t colour_rgb(const uint8_t* colour) {
    return static_cast<uint32_t>(colour[0]) << 16 | static_cast<uint32_t>(colour[1]) << 8 | colour[2];
}
inline void set_colour_rgb(uint8_t* colour, uint32_t rgb) {
    colour[0] = static_cast<uint8_t>(rgb >> 16 & 0xFF);
    colour[1] = static_cast<uint8_t>(rgb >> 8 & 0xFF);
    colour[2] = static_cast<uint8_t>(rgb & 0xFF);
}

// Next integer of the standard generator reduced to 0..32767 by keeping its 15 high bits.
int32_t random_draw();

// Whether a network of these layer sizes lies within the bounds above (layer_count in
// 2..kMaxLayerCount, every size at least 1, first and last 2, at most weight_bound weights).
// The program keeps weight_bound at kMaxWeightCount; a lower one keeps the work of a test input
// small.
bool layer_sizes_acceptable(int32_t layer_count, const int32_t* sizes,
                               int32_t weight_bound = kMaxWeightCount);

// Weights of a network of these (acceptable) sizes: the sum of sizes[i] * sizes[i-1].
int32_t count_weights(int32_t layer_count, const int32_t* sizes);

// [layer-check] Why a typed layer list is refused, the first reason met: the words (runs of
// non-spaces) are tried in order for the first three, then the whole list for the last two.
enum LayerCheck : int32_t {
    LayersOk,
    LayersNotWhole,       // a word that is not a whole number of neurons ("2.5", "-3", "dix")
    LayersZero,           // a layer of 0 neurons
    LayersSeparator,      // digits joined by a sign other than a space ("10,10", "10;10")
    LayersTooMany,        // more than kMaxLayerCount - 2 hidden layers
    LayersTooManyWeights, // more weights than the bound
    LayerCheckCount
};

// What check_layer_text found: the reason, where the word at fault starts in the text and its
// length (for the first three reasons), the hidden layers counted and the weights the sizes give
// (saturated at INT64_MAX).
struct LayerReport {
    LayerCheck check = LayersOk;
    size_t word_start = 0;  // bytes
    size_t word_length = 0; // bytes
    int32_t hidden_count = 0;
    int64_t weight_count = 0;
};

// Checks a layer list as build_network reads it, with the weight bound of layer_sizes_acceptable.
LayerReport check_layer_text(const char* layer_text, int32_t weight_bound = kMaxWeightCount);

// Parses a layer list (digits and spaces) into the hidden layers of a new network with random
// weights: each run of digits is one hidden layer, in order, between the 2 inputs and 2 outputs;
// runs are separated by spaces, and leading or trailing spaces are allowed ("" gives (2, 2)).
// Returns true when built, false when the text is rejected (a character other than a digit or a
// space, a run beyond 32 bits, a layer of 0 neurons, or sizes beyond the bounds); a rejected
// text leaves the held network untouched, an accepted one replaces it. weight_bound is that of
// layer_sizes_acceptable. Sets what allocate_network sets.
bool build_network(Network& network, const char* layer_text, double weight_interval,
                   int32_t weight_bound = kMaxWeightCount);

// Whether build_network would accept the layer text, without building anything.
bool layer_text_acceptable(const char* layer_text, int32_t weight_bound = kMaxWeightCount);

// Replaces the held network, if any, by one of the given sizes (within the bounds) whose weights
// are all 0, drawing nothing: clears the colours (4 zero bytes each), sets time_spent to 0 and
// leaves the training set empty (point_count 0); other fields are left as they were.
void shape_network(Network& network, int32_t layer_count, const int32_t* sizes);

// shape_network, then draws the initial weights as (r / 32767 - 0.5) * weight_interval with
// r = random_draw(), layer by layer, neuron by neuron, weight by weight.
void allocate_network(Network& network, int32_t layer_count, const int32_t* sizes, double weight_interval);

// Gives a held network point_count (1..kMaxPointCount) samples, every value 0 for the caller to
// fill, replacing the whole set it had (its test set goes too), and sets point_count.
void allocate_training_set(Network& network, int32_t point_count);

// Frees the whole set, test set and roles included; point_count and test_count become 0.
void release_training_set(Network& network);

// Moves the samples that roles (point_count entries, one per sample in order) marks TestPoint out
// of the training set into the test set, both keeping their order, and keeps roles. For a network
// without a test set yet. Returns true when done; false, changing nothing, when roles would leave
// no training sample or hold a value other than a PointRole. A roles of no TestPoint leaves the
// network without a test set (roles stays empty).
bool split_test_set(Network& network, const uint8_t* roles);

// The roles of a set of point_count points (1..kMaxPointCount) of which point_count * percent / 100
// (rounded down, at most point_count - 1) are TestPoint, chosen by random_draw, every choice alike
// likely: each point in turn is taken with the chance of the test points still wanted among the
// points left, from two draws (30 bits). percent 0 (or below) draws nothing and takes none.
std::vector<uint8_t> draw_test_roles(int32_t point_count, int32_t percent);

// draw_test_roles over the training set of a network without a test set, then split_test_set.
// Returns false, changing and drawing nothing, for a percent outside 0..kMaxTestPercent.
bool hold_out_test_share(Network& network, int32_t percent);

// Every sample of the whole set in its order (roles), training and test interleaved as made:
// whole_point_count samples laid out as samples. The training set alone without a test set.
std::vector<double> whole_set_samples(const Network& network);

// Frees every array of the network, training set included, so that the record holds none.
// Fields other than the arrays and their counts keep their values.
void release_network(Network& network);

#endif

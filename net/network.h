// The multilayer perceptron record: topology, weights, training set and learning parameters;
// its construction from a layer list and its release. The work vectors of a pass are apart
// (PassWork, net/propagate.h), so that a network that is only read stays const.
#ifndef VARENTIS_NET_NETWORK_H
#define VARENTIS_NET_NETWORK_H

#include <cstdint>

enum ShapeKind : int32_t { Custom = 0, Spirals = 1, ShapeKindCount };
enum CoordMode : int32_t { Cartesian = 0, Polar = 1, CoordModeCount };

// Bounds shared by the layer-list parser and the file reader, so that neither typed text nor a
// damaged file can ask for arrays that cannot be had. Sizes a network may have within them are
// always allocated (a failure then ends the process with exit code 1).
constexpr int32_t kMaxLayerCount = 256;        // layers, input and output included
constexpr int32_t kMaxWeightCount = 4000000;   // weights of the whole network (32 MB)
constexpr int32_t kMaxPointCount = 1000000;    // training samples

// Width of the interval, centred on 0, of the initial weights unless a setting says otherwise.
constexpr double kDefaultWeightInterval = 1.0;

// Neurons have no bias. Class A has the target (1, 0) and colour 0, class B (0, 1) and colour 1.
struct Network {
    int32_t layer_count;      // L >= 2, input and output layers included
    int32_t* layer_sizes;     // L entries: [0] = 2 inputs, [L-1] = 2 outputs
    double*** weights;        // weights[i][j][k] (i in 1..L-1) multiplies output k of layer i-1
                              // in the sum of neuron j of layer i; weights[0] is null
    uint8_t colours[2][4];    // per output neuron: red, green, blue, a byte nothing reads
    ShapeKind shape;
    int32_t offset;           // leading spiral steps skipped (Spirals only)
    double phase;             // start angle of the spirals, radians (Spirals only)
    int32_t point_count;      // P training samples
    double** inputs;          // P vectors of layer_sizes[0] encoded inputs
    double** targets;         // P vectors of layer_sizes[L-1] targets
    double epsilon;           // learning rate
    double threshold;         // mean error of a cycle that ends training
    CoordMode coord_mode;
    int32_t time_spent;       // ms of training, summed over every run

    // Storage behind the tables. Every weight lies in weight_block in the order
    // (layer i, neuron j, weight k), which is also the order of the file.
    double* weight_block;
    int32_t weight_count;
    double* sample_block;     // inputs and targets of every sample
};

// The first weight of layer i (1..L-1): neuron j's layer_sizes[i-1] weights follow from
// j * layer_sizes[i-1] on, row after row.
inline double* layer_weights(Network& network, int32_t i) { return network.weights[i][0]; }
inline const double* layer_weights(const Network& network, int32_t i) { return network.weights[i][0]; }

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

// Parses a layer list (digits and spaces) into the hidden layers of a new network with random
// weights: each run of digits is one hidden layer, in order, between the 2 inputs and 2 outputs;
// runs are separated by spaces, and leading or trailing spaces are allowed ("" gives (2, 2)).
// Returns true when built, false when the text is rejected (a character other than a digit or a
// space, a run beyond 32 bits, a layer of 0 neurons, or sizes beyond the bounds); a rejected
// text leaves the held network untouched. With release_flag set the held network is released
// once the text is accepted; weight_bound is that of layer_sizes_acceptable. Sets what
// allocate_network sets.
bool build_network(Network& network, const char* layer_text, bool release_flag, double weight_interval,
                   int32_t weight_bound = kMaxWeightCount);

// Whether build_network would accept the layer text, without building anything.
bool layer_text_acceptable(const char* layer_text, int32_t weight_bound = kMaxWeightCount);

// Allocates every array for the given sizes (within the bounds), draws the initial weights as
// (r / 32767 - 0.5) * weight_interval with r = random_draw(), layer by layer, neuron by neuron,
// weight by weight, clears the colours (4 zero bytes each) and sets time_spent to 0. The training
// set is left empty (null, point_count 0); other fields are left as they were.
void allocate_network(Network& network, int32_t layer_count, const int32_t* sizes, double weight_interval);

// Allocates inputs and targets for point_count (1..kMaxPointCount) samples of the network's
// layer sizes in sample_block, sample after sample (inputs then targets, the order of the file),
// and sets point_count; the values are left at 0 for the caller.
void allocate_training_set(Network& network, int32_t point_count);

// Frees the samples; the pointers become null, point_count keeps its value.
void release_training_set(Network& network);

// Frees every array of the network, training set included; the pointers become null (a zeroed
// or released record may be released again). Fields other than the pointers keep their values;
// the caller clears app.network_present.
void release_network(Network& network);

#endif

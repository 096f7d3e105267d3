// The kernel tables: the fast kernel built once per instruction set, each build with the
// routines and the widths that suit its registers, and the one table the whole run uses, chosen
// at start-up. x86-64 has the SSE2 build (every such processor), AVX2 and AVX-512; arm64 has
// AdvSIMD; every architecture has the portable build, which uses no instruction-set code and the
// library's tanh as its vector tanh.
#ifndef VARENTIS_NET_KERNEL_H
#define VARENTIS_NET_KERNEL_H

#include <cstdint>
#include <string>

#include "net/activation.h"

struct Network;
struct PassWork;

// [simd-table] The builds, narrowest last within an architecture's order of preference.
enum SimdTable : int32_t { Avx512Table, Avx2Table, Sse2Table, NeonTable, PortableTable, SimdTableCount };

// The VARENTIS_SIMD value that asks for each table, its name in messages and benchmarks.
inline constexpr const char* kSimdTableNames[SimdTableCount] = {"avx512", "avx2", "sse2", "neon", "portable"};

// The widest batch of any table, for callers' arrays.
constexpr int32_t kMaxBatchLanes = 16;

// One build's routines, indexed by Activation and TanhGrouping. propagate, evaluate and
// propagate_batch have the contracts of those of net/propagate.h with the tanh of their index;
// activate replaces each of v[0..n) by the build's vector tanh (any n, 0 included).
struct KernelTable {
    const char* name;      // its entry of kSimdTableNames
    int32_t batch_lanes;   // inputs of one batch pass, a multiple of 4 up to kMaxBatchLanes
    // The single-sample pass takes the tanh of a layer of at least wide_layer neurons with
    // vectors wider than those of smaller layers (whose values may differ from the narrower
    // tanh's), and sums it with them when it has at least as many inputs; 0 when it has one
    // width only.
    int32_t wide_layer;
    double (*propagate[ActivationCount])(Network& network, PassWork& work, const double* input, double* output,
                                         const double* target);
    double (*evaluate[ActivationCount])(const Network& network, PassWork& work, const double* input,
                                        double* output, const double* target);
    void (*propagate_batch[ActivationCount])(const Network& network, const double* inputs,
                                             double* outputs, double* work);
    void (*activate[TanhGroupingCount])(double* v, int32_t n);
    // The single-sample pass's routines for one layer of n neurons over m inputs, whose weights
    // w hold row j from j * m on (at any alignment of a double), as propagate runs them.
    // layer_outputs: out[j] = tanh(sum_k a[k] * w[j * m + k]), k ascending from 0.
    // layer_steps: with d_prev not null the error terms of the layer below,
    // d_prev[k] = (1 - a[k]^2) * sum_j w[j * m + k] * d[j] (j ascending from 0, from the weights
    // as they were), then every weight stepped, w[j * m + k] += d[j] * epsilon * a[k].
    void (*layer_outputs[ActivationCount])(const double* a, int32_t m, const double* w, int32_t n, double* out);
    void (*layer_steps)(double* w, int32_t m, int32_t n, const double* d, double epsilon, const double* a,
                        double* d_prev);
    // The n points (x[c], y[c]), n a multiple of batch_lanes, replaced by their (radius, angle)
    // as to_polar (sets/encoding.h) gives them, with the build's vector arc tangent: the angle
    // may differ from to_polar's by a unit or two in the last place.
    void (*to_polar)(double* x_radius, double* y_angle, int32_t n);
};

// The table of that build, or null when it is not built for this architecture or this
// processor lacks its instructions.
const KernelTable* runnable_table(SimdTable table);

// The table for a run: the one named by `requested` (a VARENTIS_SIMD value; null or empty asks
// for nothing) when this processor runs it, else the run's own choice: the widest table it runs,
// except that on a processor with both AVX-512 and AVX2 it is avx512_with_avx2_single_sample()
// when AVX2's single-sample pass trains the faster, measured once in about a millisecond. When
// the request cannot be met, `notice` receives one line saying so and naming the table used
// instead; it is left empty otherwise.
const KernelTable& choose_kernel_table(const char* requested, std::string& notice);

// The AVX-512 table with AVX2's single-sample pass for networks without a layer of at least its
// wide_layer neurons, and its own for the others, named "avx512+avx2"; null unless this
// processor runs both. The two passes give the same values on networks of the first kind (the
// same code over 4-lane vectors with the same 4-lane tanh), so its values are those of the
// AVX-512 table on every network.
const KernelTable* avx512_with_avx2_single_sample();

// Which of two tables' single-sample passes trains faster on this processor: the second when its
// shortest run of 256 samples on a 2-10-10-2 network (seven runs each, in turn, after one round
// that fills the caches) is more than 2 % shorter than the first's, else the first.
const KernelTable& faster_single_sample(const KernelTable& first, const KernelTable& second);

// The table of this run, chosen once at start-up from VARENTIS_SIMD, its notice (if any)
// written to standard error.
const KernelTable& kernel_table();

#endif

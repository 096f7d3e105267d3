// The activation of every unit, tanh: the one place to change it. It is applied to many values
// at once, the input sums of a whole layer or those of a batch of inputs. Two forms: the
// library's tanh value by value, and the vector tanh of glibc's vector maths library, within 4
// units in the last place of the library's tanh and several times faster per value. The vector
// tanh has one routine per register width; their results may differ from each other by a unit
// or two in the last place.
#ifndef VARENTIS_NET_ACTIVATION_H
#define VARENTIS_NET_ACTIVATION_H

#include <cstdint>

// [activation] Which tanh a kernel applies.
enum Activation : int32_t { VectorTanh, LibraryTanh, ActivationCount };

// [tanh-grouping] How many values the vector tanh takes at once. LayerGrouping: for one layer's
// sums, which the next layer waits for, so the routine with the shortest delay wins: 4 lanes
// with AVX2, else 2 (every x86-64 processor has SSE2). BatchGrouping: for the sums of a batch of
// inputs, many independent values, so the routine that gets through the most values in a given
// time wins: 8 lanes with AVX-512, else as LayerGrouping.
enum TanhGrouping : int32_t { LayerGrouping, BatchGrouping, TanhGroupingCount };

// Lanes of the vector tanh for the grouping on this processor.
int32_t tanh_lanes(TanhGrouping grouping);

// Replaces each of v[0..n) by std::tanh of it.
void activate_library(double* v, int32_t n);

// Replaces each of v[0..n) by the vector tanh of it in groups of tanh_lanes(grouping) values, a
// last partial group padded with zeros, so every value goes through the vector routine whatever
// n is (n may be 0).
void activate_vector(double* v, int32_t n, TanhGrouping grouping);

// The tanh of the given kind over v[0..n).
template <Activation activation, TanhGrouping grouping>
inline void activate(double* v, int32_t n) {
    static_assert(activation == VectorTanh || activation == LibraryTanh, "one form per Activation");
    if (activation == VectorTanh) {
        activate_vector(v, n, grouping);
    } else {
        activate_library(v, n);
    }
}

// The vector tanh in groups of exactly `lanes` values (2, 4 or 8, at most
// tanh_lanes(BatchGrouping)), so that every routine can be checked on a processor that has it.
void activate_lanes(double* v, int32_t n, int32_t lanes);

#endif

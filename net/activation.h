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

// Replaces each of v[0..n) by std::tanh of it.
void activate_library(double* v, int32_t n);

// Replaces each of v[0..n) by the vector tanh of it, in groups of layer_tanh_lanes() values, a
// last partial group padded with zeros (n may be 0): the form for one layer's sums, which the
// next layer waits for, so that the routine with the shortest delay wins.
void activate_layer_vector(double* v, int32_t n);

// The same in groups of widest_tanh_lanes() values: the form for a batch of inputs, whose sums
// are many independent values, so that the routine that gets through the most values in a
// given time wins.
void activate_batch_vector(double* v, int32_t n);

// One layer's sums with the tanh of the given kind.
template <Activation activation>
inline void activate_layer(double* v, int32_t n) {
    static_assert(activation == VectorTanh || activation == LibraryTanh, "one form per Activation");
    if (activation == VectorTanh) {
        activate_layer_vector(v, n);
    } else {
        activate_library(v, n);
    }
}

// The sums of a batch of inputs with the tanh of the given kind.
template <Activation activation>
inline void activate_batch(double* v, int32_t n) {
    static_assert(activation == VectorTanh || activation == LibraryTanh, "one form per Activation");
    if (activation == VectorTanh) {
        activate_batch_vector(v, n);
    } else {
        activate_library(v, n);
    }
}

// Lanes of the layer form: 4 with AVX2, else 2 (every x86-64 processor has SSE2). Lanes of the
// widest form: 8 with AVX-512, else the same.
int32_t layer_tanh_lanes();
int32_t widest_tanh_lanes();

// The vector tanh in groups of exactly `lanes` values (2, 4 or 8, at most widest_tanh_lanes()),
// so that every routine can be checked on a processor that has it.
void activate_lanes(double* v, int32_t n, int32_t lanes);

#endif

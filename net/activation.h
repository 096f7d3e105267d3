// The activation of every unit, tanh, applied to a whole layer's input sums at once: the one
// place to change it. Two forms: the library's tanh value by value, and the vector tanh of the
// platform's vector maths library, which is within 4 units in the last place of the library's
// tanh and several times faster per value.
#ifndef VARENTIS_NET_ACTIVATION_H
#define VARENTIS_NET_ACTIVATION_H

#include <cstdint>

// [activation] Which tanh a kernel applies to a layer.
enum Activation : int32_t { VectorTanh, LibraryTanh, ActivationCount };

// Replaces each of v[0..n) by std::tanh of it.
void activate_layer_library(double* v, int32_t n);

// Replaces each of v[0..n) by the vector tanh of it, in groups as wide as the processor
// allows (see widest_tanh_lanes); a last partial group is padded with zeros, so every value
// goes through the vector routine whatever n is. n may be 0.
void activate_layer_vector(double* v, int32_t n);

// The activation of the given kind over v[0..n).
template <Activation activation>
inline void activate_layer(double* v, int32_t n) {
    static_assert(activation == VectorTanh || activation == LibraryTanh, "one form per Activation");
    if (activation == VectorTanh) {
        activate_layer_vector(v, n);
    } else {
        activate_layer_library(v, n);
    }
}

// Lanes of the widest vector tanh this processor runs: 4 with AVX2, else 2 (every x86-64
// processor has SSE2).
int32_t widest_tanh_lanes();

// activate_layer_vector with groups of exactly `lanes` values (2, or 4 when widest_tanh_lanes()
// allows it), so that every width can be checked on a processor that has it.
void activate_layer_lanes(double* v, int32_t n, int32_t lanes);

#endif

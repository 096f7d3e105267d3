// The activation of every unit, tanh: the one place to change it. It is applied to many values
// at once, the input sums of a whole layer or those of a batch of inputs, in one of two forms:
// the library's tanh value by value, or a vector tanh within 4 units in the last place of it
// and several times faster per value. Each kernel table (net/kernel.h) has its own vector tanh
// for its registers; the results of two tables may differ by a unit or two in the last place.
#ifndef VARENTIS_NET_ACTIVATION_H
#define VARENTIS_NET_ACTIVATION_H

#include <cstdint>

// [activation] Which tanh a kernel applies.
enum Activation : int32_t { VectorTanh, LibraryTanh, ActivationCount };

// [tanh-grouping] What the vector tanh is applied to. LayerGrouping: one layer's sums, which the
// next layer waits for, so the routine with the shortest delay wins. BatchGrouping: the sums of
// a batch of inputs, many independent values, so the routine that gets through the most values
// in a given time wins.
enum TanhGrouping : int32_t { LayerGrouping, BatchGrouping, TanhGroupingCount };

// Replaces each of v[0..n) by std::tanh of it.
void activate_library(double* v, int32_t n);

#endif

// The fast kernel of every table this processor runs against the plain kernel, its vector tanh
// against the library's tanh, and the choice of the table for a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "net/activation.h"
#include "net/kernel.h"
#include "net/network.h"
#include "net/propagate.h"
#include "sets/spirals.h"
#include "tests/core/kernel_tables.h"

namespace {

// Two networks with the same sizes, weights and training set, and their work, one for each
// kernel.
struct Twins {
    Network plain{};
    Network fast{};
    PassWork plain_work, fast_work;
    Twins(const char* layers, double weight_interval, CoordMode mode, double epsilon) {
        build_network(plain, layers, weight_interval);
        build_network(fast, layers, weight_interval);
        set_weight_list(fast, weight_list(plain).data());
        for (Network* n : {&plain, &fast}) {
            generate_spirals(*n, 194, 0, mode);
            n->epsilon = epsilon;
        }
        plain_work = make_pass_work(plain);
        fast_work = make_pass_work(fast);
    }
    ~Twins() {
        release_network(plain);
        release_network(fast);
    }
};

// Equal bit for bit, or both not numbers.
bool same_value(double a, double b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    return memcmp(&a, &b, sizeof a) == 0;
}

// The first hidden output or error term in which two works of a network's sizes differ, as
// "layer i neuron j", or an empty text.
std::string first_vector_difference(const Network& n, const PassWork& p, const PassWork& f) {
    for (int32_t i = 1; i < n.layer_count; ++i) {
        for (int32_t j = 0; j < n.layer_sizes[i]; ++j) {
            const bool hidden = i < n.layer_count - 1;
            if (hidden && !same_value(p.outputs[i][j], f.outputs[i][j])) {
                return "output of layer " + std::to_string(i) + " neuron " + std::to_string(j);
            }
            if (!same_value(p.deltas[i][j], f.deltas[i][j])) {
                return "error term of layer " + std::to_string(i) + " neuron " + std::to_string(j);
            }
        }
    }
    return "";
}

std::string first_vector_difference(const Twins& t) {
    return first_vector_difference(t.plain, t.plain_work, t.fast_work);
}

// Distance in units in the last place between two finite doubles: their places in the ordered
// sequence of all doubles (+0 and -0 share a place).
int64_t ulp_distance(double a, double b) {
    int64_t ia, ib;
    memcpy(&ia, &a, sizeof ia);
    memcpy(&ib, &b, sizeof ib);
    if (ia < 0) ia = INT64_MIN - ia;
    if (ib < 0) ib = INT64_MIN - ib;
    return ia > ib ? ia - ib : ib - ia;
}

// Every test of this suite runs once for each table the processor runs, named by the table.
class FastKernel : public EveryKernelTable {};
INSTANTIATE_TEST_SUITE_P(Table, FastKernel, ::testing::ValuesIn(runnable_tables()), table_test_name);

class TableTanh : public EveryKernelTable {};
INSTANTIATE_TEST_SUITE_P(Table, TableTanh, ::testing::ValuesIn(runnable_tables()), table_test_name);

TEST_P(FastKernel, WithTheLibraryTanhEveryValueIsThatOfThePlainKernel) {
    struct Case {
        const char* layers;
        double weight_interval;   // 6 drives many units into saturation
        CoordMode mode;
        double epsilon;
        int32_t samples;
    };
    // Sizes around the kernel's groups of four neurons and four weights: 1, 3, 4, 5, 9, 13, 17;
    // wide layers, in the row groups and column blocks of every width (100 and 300 leave no
    // remainder of four and sixteen; 37 and 301 leave some of each), with weights small enough that
    // their units stay on tanh's slope; and sizes one short of and one past the groups of eight
    // and the blocks of 16 and 32 columns of the widest vectors (7, 9, 15, 17, 31, 33, 63, 65, 127,
    // 129), and 200 over 500 for the widest.
    const Case cases[] = {
        {"", 1.0, Cartesian, 0.05, 1000},       {"1", 1.0, Polar, 0.05, 1000},        {"3", 6.0, Cartesian, 0.3, 1000},
        {"4 5", 1.0, Polar, 0.05, 1000},        {"10 10", 1.0, Polar, 0.05, 1000},    {"10 10", 6.0, Cartesian, 0.3, 1000},
        {"20 20", 1.0, Polar, 0.05, 1000},      {"8 8 8", 1.0, Polar, 0.05, 1000},    {"13 1 9", 2.0, Cartesian, 0.1, 1000},
        {"9 4 17 3", 2.0, Polar, 0.1, 1000},    {"100 100", 0.2, Polar, 0.05, 1000},  {"37 301 19", 0.2, Cartesian, 0.05, 200},
        {"300 300", 0.1, Polar, 0.05, 200},     {"7 15 31 33", 0.5, Polar, 0.05, 500},  {"65 63 9", 0.3, Cartesian, 0.05, 300},
        {"127 129 17", 0.2, Polar, 0.05, 100}, {"200 500", 0.1, Polar, 0.05, 20},
    };
    srand(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("layers \"") + c.layers + "\"");
        Twins t(c.layers, c.weight_interval, c.mode, c.epsilon);
        double out_plain[2], out_fast[2];
        // Every fifth call is a forward pass alone, as the decision map runs it.
        for (int n = 0; n < c.samples; ++n) {
            const int32_t p = random_draw() % t.plain.point_count;
            const double* target = n % 5 == 4 ? nullptr : sample_targets(t.plain, p);
            const double e_plain = propagate_plain(t.plain, t.plain_work, sample_inputs(t.plain, p), out_plain, target);
            const double e_fast =
                table().propagate[LibraryTanh](t.fast, t.fast_work, sample_inputs(t.fast, p), out_fast, target);
            const std::string where = first_vector_difference(t);
            ASSERT_TRUE(where.empty()) << "sample " << n << ": " << where;
            ASSERT_TRUE(same_value(e_plain, e_fast)) << "sample " << n << ": error " << e_plain << " against " << e_fast;
            ASSERT_TRUE(same_value(out_plain[0], out_fast[0]) && same_value(out_plain[1], out_fast[1]))
                << "sample " << n << ": outputs";
        }
        for (int32_t q = 0; q < t.plain.weight_count; ++q) {
            ASSERT_TRUE(same_value(weight_at(t.plain, q), weight_at(t.fast, q)))
                << "weight " << q << ": " << weight_at(t.plain, q) << " against " << weight_at(t.fast, q);
        }
    }
}

// A copy of a layer's weights that starts `offset` doubles past a 64-byte boundary, between
// guard values that no routine may change.
struct OffsetLayer {
    static constexpr double kGuard = 123.0;
    std::vector<double> block;
    double* weights;
    size_t count;
    OffsetLayer(const double* from, size_t weight_count, int32_t offset) : block(weight_count + 32, kGuard), count(weight_count) {
        const size_t misalignment = reinterpret_cast<uintptr_t>(block.data()) % 64 / sizeof(double);
        weights = block.data() + (8 - misalignment) % 8 + 8 + static_cast<size_t>(offset);
        std::copy(from, from + count, weights);
    }
    bool guards_kept() const {
        for (const double* g = block.data(); g < weights; ++g)
            if (*g != kGuard) return false;
        for (const double* g = weights + count; g < block.data() + block.size(); ++g)
            if (*g != kGuard) return false;
        return true;
    }
};

TEST_P(FastKernel, TheLayerRoutinesAreThePlainKernelAtAnyAlignmentOfTheWeights) {
    struct Case {
        const char* layers;
        int32_t samples;
    };
    // Layers of 1 to 500 neurons over 1 to 500 inputs: every group of rows and block of columns of
    // every width, full and partial.
    const Case cases[] = {{"1 7 9 15", 20}, {"17 31 33 63", 10}, {"65 127 129", 4}, {"200 500", 2}, {"500 500", 1}};
    srand(13);
    for (const Case& c : cases) {
        Network plain{};
        ASSERT_TRUE(build_network(plain, c.layers, 0.2)) << c.layers;
        generate_spirals(plain, 194, 0, Polar);
        plain.epsilon = 0.05;
        PassWork work = make_pass_work(plain);
        const int32_t last = plain.layer_count - 1;
        std::vector<std::vector<double>> outputs(static_cast<size_t>(plain.layer_count));
        std::vector<std::vector<double>> terms(static_cast<size_t>(plain.layer_count));
        for (int32_t offset = 0; offset < 8; ++offset) {
            SCOPED_TRACE(std::string("layers \"") + c.layers + "\", weights " + std::to_string(offset * 8) +
                         " bytes past a 64-byte boundary");
            std::vector<OffsetLayer> layers;
            for (int32_t i = 1; i <= last; ++i) {
                const size_t count = static_cast<size_t>(plain.layer_sizes[i - 1]) * plain.layer_sizes[i];
                layers.emplace_back(layer_weights(plain, i), count, offset);
                outputs[static_cast<size_t>(i)].assign(static_cast<size_t>(plain.layer_sizes[i]), 0.0);
                terms[static_cast<size_t>(i)].assign(static_cast<size_t>(plain.layer_sizes[i]), 0.0);
            }
            for (int32_t n = 0; n < c.samples; ++n) {
                const int32_t p = random_draw() % plain.point_count;
                double out_plain[2];
                propagate_plain(plain, work, sample_inputs(plain, p), out_plain, sample_targets(plain, p));
                for (int32_t i = 1; i <= last; ++i) {
                    const double* below = i == 1 ? sample_inputs(plain, p) : outputs[static_cast<size_t>(i - 1)].data();
                    table().layer_outputs[LibraryTanh](below, plain.layer_sizes[i - 1], layers[static_cast<size_t>(i - 1)].weights,
                                                       plain.layer_sizes[i], outputs[static_cast<size_t>(i)].data());
                    const double* expected = i == last ? out_plain : work.outputs[i];
                    for (int32_t j = 0; j < plain.layer_sizes[i]; ++j) {
                        ASSERT_TRUE(same_value(outputs[static_cast<size_t>(i)][static_cast<size_t>(j)], expected[j]))
                            << "sample " << n << ": output of layer " << i << " neuron " << j;
                    }
                }
                // From the output layer's error terms down, each layer's routine gives the terms of
                // the one below and steps its weights as the plain kernel did.
                std::copy(work.deltas[last], work.deltas[last] + 2, terms[static_cast<size_t>(last)].begin());
                for (int32_t i = last; i >= 1; --i) {
                    const double* below = i == 1 ? sample_inputs(plain, p) : outputs[static_cast<size_t>(i - 1)].data();
                    double* below_terms = i == 1 ? nullptr : terms[static_cast<size_t>(i - 1)].data();
                    const OffsetLayer& layer = layers[static_cast<size_t>(i - 1)];
                    table().layer_steps(layer.weights, plain.layer_sizes[i - 1], plain.layer_sizes[i],
                                        terms[static_cast<size_t>(i)].data(), plain.epsilon, below, below_terms);
                    for (int32_t k = 0; below_terms && k < plain.layer_sizes[i - 1]; ++k) {
                        ASSERT_TRUE(same_value(below_terms[k], work.deltas[i - 1][k]))
                            << "sample " << n << ": error term of layer " << i - 1 << " neuron " << k;
                    }
                    const double* stepped = layer_weights(plain, i);
                    for (size_t q = 0; q < layer.count; ++q) {
                        ASSERT_TRUE(same_value(layer.weights[q], stepped[q])) << "sample " << n << ": layer " << i << " weight " << q;
                    }
                    ASSERT_TRUE(layer.guards_kept()) << "sample " << n << ": a value beside layer " << i << " changed";
                }
            }
        }
        release_network(plain);
    }
}

TEST_P(FastKernel, EvaluateIsPropagateWithoutTheStep) {
    const char* const layer_lists[] = {"", "3", "4 5", "9 4 17 3", "37 301 19"};
    srand(9);
    for (int32_t a = 0; a < ActivationCount; ++a) {
        for (const char* layers : layer_lists) {
            SCOPED_TRACE(std::string("activation ") + std::to_string(a) + ", layers \"" + layers + "\"");
            // The first twin is only evaluated, the second learns; after each sample the first
            // takes the second's weights, so that both start every sample alike.
            Twins t(layers, 1.0, Cartesian, 0.1);
            double out_evaluated[2], out_learnt[2];
            for (int n = 0; n < 100; ++n) {
                const int32_t p = random_draw() % t.plain.point_count;
                const double* target = n % 5 == 4 ? nullptr : sample_targets(t.plain, p);
                const std::vector<double> weights = weight_list(t.plain);
                const double e_evaluated =
                    table().evaluate[a](t.plain, t.plain_work, sample_inputs(t.plain, p), out_evaluated, target);
                ASSERT_TRUE(weights == weight_list(t.plain))
                    << "sample " << n << ": evaluate changed a weight";
                const double e_learnt = table().propagate[a](t.fast, t.fast_work, sample_inputs(t.fast, p), out_learnt, target);
                ASSERT_TRUE(same_value(e_evaluated, e_learnt)) << "sample " << n << ": error " << e_evaluated
                                                               << " against " << e_learnt;
                ASSERT_TRUE(same_value(out_evaluated[0], out_learnt[0]) && same_value(out_evaluated[1], out_learnt[1]))
                    << "sample " << n << ": outputs";
                if (target) {
                    const std::string where = first_vector_difference(t);
                    ASSERT_TRUE(where.empty()) << "sample " << n << ": " << where;
                }
                set_weight_list(t.plain, weight_list(t.fast).data());
            }
        }
    }
}

TEST_P(FastKernel, NotANumberSpreadsAsInThePlainKernel) {
    struct Case {
        const char* what;
        int32_t layer, row, column;   // the weight weights[layer][row][column] that is changed
        double value;
    };
    const Case cases[] = {
        // The first hidden layer's NaN reaches every later value and every error term.
        {"a NaN weight", 1, 1, 0, NAN},
        // Neuron 0 of the second hidden layer saturates (its sum is infinite), so its error term
        // is 0 and 0 times the infinite weight makes the error term of neuron 2 of the first
        // hidden layer, and only that one, a NaN: the error figure must pass over it.
        {"an infinite weight", 2, 0, 2, INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Twins t("5 3", 1.0, Polar, 0.1);
        layer_weights(t.plain, c.layer)[c.row * t.plain.layer_sizes[c.layer - 1] + c.column] = c.value;
        layer_weights(t.fast, c.layer)[c.row * t.fast.layer_sizes[c.layer - 1] + c.column] = c.value;
        double out_plain[2], out_fast[2];
        const double e_plain =
            propagate_plain(t.plain, t.plain_work, sample_inputs(t.plain, 5), out_plain, sample_targets(t.plain, 5));
        const double e_fast =
            table().propagate[LibraryTanh](t.fast, t.fast_work, sample_inputs(t.fast, 5), out_fast, sample_targets(t.fast, 5));
        if (c.layer == 2) {
            const double* terms = t.plain_work.deltas[1];
            ASSERT_TRUE(std::isnan(terms[2]) && !std::isnan(terms[0]) && !std::isnan(e_plain))
                << "the case no longer makes a single NaN error term";
        }
        EXPECT_TRUE(same_value(e_plain, e_fast)) << e_plain << " against " << e_fast;
        EXPECT_EQ(first_vector_difference(t), "");
        for (int32_t q = 0; q < t.plain.weight_count; ++q) {
            EXPECT_TRUE(same_value(weight_at(t.plain, q), weight_at(t.fast, q))) << "weight " << q;
        }
    }
}

TEST_P(TableTanh, WithinFourUnitsInTheLastPlaceOfTheLibraryTanh) {
    // Every 1/16384 of [-30, 30], then values of every magnitude from 2^-1074 up, both signs.
    std::vector<double> values;
    for (int64_t q = -30 * 16384; q <= 30 * 16384; ++q) values.push_back(static_cast<double>(q) / 16384.0);
    for (int exponent = -1074; exponent <= 4; ++exponent) {
        for (double fraction : {1.0, 1.37, 1.81}) {
            values.push_back(std::ldexp(fraction, exponent));
            values.push_back(-std::ldexp(fraction, exponent));
        }
    }
    for (TanhGrouping grouping : {LayerGrouping, BatchGrouping}) {
        std::vector<double> result = values;
        // Layers of 1 to 19 values, so that every partial group is met.
        for (size_t start = 0, length = 1; start < result.size(); start += length, length = length % 19 + 1) {
            const size_t n = std::min(length, result.size() - start);
            table().activate[grouping](result.data() + start, static_cast<int32_t>(n));
        }
        int64_t largest = 0;
        double worst = 0.0;
        for (size_t q = 0; q < values.size(); ++q) {
            const int64_t distance = ulp_distance(result[q], std::tanh(values[q]));
            if (distance > largest) {
                largest = distance;
                worst = values[q];
            }
        }
        printf("%s vector tanh for %s: at most %lld units in the last place from std::tanh (at %.17g)\n",
               table().name, grouping == LayerGrouping ? "a layer" : "a batch", static_cast<long long>(largest), worst);
        EXPECT_LE(largest, 4) << "grouping " << grouping << ", at " << worst;
    }
}

TEST_P(TableTanh, ChangesOnlyTheLayerAndKeepsTheSpecialValues) {
    const double kGuard = 123.0;
    for (TanhGrouping grouping : {LayerGrouping, BatchGrouping}) {
        const auto activate = table().activate[grouping];
        for (int32_t n = 0; n <= 17; ++n) {
            std::vector<double> v(static_cast<size_t>(n) + 9, kGuard);
            for (int32_t q = 0; q < n; ++q) v[static_cast<size_t>(q)] = 0.25 * q - 2.0;
            activate(v.data(), n);
            for (int32_t q = 0; q < n; ++q) {
                EXPECT_LE(ulp_distance(v[static_cast<size_t>(q)], std::tanh(0.25 * q - 2.0)), 4)
                    << "grouping " << grouping << ", layer of " << n << ", value " << q;
            }
            for (size_t q = static_cast<size_t>(n); q < v.size(); ++q) {
                EXPECT_EQ(v[q], kGuard) << "grouping " << grouping << ", layer of " << n << ": value " << q << " beyond it changed";
            }
        }
        double special[5] = {NAN, INFINITY, -INFINITY, 0.0, -0.0};
        activate(special, 5);
        EXPECT_TRUE(std::isnan(special[0])) << "grouping " << grouping;
        EXPECT_EQ(special[1], 1.0) << "grouping " << grouping;
        EXPECT_EQ(special[2], -1.0) << "grouping " << grouping;
        EXPECT_TRUE(special[3] == 0.0 && !std::signbit(special[3])) << "grouping " << grouping;
        EXPECT_TRUE(special[4] == 0.0 && std::signbit(special[4])) << "grouping " << grouping;
    }
}

TEST_P(FastKernel, WithTheVectorTanhTrainingFollowsThePlainKernel) {
    struct Case {
        const char* layers;
        double weight_interval;   // wide layers learn with narrow intervals only
    };
    const Case cases[] = {{"10 10", 1.0}, {"20 20", 1.0}, {"8 8 8", 1.0}, {"100 100", 0.2}, {"300 300", 0.1}};
    srand(11);
    for (const Case& c : cases) {
        const char* layers = c.layers;
        Twins t(layers, c.weight_interval, Polar, 0.05);
        double out_plain[2], out_fast[2];
        double error_gap = 0.0, output_gap = 0.0, weight_gap = 0.0;
        for (int n = 0; n < 1000; ++n) {
            const int32_t p = random_draw() % t.plain.point_count;
            const double e_plain =
                propagate_plain(t.plain, t.plain_work, sample_inputs(t.plain, p), out_plain, sample_targets(t.plain, p));
            const double e_fast =
                table().propagate[VectorTanh](t.fast, t.fast_work, sample_inputs(t.fast, p), out_fast, sample_targets(t.fast, p));
            error_gap = std::max(error_gap, std::fabs(e_plain - e_fast));
            output_gap = std::max({output_gap, std::fabs(out_plain[0] - out_fast[0]), std::fabs(out_plain[1] - out_fast[1])});
        }
        for (int32_t q = 0; q < t.plain.weight_count; ++q) {
            weight_gap = std::max(weight_gap, std::fabs(weight_at(t.plain, q) - weight_at(t.fast, q)));
        }
        printf("%s, layers %s, 1000 samples: largest gap %.3g in an error, %.3g in an output, %.3g in a weight\n",
               table().name, layers, error_gap, output_gap, weight_gap);
        EXPECT_LE(error_gap, 1e-12) << layers;
        EXPECT_LE(output_gap, 1e-12) << layers;
        EXPECT_LE(weight_gap, 1e-12) << layers;
    }
}

TEST_P(FastKernel, ABatchGivesEveryLaneThePassOfItsOwnInput) {
    const char* const layer_lists[] = {"", "1", "3 6", "10 10", "9 17 4", "20 20", "301 33"};
    srand(5);
    for (const char* layers : layer_lists) {
        SCOPED_TRACE(std::string("layers \"") + layers + "\"");
        Network network{};
        build_network(network, layers, 3.0);
        const int32_t lanes = table().batch_lanes;
        std::vector<double> work(static_cast<size_t>(batch_work_doubles(network, lanes)));
        PassWork single = make_pass_work(network);
        double inputs[2 * kMaxBatchLanes], outputs[2 * kMaxBatchLanes], vector_outputs[2 * kMaxBatchLanes];
        for (int batch = 0; batch < 50; ++batch) {
            for (int32_t q = 0; q < 2 * lanes; ++q) inputs[q] = random_draw() / 16383.5 - 1.0;
            table().propagate_batch[LibraryTanh](network, inputs, outputs, work.data());
            propagate_batch(table(), network, inputs, vector_outputs, work.data());
            for (int32_t c = 0; c < lanes; ++c) {
                const double input[2] = {inputs[c], inputs[lanes + c]};
                double output[2];
                evaluate_plain(network, single, input, output, nullptr);
                ASSERT_TRUE(same_value(output[0], outputs[c]) && same_value(output[1], outputs[lanes + c]))
                    << "batch " << batch << ", lane " << c << ": (" << output[0] << ", " << output[1]
                    << ") alone, (" << outputs[c] << ", " << outputs[lanes + c] << ") in the batch";
                EXPECT_NEAR(vector_outputs[c], output[0], 1e-13) << "batch " << batch << ", lane " << c;
                EXPECT_NEAR(vector_outputs[lanes + c], output[1], 1e-13) << "batch " << batch << ", lane " << c;
            }
        }
        release_network(network);
    }
}

TEST(KernelChoice, WithoutARequestTheWidestTableWithTheFasterSingleSamplePass) {
    std::string notice;
    const KernelTable& chosen = choose_kernel_table(nullptr, notice);
    EXPECT_EQ(notice, "");
    const KernelTable* widest = runnable_table(runnable_tables().front());
    if (&chosen == widest) return;
    // Only where both AVX-512 and AVX2 run: the AVX-512 table with AVX2's single-sample pass.
    EXPECT_EQ(&chosen, avx512_with_avx2_single_sample()) << chosen.name;
}

TEST(KernelChoice, TheMixedTableGivesTheValuesOfTheAvx512TableOnEveryNetwork) {
    const KernelTable* mixed = avx512_with_avx2_single_sample();
    if (!mixed) GTEST_SKIP() << "this processor does not run both AVX-512 and AVX2";
    const KernelTable& avx512 = *runnable_table(Avx512Table);
    EXPECT_STREQ(mixed->name, "avx512+avx2");
    EXPECT_EQ(mixed->batch_lanes, avx512.batch_lanes);
    for (int32_t a = 0; a < ActivationCount; ++a) EXPECT_EQ(mixed->propagate_batch[a], avx512.propagate_batch[a]);
    EXPECT_EQ(mixed->activate[BatchGrouping], avx512.activate[BatchGrouping]);
    EXPECT_EQ(mixed->to_polar, avx512.to_polar);
    // Networks without a layer of 16 neurons take AVX2's pass, the others AVX-512's, whose
    // 8-lane tanh gives other values than the 4-lane one: 15 neurons or 16 over 2 inputs, or
    // over 15, or 16 over 16 (the narrowest layer summed with 8-lane vectors).
    srand(17);
    for (const char* layers : {"10 10", "8 8 8", "15 15", "16", "15 40 15", "16 16", "100 100"}) {
        SCOPED_TRACE(std::string("layers \"") + layers + "\"");
        Twins t(layers, 0.2, Polar, 0.05);
        double out_avx512[2], out_mixed[2];
        for (int n = 0; n < 300; ++n) {
            const int32_t p = random_draw() % t.plain.point_count;
            const bool learn = n % 3 != 0;
            const auto pass = [&](const KernelTable& table, Network& network, PassWork& work, double* out) {
                return learn ? table.propagate[VectorTanh](network, work, sample_inputs(network, p), out, sample_targets(network, p))
                             : table.evaluate[VectorTanh](network, work, sample_inputs(network, p), out, sample_targets(network, p));
            };
            const double e_avx512 = pass(avx512, t.plain, t.plain_work, out_avx512);
            const double e_mixed = pass(*mixed, t.fast, t.fast_work, out_mixed);
            ASSERT_TRUE(same_value(e_avx512, e_mixed)) << "sample " << n << ": error " << e_avx512 << " against " << e_mixed;
            ASSERT_TRUE(same_value(out_avx512[0], out_mixed[0]) && same_value(out_avx512[1], out_mixed[1])) << "sample " << n;
            const std::string where = first_vector_difference(t);
            ASSERT_EQ(where, "") << "sample " << n;
        }
        for (int32_t q = 0; q < t.plain.weight_count; ++q) {
            ASSERT_TRUE(same_value(weight_at(t.plain, q), weight_at(t.fast, q))) << "weight " << q;
        }
        // Each layer's routine as the pass runs it.
        for (int32_t i = 1; i < t.plain.layer_count; ++i) {
            const int32_t m = t.plain.layer_sizes[i - 1], n = t.plain.layer_sizes[i];
            std::vector<double> below(static_cast<size_t>(m)), expected(static_cast<size_t>(n)), got(static_cast<size_t>(n));
            for (int32_t k = 0; k < m; ++k) below[static_cast<size_t>(k)] = random_draw() / 16383.5 - 1.0;
            avx512.layer_outputs[VectorTanh](below.data(), m, layer_weights(t.plain, i), n, expected.data());
            mixed->layer_outputs[VectorTanh](below.data(), m, layer_weights(t.plain, i), n, got.data());
            for (int32_t j = 0; j < n; ++j) {
                ASSERT_TRUE(same_value(expected[static_cast<size_t>(j)], got[static_cast<size_t>(j)])) << "layer " << i << " neuron " << j;
            }
        }
    }
}

TEST(KernelChoice, TheTimingOfTwoSingleSamplePassesPicksOneOfThem) {
    // Which one depends on the processor and its load, so only that it is one of the two, and
    // that the timing (on a network of its own) leaves the tables usable.
    const std::vector<SimdTable> tables = runnable_tables();
    const KernelTable& first = *runnable_table(tables.front());
    const KernelTable& second = *runnable_table(tables.back());
    const KernelTable* faster = &faster_single_sample(first, second);
    EXPECT_TRUE(faster == &first || faster == &second);
}

TEST(KernelChoice, ARequestIsMetWhenTheProcessorRunsItAndNamedOtherwise) {
    std::string notice;
    const KernelTable& own_choice = choose_kernel_table(nullptr, notice);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(&choose_kernel_table("", notice), &own_choice);
    EXPECT_EQ(notice, "");
    for (int32_t t = 0; t < SimdTableCount; ++t) {
        const char* name = kSimdTableNames[t];
        const KernelTable* runnable = runnable_table(static_cast<SimdTable>(t));
        const KernelTable& chosen = choose_kernel_table(name, notice);
        if (runnable) {
            EXPECT_EQ(&chosen, runnable) << name;
            EXPECT_EQ(notice, "") << name;
        } else {
            EXPECT_EQ(&chosen, &own_choice) << name;
            EXPECT_EQ(notice, std::string("VARENTIS_SIMD=") + name + ": this processor cannot run it, using " + own_choice.name);
        }
    }
    for (const char* unknown : {"AVX2", "avx", "sse2 ", "fastest"}) {
        EXPECT_EQ(&choose_kernel_table(unknown, notice), &own_choice) << unknown;
        EXPECT_EQ(notice, std::string("VARENTIS_SIMD=") + unknown +
                              ": unknown value (avx512, avx2, sse2, neon or portable), using " + own_choice.name);
    }
}

}  // namespace

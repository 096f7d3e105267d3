#include "net/training_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "net/learning_curve.h"
#include "net/measure.h"
#include "net/network.h"

namespace {

constexpr int64_t kSquaredErrorSpacing = 10;  // sets learnt between two notes on the curve

// The cycle just ended onto the curve, with the set's squared error when it completes a point
// and kSquaredErrorSpacing times the set's size has been learnt since the last note, so that
// measuring (a forward pass a sample of the set) costs a few per cent of the learning.
void record_cycle(const Network& network, TrainingRun& run) {
    if (!run.curve) return;
    const int64_t samples = run.curve_base + run.tally.samples;
    if (!add_curve_cycle(*run.curve, samples, run.tally.last_error_sum / run.cycle_size)) return;
    if (!run.curve_squared_error) return;
    if (run.tally.samples - run.measured_at < kSquaredErrorSpacing * int64_t{whole_point_count(network)}) return;
    note_squared_error(*run.curve, measure_outputs(network).mean_squared_error);
    if (has_test_set(network)) note_test_squared_error(*run.curve, measure_outputs(network, TestPoint).mean_squared_error);
    run.measured_at = run.tally.samples;
}

// Ends the cycle under way; true when it reached the limit.
bool end_cycle(const Network& network, TrainingRun& run) {
    ++run.tally.cycles;
    run.tally.samples += run.cycle_samples;
    run.tally.last_error_sum = run.cycle_sum;
    run.cycle_done = 0;
    run.cycle_sum = 0.0;
    record_cycle(network, run);
    return !(run.tally.last_error_sum > run.limit);
}

}  // namespace

TrainingRun start_training_run(const Network& network, int32_t cycle_size, LearningCurve* curve,
                               bool curve_squared_error) {
    TrainingRun run{};
    run.cycle_size = std::max(cycle_size, 0);
    run.cycle_samples = network.point_count < 1 || network.samples.empty() ? 0 : run.cycle_size;
    run.limit = run.cycle_size * network.threshold;
    run.curve = curve;
    run.curve_base = curve ? curve->last.samples : 0;
    run.curve_squared_error = curve_squared_error;
    run.measure = {NAN, NAN, NAN, NAN};
    run.work = make_pass_work(network);
    run.output.resize(static_cast<size_t>(network.layer_sizes[network.layer_count - 1]));
    return run;
}

TrainingState advance_training(Network& network, TrainingRun& run, int64_t sample_budget) {
    int64_t budget = std::max<int64_t>(sample_budget, 0);
    for (;;) {
        const int32_t take = static_cast<int32_t>(std::min<int64_t>(budget, run.cycle_samples - run.cycle_done));
        run.cycle_sum = learn_samples(network, run.work, take, run.output.data(), run.cycle_sum);
        run.cycle_done += take;
        budget -= take;
        if (run.cycle_done < run.cycle_samples) return TrainingGoesOn;
        if (end_cycle(network, run)) return TrainingReached;
        if (budget == 0) return TrainingGoesOn;
    }
}

int64_t samples_learnt(const TrainingRun& run) { return run.tally.samples + run.cycle_done; }

bool measure_within_share(const Network& network, TrainingRun& run, double seconds, bool forced) {
    if (!forced && run.measuring > kMeasuringShare * seconds) return false;
    const auto start = std::chrono::steady_clock::now();
    const AccuracyFigures figures = measure_outputs(network);
    const AccuracyFigures test = measure_outputs(network, TestPoint);
    run.measure = {accuracy_percent(figures.correct_count, figures.sample_count), figures.mean_squared_error,
                   accuracy_percent(test.correct_count, test.sample_count), test.mean_squared_error};
    run.measuring += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

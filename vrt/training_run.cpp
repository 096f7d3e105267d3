#include "vrt/training_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "net/learning_curve.h"
#include "net/measure.h"
#include "net/network.h"
#include "net/propagate.h"
#include "text/rate.h"
#include "vrt/interrupt.h"

namespace {

constexpr int64_t kLargestBatch = int64_t{1} << 24;  // cycles
constexpr int64_t kSquaredErrorSpacing = 10;         // sets learnt between two measures for the curve

using Clock = std::chrono::steady_clock;

double seconds_between(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

double seconds_since(Clock::time_point start) { return seconds_between(start, Clock::now()); }

int64_t processor_ms() { return static_cast<int64_t>(std::clock()) * 1000 / CLOCKS_PER_SEC; }

// A count with a comma between thousands: "12,345,600".
void format_count(int64_t count, char* text, size_t capacity) {
    char digits[32];
    const int length = snprintf(digits, sizeof digits, "%lld", static_cast<long long>(count));
    size_t out = 0;
    for (int d = 0; d < length && out + 1 < capacity; ++d) {
        if (d > 0 && digits[d - 1] != '-' && (length - d) % 3 == 0 && out + 2 < capacity)
            text[out++] = ',';
        text[out++] = digits[d];
    }
    text[out] = '\0';
}

// A share in per cent, or "--" without samples.
void format_accuracy(double percent, char* text, size_t capacity) {
    if (std::isnan(percent)) snprintf(text, capacity, "--");
    else snprintf(text, capacity, "%.1f %%", percent);
}

// A mean squared error, or "--" before any measure.
void format_squared_error(double value, char* text, size_t capacity) {
    if (std::isnan(value)) snprintf(text, capacity, "--");
    else snprintf(text, capacity, "%.4f", value);
}

// "1 sample", "2 samples": the word, in the singular for exactly one.
const char* plural(int64_t count) { return count == 1 ? "" : "s"; }

double rate_of(int64_t samples, double seconds) { return seconds > 0.0 ? samples / seconds : 0.0; }

// The cycles of the next batch: at most batch, and no more than the sample limit needs.
int64_t next_batch(const TrainPlan& plan, const TrainingTally& tally, int64_t batch) {
    if (plan.curve) return 1;
    if (plan.samples <= 0) return batch;
    const int64_t left = plan.samples - tally.samples;
    return std::min(batch, (left + plan.cycle_size - 1) / plan.cycle_size);
}

// The stop after a batch, in the order of TrainStop; TrainStopCount to go on.
TrainStop stop_after_batch(const TrainPlan& plan, const TrainingTally& tally, bool reached,
                           double seconds) {
    if (reached) return StopThreshold;
    if (plan.seconds > 0.0 && seconds >= plan.seconds) return StopSeconds;
    if (plan.samples > 0 && tally.samples >= plan.samples) return StopSamples;
    if (interrupt_was_requested()) return StopInterrupt;
    return TrainStopCount;
}

// Batches of about kBatchSeconds: twice as many cycles after a short one, half after a long one.
int64_t adapt_batch(int64_t batch, double batch_seconds) {
    if (batch_seconds < kBatchSeconds / 2) return std::min(batch * 2, kLargestBatch);
    if (batch_seconds > kBatchSeconds * 2) return std::max<int64_t>(batch / 2, 1);
    return batch;
}

// What the progress line shows between redraws.
struct ProgressState {
    double last_redraw;      // seconds into the run
    double measuring;        // seconds spent measuring the set
    SetMeasure measure;      // at the last measure
};

void redraw_progress(const Network& network, const TrainPlan& plan, const TrainingTally& tally,
                     double seconds, ProgressState& state) {
    if (seconds - state.last_redraw < kProgressInterval) return;
    state.last_redraw = seconds;
    if (state.measuring <= kMeasuringShare * seconds) {
        const Clock::time_point start = Clock::now();
        const AccuracyFigures figures = measure_outputs(network);
        state.measure = {accuracy_percent(figures.correct_count, figures.sample_count), figures.mean_squared_error};
        state.measuring += seconds_since(start);
    }
    char line[192];
    format_progress_line(tally, plan.cycle_size, network.threshold, state.measure, seconds, line,
                         sizeof line);
    fprintf(plan.progress, "\r%s\033[K", line);
    fflush(plan.progress);
}

// The cycle just learnt onto the curve, with the set's squared error when it completes a point
// and kSquaredErrorSpacing times the set's size has been learnt since the last measure, so that
// measuring (a forward pass a sample of the set) costs a few per cent of the learning (some
// twice as much a sample learnt). measured_at: the samples at that measure.
void record_cycle(const Network& network, const TrainPlan& plan, const TrainingTally& tally, int64_t& measured_at) {
    if (!add_curve_cycle(*plan.curve, tally.samples, tally.last_error_sum / plan.cycle_size)) return;
    if (tally.samples - measured_at < kSquaredErrorSpacing * int64_t{network.point_count}) return;
    note_squared_error(*plan.curve, measure_outputs(network).mean_squared_error);
    measured_at = tally.samples;
}

}  // namespace

TrainOutcome run_training(Network& network, const TrainPlan& plan) {
    TrainOutcome outcome{TrainStopCount, {0, 0, 0.0}, 0.0, 0, NAN};
    const Clock::time_point start = Clock::now();
    const int64_t start_ms = processor_ms();
    ProgressState progress{0.0, 0.0, {NAN, NAN}};
    int64_t batch = 1;
    int64_t measured_at = 0;  // samples at the curve's last squared error
    PassWork work = make_pass_work(network);
    while (outcome.stop == TrainStopCount) {
        const Clock::time_point batch_start = Clock::now();
        const int64_t cycles = next_batch(plan, outcome.tally, batch);
        const bool reached = learn_cycles(network, work, plan.cycle_size, cycles, outcome.tally);
        if (plan.curve) record_cycle(network, plan, outcome.tally, measured_at);
        const Clock::time_point batch_end = Clock::now();
        batch = adapt_batch(batch, seconds_between(batch_start, batch_end));
        outcome.seconds = seconds_between(start, batch_end);
        outcome.stop = stop_after_batch(plan, outcome.tally, reached, outcome.seconds);
        if (plan.progress) redraw_progress(network, plan, outcome.tally, outcome.seconds, progress);
    }
    add_time_spent(network, processor_ms() - start_ms);
    const AccuracyFigures figures = measure_outputs(network);
    outcome.correct_count = figures.correct_count;
    outcome.squared_error = figures.mean_squared_error;
    if (plan.curve) {
        close_learning_curve(*plan.curve);
        note_squared_error(*plan.curve, figures.mean_squared_error);
    }
    return outcome;
}

void format_progress_line(const TrainingTally& tally, int32_t cycle_size, double threshold,
                          const SetMeasure& measure, double seconds, char* text, size_t capacity) {
    char samples[32], rate[32], squared[16], accuracy[16];
    format_count(tally.samples, samples, sizeof samples);
    format_rate(rate_of(tally.samples, seconds), rate, sizeof rate);
    format_squared_error(measure.squared_error, squared, sizeof squared);
    format_accuracy(measure.accuracy_percent, accuracy, sizeof accuracy);
    snprintf(text, capacity, "%s sample%s  %s/s  error %.4f / %g  squared error %s  accuracy %s  %.1f s",
             samples, plural(tally.samples), rate, tally.last_error_sum / cycle_size, threshold, squared,
             accuracy, seconds);
}

void format_summary_line(const TrainOutcome& outcome, int32_t cycle_size, double threshold,
                         int32_t point_count, const char* written_to, char* text, size_t capacity) {
    constexpr const char* kStopWords[] = {
        "Threshold reached",     // StopThreshold
        "Time limit reached",    // StopSeconds
        "Sample limit reached",  // StopSamples
        "Interrupted",           // StopInterrupt
    };
    static_assert(sizeof kStopWords / sizeof kStopWords[0] == TrainStopCount, "one text per stop");
    char samples[32], cycles[32], rate[32], squared[16], accuracy[16];
    format_count(outcome.tally.samples, samples, sizeof samples);
    format_count(outcome.tally.cycles, cycles, sizeof cycles);
    format_rate(rate_of(outcome.tally.samples, outcome.seconds), rate, sizeof rate);
    format_squared_error(outcome.squared_error, squared, sizeof squared);
    format_accuracy(accuracy_percent(outcome.correct_count, point_count), accuracy, sizeof accuracy);
    snprintf(text, capacity,
             "%s after %s sample%s (%s cycle%s) in %.2f s, %s samples/s; last cycle's mean error "
             "%.4f (threshold %g), mean squared error %s, accuracy %s; written to %s",
             kStopWords[outcome.stop], samples, plural(outcome.tally.samples), cycles,
             plural(outcome.tally.cycles), outcome.seconds, rate, outcome.tally.last_error_sum / cycle_size,
             threshold, squared, accuracy, written_to);
}

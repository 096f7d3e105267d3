/*
 * Drives a training in batches of whole cycles and turns its figures into text. Each turn of the
 * loop picks a batch size, advances the shared TrainingRun, times the batch to size the next one,
 * then looks at the stops and perhaps redraws the progress line. Limits and Ctrl-C therefore take
 * effect only between batches, and at least one cycle is learnt. After the loop the time spent,
 * the final measures and the end of the curve are settled. NaN stands throughout for a figure not
 * measured.
 */
#include "vrt/training_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "net/learning_curve.h"
#include "net/measure.h"
#include "net/network.h"
#include "net/training_run.h"
#include "text/rate.h"
#include "vrt/interrupt.h"

namespace {

// Bounds the doubling in adapt_batch. With the largest cycle the command accepts, 1000000000
// samples, a batch is about 1.7e16 samples, which still fits in int64_t.
constexpr int64_t kLargestBatch = int64_t{1} << 24;  // cycles

using Clock = std::chrono::steady_clock;

double seconds_between(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

// Processor time of the whole process, not elapsed time, so it differs from the seconds that the
// limits use. The cast comes before the multiplication so that the product is formed in 64 bits.
int64_t processor_ms() { return static_cast<int64_t>(std::clock()) * 1000 / CLOCKS_PER_SEC; }

// A count with a comma between thousands: "12,345,600".
void format_count(int64_t count, char* text, size_t capacity) {
    char digits[32];
    const int length = snprintf(digits, sizeof digits, "%lld", static_cast<long long>(count));
    size_t out = 0;
    for (int d = 0; d < length && out + 1 < capacity; ++d) {
        // A comma goes in where the digits left are a multiple of 3: in "12345600" before the
        // third digit (6 left) and the sixth (3 left). The test for '-' prevents "-,123,456". A
        // comma needs room for itself, the digit after it and the final zero, hence out + 2.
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

// A run with no measurable time yet gets the rate 0 instead of a division by zero.
double rate_of(int64_t samples, double seconds) { return seconds > 0.0 ? samples / seconds : 0.0; }

// The cycles of the next batch: at most batch, and no more than the sample limit needs.
int64_t next_batch(const TrainPlan& plan, const TrainingTally& tally, int64_t batch) {
    if (plan.samples <= 0) return batch;
    const int64_t left = plan.samples - tally.samples;
    // Rounds up to whole cycles: with 250 samples wanted, cycles of 100 and none learnt, (250 +
    // 99) / 100 gives 3 cycles, so the run ends at 300. The result is at least 1 while samples are
    // left, which holds because stop_after_batch ends the run once the limit is met.
    return std::min(batch, (left + plan.cycle_size - 1) / plan.cycle_size);
}

// The stop after a batch, in the order of TrainStop; TrainStopCount to go on.
TrainStop stop_after_batch(const TrainPlan& plan, const TrainingTally& tally, bool reached,
                           double seconds) {
    // The first test that holds wins: a batch that reaches the threshold after the time limit has
    // passed still counts as StopThreshold, and so as a success for the command.
    if (reached) return StopThreshold;
    if (plan.seconds > 0.0 && seconds >= plan.seconds) return StopSeconds;
    if (plan.samples > 0 && tally.samples >= plan.samples) return StopSamples;
    if (interrupt_was_requested()) return StopInterrupt;
    return TrainStopCount;
}

// Batches of about kBatchSeconds: twice as many cycles after a short one, half after a long one.
int64_t adapt_batch(int64_t batch, double batch_seconds) {
    // With 0.02 s aimed at, a batch under 0.01 s is doubled and one over 0.04 s is halved. The
    // wide band between them keeps the size from swinging at each small change in speed. The lower
    // bound of 1 matters for slow cycles, as 1 / 2 would give an empty batch.
    if (batch_seconds < kBatchSeconds / 2) return std::min(batch * 2, kLargestBatch);
    if (batch_seconds > kBatchSeconds * 2) return std::max<int64_t>(batch / 2, 1);
    return batch;
}

void redraw_progress(const Network& network, const TrainPlan& plan, TrainingRun& run, double seconds,
                     double& last_redraw) {
    // last_redraw starts at 0, so a run shorter than kProgressInterval shows no line.
    if (seconds - last_redraw < kProgressInterval) return;
    last_redraw = seconds;
    // May leave the earlier figures in place to limit the time spent measuring, so the accuracy
    // shown can be older than the sample count beside it.
    measure_within_share(network, run, seconds, false);
    char line[192];
    format_progress_line(run.tally, plan.cycle_size, network.threshold, run.measure, seconds, line, sizeof line);
    // "\r" goes back to the start of the line and "\033[K" clears what a longer earlier line left
    // behind. Without a newline the stream may hold the text back, hence the flush.
    fprintf(plan.progress, "\r%s\033[K", line);
    fflush(plan.progress);
}

}  // namespace

TrainOutcome run_training(Network& network, const TrainPlan& plan) {
    // TrainStopCount means "still running" and keeps the loop going; the measures are NaN until
    // the first one is made.
    TrainOutcome outcome{TrainStopCount, {0, 0, 0.0}, 0.0, NAN, {NAN, NAN, NAN, NAN}};
    const Clock::time_point start = Clock::now();
    const int64_t start_ms = processor_ms();
    double last_redraw = 0.0;  // seconds into the run
    // Starts at one cycle, as the speed of the network is not known yet; the doubling soon finds
    // the right size.
    int64_t batch = 1;
    TrainingRun run = start_training_run(network, plan.cycle_size, plan.curve, true);
    while (outcome.stop == TrainStopCount) {
        const Clock::time_point batch_start = Clock::now();
        const int64_t cycles = next_batch(plan, run.tally, batch);
        const bool reached = advance_training(network, run, cycles * plan.cycle_size) == TrainingReached;
        const Clock::time_point batch_end = Clock::now();
        batch = adapt_batch(batch, seconds_between(batch_start, batch_end));
        outcome.tally = run.tally;
        outcome.seconds = seconds_between(start, batch_end);
        outcome.stop = stop_after_batch(plan, outcome.tally, reached, outcome.seconds);
        if (plan.progress) redraw_progress(network, plan, run, outcome.seconds, last_redraw);
    }
    // Taken before the final measure, whose processor time is therefore not added to the network's
    // time spent.
    add_time_spent(network, processor_ms() - start_ms);
    measure_within_share(network, run, outcome.seconds, true);
    outcome.measure = run.measure;
    outcome.squared_error = run.measure.squared_error;
    if (plan.curve) {
        // The curve is closed first, so that the errors noted next belong to its end.
        close_learning_curve(*plan.curve);
        note_squared_error(*plan.curve, run.measure.squared_error);
        if (has_test_set(network)) note_test_squared_error(*plan.curve, run.measure.test_squared_error);
    }
    return outcome;
}

void format_progress_line(const TrainingTally& tally, int32_t cycle_size, double threshold,
                          const SetMeasure& measure, double seconds, char* text, size_t capacity) {
    // test stays empty without test points, and the format's last %s before the time then adds
    // nothing. last_error_sum is the sum over one cycle, so it is divided by cycle_size: 5.0 over
    // 100 samples shows as 0.0500.
    char samples[32], rate[32], squared[16], accuracy[16], test[32] = "";
    format_count(tally.samples, samples, sizeof samples);
    format_rate(rate_of(tally.samples, seconds), rate, sizeof rate);
    format_squared_error(measure.squared_error, squared, sizeof squared);
    format_accuracy(measure.accuracy_percent, accuracy, sizeof accuracy);
    if (!std::isnan(measure.test_accuracy_percent)) {
        char test_accuracy[16];
        format_accuracy(measure.test_accuracy_percent, test_accuracy, sizeof test_accuracy);
        snprintf(test, sizeof test, "  test %s", test_accuracy);
    }
    snprintf(text, capacity, "%s sample%s  %s/s  error %.4f / %g  squared error %s  accuracy %s%s  %.1f s",
             samples, plural(tally.samples), rate, tally.last_error_sum / cycle_size, threshold, squared,
             accuracy, test, seconds);
}

void format_summary_line(const TrainOutcome& outcome, int32_t cycle_size, double threshold,
                         const char* written_to, char* text, size_t capacity) {
    // Indexed by outcome.stop, so the texts follow TrainStop and the outcome must be that of a
    // finished run: TrainStopCount would read past the end.
    constexpr const char* kStopWords[] = {
        "Threshold reached",     // StopThreshold
        "Time limit reached",    // StopSeconds
        "Sample limit reached",  // StopSamples
        "Interrupted",           // StopInterrupt
    };
    static_assert(sizeof kStopWords / sizeof kStopWords[0] == TrainStopCount, "one text per stop");
    char samples[32], cycles[32], rate[32], squared[16], accuracy[16], test[96] = "";
    format_count(outcome.tally.samples, samples, sizeof samples);
    format_count(outcome.tally.cycles, cycles, sizeof cycles);
    format_rate(rate_of(outcome.tally.samples, outcome.seconds), rate, sizeof rate);
    format_squared_error(outcome.measure.squared_error, squared, sizeof squared);
    format_accuracy(outcome.measure.accuracy_percent, accuracy, sizeof accuracy);
    if (!std::isnan(outcome.measure.test_accuracy_percent)) {
        char test_squared[16], test_accuracy[16];
        format_squared_error(outcome.measure.test_squared_error, test_squared, sizeof test_squared);
        format_accuracy(outcome.measure.test_accuracy_percent, test_accuracy, sizeof test_accuracy);
        snprintf(test, sizeof test, "; on the test points mean squared error %s, accuracy %s", test_squared,
                 test_accuracy);
    }
    // written_to is put last: snprintf cuts at capacity, so a very long path loses its own end and
    // not the figures before it.
    snprintf(text, capacity,
             "%s after %s sample%s (%s cycle%s) in %.2f s, %s samples/s; last cycle's mean error "
             "%.4f (threshold %g), mean squared error %s, accuracy %s%s; written to %s",
             kStopWords[outcome.stop], samples, plural(outcome.tally.samples), cycles,
             plural(outcome.tally.cycles), outcome.seconds, rate, outcome.tally.last_error_sum / cycle_size,
             threshold, squared, accuracy, test, written_to);
}

// vrt/: the companion command; includes net/, sets/, text/, files/, workshop/preview.h, workshop/summary.h.
#include "vrt/training_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "net/network.h"
#include "vrt/accuracy_command.h"
#include "vrt/learning_curve.h"

namespace {

constexpr int64_t kLargestBatch = int64_t{1} << 24;  // cycles
constexpr double kMeasureShare = 0.02;               // of the run, at most, measuring accuracy

// Set by the SIGINT handler, read between batches: a signal handler can only reach a flag of
// this kind, at file scope.
volatile sig_atomic_t interrupt_requested = 0;

void note_interrupt(int) { interrupt_requested = 1; }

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

double accuracy_percent(Network& network, int32_t correct) {
    if (network.point_count < 1) return NAN;
    return 100.0 * correct / network.point_count;
}

// The cycles of the next batch: at most batch, and no more than the sample limit needs.
int64_t next_batch(const TrainPlan& plan, const TrainingTally& tally, int64_t batch) {
    if (plan.curve) return 1;
    if (plan.samples <= 0) return batch;
    const int64_t left = plan.samples - tally.samples;
    return std::min(batch, (left + plan.cycle_size - 1) / plan.cycle_size);
}

// The stop after a batch, in the order of TrainStop; TrainStopCount to go on.
TrainStop stop_after_batch(const TrainPlan& plan, const TrainingTally& tally, int32_t reached,
                           double seconds) {
    if (reached) return StopThreshold;
    if (plan.seconds > 0.0 && seconds >= plan.seconds) return StopSeconds;
    if (plan.samples > 0 && tally.samples >= plan.samples) return StopSamples;
    if (interrupt_requested) return StopInterrupt;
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
    double measuring;        // seconds spent measuring the accuracy
    double accuracy;         // per cent, at the last measure
};

void redraw_progress(Network& network, const TrainPlan& plan, const TrainingTally& tally,
                     double seconds, ProgressState& state) {
    if (seconds - state.last_redraw < kProgressInterval) return;
    state.last_redraw = seconds;
    if (state.measuring <= kMeasureShare * seconds) {
        const Clock::time_point start = Clock::now();
        state.accuracy = accuracy_percent(network, count_correct(network));
        state.measuring += seconds_since(start);
    }
    char line[160];
    format_progress_line(tally, plan.cycle_size, network.threshold, state.accuracy, seconds, line,
                         sizeof line);
    fprintf(plan.progress, "\r%s\033[K", line);
    fflush(plan.progress);
}

}  // namespace

TrainOutcome run_training(Network& network, const TrainPlan& plan) {
    TrainOutcome outcome{TrainStopCount, {0, 0, 0.0}, 0.0, 0};
    const Clock::time_point start = Clock::now();
    const int64_t start_ms = processor_ms();
    ProgressState progress{0.0, 0.0, NAN};
    int64_t batch = 1;
    while (outcome.stop == TrainStopCount) {
        const Clock::time_point batch_start = Clock::now();
        const int64_t cycles = next_batch(plan, outcome.tally, batch);
        const int32_t reached = learn_cycles(network, plan.cycle_size, cycles, outcome.tally);
        if (plan.curve) {
            add_curve_cycle(*plan.curve, outcome.tally.samples,
                            outcome.tally.last_error_sum / plan.cycle_size);
        }
        const Clock::time_point batch_end = Clock::now();
        batch = adapt_batch(batch, seconds_between(batch_start, batch_end));
        outcome.seconds = seconds_between(start, batch_end);
        outcome.stop = stop_after_batch(plan, outcome.tally, reached, outcome.seconds);
        if (plan.progress) redraw_progress(network, plan, outcome.tally, outcome.seconds, progress);
    }
    add_time_spent(network, processor_ms() - start_ms);
    if (plan.curve) close_learning_curve(*plan.curve);
    outcome.correct_count = count_correct(network);
    return outcome;
}

void format_progress_line(const TrainingTally& tally, int32_t cycle_size, double threshold,
                          double accuracy, double seconds, char* text, size_t capacity) {
    char samples[32], shown_accuracy[16];
    format_count(tally.samples, samples, sizeof samples);
    format_accuracy(accuracy, shown_accuracy, sizeof shown_accuracy);
    const double rate = seconds > 0.0 ? tally.samples / seconds / 1e6 : 0.0;
    snprintf(text, capacity, "%s samples  %.2f M/s  error %.4f / %g  accuracy %s  %.1f s", samples,
             rate, tally.last_error_sum / cycle_size, threshold, shown_accuracy, seconds);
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
    char samples[32], cycles[32], accuracy[16];
    format_count(outcome.tally.samples, samples, sizeof samples);
    format_count(outcome.tally.cycles, cycles, sizeof cycles);
    format_accuracy(point_count > 0 ? 100.0 * outcome.correct_count / point_count : NAN, accuracy,
                    sizeof accuracy);
    const double rate = outcome.seconds > 0.0 ? outcome.tally.samples / outcome.seconds / 1e6 : 0.0;
    snprintf(text, capacity,
             "%s after %s samples (%s cycles) in %.2f s, %.2f M samples/s; last cycle's mean error "
             "%.4f (threshold %g), accuracy %s; written to %s",
             kStopWords[outcome.stop], samples, cycles, outcome.seconds, rate,
             outcome.tally.last_error_sum / cycle_size, threshold, accuracy, written_to);
}

void stop_on_interrupt(struct sigaction& previous) {
    interrupt_requested = 0;
    struct sigaction action = {};
    action.sa_handler = note_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &previous);
}

void restore_interrupt(const struct sigaction& previous) {
    sigaction(SIGINT, &previous, nullptr);
    interrupt_requested = 0;
}

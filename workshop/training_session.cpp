#include "workshop/training_session.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "gui/element.h"
#include "net/learning_curve.h"
#include "net/measure.h"
#include "net/network.h"
#include "view/preview.h"
#include "workshop/screens/screens.h"
#include "workshop/settings.h"
#include "workshop/training_panel.h"
#include "workshop/unsaved_work.h"
#include "workshop/workshop.h"

namespace {

// Samples between two looks at the clock: grown while a chunk takes under kChunkShortS, halved
// when one takes over kChunkLongS, so that reading the clock costs nothing against the learning
// and a slice ends within a few ms of its end, however costly a sample.
constexpr int64_t kFirstChunk = 16;
constexpr int64_t kLargestChunk = int64_t{1} << 24;
constexpr double kChunkShortS = 0.0005;
constexpr double kChunkLongS = 0.002;

double seconds_between(JobClock::time_point start, JobClock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

// Whether the training learns now: running, or stepping through a pause.
bool learning(const TrainingJob& job) { return !job.paused || job.steps > 0; }

double seconds_learnt(const TrainingJob& job) {
    if (!learning(job)) return job.learnt_before;
    return job.learnt_before + seconds_between(job.resumed, JobClock::now());
}

// Processor time of the process, in ms.
int64_t clock_ms() { return static_cast<int64_t>(std::clock()) * 1000 / CLOCKS_PER_SEC; }

// The figures as the run stands.
void update_figures(Workshop& workshop) {
    const TrainingJob& job = workshop.job.training;
    TrainingFigures& figures = workshop.training;
    figures.tally = job.run.tally;
    figures.cycle_part = job.run.cycle_done;
    figures.seconds = seconds_learnt(job);
}

// The quick map into the preview image and, with the panel, the accuracy measured for it.
void redraw_learning(const Gui& gui, Workshop& workshop, const Network& network, const Config& config,
                     bool measure_forced) {
    TrainingJob& job = workshop.job.training;
    job.last_redraw = SDL_GetTicks();
    const int32_t index = find_element(gui, IdPreview);
    if (index < 0 || !gui.elements[index].image) return;
    draw_class_preview(network, gui.elements[index].image, config.apercu_resolution);
    if (!job.with_panel) return;
    if (!measure_within_share(network, job.run, workshop.training.seconds, measure_forced)) return;
    workshop.training.accuracy_percent = job.run.measure.accuracy_percent;
    workshop.training.test_accuracy_percent = job.run.measure.test_accuracy_percent;
    // With a test set, both sets' squared errors go on the curve, to be compared.
    if (!has_test_set(network)) return;
    note_squared_error(workshop.curve, job.run.measure.squared_error);
    note_test_squared_error(workshop.curve, job.run.measure.test_squared_error);
}

// The samples of the next chunk: while stepping, no more than the cycle under way still needs.
int64_t chunk_budget(const TrainingJob& job) {
    if (!job.paused) return job.chunk;
    return std::min<int64_t>(job.chunk, job.run.cycle_samples - job.run.cycle_done);
}

void adapt_chunk(TrainingJob& job, double chunk_seconds) {
    if (chunk_seconds < kChunkShortS) job.chunk = std::min(job.chunk * 2, kLargestChunk);
    if (chunk_seconds > kChunkLongS) job.chunk = std::max<int64_t>(job.chunk / 2, 1);
}

// A step asked by Right is learnt: its time counts, the map and the panel show it.
void end_step(const Gui& gui, Workshop& workshop, const Network& network, const Config& config) {
    TrainingJob& job = workshop.job.training;
    job.learnt_before = seconds_learnt(job);
    --job.steps;
    job.resumed = JobClock::now();
    update_figures(workshop);
    redraw_learning(gui, workshop, network, config, true);
}

// The run's last figures: the accuracy measured once more, and whether the network classes
// right no more samples than one class everywhere would.
void close_figures(const Network& network, TrainingFigures& figures, bool reached) {
    const AccuracyFigures measured = measure_outputs(network);
    int32_t class_a = 0;
    for (int32_t p = 0; p < network.point_count; ++p) class_a += is_class_a(sample_targets(network, p));
    const int32_t larger_class = class_a > network.point_count - class_a ? class_a : network.point_count - class_a;
    figures.accuracy_percent = accuracy_percent(measured.correct_count, measured.sample_count);
    const AccuracyFigures test = measure_outputs(network, TestPoint);
    figures.test_accuracy_percent = accuracy_percent(test.correct_count, test.sample_count);
    figures.reached = reached;
    figures.learnt_nothing = network.point_count > 0 && measured.correct_count <= larger_class;
}

}  // namespace

void start_training(Workshop& workshop, const Network& network, const Config& config, bool with_panel) {
    workshop.training = TrainingFigures{{0, 0, 0.0}, config.pts_boucle > 0 ? config.pts_boucle : 0,
                                        network.threshold, 0.0, NAN, false, false, 0, has_test_set(network), NAN};
    TrainingJob& job = workshop.job.training;
    job.run = start_training_run(network, config.pts_boucle, &workshop.curve, false);
    job.with_panel = with_panel;
    job.paused = false;
    job.steps = 0;
    job.stop_asked = false;
    job.chunk = kFirstChunk;
    job.learnt_before = 0.0;
    job.resumed = JobClock::now();
    job.last_redraw = SDL_GetTicks();
    job.start_ms = clock_ms();
}

bool advance_training_slice(Gui& gui, Workshop& workshop, Network& network, const Config& config,
                            JobClock::time_point slice_end) {
    TrainingJob& job = workshop.job.training;
    bool reached = false;
    while (!job.stop_asked && !reached && learning(job)) {
        const int64_t cycles = job.run.tally.cycles;
        const JobClock::time_point start = JobClock::now();
        reached = advance_training(network, job.run, chunk_budget(job)) == TrainingReached;
        const JobClock::time_point end = JobClock::now();
        adapt_chunk(job, seconds_between(start, end));
        if (job.paused && job.run.tally.cycles > cycles) end_step(gui, workshop, network, config);
        if (end >= slice_end) break;
    }
    update_figures(workshop);
    if (learning(job) && SDL_GetTicks() - job.last_redraw > static_cast<Uint32>(config.apprentissage_ms)) {
        redraw_learning(gui, workshop, network, config, false);
    }
    workshop.training.reached = reached;
    return reached || job.stop_asked;
}

void toggle_training_pause(Gui& gui, Workshop& workshop, const Network& network, const Config& config) {
    TrainingJob& job = workshop.job.training;
    if (job.paused) {
        job.paused = false;
        job.steps = 0;
        job.resumed = JobClock::now();
        set_status(gui, kTrainingMessage, false);
        return;
    }
    job.learnt_before = seconds_learnt(job);
    job.paused = true;
    update_figures(workshop);
    redraw_learning(gui, workshop, network, config, true);
    set_status(gui, kPauseMessage, false);
}

void step_training(Workshop& workshop) {
    TrainingJob& job = workshop.job.training;
    if (!job.paused) return;
    if (job.steps == 0) job.resumed = JobClock::now();
    ++job.steps;
}

void stop_training(Workshop& workshop) { workshop.job.training.stop_asked = true; }

void finish_training(Workshop& workshop, Network& network) {
    TrainingJob& job = workshop.job.training;
    update_figures(workshop);
    add_time_spent(network, clock_ms() - job.start_ms);
    note_network_changed(workshop);
    close_figures(network, workshop.training, workshop.training.reached);
}

const char* training_message(const Workshop& workshop) {
    return workshop.job.training.paused ? kPauseMessage : kTrainingMessage;
}

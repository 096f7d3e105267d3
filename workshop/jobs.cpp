#include "workshop/jobs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gui/element.h"
#include "net/network.h"
#include "view/preview.h"
#include "workshop/load_form.h"
#include "workshop/screens/screens.h"
#include "workshop/journal.h"
#include "workshop/settings.h"
#include "workshop/training_panel.h"
#include "workshop/workshop.h"

namespace {

constexpr const char* kTracingMessage = "Traçage du Résultat...";
constexpr const char* kLearntMessage = "L'apprentissage est terminé. Calcul du Résultat...";
constexpr const char* kInterruptedMessage = "L'apprentissage a été interrompu. Calcul du Résultat...";

// A job of kind with its status message, its work beginning next frame.
void begin_job(Job& job, JobKind kind, const char* message, bool highlight) {
    job.kind = kind;
    job.fresh = true;
    job.message = message;
    job.message_highlight = highlight;
    job.status_taken = false;
    job.band_rows = 1;
    job.escape_asked = false;
}

// The job's message back in the status line once its countdown has run out, unless a tooltip
// holds the line (it shows while the pointer rests, the message returning after it).
void keep_job_message(Gui& gui, const Job& job) {
    if (!job.message || job.status_taken || gui.status_line < 0) return;
    const char* shown = gui.elements[gui.status_line].text;
    const bool own = shown && std::strcmp(shown, job.message) == 0;
    if (gui.status_frames == 0 || (gui.status_frames <= 1 && own)) set_status(gui, job.message, job.message_highlight);
}

// The end of a slice whose frame is to be drawn by draw_by (the difference of ticks read as
// signed, so that the count may wrap), at least kLeastSliceMs from now so that a frame late
// already still gets its work done.
JobClock::time_point slice_end_of(Uint32 draw_by) {
    constexpr int32_t kLeastSliceMs = 10;
    const int32_t left = std::max(static_cast<int32_t>(draw_by - SDL_GetTicks()), kLeastSliceMs);
    return JobClock::now() + std::chrono::milliseconds(left);
}

// The status line of the page of neurons: which neurons its tiles show.
void set_neurons_status(Gui& gui, const Network& network, int32_t page) {
    const long count = hidden_neuron_count(network);
    if (count == 0) {
        set_status(gui, "Ce Réseau n'a pas de Neurone caché", false);
        return;
    }
    const long first = std::min<long>(count, long{page} * kNeuronTileCount + 1);
    const long last = std::min<long>(count, first + kNeuronTileCount - 1);
    char message[128];
    std::snprintf(message, sizeof message, "Neurones cachés %ld à %ld sur %ld", first, last, count);
    set_status(gui, message, false);
}

// The full map over the quick map in the preview; without a preview image, nothing to draw.
void begin_map(const Gui& gui, Workshop& workshop, const Network& network, const Config& config,
               const char* message, bool highlight) {
    Job& job = workshop.job;
    begin_job(job, JobMapDrawing, message, highlight);
    const int32_t index = find_element(gui, IdPreview);
    SDL_Surface* image = index < 0 ? nullptr : gui.elements[index].image;
    if (image) job.map = start_map_drawing(network, image, config.apercu_resolution, true);
    else job.kind = JobNone;
}

// The end of a training sequence: the summary, the result beside the buttons (it stays on the
// network page until the next training ends or a load), the network page with the menu bar, the
// result in the status line.
void show_training_result(Gui& gui, Workshop& workshop, const Network& network, bool drawn_whole) {
    write_network_texts(gui, network);
    GuiElement& lines = element_with_id(gui, IdTrainingResult);
    if (lines.text) format_result_lines(workshop.training, lines.text, static_cast<size_t>(lines.text_capacity));
    show_page(gui, MenuBarPage, true, false);
    show_page(gui, NetworkPage, true, true);
    char result[192];
    format_training_result(workshop.training, result, sizeof result);
    // A log that could not be written is said once, after the result.
    char text[384];
    std::snprintf(text, sizeof text, "%s%s%s", result, workshop.journal_failure.empty() ? "" : " - ",
                  workshop.journal_failure.c_str());
    workshop.journal_failure.clear();
    set_map_status(gui, drawn_whole, text);
}

// The map's drawing is over, whole or stopped where it is; what follows it. The Escape that
// stopped it, or the training before, pressed twice, asks nothing on the page that follows.
void finish_map(Gui& gui, Workshop& workshop, const Network& network) {
    Job& job = workshop.job;
    const bool whole = map_drawing_whole(job.map);
    if (!whole) stop_map_drawing(job.map);
    job.kind = JobNone;
    if (job.after_training) {
        show_training_result(gui, workshop, network, whole);
    } else if (!job.status_taken) {
        set_map_status(gui, whole, "Résultat du Dernier Apprentissage");
    }
    workshop.escape_ignored_until = SDL_GetTicks() + kEscapeGraceMs;
}

// The training is over: its figures closed, then its full map, as the sequence's last part.
void finish_training_phase(Gui& gui, Workshop& workshop, Network& network, const Config& config) {
    finish_training(workshop, network);
    log_training_run(workshop, network);
    const bool reached = workshop.training.reached;
    set_status(gui, reached ? kLearntMessage : kInterruptedMessage, !reached);
    begin_map(gui, workshop, network, config, reached ? kLearntMessage : kInterruptedMessage, !reached);
    workshop.job.after_training = true;
    if (workshop.job.kind == JobNone) show_training_result(gui, workshop, network, false);
}

// The painting of neurons is over: its status when whole; stopped, the network page, so that no
// page is left half painted.
void finish_neurons(Gui& gui, Workshop& workshop, const Network& network, bool by_escape) {
    workshop.job.kind = JobNone;
    if (neuron_painting_whole(workshop.job.painting)) {
        set_neurons_status(gui, network, workshop.neuron_page);
        return;
    }
    show_page(gui, NetworkPage, true, true);
    set_status(gui, "", false);
    if (by_escape) workshop.escape_ignored_until = SDL_GetTicks() + kEscapeGraceMs;
}

bool drawing_whole(const Job& job) {
    return job.kind == JobMapDrawing ? map_drawing_whole(job.map) : neuron_painting_whole(job.painting);
}

// Whether an Escape asked may end the drawing now.
bool escape_ends_drawing(const Job& job) {
    return job.escape_asked && (job.kind != JobMapDrawing || quick_map_whole(job.map));
}

// Bands of the drawing until slice_end, at least one, each sized by next_band_rows (one row
// after a band that made the rows costlier), until it is whole or an Escape may end it.
void paint_bands(Job& job, JobClock::time_point slice_end) {
    do {
        const Uint32 start = SDL_GetTicks();
        const bool costlier = job.kind == JobMapDrawing ? paint_map_band(job.map, job.band_rows)
                                                        : paint_neuron_band(job.painting, job.band_rows);
        job.band_rows = costlier ? 1 : next_band_rows(job.band_rows, SDL_GetTicks() - start);
    } while (!drawing_whole(job) && !escape_ends_drawing(job) && JobClock::now() < slice_end);
}

// The quick map finished at once, for an end that wants it whole.
void complete_quick_map(MapDrawing& map) {
    while (!quick_map_whole(map)) paint_map_band(map, map.surface->h);
}

}  // namespace

bool job_running(const Workshop& workshop) { return workshop.job.kind != JobNone; }

bool training_sequence_running(const Workshop& workshop) {
    const Job& job = workshop.job;
    return job.kind == JobTraining || (job.kind == JobMapDrawing && job.after_training);
}

void start_training_sequence(Gui& gui, Workshop& workshop, Network& network, const Config& config,
                             bool with_panel) {
    show_page(gui, MenuBarPage, false, true);
    GuiElement& preview = element_with_id(gui, IdPreview);
    if (preview.image) draw_class_preview(network, preview.image, config.apercu_resolution);
    preview.visible = true;
    set_status(gui, kTrainingMessage, false);
    begin_job(workshop.job, JobTraining, kTrainingMessage, false);
    workshop.job.after_training = false;
    start_training(workshop, network, config, with_panel);
}

void start_map_job(Gui& gui, Workshop& workshop, const Network& network, const Config& config) {
    set_status(gui, kTracingMessage, false);
    begin_map(gui, workshop, network, config, kTracingMessage, false);
    workshop.job.after_training = false;
    if (workshop.job.kind == JobNone) set_map_status(gui, false, "");
}

void start_neuron_job(Gui& gui, Workshop& workshop, const Network& network, bool opening) {
    begin_job(workshop.job, JobNeuronPainting, nullptr, false);
    workshop.job.after_training = false;
    workshop.job.painting = start_neuron_painting(gui, network, workshop.neuron_page, opening);
}

void advance_job(Gui& gui, Workshop& workshop, Network& network, const Config& config, Uint32 draw_by) {
    Job& job = workshop.job;
    if (job.kind == JobNone) return;
    keep_job_message(gui, job);
    if (job.fresh) {
        job.fresh = false;
        return;
    }
    const JobClock::time_point slice_end = slice_end_of(draw_by);
    switch (job.kind) {
    case JobTraining:
        if (advance_training_slice(gui, workshop, network, config, slice_end)) {
            finish_training_phase(gui, workshop, network, config);
        }
        break;
    case JobMapDrawing:
        paint_bands(job, slice_end);
        if (drawing_whole(job) || escape_ends_drawing(job)) finish_map(gui, workshop, network);
        break;
    case JobNeuronPainting:
        paint_bands(job, slice_end);
        if (drawing_whole(job)) finish_neurons(gui, workshop, network, false);
        break;
    case JobNone:
    case JobKindCount: break;
    }
}

void draw_job(Gui& gui, const Workshop& workshop) {
    const Job& job = workshop.job;
    if (job.kind != JobTraining || !job.training.with_panel) return;
    draw_training_panel(gui, workshop.training, workshop.curve);
}

void escape_job(Gui& gui, Workshop& workshop, Network& network, const Config& config) {
    Job& job = workshop.job;
    switch (job.kind) {
    case JobTraining: stop_training(workshop); break;
    case JobMapDrawing:
        job.escape_asked = true;
        if (escape_ends_drawing(job)) finish_map(gui, workshop, network);
        break;
    case JobNeuronPainting: end_job(gui, workshop, network, config, EndByEscape); break;
    case JobNone:
    case JobKindCount: break;
    }
}

bool job_takes_key(Gui& gui, Workshop& workshop, const Network& network, const Config& config, Key key) {
    Job& job = workshop.job;
    if (job.kind != JobTraining) return false;
    if (key == KeySpace) {
        toggle_training_pause(gui, workshop, network, config);
        job.message = training_message(workshop);
        return true;
    }
    if (key != KeyRight) return false;
    step_training(workshop);
    return true;
}

void end_job(Gui& gui, Workshop& workshop, Network& network, const Config& config, JobEnd how) {
    Job& job = workshop.job;
    switch (job.kind) {
    case JobTraining:
        stop_training(workshop);
        finish_training_phase(gui, workshop, network, config);
        if (job.kind == JobMapDrawing) end_job(gui, workshop, network, config, how);
        break;
    case JobMapDrawing:
        if (how != EndByQuit) complete_quick_map(job.map);
        finish_map(gui, workshop, network);
        break;
    case JobNeuronPainting: finish_neurons(gui, workshop, network, how == EndByEscape); break;
    case JobNone:
    case JobKindCount: break;
    }
}

#include "view/summary.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "net/measure.h"
#include "net/network.h"
#include "text/utf8.h"

namespace {

// A text being appended to inside a fixed buffer; length never exceeds capacity - 1.
struct TextSink {
    char* buffer;
    size_t capacity;
    size_t length;
};

// Appends the printf-style result, cut at the buffer's capacity between two characters.
void append(TextSink& sink, const char* format, ...) __attribute__((format(printf, 2, 3)));

void append(TextSink& sink, const char* format, ...) {
    const size_t room = sink.capacity - sink.length;
    if (room <= 1) return;
    va_list args;
    va_start(args, format);
    const int written = vsnprintf(sink.buffer + sink.length, room, format, args);
    va_end(args);
    if (written < 0) return;
    const size_t added = static_cast<size_t>(written);
    if (added < room) {
        sink.length += added;
        return;
    }
    sink.length = whole_characters_length(sink.buffer, sink.capacity - 1);
    sink.buffer[sink.length] = '\0';
    sink.capacity = sink.length + 1;  // a cut text takes nothing more
}

}  // namespace

void write_network_summary(const Network& network, char* buffer, size_t capacity) {
    if (!buffer || capacity == 0) return;
    buffer[0] = '\0';
    TextSink sink{buffer, capacity, 0};

    append(sink, "> Configuration: \n");
    long neurons = 0;
    for (int32_t i = 1; i < network.layer_count - 1; ++i) {
        append(sink, "%ld ", static_cast<long>(network.layer_sizes[i]));
        neurons += network.layer_sizes[i];
    }
    append(sink, "\nNombre de Neurones: %ld\n", neurons);

    append(sink, "\n> Forme\nType de Forme: ");
    if (network.shape == Custom) append(sink, "Personnalisée\n");
    if (network.shape == Spirals) append(sink, "Spirales\n");
    append(sink, "Codage: %s\n", network.coord_mode == Polar ? "Polaires" : "Cartésiennes");
    if (has_test_set(network)) {
        append(sink, "Points: %ld + %ld de test\n", static_cast<long>(network.point_count),
               static_cast<long>(network.test_count));
    } else {
        append(sink, "Nombre de Points: %ld\n", static_cast<long>(network.point_count));
    }
    // On one line, so that a spiral network's summary ends above the page's next heading.
    if (network.shape == Spirals)
        append(sink, "Offset: %ld, Phase: %lf\n", static_cast<long>(network.offset), network.phase);

    // With a test set, the line of its precision takes the place of the blank line before the
    // heading, so that the summary keeps its height.
    append(sink, has_test_set(network) ? "> Apprentissage\n" : "\n> Apprentissage\n");
    append(sink, "Epsilon: %lf\n", network.epsilon);
    append(sink, "Seuil: %lf\n", network.threshold);
    append(sink, "Temps passé: %0.2lf s\n", network.time_spent / 1000.0);
    if (network.point_count < 1) {
        append(sink, "Précision: --\n");
        return;
    }
    const double percent = 100.0 * count_correct(network) / network.point_count;
    if (!has_test_set(network)) {
        append(sink, "Précision: %.1f %%\n", percent);
        return;
    }
    append(sink, "Précision: %.1f %%\nPrécision (test): %.1f %%\n", percent,
           100.0 * count_correct(network, TestPoint) / network.test_count);
}

int32_t classed_as_rows(const Network& network, ClassedAsRow rows[kClassedAsRowCount]) {
    if (!has_test_set(network)) return 0;
    // [role][class]: the caption of each row, as the drawing page names the points.
    static constexpr const char* kCaptions[PointRoleCount][2] = {{"Forme A", "Forme B"}, {"Test A", "Test B"}};
    int32_t count = 0;
    for (const PointRole role : {TrainingPoint, TestPoint}) {
        const AccuracyFigures figures = measure_outputs(network, role);
        for (int c = 0; c < 2; ++c) rows[count++] = {kCaptions[role][c], figures.classed_as[c][0], figures.classed_as[c][1]};
    }
    return count;
}

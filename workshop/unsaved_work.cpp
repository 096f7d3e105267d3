#include "workshop/unsaved_work.h"

#include <cstdio>

#include "app/app.h"
#include "gui/element.h"
#include "workshop/bindings.h"

namespace {

// What would be lost, by the bits of unsaved work (index 0 is never shown).
constexpr const char* kLostWork[] = {
    "",
    "Réseau non sauvegardé",             // kNetworkUnsaved
    "Points non sauvegardés",            // kPointsUnsaved
    "Réseau et points non sauvegardés",  // both
};

// [confirm] The second half of each question: the same press again, and what it then does.
constexpr const char* kConfirmTails[] = {
    "",                                                // ConfirmNone
    "[ESC] à nouveau pour quitter",                    // ConfirmEscape
    "Quitter à nouveau pour quitter",                  // ConfirmQuitButton
    "fermer à nouveau la fenêtre pour quitter",        // ConfirmWindowClose
    "Détruire à nouveau pour le perdre",               // ConfirmDestroy
    "Apprendre à nouveau pour le remplacer",           // ConfirmLearn
    "Charger à nouveau pour remplacer",                // ConfirmLoad
    "Sauvegarder à nouveau pour le remplacer",         // ConfirmReplaceFile
};
static_assert(sizeof kConfirmTails / sizeof kConfirmTails[0] == ConfirmCount,
              "one tail per question");

// A save onto another network's file says whose file it is instead of what is unsaved.
constexpr const char* kOtherNetworkFile = "Un autre réseau porte ce nom";

// 1 while the question of app.pending_confirm still waits (ticks read as signed, so that the
// count may wrap).
int32_t question_waits(const App& app) {
    return static_cast<int32_t>(app.confirm_until - SDL_GetTicks()) > 0;
}

}  // namespace

int32_t unsaved_work(const App& app) {
    int32_t lost = 0;
    if (app.network_present && app.network_unsaved) lost |= kNetworkUnsaved;
    if (app.points_unsaved) lost |= kPointsUnsaved;
    return lost;
}

void confirm_message(Confirm confirm, int32_t lost, char* text, size_t size) {
    if (confirm <= ConfirmNone || confirm >= ConfirmCount) confirm = ConfirmEscape;
    const char* what = kOtherNetworkFile;
    if (confirm != ConfirmReplaceFile) what = kLostWork[lost & (kNetworkUnsaved | kPointsUnsaved)];
    std::snprintf(text, size, "%s : %s (5 s)", what, kConfirmTails[confirm]);
}

// The status line holds 256 bytes; every question is shorter.
int32_t confirm_press(App& app, Confirm confirm, int32_t lost, const std::string& subject) {
    if (lost == 0) return 1;
    if (app.pending_confirm == confirm && question_waits(app) && app.confirm_subject == subject) {
        app.pending_confirm = ConfirmNone;
        return 1;
    }
    app.pending_confirm = confirm;
    app.confirm_until = SDL_GetTicks() + kConfirmMs;
    app.confirm_subject = subject;
    char text[256];
    confirm_message(confirm, lost, text, sizeof text);
    set_status(app, text, 1);
    return 0;
}

void request_quit(App& app, Network& network, Confirm how) {
    read_focused_field(app, network);
    if (confirm_press(app, how, unsaved_work(app))) app.running = 0;
}

void note_points_changed(App& app) {
    app.points_unsaved = app.placed_count > 0;
    app.points_in_network = 0;
}

void note_network_changed(App& app) { app.network_unsaved = 1; }

void note_network_built(App& app, int32_t from_points) {
    app.network_unsaved = 1;
    app.points_in_network = from_points;
    app.network_file.clear();
}

void note_network_saved(App& app, const std::string& path) {
    app.network_unsaved = 0;
    app.network_file = path;
    if (app.points_in_network) app.points_unsaved = 0;
}

void note_network_loaded(App& app, const std::string& path) {
    app.network_unsaved = 0;
    app.points_unsaved = 0;
    app.points_in_network = 1;
    app.network_file = path;
}

void note_network_released(App& app) {
    app.network_unsaved = 0;
    app.points_in_network = 0;
    app.network_file.clear();
}

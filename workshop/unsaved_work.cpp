#include "workshop/unsaved_work.h"

#include <algorithm>
#include <cstdio>

#include "gui/element.h"
#include "workshop/bindings.h"
#include "workshop/workshop.h"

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

// Whether the question of workshop.pending_confirm still waits at ticks (read as signed, so
// that the count may wrap).
bool question_waits(const Workshop& workshop, Uint32 ticks) {
    return static_cast<int32_t>(workshop.confirm_until - ticks) > 0;
}

// Escape and "Quitter [ESC]" ask the one question of quitting.
Confirm question_of(Confirm confirm) { return confirm == ConfirmQuitButton ? ConfirmEscape : confirm; }

// Whether the status line shows the question that was asked last; without a status line the
// question went to standard output, and nothing takes it back.
bool question_shown(const Gui& gui, const Workshop& workshop) {
    if (gui.status_line < 0) return true;
    if (gui.status_frames < 1) return false;
    const GuiElement& status = gui.elements[gui.status_line];
    return status.visible && status.text && workshop.confirm_text == status.text;
}

}  // namespace

int32_t unsaved_work(const Workshop& workshop, const Network& network) {
    int32_t lost = 0;
    if (network_held(network) && workshop.network_unsaved) lost |= kNetworkUnsaved;
    if (workshop.points_unsaved) lost |= kPointsUnsaved;
    return lost;
}

void confirm_message(Confirm confirm, int32_t lost, char* text, size_t size) {
    if (confirm <= ConfirmNone || confirm >= ConfirmCount) confirm = ConfirmEscape;
    const char* what = kOtherNetworkFile;
    if (confirm != ConfirmReplaceFile) what = kLostWork[lost & (kNetworkUnsaved | kPointsUnsaved)];
    std::snprintf(text, size, "%s : %s (5 s)", what, kConfirmTails[confirm]);
}

// The status line holds 256 bytes; every question is shorter.
bool confirm_press(Gui& gui, Workshop& workshop, Confirm confirm, int32_t lost,
                   const std::string& subject) {
    if (lost == 0) return true;
    const Uint32 now = SDL_GetTicks();
    if (question_of(static_cast<Confirm>(workshop.pending_confirm)) == question_of(confirm) &&
        question_waits(workshop, now) && question_shown(gui, workshop) && workshop.confirm_subject == subject) {
        workshop.pending_confirm = ConfirmNone;
        return true;
    }
    workshop.pending_confirm = confirm;
    workshop.confirm_until = now + kConfirmMs;
    workshop.confirm_subject = subject;
    char text[256];
    confirm_message(confirm, lost, text, sizeof text);
    set_status(gui, text, true);
    workshop.confirm_text = gui.status_line >= 0 ? gui.elements[gui.status_line].text : text;
    return false;
}

void follow_question(Gui& gui, Workshop& workshop, Uint32 ticks) {
    if (workshop.pending_confirm == ConfirmNone) return;
    const bool shown = question_shown(gui, workshop);
    if (shown && question_waits(workshop, ticks)) {
        // Above the last two frames, where a tooltip would take the line.
        gui.status_frames = std::max(gui.status_frames, kStatusFrames);
        return;
    }
    if (shown && gui.status_line >= 0) {
        gui.status_frames = 0;
        gui.elements[gui.status_line].visible = false;
    }
    workshop.pending_confirm = ConfirmNone;
}

bool request_quit(Gui& gui, Workshop& workshop, Network& network, Confirm how) {
    read_focused_field(gui, workshop, network);
    return confirm_press(gui, workshop, how, unsaved_work(workshop, network));
}

void note_points_changed(Workshop& workshop) {
    workshop.points_unsaved = !workshop.placed_points.empty();
    workshop.points_in_network = false;
}

void note_network_changed(Workshop& workshop) { workshop.network_unsaved = true; }

void note_network_built(Workshop& workshop, bool from_points) {
    workshop.network_unsaved = true;
    workshop.points_in_network = from_points;
    workshop.network_file.clear();
}

void note_network_saved(Workshop& workshop, const std::string& path) {
    workshop.network_unsaved = false;
    workshop.network_file = path;
    if (workshop.points_in_network) workshop.points_unsaved = false;
}

void note_network_loaded(Workshop& workshop, const std::string& path) {
    workshop.network_unsaved = false;
    workshop.points_unsaved = false;
    workshop.points_in_network = true;
    workshop.network_file = path;
}

void note_network_released(Workshop& workshop) {
    workshop.network_unsaved = false;
    workshop.points_in_network = false;
    workshop.network_file.clear();
}

#include "workshop/dispatch.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "app/app.h"
#include "gui/element.h"
#include "workshop/screens/screens.h"
#include "gui/render.h"
#include "net/network.h"
#include "sets/network_file.h"
#include "workshop/bindings.h"
#include "workshop/build_form.h"
#include "workshop/load_form.h"
#include "workshop/map_drawing.h"
#include "workshop/point_editor.h"
#include "view/preview.h"
#include "workshop/save_network.h"
#include "view/summary.h"
#include "workshop/training_panel.h"
#include "workshop/training_session.h"
#include "workshop/unsaved_work.h"

namespace {

// [build-result] The status message of each code of the form; every one is shown in orange.
constexpr const char* kBuildMessages[] = {
    nullptr,  // BuildOk
    "Vous n'avez pas entré la Configuration des Couches du Réseau",  // BuildNoLayers
    "L'interpretation des Couches a échouée, veuillez corriger la Configuration",  // BuildBadLayers
    "Forme Selectionnée inconnue",  // BuildUnknownShape
    "Facteur d'Apprentissage Epsilon non reconnu",  // BuildBadEpsilon
    "Seuil d'Apprentissage non reconnu",  // BuildBadThreshold
    "Nombre de Points de la Spirale non reconnu",  // BuildBadPointCount
    "Offset de la Spirale non reconnu",  // BuildBadOffset
    "Phase de génération de la Spirale non reconnu",  // BuildBadPhase
    "Impossible de générer la Forme demandée",  // BuildSetFailed
    "La Couleur A entrée est incorrecte, elle n'est pas dans le bon format",  // BuildBadColourA
    "La Couleur B entrée est incorrecte, elle n'est pas dans le bon format",  // BuildBadColourB
    "Erreur Inconnu... Pas de Bol",  // BuildNoPoints, and any code outside the table
};
static_assert(sizeof kBuildMessages / sizeof kBuildMessages[0] == BuildResultCount,
              "one message per build result");

// The message of a failed build; a code outside the table gets the generic one.
const char* build_message(BuildResult code) {
    if (code <= BuildOk || code >= BuildResultCount) return kBuildMessages[BuildNoPoints];
    return kBuildMessages[code];
}

// Shows page and hides every other page but BasePage and MenuBarPage.
void switch_to_page(App& app, int32_t page) { show_page(app.gui, page, true, true); }

// Binds and draws the whole GUI and flips, so that a message is on screen before long work starts.
void show_now(App& app) {
    update_bindings(app);
    render_gui(app.gui);
    SDL_Flip(app.gui.screen);
}

GuiElement& preview_of(App& app) { return element_with_id(app.gui, IdPreview); }

// A choice of a list is made: its switch turns off, which closes the list; the binding step
// writes the choice into the switch's caption.
void close_list(App& app, int32_t switch_id) { element_with_id(app.gui, switch_id).state = Idle; }

void choose_shape(App& app, ShapeKind shape) {
    app.workshop.shape = shape;
    close_list(app, IdShapeSwitch);
}

void choose_class(App& app, int32_t point_class) {
    app.workshop.point_class = point_class;
    close_list(app, IdClassSwitch);
}

// The coordinate switch has just turned over: on is polar.
void choose_coding(App& app) {
    app.workshop.coding = element_with_id(app.gui, IdCoordSwitch).state == Active ? Polar : Cartesian;
}

// "Améliorer", and the tail of a successful build: the preview alone while the network learns,
// then the final map, the summary and the network page with the menu bar.
void run_training(App& app) {
    if (!app.workshop.network_present) return;
    show_page(app.gui, MenuBarPage, false, true);
    GuiElement& preview = preview_of(app);
    draw_preview(app.network, preview.image, app.config.apercu_resolution);
    preview.visible = true;
    set_status(app.gui, kTrainingMessage, false);
    show_now(app);

    if (train_network(app, true)) {
        set_status(app.gui, "L'apprentissage est terminé. Calcul du Résultat...", false);
    } else {
        set_status(app.gui, "L'apprentissage a été interrompu. Calcul du Résultat...", true);
    }
    show_now(app);

    const bool drawn_whole = draw_full_map(app);
    GuiElement& statistics = element_with_id(app.gui, IdStatistics);
    write_network_summary(app.network, statistics.text, static_cast<size_t>(statistics.text_capacity));
    show_page(app.gui, MenuBarPage, true, false);
    switch_to_page(app, NetworkPage);
    char result[192];
    format_training_result(app.workshop.training, result, sizeof result);
    set_map_status(app, drawn_whole, result);
    // The keys that came while the network learnt or its map was drawn were meant for the
    // training: they are dropped before the main loop draws the page, and a held Escape's
    // repeats after them.
    drop_training_keys(app);
}

void run_drawing(App& app) {
    if (!app.workshop.network_present) return;
    set_status(app.gui, "Traçage du Résultat...", false);
    show_now(app);
    set_map_status(app, draw_full_map(app), "Résultat du Dernier Apprentissage");
    // The page stayed in view while its map was drawn: what was typed or clicked meanwhile is
    // the main loop's (the drawing gave it back). Only a second tap of the Escape that stopped
    // the drawing is ignored, as after a training.
    app.workshop.escape_ignored_until = SDL_GetTicks() + kEscapeGraceMs;
}

// A highlighted failure: the message, then its reason after " : ".
void report_failure(App& app, const char* message, const char* reason) {
    char text[256];
    std::snprintf(text, sizeof text, "%s : %s", message, reason);
    set_status(app.gui, text, true);
}

// The name comes from the load field; a loaded network starts with the blank preview. A load
// that would replace unsaved work asks first, unless the name is refused or names no file.
void run_load(App& app) {
    const char* name = element_with_id(app.gui, IdLoadName).text;
    if (name[0] == '\0') {
        set_status(app.gui, "Veuillez entrer un nom de réseau", true);
        return;
    }
    const std::string path = saved_network_path(name);
    const bool loadable = is_plain_network_name(name) && path_taken(path);
    if (loadable && !confirm_press(app, ConfirmLoad, unsaved_work(app.workshop))) return;
    if (!load_network_into_form(app, name)) {
        set_status(app.gui, "Impossible de Charger le Réseau", true);
        return;
    }
    note_network_loaded(app.workshop, path);
    app.workshop.curve = LearningCurve{};
    set_status(app.gui, "Réseau Chargé avec succès", false);
    SDL_BlitSurface(app.gui.images[SlotBlankPreview], nullptr, preview_of(app).image, nullptr);
}

// Another network's file: one that loading the name would read, other than the file the held
// network came from or was last saved to.
bool holds_other_network(const App& app, const char* name) {
    const std::string target = network_path(name);
    const std::string loaded = saved_network_path(name);
    if (target == app.workshop.network_file || loaded == app.workshop.network_file) return false;
    return path_taken(loaded);
}

// The name is the save field's; write_network_file refuses names that would leave "neu/". A
// save onto another network's file asks first.
void run_save(App& app) {
    if (!app.workshop.network_present) return;
    const char* name = element_with_id(app.gui, IdSaveName).text;
    if (name[0] == '\0') {
        set_status(app.gui, "Veuillez entrer un nom de réseau", true);
        return;
    }
    char reason[128];
    if (name_refusal(name, reason, sizeof reason)) {
        report_failure(app, "Impossible de Sauvegarder le Réseau", reason);
        return;
    }
    const std::string path = network_path(name);
    if (holds_other_network(app, name) && !confirm_press(app, ConfirmReplaceFile, 1, path)) return;
    if (write_network_file(app.network, name)) {
        note_network_saved(app.workshop, path);
        set_status(app.gui, "Réseau Sauvegardé avec succès", false);
        return;
    }
    save_failure_reason(name, errno, reason, sizeof reason);
    report_failure(app, "Impossible de Sauvegarder le Réseau", reason);
}

// The placed points, the form, the summary and the preview picture stay as they are. An
// unsaved network is destroyed on the second press only.
void run_destroy(App& app) {
    if (!app.workshop.network_present) return;
    if (!confirm_press(app, ConfirmDestroy, unsaved_work(app.workshop) & kNetworkUnsaved)) return;
    release_network(app.network);
    app.workshop.network_present = false;
    note_network_released(app.workshop);
    switch_to_page(app, CreationPage);
    set_status(app.gui, "Réseau détruit", false);
}

// A build that would replace an unsaved network asks first.
void run_build(App& app) {
    if (!confirm_press(app, ConfirmLearn, unsaved_work(app.workshop) & kNetworkUnsaved)) return;
    const BuildResult code = build_network_from_form(app);
    if (code == BuildSetFailed) note_network_released(app.workshop);
    if (code != BuildOk) {
        set_status(app.gui, build_message(code), true);
        return;
    }
    app.workshop.network_present = true;
    note_network_built(app.workshop, app.network.shape != Spirals);
    app.workshop.curve = LearningCurve{};
    run_training(app);
}

// The point editor's actions, which change what no file holds yet.
void edit_points(App& app, Action action) {
    if (action == ActionUndoPoint) {
        remove_last_point(app.workshop);
    } else {
        clear_points(app.workshop);
    }
    note_points_changed(app.workshop);
}

}  // namespace

void dispatch_action(Action action, App& app) {
    switch (action) {
    case ActionHomePage: switch_to_page(app, HomePage); break;
    case ActionCreationPage: switch_to_page(app, CreationPage); break;
    case ActionNetworkPage: switch_to_page(app, NetworkPage); break;
    case ActionDrawingPage: switch_to_page(app, DrawingPage); break;
    case ActionQuit: request_quit(app, ConfirmQuitButton); break;
    case ActionImprove: run_training(app); break;
    case ActionLoad: run_load(app); break;
    case ActionTrace: run_drawing(app); break;
    case ActionSave: run_save(app); break;
    case ActionDestroy: run_destroy(app); break;
    case ActionChooseSpirals: choose_shape(app, Spirals); break;
    case ActionChooseCustom: choose_shape(app, Custom); break;
    case ActionChooseCoding: choose_coding(app); break;
    case ActionLearn: run_build(app); break;
    case ActionChooseClassA: choose_class(app, 0); break;
    case ActionChooseClassB: choose_class(app, 1); break;
    case ActionUndoPoint:
    case ActionClearPoints: edit_points(app, action); break;
    case ActionNone:
    case ActionCount: break;
    }
    move_focus(app, nullptr);
}

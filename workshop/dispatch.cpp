#include "workshop/dispatch.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "gui/element.h"
#include "workshop/screens/screens.h"
#include "gui/present.h"
#include "gui/render.h"
#include "net/network.h"
#include "sets/network_file.h"
#include "workshop/bindings.h"
#include "workshop/build_form.h"
#include "workshop/load_form.h"
#include "workshop/map_drawing.h"
#include "workshop/neuron_page.h"
#include "workshop/point_editor.h"
#include "view/preview.h"
#include "workshop/save_network.h"
#include "workshop/settings.h"
#include "view/summary.h"
#include "workshop/training_panel.h"
#include "workshop/training_session.h"
#include "workshop/unsaved_work.h"
#include "workshop/workshop.h"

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
void switch_to_page(Gui& gui, int32_t page) { show_page(gui, page, true, true); }

// Binds and draws the whole GUI and flips, so that a message is on screen before long work starts.
void show_now(Gui& gui, const Workshop& workshop, const Network& network) {
    update_bindings(gui, workshop, network);
    render_gui(gui);
    present_screen(gui);
}

GuiElement& preview_of(Gui& gui) { return element_with_id(gui, IdPreview); }

// A choice of a list is made: its switch turns off, which closes the list; the binding step
// writes the choice into the switch's caption.
void close_list(Gui& gui, int32_t switch_id) { element_with_id(gui, switch_id).state = Idle; }

void choose_shape(Gui& gui, Workshop& workshop, ShapeKind shape) {
    workshop.shape = shape;
    close_list(gui, IdShapeSwitch);
}

void choose_class(Gui& gui, Workshop& workshop, int32_t point_class) {
    workshop.point_class = point_class;
    close_list(gui, IdClassSwitch);
}

// The coordinate switch has just turned over: on is polar.
void choose_coding(Gui& gui, Workshop& workshop) {
    workshop.coding = element_with_id(gui, IdCoordSwitch).state == Active ? Polar : Cartesian;
}

// The full map, unless an earlier event of the frame ended the main loop: then nothing is drawn
// and the map counts as stopped.
bool draw_map_unless_ended(Gui& gui, Workshop& workshop, const Network& network,
                           const Config& config, bool loop_ended) {
    return !loop_ended && draw_full_map(gui, workshop, network, config);
}

// "Améliorer", and the tail of a successful build: the preview alone while the network learns,
// then the final map, the summary and the network page with the menu bar.
void run_training(Gui& gui, Workshop& workshop, Network& network, const Config& config,
                  bool loop_ended) {
    if (!network_held(network)) return;
    show_page(gui, MenuBarPage, false, true);
    GuiElement& preview = preview_of(gui);
    draw_preview(network, preview.image, config.apercu_resolution);
    preview.visible = true;
    set_status(gui, kTrainingMessage, false);
    show_now(gui, workshop, network);

    if (train_network(gui, workshop, network, config, true)) {
        set_status(gui, "L'apprentissage est terminé. Calcul du Résultat...", false);
    } else {
        set_status(gui, "L'apprentissage a été interrompu. Calcul du Résultat...", true);
    }
    show_now(gui, workshop, network);

    const bool drawn_whole = draw_map_unless_ended(gui, workshop, network, config, loop_ended);
    workshop.map_pending = false;
    GuiElement& statistics = element_with_id(gui, IdStatistics);
    write_network_summary(network, statistics.text, static_cast<size_t>(statistics.text_capacity));
    show_page(gui, MenuBarPage, true, false);
    switch_to_page(gui, NetworkPage);
    char result[192];
    format_training_result(workshop.training, result, sizeof result);
    set_map_status(gui, drawn_whole, result);
    // The keys that came while the network learnt or its map was drawn were meant for the
    // training: they are dropped before the main loop draws the page, and a held Escape's
    // repeats after them.
    drop_training_keys(workshop);
}

void run_drawing(Gui& gui, Workshop& workshop, const Network& network, const Config& config,
                 bool loop_ended) {
    if (!network_held(network)) return;
    workshop.map_pending = false;
    set_status(gui, "Traçage du Résultat...", false);
    show_now(gui, workshop, network);
    const bool drawn_whole = draw_map_unless_ended(gui, workshop, network, config, loop_ended);
    set_map_status(gui, drawn_whole, "Résultat du Dernier Apprentissage");
    // The page stayed in view while its map was drawn: what was typed or clicked meanwhile is
    // the main loop's (the drawing gave it back). Only a second tap of the Escape that stopped
    // the drawing is ignored, as after a training.
    workshop.escape_ignored_until = SDL_GetTicks() + kEscapeGraceMs;
}

// A highlighted failure: the message, then its reason after " : ".
void report_failure(Gui& gui, const char* message, const char* reason) {
    char text[256];
    std::snprintf(text, sizeof text, "%s : %s", message, reason);
    set_status(gui, text, true);
}

// The page, and the map of a network loaded since the preview was last drawn, at once.
void show_network_page(Gui& gui, Workshop& workshop, const Network& network, const Config& config,
                       bool loop_ended) {
    switch_to_page(gui, NetworkPage);
    if (workshop.map_pending) run_drawing(gui, workshop, network, config, loop_ended);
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

// The page of neurons at page `page`, cut to the network's pages: shown, its tiles painted in
// bands, and its map and scale too when it opens, then its status. An Escape or a quit
// during the painting goes back to the network page, so that no page is left half painted;
// the quit is then the main loop's, and the Escape's second tap is ignored as after a drawing.
void show_neurons(Gui& gui, Workshop& workshop, const Network& network, int32_t page, bool opening) {
    if (!network_held(network)) return;
    workshop.neuron_page = std::clamp(page, 0, neuron_page_count(network) - 1);
    switch_to_page(gui, NeuronsPage);
    const DrawingEnd end = draw_neuron_page(gui, workshop, network, workshop.neuron_page, opening);
    if (end == DrawnWhole) {
        set_neurons_status(gui, network, workshop.neuron_page);
        return;
    }
    switch_to_page(gui, NetworkPage);
    set_status(gui, "", false);
    if (end == StoppedByEscape) workshop.escape_ignored_until = SDL_GetTicks() + kEscapeGraceMs;
}

// The name comes from the load field; the network page draws the loaded network's map when it
// is next shown. A load that would replace unsaved work asks first, unless the name is refused
// or names no file.
void run_load(Gui& gui, Workshop& workshop, Network& network, const Config& config) {
    const char* name = element_with_id(gui, IdLoadName).text;
    if (name[0] == '\0') {
        set_status(gui, "Veuillez entrer un nom de réseau", true);
        return;
    }
    const std::string path = saved_network_path(name);
    const bool loadable = is_plain_network_name(name) && path_taken(path);
    if (loadable && !confirm_press(gui, workshop, ConfirmLoad, unsaved_work(workshop, network))) return;
    if (!load_network_into_form(gui, workshop, network, config, name)) {
        set_status(gui, "Impossible de Charger le Réseau", true);
        return;
    }
    note_network_loaded(workshop, path);
    workshop.curve = LearningCurve{};
    set_status(gui, "Réseau Chargé avec succès", false);
    workshop.map_pending = true;
}

// Another network's file: one that loading the name would read, other than the file the held
// network came from or was last saved to.
bool holds_other_network(const Workshop& workshop, const char* name) {
    const std::string target = network_path(name);
    const std::string loaded = saved_network_path(name);
    if (target == workshop.network_file || loaded == workshop.network_file) return false;
    return path_taken(loaded);
}

// The name is the save field's; write_network_file refuses names that would leave "neu/". A
// save onto another network's file asks first.
void run_save(Gui& gui, Workshop& workshop, const Network& network) {
    if (!network_held(network)) return;
    const char* name = element_with_id(gui, IdSaveName).text;
    if (name[0] == '\0') {
        set_status(gui, "Veuillez entrer un nom de réseau", true);
        return;
    }
    char reason[128];
    if (name_refusal(name, reason, sizeof reason)) {
        report_failure(gui, "Impossible de Sauvegarder le Réseau", reason);
        return;
    }
    const std::string path = network_path(name);
    if (holds_other_network(workshop, name) &&
        !confirm_press(gui, workshop, ConfirmReplaceFile, 1, path)) {
        return;
    }
    if (write_network_file(network, name)) {
        note_network_saved(workshop, path);
        set_status(gui, "Réseau Sauvegardé avec succès", false);
        return;
    }
    save_failure_reason(name, errno, reason, sizeof reason);
    report_failure(gui, "Impossible de Sauvegarder le Réseau", reason);
}

// The placed points, the form, the summary and the preview picture stay as they are. An
// unsaved network is destroyed on the second press only.
void run_destroy(Gui& gui, Workshop& workshop, Network& network) {
    if (!network_held(network)) return;
    if (!confirm_press(gui, workshop, ConfirmDestroy, unsaved_work(workshop, network) & kNetworkUnsaved)) return;
    release_network(network);
    note_network_released(workshop);
    switch_to_page(gui, CreationPage);
    set_status(gui, "Réseau détruit", false);
}

// A build that would replace an unsaved network asks first.
void run_build(Gui& gui, Workshop& workshop, Network& network, const Config& config,
               bool loop_ended) {
    if (!confirm_press(gui, workshop, ConfirmLearn, unsaved_work(workshop, network) & kNetworkUnsaved)) return;
    const BuildResult code = build_network_from_form(gui, workshop, network, config);
    if (code == BuildSetFailed) note_network_released(workshop);
    if (code != BuildOk) {
        set_status(gui, build_message(code), true);
        return;
    }
    note_network_built(workshop, network.shape != Spirals);
    workshop.curve = LearningCurve{};
    run_training(gui, workshop, network, config, loop_ended);
}

// The point editor's actions, which change what no file holds yet.
void edit_points(Workshop& workshop, Action action) {
    if (action == ActionUndoPoint) {
        remove_last_point(workshop);
    } else {
        clear_points(workshop);
    }
    note_points_changed(workshop);
}

}  // namespace

bool dispatch_action(Action action, Gui& gui, Workshop& workshop, Network& network,
                     const Config& config, bool loop_ended) {
    bool ends_loop = false;
    switch (action) {
    case ActionHomePage: switch_to_page(gui, HomePage); break;
    case ActionCreationPage: switch_to_page(gui, CreationPage); break;
    case ActionNetworkPage: show_network_page(gui, workshop, network, config, loop_ended); break;
    case ActionDrawingPage: switch_to_page(gui, DrawingPage); break;
    case ActionQuit: ends_loop = request_quit(gui, workshop, network, ConfirmQuitButton); break;
    case ActionImprove: run_training(gui, workshop, network, config, loop_ended); break;
    case ActionLoad: run_load(gui, workshop, network, config); break;
    case ActionTrace: run_drawing(gui, workshop, network, config, loop_ended); break;
    case ActionSave: run_save(gui, workshop, network); break;
    case ActionDestroy: run_destroy(gui, workshop, network); break;
    case ActionChooseSpirals: choose_shape(gui, workshop, Spirals); break;
    case ActionChooseCustom: choose_shape(gui, workshop, Custom); break;
    case ActionChooseCoding: choose_coding(gui, workshop); break;
    case ActionLearn: run_build(gui, workshop, network, config, loop_ended); break;
    case ActionChooseClassA: choose_class(gui, workshop, 0); break;
    case ActionChooseClassB: choose_class(gui, workshop, 1); break;
    case ActionUndoPoint:
    case ActionClearPoints: edit_points(workshop, action); break;
    case ActionNeuronsPage: show_neurons(gui, workshop, network, 0, true); break;
    case ActionPreviousNeurons: show_neurons(gui, workshop, network, workshop.neuron_page - 1, false); break;
    case ActionNextNeurons: show_neurons(gui, workshop, network, workshop.neuron_page + 1, false); break;
    case ActionNone:
    case ActionCount: break;
    }
    move_focus(gui, workshop, network, nullptr);
    return ends_loop;
}

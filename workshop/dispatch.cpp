#include "workshop/dispatch.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "app/app.h"
#include "gui/build.h"
#include "gui/element.h"
#include "gui/element_ids.h"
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
void switch_to_page(App& app, int32_t page) { show_page(app, page, 1, 1); }

// Binds and draws the whole GUI and flips, so that a message is on screen before long work starts.
void show_now(App& app, Network& network) {
    update_bindings(app, network);
    render_gui(app);
    SDL_Flip(app.screen);
}

GuiElement& preview_of(App& app) { return element_with_id(app, kPreviewId); }

// Writes a choice into its switch's caption and turns the switch off, which closes the list.
void choose(App& app, int32_t switch_id, const char* caption) {
    GuiElement& choice_switch = element_with_id(app, switch_id);
    write_text(choice_switch, "%s", caption);
    choice_switch.state = Idle;
}

// "Améliorer", and the tail of a successful build: the preview alone while the network learns,
// then the final map, the summary and the network page with the menu bar.
void run_training(App& app, Network& network) {
    if (!app.network_present) return;
    show_page(app, MenuBarPage, 0, 1);
    GuiElement& preview = preview_of(app);
    draw_preview(network, preview.image, app.config.apercu_resolution);
    preview.visible = 1;
    set_status(app, "[ESC] = Arrêter l'apprentissage à ce stade.", 0);
    show_now(app, network);

    if (train_network(network, app)) {
        set_status(app, "L'apprentissage est terminé. Calcul du Résultat...", 0);
    } else {
        set_status(app, "L'apprentissage a été interrompu. Calcul du Résultat...", 1);
    }
    show_now(app, network);

    const int32_t drawn_whole = draw_full_map(app, network);
    GuiElement& statistics = element_with_id(app, kStatisticsId);
    write_network_summary(network, statistics.text, static_cast<size_t>(statistics.text_capacity));
    show_page(app, MenuBarPage, 1, 0);
    switch_to_page(app, NetworkPage);
    set_map_status(app, drawn_whole, "Résultat de l'Apprentissage");
    // The keys that came while the network learnt or its map was drawn were meant for the
    // training: they are dropped before the main loop draws the page, and a held Escape's
    // repeats after them.
    drop_training_keys(app);
}

void run_drawing(App& app, Network& network) {
    if (!app.network_present) return;
    set_status(app, "Traçage du Résultat...", 0);
    show_now(app, network);
    set_map_status(app, draw_full_map(app, network), "Résultat du Dernier Apprentissage");
    // The page stayed in view while its map was drawn: what was typed or clicked meanwhile is
    // the main loop's (the drawing gave it back). Only a second tap of the Escape that stopped
    // the drawing is ignored, as after a training.
    app.escape_ignored_until = SDL_GetTicks() + kEscapeGraceMs;
}

// A highlighted failure: the message, then its reason after " : ".
void report_failure(App& app, const char* message, const char* reason) {
    char text[256];
    std::snprintf(text, sizeof text, "%s : %s", message, reason);
    set_status(app, text, 1);
}

// The name comes from the load field; a loaded network starts with the blank preview. A load
// that would replace unsaved work asks first, unless the name is refused or names no file.
void run_load(App& app, Network& network) {
    const char* name = element_with_id(app, kLoadNameId).text;
    if (name[0] == '\0') {
        set_status(app, "Veuillez entrer un nom de réseau", 1);
        return;
    }
    const std::string path = saved_network_path(name);
    const int32_t loadable = is_plain_network_name(name) && path_taken(path);
    if (loadable && !confirm_press(app, ConfirmLoad, unsaved_work(app))) return;
    if (!load_network_into_form(app, network, name)) {
        set_status(app, "Impossible de Charger le Réseau", 1);
        return;
    }
    note_network_loaded(app, path);
    set_status(app, "Réseau Chargé avec succès", 0);
    SDL_BlitSurface(app.images[SlotBlankPreview], nullptr, preview_of(app).image, nullptr);
}

// Another network's file: one that loading the name would read, other than the file the held
// network came from or was last saved to.
int32_t holds_other_network(const App& app, const char* name) {
    const std::string target = network_path(name);
    const std::string loaded = saved_network_path(name);
    if (target == app.network_file || loaded == app.network_file) return 0;
    return path_taken(loaded);
}

// The name is the save field's; write_network_file refuses names that would leave "neu/". A
// save onto another network's file asks first.
void run_save(App& app, const Network& network) {
    if (!app.network_present) return;
    const char* name = element_with_id(app, kSaveNameId).text;
    if (name[0] == '\0') {
        set_status(app, "Veuillez entrer un nom de réseau", 1);
        return;
    }
    char reason[128];
    if (name_refusal(name, reason, sizeof reason)) {
        report_failure(app, "Impossible de Sauvegarder le Réseau", reason);
        return;
    }
    const std::string path = network_path(name);
    if (holds_other_network(app, name) && !confirm_press(app, ConfirmReplaceFile, 1, path)) return;
    if (write_network_file(network, name)) {
        note_network_saved(app, path);
        set_status(app, "Réseau Sauvegardé avec succès", 0);
        return;
    }
    save_failure_reason(name, errno, reason, sizeof reason);
    report_failure(app, "Impossible de Sauvegarder le Réseau", reason);
}

// The placed points, the form, the summary and the preview picture stay as they are. An
// unsaved network is destroyed on the second press only.
void run_destroy(App& app, Network& network) {
    if (!app.network_present) return;
    if (!confirm_press(app, ConfirmDestroy, unsaved_work(app) & kNetworkUnsaved)) return;
    release_network(network);
    app.network_present = 0;
    note_network_released(app);
    switch_to_page(app, CreationPage);
    set_status(app, "Réseau détruit", 0);
}

// A build that would replace an unsaved network asks first.
void run_build(App& app, Network& network) {
    if (!confirm_press(app, ConfirmLearn, unsaved_work(app) & kNetworkUnsaved)) return;
    const BuildResult code = build_network_from_form(app, network);
    if (code == BuildSetFailed) note_network_released(app);
    if (code != BuildOk) {
        set_status(app, build_message(code), 1);
        return;
    }
    app.network_present = 1;
    note_network_built(app, network.shape != Spirals);
    run_training(app, network);
}

// The point editor's actions, which change what no file holds yet.
void edit_points(App& app, int32_t id) {
    if (id == kUndoPointId) {
        remove_last_point(app);
    } else {
        clear_points(app);
    }
    note_points_changed(app);
}

}  // namespace

void dispatch_action(int32_t id, App& app, Network& network) {
    switch (id) {
    case kHomeId: switch_to_page(app, HomePage); break;
    case kCreationMenuId: switch_to_page(app, CreationPage); break;
    case kNetworkMenuId: switch_to_page(app, NetworkPage); break;
    case kQuitMenuId: request_quit(app, network, ConfirmQuitButton); break;
    case kImproveId: run_training(app, network); break;
    case kLoadButtonId:
    case kLoadNameId: run_load(app, network); break;
    case kTraceId: run_drawing(app, network); break;
    case kSaveButtonId: run_save(app, network); break;
    case kDestroyId: run_destroy(app, network); break;
    case kSpiralItemId: choose(app, kShapeSwitchId, kSpiralCaption); break;
    case kCustomItemId: choose(app, kShapeSwitchId, kCustomCaption); break;
    case kDrawButtonId: switch_to_page(app, DrawingPage); break;
    case kLearnId: run_build(app, network); break;
    case kClassAItemId: choose(app, kClassSwitchId, "Forme A"); break;
    case kClassBItemId: choose(app, kClassSwitchId, "Forme B"); break;
    case kUndoPointId:
    case kClearPointsId: edit_points(app, id); break;
    default: break;
    }
    move_focus(app, network, nullptr);
}

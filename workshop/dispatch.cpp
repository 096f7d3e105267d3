#include "workshop/dispatch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "gui/element.h"
#include "workshop/screens/screens.h"
#include "net/network.h"
#include "files/regular_file.h"
#include "sets/network_file.h"
#include "workshop/bindings.h"
#include "workshop/build_form.h"
#include "workshop/lesson_page.h"
#include "workshop/load_form.h"
#include "workshop/jobs.h"
#include "workshop/journal.h"
#include "workshop/neuron_page.h"
#include "workshop/point_editor.h"
#include "workshop/saved_list.h"
#include "workshop/save_network.h"
#include "workshop/settings.h"
#include "workshop/unsaved_work.h"
#include "workshop/workshop.h"

namespace {

// Shows page and hides every other page but BasePage and MenuBarPage.
void switch_to_page(Gui& gui, int32_t page) { show_page(gui, page, true, true); }

// A choice of a list is made: its switch turns off, which closes the list; the binding step
// writes the choice into the switch's caption.
void close_list(Gui& gui, int32_t switch_id) { element_with_id(gui, switch_id).state = Idle; }

void choose_shape(Gui& gui, Workshop& workshop, ShapeKind shape) {
    workshop.shape = shape;
    close_list(gui, IdShapeSwitch);
}

void choose_class(Gui& gui, Workshop& workshop, int32_t point_class, bool test) {
    workshop.point_class = point_class;
    workshop.point_test = test;
    close_list(gui, IdClassSwitch);
}

// The coordinate switch has just turned over: on is polar.
void choose_coding(Gui& gui, Workshop& workshop) {
    workshop.coding = element_with_id(gui, IdCoordSwitch).state == Active ? Polar : Cartesian;
}

// Settings that cannot work are refused in orange. A live field's refusal still on the status
// line stays there as the training starts, so that the value kept is trained knowingly.
void run_training(Gui& gui, Workshop& workshop, Network& network, const Config& config) {
    if (!network_held(network)) return;
    const char* problem = training_settings_problem(network.epsilon, network.threshold);
    if (problem) {
        set_status(gui, problem, true);
        return;
    }
    const bool notice_shown = gui.status_line >= 0 && gui.status_frames > 0 &&
                              workshop.kept_notice == gui.elements[gui.status_line].text;
    start_training_sequence(gui, workshop, network, config, true);
    if (notice_shown) set_status(gui, workshop.kept_notice.c_str(), true);
    workshop.kept_notice.clear();
}

void run_drawing(Gui& gui, Workshop& workshop, const Network& network, const Config& config) {
    if (!network_held(network)) return;
    workshop.map_pending = false;
    start_map_job(gui, workshop, network, config);
}

// A highlighted failure: the message, then its reason after " : ".
void report_failure(Gui& gui, const char* message, const char* reason) {
    char text[256];
    std::snprintf(text, sizeof text, "%s : %s", message, reason);
    set_status(gui, text, true);
}

// The page, and the map of a network loaded since the preview was last drawn, at once.
void show_network_page(Gui& gui, Workshop& workshop, const Network& network, const Config& config) {
    switch_to_page(gui, NetworkPage);
    if (workshop.map_pending) run_drawing(gui, workshop, network, config);
}

// The page of neurons at page `page`, cut to the network's pages: shown, its tiles painted in
// bands by the frame, and its map and scale too when it opens, then its status.
void show_neurons(Gui& gui, Workshop& workshop, const Network& network, int32_t page, bool opening) {
    if (!network_held(network)) return;
    workshop.neuron_page = std::clamp(page, 0, neuron_page_count(network) - 1);
    switch_to_page(gui, NeuronsPage);
    start_neuron_job(gui, workshop, network, opening);
}

// The name comes from the load field; the network page draws the loaded network's map when it
// is next shown. A load that would replace unsaved work asks first, unless the name is refused
// or names no file. Returns true when the network was loaded.
bool run_load(Gui& gui, Workshop& workshop, Network& network, const Config& config) {
    GuiElement& field = element_with_id(gui, IdLoadName);
    drop_file_extension(field);
    const char* name = field.text;
    if (check_network_name(name) == NameEmpty) {
        set_status(gui, "Veuillez entrer un nom de réseau", true);
        return false;
    }
    const std::string path = saved_network_path(name);
    const bool loadable = check_network_name(name) == NameOk && path_taken(path);
    if (loadable && !confirm_press(gui, workshop, ConfirmLoad, unsaved_work(workshop, network))) return false;
    FileDetails details;
    const NetworkRead read = load_network_into_form(gui, workshop, network, config, name, FileBounds{}, &details);
    if (read != NetworkReadOk) {
        char text[320];
        load_failure_text(read, name, text, sizeof text, &details);
        set_status(gui, text, true);
        return false;
    }
    note_network_loaded(workshop, path);
    // A version 2 file keeps the curve of its trainings; otherwise it starts again.
    workshop.curve = details.has_curve ? std::move(details.curve) : LearningCurve{};
    set_status(gui, "Réseau Chargé avec succès", false);
    workshop.map_pending = true;
    return true;
}

// A name of the list of the saved networks: typed into the load field, then "Charger"; the list
// closes once the network is loaded, and stays open while the load asks first or fails.
void load_saved_row(Gui& gui, Workshop& workshop, Network& network, const Config& config, int32_t row_index) {
    const char* name = saved_name_of_row(workshop, row_index);
    if (!name) return;
    write_text(element_with_id(gui, IdLoadName), "%s", name);
    if (run_load(gui, workshop, network, config)) close_list(gui, IdSavedSwitch);
}

// The creation page, with the list of the saved networks read anew when it is open.
void show_creation_page(Gui& gui, Workshop& workshop) {
    switch_to_page(gui, CreationPage);
    if (element_with_id(gui, IdSavedSwitch).state == Active) read_saved_list(gui, workshop);
}

// Another network's file: one that loading the name would read, other than the file the held
// network came from or was last saved to.
bool holds_other_network(const Workshop& workshop, const char* name) {
    const std::string target = network_path(name);
    const std::string loaded = saved_network_path(name);
    if (target == workshop.network_file || loaded == workshop.network_file) return false;
    return path_taken(loaded);
}

// The name is the save field's; save_network_file refuses names that would leave "neu/". A
// save onto another network's file asks first.
void run_save(Gui& gui, Workshop& workshop, const Network& network) {
    if (!network_held(network)) return;
    GuiElement& field = element_with_id(gui, IdSaveName);
    drop_file_extension(field);
    const char* name = field.text;
    if (check_network_name(name) == NameEmpty) {
        set_status(gui, "Veuillez entrer un nom de réseau", true);
        return;
    }
    char reason[128];
    if (check_network_name(name) != NameOk) {
        save_result_text(SaveNameRefused, name, reason, sizeof reason);
        report_failure(gui, "Impossible de Sauvegarder le Réseau", reason);
        return;
    }
    const std::string path = network_path(name);
    if (holds_other_network(workshop, name) &&
        !confirm_press(gui, workshop, ConfirmReplaceFile, 1, path)) {
        return;
    }
    const SaveResult saved = save_network_file(network, name, &workshop.curve);
    if (saved == Saved) {
        note_network_saved(workshop, path);
        set_status(gui, "Réseau Sauvegardé avec succès", false);
        return;
    }
    save_result_text(saved, name, reason, sizeof reason);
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
void run_build(Gui& gui, Workshop& workshop, Network& network, const Config& config) {
    if (!confirm_press(gui, workshop, ConfirmLearn, unsaved_work(workshop, network) & kNetworkUnsaved)) return;
    const BuildResult code = build_network_from_form(gui, workshop, network, config);
    if (code == BuildSetFailed) note_network_released(workshop);
    if (code != BuildOk) {
        char text[256];
        build_failure_text(code, gui, text, sizeof text);
        set_status(gui, text, true);
        return;
    }
    note_network_built(workshop, network.shape != Spirals);
    workshop.curve = LearningCurve{};
    run_training(gui, workshop, network, config);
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

// While a job runs: a training sequence refuses every action (its pages are hidden: only the
// title could be clicked); "Sauvegarder" runs beside a drawing, whose end then leaves the save's
// message; every other action ends the drawing first (the quick map whole, the page of neurons
// back to the network page), then runs; no action (Return in a field without one) disturbs
// nothing. Returns true when the action may run.
bool settle_job(Action action, Gui& gui, Workshop& workshop, Network& network, const Config& config) {
    if (!job_running(workshop) || action == ActionNone) return true;
    if (training_sequence_running(workshop)) return false;
    if (action == ActionSave) {
        workshop.job.status_taken = true;
        return true;
    }
    end_job(gui, workshop, network, config, EndByAction);
    return true;
}

}  // namespace

bool dispatch_action(Action action, Gui& gui, Workshop& workshop, Network& network,
                     const Config& config) {
    bool ends_loop = false;
    switch (settle_job(action, gui, workshop, network, config) ? action : ActionNone) {
    case ActionHomePage: switch_to_page(gui, HomePage); break;
    case ActionCreationPage: show_creation_page(gui, workshop); break;
    case ActionNetworkPage: show_network_page(gui, workshop, network, config); break;
    case ActionDrawingPage: switch_to_page(gui, DrawingPage); break;
    case ActionQuit: ends_loop = request_quit(gui, workshop, network, ConfirmQuitButton); break;
    case ActionImprove: run_training(gui, workshop, network, config); break;
    case ActionLoad: run_load(gui, workshop, network, config); break;
    case ActionTrace: run_drawing(gui, workshop, network, config); break;
    case ActionSave: run_save(gui, workshop, network); break;
    case ActionDestroy: run_destroy(gui, workshop, network); break;
    case ActionChooseSpirals: choose_shape(gui, workshop, Spirals); break;
    case ActionChooseCustom: choose_shape(gui, workshop, Custom); break;
    case ActionChooseCoding: choose_coding(gui, workshop); break;
    case ActionLearn: run_build(gui, workshop, network, config); break;
    case ActionChooseClassA: choose_class(gui, workshop, 0, false); break;
    case ActionChooseClassB: choose_class(gui, workshop, 1, false); break;
    case ActionChooseTestA: choose_class(gui, workshop, 0, true); break;
    case ActionChooseTestB: choose_class(gui, workshop, 1, true); break;
    case ActionUndoPoint:
    case ActionClearPoints: edit_points(workshop, action); break;
    case ActionNeuronsPage: show_neurons(gui, workshop, network, 0, true); break;
    case ActionPreviousNeurons: show_neurons(gui, workshop, network, workshop.neuron_page - 1, false); break;
    case ActionNextNeurons: show_neurons(gui, workshop, network, workshop.neuron_page + 1, false); break;
    case ActionListSaved:
        if (element_with_id(gui, IdSavedSwitch).state == Active) read_saved_list(gui, workshop);
        break;
    case ActionMoreSaved: turn_saved_page(gui, workshop); break;
    case ActionLoadSaved1:
    case ActionLoadSaved2:
    case ActionLoadSaved3:
    case ActionLoadSaved4:
    case ActionLoadSaved5:
    case ActionLoadSaved6:
    case ActionLoadSaved7: load_saved_row(gui, workshop, network, config, action - ActionLoadSaved1); break;
    case ActionJournalPage: show_journal_page(gui, workshop); break;
    case ActionLoadRun1:
    case ActionLoadRun2:
    case ActionLoadRun3:
    case ActionLoadRun4:
    case ActionLoadRun5:
    case ActionLoadRun6:
    case ActionLoadRun7:
    case ActionLoadRun8:
    case ActionLoadRun9:
    case ActionLoadRun10:
    case ActionLoadRun11:
    case ActionLoadRun12:
    case ActionLoadRun13:
    case ActionLoadRun14:
    case ActionLoadRun15: load_run_into_form(gui, workshop, action - ActionLoadRun1); break;
    case ActionLessonsPage: open_lessons_page(gui, workshop); break;
    case ActionChooseLesson1:
    case ActionChooseLesson2:
    case ActionChooseLesson3:
    case ActionChooseLesson4:
    case ActionChooseLesson5:
    case ActionChooseLesson6:
    case ActionChooseLesson7:
    case ActionChooseLesson8:
    case ActionChooseLesson9:
    case ActionChooseLesson10: choose_lesson_row(gui, workshop, action - ActionChooseLesson1); break;
    case ActionLessonHint: show_lesson_hint(gui); break;
    case ActionMoreLessons: turn_lesson_page(gui, workshop); break;
    case ActionNone:
    case ActionCount: break;
    }
    move_focus(gui, workshop, network, nullptr);
    return ends_loop;
}

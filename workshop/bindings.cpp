#include "workshop/bindings.h"

#include <cstdio>
#include <cstring>

#include "gui/element.h"
#include "workshop/screens/screens.h"
#include "gui/update.h"
#include "net/network.h"
#include "text/number_text.h"
#include "workshop/build_form.h"
#include "workshop/journal.h"
#include "workshop/neuron_page.h"
#include "workshop/point_editor.h"
#include "workshop/saved_list.h"
#include "workshop/training_panel.h"
#include "workshop/unsaved_work.h"
#include "workshop/workshop.h"

namespace {

// "Réseau" is shown exactly while a network exists, and only while the menu bar is up: during
// training the bar is hidden and the button left alone.
void follow_network(const Gui& gui, const Network& network, GuiElement& menu_button) {
    if (element_with_id(gui, IdQuitMenu).visible) menu_button.visible = network_held(network);
}

// The item of a choice list that the form's choice names is drawn pressed, unless the pointer
// is over it.
void mark_chosen_item(GuiElement& item, bool chosen) {
    if (item.state == Idle && chosen) item.state = Active;
}

// A choice list is open exactly while its switch is on and visible.
void follow_list_switch(Gui& gui, const GuiElement& list_switch, int32_t list_page) {
    const bool open = list_switch.state == Active && list_switch.visible;
    show_page(gui, list_page, open, false);
}

// The caption says the shape; the spiral settings follow the spirals, the "Dessiner" button a
// custom set; neither is touched while the switch is hidden.
void follow_shape(Gui& gui, const Workshop& workshop, GuiElement& shape_switch) {
    const bool spirals = workshop.shape == Spirals;
    write_text(shape_switch, "%s", spirals ? kSpiralCaption : kCustomCaption);
    follow_list_switch(gui, shape_switch, ShapeListPage);
    if (!shape_switch.visible) return;
    show_page(gui, DrawButtonPage, !spirals, false);
    show_page(gui, SpiralSettingsPage, spirals, false);
}

// Whether the points placed next are of the class and role that a class list item places.
bool placing(const Workshop& workshop, int32_t point_class, bool test) {
    return workshop.point_class == point_class && workshop.point_test == test;
}

void follow_class(Gui& gui, const Workshop& workshop, GuiElement& class_switch) {
    // [role][class]: training points, then test points.
    static constexpr const char* kCaptions[2][2] = {{kClassACaption, kClassBCaption}, {kTestACaption, kTestBCaption}};
    write_text(class_switch, "%s", kCaptions[workshop.point_test][workshop.point_class == 1]);
    follow_list_switch(gui, class_switch, ClassListPage);
}

// The coordinate switch is on exactly for the polar coding; off, the pointer gives its look.
void follow_coding(const Workshop& workshop, GuiElement& coding_switch) {
    if (workshop.coding == Polar) {
        coding_switch.state = Active;
    } else if (coding_switch.state == Active) {
        coding_switch.state = Idle;
    }
}

// The text a live field of the network page shows for the network's value: epsilon and
// threshold as format_real writes them, which read back as the same numbers, the colours as
// RRGGBB. Empty for any other element.
void write_live_value(int32_t id, const Network& network, char* text, size_t capacity) {
    text[0] = '\0';
    switch (id) {
    case IdLiveEpsilon: format_real(network.epsilon, text, capacity); break;
    case IdLiveThreshold: format_real(network.threshold, text, capacity); break;
    case IdLiveColourA: format_colour(colour_rgb(network.colours[0]), text, capacity); break;
    case IdLiveColourB: format_colour(colour_rgb(network.colours[1]), text, capacity); break;
    default: break;
    }
}

// Live fields of the network page. While focused a field is left as typed; when it loses the
// focus (move_focus) its whole text is read into the network unless it is still the text the
// field showed, and an unreadable text keeps the value it had before; unfocused, it shows the
// network's value (write_live_value).
//
//   frame   events of the frame                 field text after the frame   network epsilon
//   1       none                                "1e-07"                      1e-07
//   2       click the field, then elsewhere     "1e-07"                      1e-07 (not read)
//   3       click it, erase, type "0,5", Tab    "0.500000"                   0.5
//   4       click it, erase, type "abc"         "abc"                        0.5
//   5       click elsewhere                     "0.500000"                   0.5 (kept, said in
//                                                                                 orange)
void bind_live_field(const Network& network, GuiElement& field) {
    if (!network_held(network) || field.state == Active) return;
    char shown[kNumberTextSize];
    write_live_value(field.id, network, shown, sizeof shown);
    write_text(field, "%s", shown);
}

// The curve of the held network's trainings, over the whole canvas.
void plot_network_curve(const Gui& gui, const Workshop& workshop, const Network& network, GuiElement& plot) {
    const SDL_Rect box = {0, 0, static_cast<Uint16>(plot.image->w), static_cast<Uint16>(plot.image->h)};
    draw_curve_plot(gui, plot.image, workshop.curve, network.threshold, box);
}

// What reading a live field gave.
enum LiveRead : int32_t {
    LiveUnchanged,  // the text is still the one shown, or reads as the value held
    LiveChanged,    // a value of the network changed
    LiveRefused,    // the text cannot be read as the field's value: the value is kept
    LiveReadCount
};

// Reads the whole text of a live field into the network: epsilon as read_rate_field reads it (a
// number of at least 0), the threshold as read_real_field, the colours as read_colour_field;
// other elements are left alone.
LiveRead read_live_field(const GuiElement& field, Network& network) {
    char shown[kNumberTextSize];
    write_live_value(field.id, network, shown, sizeof shown);
    if (std::strcmp(shown, field.text) == 0) return LiveUnchanged;
    double value = 0.0;
    uint32_t rgb = 0;
    switch (field.id) {
    case IdLiveEpsilon:
    case IdLiveThreshold: {
        const bool read = field.id == IdLiveEpsilon ? read_rate_field(field.text, value)
                                                    : read_real_field(field.text, value);
        if (!read) return LiveRefused;
        double& held = field.id == IdLiveEpsilon ? network.epsilon : network.threshold;
        const bool changed = held != value;
        held = value;
        return changed ? LiveChanged : LiveUnchanged;
    }
    case IdLiveColourA:
    case IdLiveColourB: {
        if (!read_colour_field(field.text, rgb)) return LiveRefused;
        uint8_t* colour = network.colours[field.id == IdLiveColourA ? 0 : 1];
        const bool changed = colour_rgb(colour) != rgb;
        set_colour_rgb(colour, rgb);
        return changed ? LiveChanged : LiveUnchanged;
    }
    default: break;
    }
    return LiveUnchanged;
}

// The orange message of a refused live field: what it names, "incorrect" (or "négatif" for a
// number below 0), and the value kept, as "Seuil incorrect : valeur conservée 0.1".
void live_refusal_text(const GuiElement& field, const Network& network, char* text, size_t size) {
    double typed = 0.0;
    const bool negative = read_real_field(field.text, typed) && typed < 0.0;
    const char* what = negative ? "négatif" : "incorrect";
    switch (field.id) {
    case IdLiveEpsilon:
        std::snprintf(text, size, "Facteur Epsilon %s : valeur conservée %.6g", what, network.epsilon);
        return;
    case IdLiveThreshold:
        std::snprintf(text, size, "Seuil %s : valeur conservée %.6g", what, network.threshold);
        return;
    default: break;
    }
    char kept[kNumberTextSize];
    write_live_value(field.id, network, kept, sizeof kept);
    std::snprintf(text, size, "Couleur %c incorrecte : valeur conservée %s", field.id == IdLiveColourA ? 'A' : 'B',
                  kept);
}

// The tiles, captions and page buttons of the page of neurons, while it is shown.
void follow_neuron_page(const Gui& gui, const Workshop& workshop, const Network& network, GuiElement& e) {
    const bool open = network_held(network) && element_with_id(gui, IdNeuronsHeading).visible;
    bind_neuron_element(e, open, network, workshop.neuron_page);
}

// The element's binding to the program's state, by its id, visible or not.
void bind_element(Gui& gui, const Workshop& workshop, const Network& network, GuiElement& e) {
    switch (e.id) {
    case IdNetworkMenu: follow_network(gui, network, e); break;
    case IdSpiralItem: mark_chosen_item(e, workshop.shape == Spirals); break;
    case IdCustomItem: mark_chosen_item(e, workshop.shape == Custom); break;
    case IdShapeSwitch: follow_shape(gui, workshop, e); break;
    case IdCoordSwitch: follow_coding(workshop, e); break;
    case IdLiveEpsilon:
    case IdLiveThreshold:
    case IdLiveColourA:
    case IdLiveColourB: bind_live_field(network, e); break;
    case IdClassedAsTable:
        e.visible = network_held(network) && has_test_set(network) && element_with_id(gui, IdNetworkHeading).visible;
        break;
    case IdCurvePlot:
        if (e.visible) plot_network_curve(gui, workshop, network, e);
        break;
    case IdDrawingArea:
        if (e.visible) draw_placed_points(gui, workshop);
        break;
    case IdPointCounts:
        if (e.text) format_point_counts(workshop, e.text, static_cast<size_t>(e.text_capacity));
        break;
    case IdClassSwitch: follow_class(gui, workshop, e); break;
    case IdSavedSwitch: follow_list_switch(gui, e, SavedListPage); break;
    case IdClassAItem: mark_chosen_item(e, placing(workshop, 0, false)); break;
    case IdClassBItem: mark_chosen_item(e, placing(workshop, 1, false)); break;
    case IdTestAItem: mark_chosen_item(e, placing(workshop, 0, true)); break;
    case IdTestBItem: mark_chosen_item(e, placing(workshop, 1, true)); break;
    default:
        if (e.page == NeuronsPage) follow_neuron_page(gui, workshop, network, e);
        if (e.page == SavedListPage) bind_saved_row(e, workshop);
        if (e.page == JournalPage) bind_journal_row(e, workshop);
        break;
    }
}

}  // namespace

void move_focus(Gui& gui, Workshop& workshop, Network& network, GuiElement* element) {
    GuiElement* leaving = gui.focused;
    if (leaving && leaving != element) read_focused_field(gui, workshop, network);
    if (leaving != element) gui.cursor_tail = 0;
    gui.focused = element;
}

void read_focused_field(Gui& gui, Workshop& workshop, Network& network) {
    const GuiElement* field = gui.focused;
    if (!field || field->kind != TextField || !network_held(network)) return;
    switch (read_live_field(*field, network)) {
    case LiveChanged: note_network_changed(workshop); break;
    case LiveRefused: {
        char text[128];
        live_refusal_text(*field, network, text, sizeof text);
        set_status(gui, text, true);
        workshop.kept_notice = text;
        break;
    }
    case LiveUnchanged:
    case LiveReadCount: break;
    }
}

void update_bindings(Gui& gui, const Workshop& workshop, const Network& network) {
    for (int32_t i = 0; i < gui.element_count; ++i) {
        update_element(gui, i);
        bind_element(gui, workshop, network, gui.elements[i]);
    }
}

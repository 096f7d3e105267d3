#include "gui/update.h"

#include <cstring>

#include "app/app.h"
#include "gui/element.h"
#include "gui/element_ids.h"
#include "net/network.h"
#include "workshop/build_form.h"
#include "workshop/point_editor.h"

namespace {

// Element ids bound to the program's state.

// Pages the bindings show and hide.
constexpr int32_t kShapeListPage = 6;
constexpr int32_t kClassListPage = 7;
constexpr int32_t kSpiralSettingsPage = 8;
constexpr int32_t kDrawButtonPage = 9;

// A switch that is on stays on; a focused element is Active; otherwise the pointer decides.
void update_state(const App& app, GuiElement& e) {
    if (e.kind == Switch && e.state == Active) return;
    if (e.kind != Switch && app.focused == &e) {
        e.state = Active;
        return;
    }
    e.state = element_contains(e, app.mouse_x, app.mouse_y) ? Hover : Idle;
}

// A visible element under the pointer, or an Active one while the status line is free, puts
// its tooltip in the status line once a message there is down to its last two frames. A
// message set while the pointer rests on "Créer" (index 2, updated before the status line):
//
//   frame   countdown "Créer" sees   status line after its step   drawn
//   1       150                      149                          message
//   148     3                        2                            message
//   149     2: takes the line, 2     1                            tooltip
//   150     1: takes it again, 2     1                            tooltip
//   then the pointer leaves:
//   151     1: not under it          0                            nothing
void offer_tooltip(App& app, const GuiElement& e) {
    if (e.visible == 0 || !e.tooltip) return;
    int32_t index = find_element(app, kStatusLineId);
    if (index < 0) return;
    GuiElement& status = app.elements[index];
    const bool qualifies = e.state == Hover || (e.state == Active && status.visible <= 1);
    if (!qualifies || status.visible > 2) return;
    write_text(status, "%s", e.tooltip);
    status.style &= ~StyleAccent;
    status.visible = 2;
}

void count_status_down(GuiElement& status) {
    if (status.visible > 0) --status.visible;
}

// "Réseau" is shown exactly while a network exists, and only while the menu bar is up: during
// training the bar is hidden and the button left alone.
void follow_network(const App& app, GuiElement& menu_button) {
    if (element_with_id(app, kQuitMenuId).visible) menu_button.visible = app.network_present;
}

// The item of a choice list whose caption the switch shows is drawn pressed, unless the pointer
// is over it.
void mark_chosen_item(const App& app, GuiElement& item, int32_t switch_id) {
    if (item.state != Idle) return;
    if (std::strcmp(item.text, element_with_id(app, switch_id).text) == 0) item.state = Active;
}

// A choice list is open exactly while its switch is on and visible.
void follow_list_switch(App& app, const GuiElement& list_switch, int32_t list_page) {
    const bool open = list_switch.state == Active && list_switch.visible;
    show_page(app, list_page, open ? 1 : 0, 0);
}

// The spiral settings follow the caption "Spirale", the "Dessiner" button any other caption;
// neither is touched while the switch is hidden.
void follow_shape(App& app, const GuiElement& shape_switch) {
    follow_list_switch(app, shape_switch, kShapeListPage);
    if (!shape_switch.visible) return;
    const bool spirals = std::strcmp(shape_switch.text, kSpiralCaption) == 0;
    show_page(app, kDrawButtonPage, spirals ? 0 : 1, 0);
    show_page(app, kSpiralSettingsPage, spirals ? 1 : 0, 0);
}

// Live fields of the network page. While focused a field is left as typed; when it loses the
// focus (move_focus) its whole text is read into the network, and an unreadable text keeps the
// value it had before; unfocused, it shows the network's value in its standard form.
//
//   frame   events of the frame          field text after the frame   network value
//   1       click the field, type "0.5"  "0.5"                        0.1 (as before)
//   2       type "7", then Tab           "0.570000"                   0.57
//   3       click it, erase, type "abc"  "abc"                        0.57
//   4       click elsewhere              "0.570000"                   0.57 (kept)
void bind_real_field(const App& app, GuiElement& field, const double& value) {
    if (!app.network_present || field.state == Active) return;
    write_text(field, "%lf", value);
}

void bind_colour_field(const App& app, GuiElement& field, const uint8_t* colour) {
    if (!app.network_present || field.state == Active) return;
    write_text(field, "%06X", static_cast<unsigned>(colour_rgb(colour)));
}

// Reads the whole text of a live field into the network; other elements are left alone.
void read_live_field(const GuiElement& field, Network& network) {
    uint32_t rgb = 0;
    switch (field.id) {
    case kLiveEpsilonId: read_real_field(field.text, network.epsilon); break;
    case kLiveThresholdId: read_real_field(field.text, network.threshold); break;
    case kLiveColourAId:
        if (read_colour_field(field.text, rgb)) set_colour_rgb(network.colours[0], rgb);
        break;
    case kLiveColourBId:
        if (read_colour_field(field.text, rgb)) set_colour_rgb(network.colours[1], rgb);
        break;
    default: break;
    }
}

}  // namespace

void update_element(int32_t index, App& app, Network& network) {
    GuiElement& e = app.elements[index];
    update_state(app, e);
    offer_tooltip(app, e);
    switch (e.id) {
    case kStatusLineId: count_status_down(e); break;
    case kNetworkMenuId: follow_network(app, e); break;
    case kSpiralItemId:
    case kCustomItemId: mark_chosen_item(app, e, kShapeSwitchId); break;
    case kShapeSwitchId: follow_shape(app, e); break;
    case kLiveEpsilonId: bind_real_field(app, e, network.epsilon); break;
    case kLiveThresholdId: bind_real_field(app, e, network.threshold); break;
    case kLiveColourAId: bind_colour_field(app, e, network.colours[0]); break;
    case kLiveColourBId: bind_colour_field(app, e, network.colours[1]); break;
    case kDrawingAreaId:
        if (e.visible) draw_placed_points(app);
        break;
    case kClassSwitchId: follow_list_switch(app, e, kClassListPage); break;
    case kClassAItemId:
    case kClassBItemId: mark_chosen_item(app, e, kClassSwitchId); break;
    default: break;
    }
}

void move_focus(App& app, Network& network, GuiElement* element) {
    GuiElement* leaving = app.focused;
    if (leaving && leaving != element && leaving->kind == TextField && app.network_present) {
        read_live_field(*leaving, network);
    }
    app.focused = element;
}

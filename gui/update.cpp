#include "gui/update.h"

#include "app/app.h"
#include "gui/element.h"
#include "gui/element_ids.h"

namespace {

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

}  // namespace

void update_element(int32_t index, App& app) {
    GuiElement& e = app.elements[index];
    update_state(app, e);
    offer_tooltip(app, e);
    if (e.id == kStatusLineId) count_status_down(e);
}

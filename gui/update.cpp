#include "gui/update.h"

#include "gui/element.h"

namespace {

// A switch that is on stays on; a focused element is Active; otherwise the pointer decides.
void update_state(const Gui& gui, GuiElement& e) {
    if (e.kind == Switch && e.state == Active) return;
    if (e.kind != Switch && gui.focused == &e) {
        e.state = Active;
        return;
    }
    e.state = element_contains(e, gui.mouse_x, gui.mouse_y) ? Hover : Idle;
}

// A visible element under the pointer, or an Active one in use while the status line is free, puts
// its tooltip in the status line once a message there is down to its last two frames. A
// message set while the pointer rests on a button updated before the status line:
//
//   frame   countdown the button sees   status line after its step   drawn
//   1       150                         149                          message
//   148     3                           2                            message
//   149     2: takes the line, 2        1                            tooltip
//   150     1: takes it again, 2        1                            tooltip
//   then the pointer leaves:
//   151     1: not under it             0                            nothing
void offer_tooltip(Gui& gui, const GuiElement& e) {
    if (!e.visible || !e.tooltip || gui.status_line < 0) return;
    GuiElement& status = gui.elements[gui.status_line];
    // A switch that acts (a setting turned on) stays Active: only a list's switch is in use then.
    const bool in_use = e.state == Active && !(e.kind == Switch && e.action != 0);
    const bool qualifies = e.state == Hover || (in_use && gui.status_frames <= 1);
    if (!qualifies || gui.status_frames > 2) return;
    write_text(status, "%s", e.tooltip);
    status.style &= ~StyleAccent;
    gui.status_frames = 2;
    status.visible = true;
}

void count_status_down(Gui& gui, GuiElement& status) {
    if (gui.status_frames > 0) --gui.status_frames;
    status.visible = gui.status_frames > 0;
}

}  // namespace

void update_element(Gui& gui, int32_t index) {
    GuiElement& e = gui.elements[index];
    update_state(gui, e);
    offer_tooltip(gui, e);
    if (index == gui.status_line) count_status_down(gui, e);
}

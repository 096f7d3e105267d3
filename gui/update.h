// The toolkit's per-frame state step of one element: its look, its tooltip, the status line.
#ifndef VARENTIS_GUI_UPDATE_H
#define VARENTIS_GUI_UPDATE_H

#include <cstdint>

struct Gui;

// Recomputes the state of element index (a switch that is on stays on, a focused element is
// Active, otherwise Hover or Idle by the pointer), lets its tooltip take the status line, and
// counts the status line down by one frame. What the element shows of the program's state is
// bound afterwards by the application.
void update_element(Gui& gui, int32_t index);

#endif

// The per-frame state, tooltip and binding step of one element.
#ifndef VARENTIS_GUI_UPDATE_H
#define VARENTIS_GUI_UPDATE_H

#include <cstdint>

struct App;
struct Network;
struct GuiElement;

// Recomputes the state of element index, lets its tooltip take the status line, and binds it
// to the program's state by its id, visible or not: the status line counts down (1); "Réseau"
// (4) follows app.network_present while the menu bar is up; the shape switch (19) opens its
// list (page 6) while on and visible and, while visible, shows the spiral settings (page 8) for
// "Spirale" and "Dessiner" (page 9) otherwise; the class switch (36) opens page 7 the same way;
// a list item (12, 13, 37, 38) whose caption its switch shows is drawn pressed when Idle; the
// network page's fields (30 to 33) are left as typed while focused and otherwise show epsilon,
// threshold and the colours ("%lf", "%06X"); the visible drawing area (35) is repainted. The
// network is read only while app.network_present is 1.
void update_element(int32_t index, App& app, Network& network);

// Gives the focus to element (null: to none); every change of focus goes through here. When a
// live field of the network page (30 to 33) loses the focus while a network exists, its whole
// text is read into the network first: epsilon and threshold as decimal numbers, the colours as
// hexadecimal RRGGBB; a text that can't be read leaves the value as it was. So the value kept is
// the one the field showed, even when the last keys and the change of focus come in one frame.
void move_focus(App& app, Network& network, GuiElement* element);

#endif

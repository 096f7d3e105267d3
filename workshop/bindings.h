// The binding step: the one place where the elements follow the network and the workshop's
// state, run once per frame before drawing so that drawing changes nothing but pixels.
#ifndef VARENTIS_WORKSHOP_BINDINGS_H
#define VARENTIS_WORKSHOP_BINDINGS_H

struct App;
struct GuiElement;
struct Network;

// For every element in array order, runs update_element, then binds the element by its id,
// visible or not: "Réseau" (4) follows app.workshop.network_present while the menu bar is up; the shape
// switch (19) opens its list (page 6) while on and visible and, while visible, shows the spiral
// settings (page 8) for "Spirale" and "Dessiner" (page 9) otherwise; the class switch (36)
// opens page 7 the same way; a list item (12, 13, 37, 38) whose caption its switch shows is
// drawn pressed when Idle; the network page's fields (30 to 33) are left as typed while focused
// and otherwise show epsilon, threshold and the colours ("%lf", "%06X"); the visible drawing
// area (35) is repainted. The network is read only while app.workshop.network_present is 1.
void update_bindings(App& app, Network& network);

// Gives the focus to element (null: to none); every change of focus goes through here. When a
// live field of the network page (30 to 33) loses the focus while a network exists, its whole
// text is read into the network first: epsilon and threshold as decimal numbers, the colours as
// hexadecimal RRGGBB; a text that can't be read leaves the value as it was. So the value kept is
// the one the field showed, even when the last keys and the change of focus come in one frame.
// A value that changes marks the network unsaved.
void move_focus(App& app, Network& network, GuiElement* element);

// Reads the focused live field of the network page (30 to 33), if any, into the network as
// move_focus does when it leaves, and leaves the focus where it is.
void read_focused_field(App& app, Network& network);

#endif

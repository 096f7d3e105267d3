// The binding step: the one place where the elements follow the network and the workshop's
// state, run once per frame before drawing so that drawing changes nothing but pixels.
#ifndef VARENTIS_WORKSHOP_BINDINGS_H
#define VARENTIS_WORKSHOP_BINDINGS_H

struct Gui;
struct GuiElement;
struct Network;
struct Workshop;

// For every element in array order, runs update_element, then binds the element by its id,
// visible or not: "Réseau" follows network_held(network) while the menu bar is up; the
// shape and class switches show the form's choices (workshop.shape, point_class with
// point_test) as their captions and open their lists (pages 6 and 7) while on and visible; while visible, the shape
// switch shows the spiral settings (page 8) for the spirals and "Dessiner" (page 9) otherwise;
// the coordinate switch is on exactly for the polar coding; the list item of the choice made is
// drawn pressed when Idle; the network page's live fields are left as typed while focused and
// otherwise show epsilon, threshold (format_real: a text that reads back as the same number) and
// the colours ("%06X"); the table of classes shows on the network page for a held network with a
// test set only; the visible drawing area is repainted and the drawing page counts the points of
// each class; the page of neurons shows the tiles and page buttons of workshop.neuron_page
// (bind_neuron_element); the list of the saved networks (page 11) is open while its switch is
// on and visible, with the rows that have a name (bind_saved_row). The network is read only
// while it holds one.
void update_bindings(Gui& gui, const Workshop& workshop, const Network& network);

// Gives the focus to element (null: to none); every change of focus goes through here, and puts
// the cursor at the end of the text (gui.cursor_tail 0). When a
// live field of the network page loses the focus while a network exists, its whole text, unless
// still the one it showed, is read into the network first: epsilon and threshold as decimal
// numbers (epsilon at least 0), the colours as hexadecimal RRGGBB; a text that can't be read leaves the
// value as it was and says so in orange ("Seuil incorrect : valeur conservée 0.1"), the message
// also kept in workshop.kept_notice. So the value kept is the one the field showed, even when
// the last keys and the change of focus come in one frame. A value that changes marks the
// network unsaved.
void move_focus(Gui& gui, Workshop& workshop, Network& network, GuiElement* element);

// Reads the focused live field of the network page, if any, into the network as
// move_focus does when it leaves, and leaves the focus where it is.
void read_focused_field(Gui& gui, Workshop& workshop, Network& network);

#endif

// The binding step: the one place where the elements follow the network and the workshop's
// state, run once per frame before drawing so that drawing changes nothing but pixels.
#ifndef VARENTIS_WORKSHOP_BINDINGS_H
#define VARENTIS_WORKSHOP_BINDINGS_H

struct App;
struct Network;

// For every element in array order, runs update_element, then binds the element by its id,
// visible or not: "Réseau" (4) follows app.network_present while the menu bar is up; the shape
// switch (19) opens its list (page 6) while on and visible and, while visible, shows the spiral
// settings (page 8) for "Spirale" and "Dessiner" (page 9) otherwise; the class switch (36)
// opens page 7 the same way; a list item (12, 13, 37, 38) whose caption its switch shows is
// drawn pressed when Idle; the network page's fields (30 to 33) read epsilon, threshold and the
// colours while focused and write them ("%lf", "%06X") otherwise; the visible drawing area (35)
// is repainted. The network is read and written only while app.network_present is 1.
void update_bindings(App& app, Network& network);

#endif

// Draws one frame of every visible element.
#ifndef VARENTIS_GUI_RENDER_H
#define VARENTIS_GUI_RENDER_H

struct Gui;

// Draws every visible element in array order onto gui.screen, as its record says; changes
// nothing but pixels (and the sprite row a button's state picks). Does not flip the screen.
void render_gui(Gui& gui);

#endif

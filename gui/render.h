// Draws one frame of every visible element.
#ifndef VARENTIS_GUI_RENDER_H
#define VARENTIS_GUI_RENDER_H

struct App;
struct Network;

// Draws every element in array order onto app.screen, running update_element on each first.
// Does not flip the screen.
void render_gui(App& app, Network& network);

#endif

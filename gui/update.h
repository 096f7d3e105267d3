// The per-frame state, tooltip and binding step of one element.
#ifndef VARENTIS_GUI_UPDATE_H
#define VARENTIS_GUI_UPDATE_H

#include <cstdint>

struct App;
struct Network;

// Recomputes the state of element index, lets its tooltip take the status line, and binds it
// to the program's state. The network is read and written only while app.network_present is 1.
void update_element(int32_t index, App& app, Network& network);

#endif

// Loading a saved network and writing its settings back into the form.
#ifndef VARENTIS_WORKSHOP_LOAD_FORM_H
#define VARENTIS_WORKSHOP_LOAD_FORM_H

#include <cstdint>

struct App;
struct Network;

// Reads the network name from "neu/" into network; on success sets app.network_present, fills
// the creation form, the save name field, the placed points and the summary, and returns 1.
// Returns 0 with nothing changed when the file is missing or refused.
int32_t load_network_into_form(App& app, Network& network, const char* name);

#endif

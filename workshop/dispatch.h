// What every activated element does.
#ifndef VARENTIS_WORKSHOP_DISPATCH_H
#define VARENTIS_WORKSHOP_DISPATCH_H

#include "workshop/screens/screens.h"

struct Config;
struct Gui;
struct Network;
struct Workshop;

// Runs an activated element's action: switches pages, sets a choice, or runs one of the network
// sequences (build, train, draw, load, save, destroy), the point editor and the list of the saved
// networks (workshop/saved_list.h: read when it opens and when the creation page is shown with it
// open, a click on a name loading it as "Charger" does), the page of the lessons
// (workshop/lesson_page.h: read anew as it opens, a click on a title choosing that lesson); the long ones start
// a job that the frame advances (workshop/jobs.h). While a job runs, a training sequence refuses
// every action, "Sauvegarder" runs beside a drawing, and any other action ends the drawing first.
// Ends with no element focused. Returns true when the action ends the main loop now (a quit that
// went through), false otherwise.
bool dispatch_action(Action action, Gui& gui, Workshop& workshop, Network& network,
                     const Config& config);

#endif

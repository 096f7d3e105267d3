// Work that no file holds, and the second press that the actions throwing it away ask for: a
// quit, "Détruire", and "Apprendre" or "Charger" replacing the held network ask once in the
// status line while something would be lost, and go on when pressed again within kConfirmMs.
#ifndef VARENTIS_WORKSHOP_UNSAVED_WORK_H
#define VARENTIS_WORKSHOP_UNSAVED_WORK_H

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

struct Gui;
struct Network;
struct Workshop;

// [confirm] The presses that may ask first. A press of one never confirms another's question,
// except Escape and "Quitter [ESC]", which ask the same one: either answers the other.
enum Confirm : int32_t {
    ConfirmNone,
    ConfirmEscape,       // Escape in the main loop
    ConfirmQuitButton,   // "Quitter [ESC]"
    ConfirmWindowClose,  // the window's close button (a quit event)
    ConfirmDestroy,      // "Détruire"
    ConfirmLearn,        // "Apprendre" while a network is held
    ConfirmLoad,         // "Charger", or Return in its name field
    ConfirmReplaceFile,  // "Sauvegarder" onto another network's file
    ConfirmCount
};

// How long a question waits for its second press, in SDL ticks (ms).
constexpr Uint32 kConfirmMs = 5000;

// Bits of what no file holds.
constexpr int32_t kNetworkUnsaved = 1;  // the held network changed since its last save or load
constexpr int32_t kPointsUnsaved = 2;   // the placed points changed and no saved network has them

// The bits that are set now: kNetworkUnsaved only while a network is held.
int32_t unsaved_work(const Workshop& workshop, const Network& network);

// The status text that asks for a second press of confirm while the work of the bits lost
// would be thrown away (lost is ignored for ConfirmReplaceFile). Cut to size bytes.
void confirm_message(Confirm confirm, int32_t lost, char* text, size_t size);

// Whether a press of confirm goes on. It does at once when lost is 0; it does when it is the
// second press of confirm within kConfirmMs of the one that asked (for ConfirmReplaceFile: about
// the same file, subject) while the status line still shows its question (always, without a
// status line), and the question is then spent. Otherwise it asks: the highlighted status line says what would be lost and that
// the same press again goes on; returns false.
bool confirm_press(Gui& gui, Workshop& workshop, Confirm confirm, int32_t lost,
                   const std::string& subject = "");

// Once a frame, before the binding step, at ticks (SDL ticks): a question asked keeps the
// status line for as long as it waits, whatever the line's countdown; once its kConfirmMs are
// over it leaves the line (hidden the next frame) and is spent, so that the same press asks
// again. A question whose line another message took is spent too: none is armed unseen.
void follow_question(Gui& gui, Workshop& workshop, Uint32 ticks);

// A quit by Escape, "Quitter [ESC]" or the window: reads a live field being typed into the
// network first (what was typed counts as an edit), then returns true when the main loop ends
// now, false when unsaved work makes it ask.
bool request_quit(Gui& gui, Workshop& workshop, Network& network, Confirm how);

// The events that change what files hold; each keeps the flags of the Workshop in step.
// The placed points were changed by the person (placed, undone, cleared).
void note_points_changed(Workshop& workshop);
// The held network changed: trained, or a setting of the network page edited.
void note_network_changed(Workshop& workshop);
// A new network was built (not yet trained) from the form; from_points: its set is the placed
// points as they are.
void note_network_built(Workshop& workshop, bool from_points);
// The held network is in file path now (saved there, or loaded from there with the placed
// points replaced by its set).
void note_network_saved(Workshop& workshop, const std::string& path);
void note_network_loaded(Workshop& workshop, const std::string& path);
// The held network is gone.
void note_network_released(Workshop& workshop);

#endif

// Steps of a person working in the workshop, shared by its scenarios: starting with a settings
// file, filling the creation form, following a training to the network page, and reading the
// decision map and the saved network files.
#ifndef VARENTIS_E2E_WORKSHOP_STEPS_H
#define VARENTIS_E2E_WORKSHOP_STEPS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/program_session.h"
#include "tests/e2e/screen_image.h"
#include "workshop/training_panel.h"

// The training view right of the map: the panel of figures, and the background between the map
// and the panel and under the panel.
constexpr Box kTrainingPanel{kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight};
constexpr Box kBesidePanel{600, 64, kPanelLeft - 600, 512};
constexpr Box kBelowPanel{600, kPanelTop + kPanelHeight, 200, 576 - kPanelTop - kPanelHeight};

// Settings that keep a training short: the preview redrawn every 100 ms, cycles of 100 samples.
constexpr const char* kQuickTraining = "apprentissage_ms=100;pts_boucle=100;";

// Long enough for the slowest training of the scenarios on a loaded machine.
constexpr int kTrainingWaitMs = 120000;

// What is typed into the creation form; the spiral settings only while the shape is "Spirale".
struct FormEntry {
    std::string layers = "10 10";
    std::string epsilon = "0.05";
    std::string threshold = "0.1";
    bool polar = true;  // the coordinate switch is left on (the start form's), else clicked off
    bool spirals = true;
    std::string point_count = "194";
    std::string phase = "0";
    std::string offset = "0";
    std::string test_share;  // "Points de test", typed when not empty
    std::string colour_a = "FF0000";
    std::string colour_b = "0000FF";
};

// Writes the settings file, starts the program and waits for its home page.
void start_with_settings(ProgramSession& s, const std::string& settings);

// Clicks the middle of a box.
void click_box(ProgramSession& s, const Box& box);

// Clicks a field and erases its text, of up to 32 characters (the start form's, a loaded form's
// and every name the tests type); the field keeps the focus.
void erase_field(ProgramSession& s, const Box& field);

// On the creation form as it opens (the start form: polar coding): empties every field of the
// form, spiral settings included, and leaves the coordinate switch on.
void empty_form(ProgramSession& s);

// On the creation form as it opens (the start form: polar coding): types each entry into its
// emptied field and turns the switch off for cartesian coding. Nothing is focused afterwards.
void fill_form(ProgramSession& s, const FormEntry& entry);

// Takes screenshots until the status line reads message (orange when highlighted); false when
// it does not come within timeout_ms. shot gets the last screenshot.
bool wait_for_status(const ProgramSession& s, const std::string& message, bool highlighted,
                     Image& shot, int timeout_ms = kScreenWaitMs);

// The network page is up: menu bar with "Réseau", its buttons and fields in place.
bool shows_network_page(const Image& shot, const Image& network_page);

// Takes screenshots until one shows both the network page and message in the status line (not
// highlighted): the status line may come a frame before the pointer's rest reaches the window
// and "Réseau" loses its hovered look, so each is waited for, not taken from one shot.
bool wait_for_network_page(const ProgramSession& s, const std::string& message,
                           const Image& network_page, Image& shot, int timeout_ms = kScreenWaitMs);

// The window shows the training view: no menu bar, the preview redrawn, the panel of figures
// right of it and nothing else around it, and the status line as in bare_with_message (the
// background with "[ESC] = ..." or the pause's message in the status line).
bool shows_training_view(const Image& shot, const Image& bare_with_message);

// The background with the message shown while a network learns.
Image training_reference(const ProgramSession& s);

// The status line starts with head, in white: after a training, how it ended, before its
// figures.
bool status_begins_with(const ProgramSession& s, const Image& shot, const std::string& head);

// What a training ended on: the network page that followed it.
struct TrainingShots {
    Image result;
};

// After "Apprendre" or "Améliorer": takes screenshots until the network page is up. False when
// it does not come within kTrainingWaitMs.
bool follow_training(const ProgramSession& s, TrainingShots& shots);

// The dark outline of the preview's sample marks (mark_preview_classes), and the half side of a
// mark: it covers the pixels at most kMarkHalf from its sample's pixel in each direction.
constexpr Rgb kMarkOutline{0x20, 0x20, 0x20};
extern const int kMarkHalf;

// Pixels of the preview that are the marks' dark outline, and of the others those nearer colour
// A than colour B and those nearer colour B.
struct MapCount {
    int a = 0, b = 0, outline = 0;
};
MapCount count_map(const Image& shot, Rgb a, Rgb b);

// Outline pixels of one whole mark: its border of 2 kMarkHalf + 1 pixels a side.
int mark_outline_pixels();

// 0xRRGGBB typed as six hexadecimal digits.
Rgb rgb_of(const std::string& hex);

// Which of the two class colours the map shows around the mark of a sample at a window pixel:
// +1 for A, -1 for B, 0 when it can't tell. It looks at the two rings of pixels just outside the
// mark, leaving out the outlines of marks there.
int class_colour_near(const Image& shot, int x, int y, Rgb a, Rgb b);

// Where a sample of the 194-point spirals (phase and offset 0) is marked on the final map in
// polar coding, and its class.
struct Mark {
    int x, y;    // window pixels
    int colour;  // +1 for class A, -1 for class B, as class_colour_near tells them
};
std::vector<Mark> polar_spiral_marks();

// How many marks the map shows on the colour of their class.
int marks_on_their_colour(const Image& shot, const std::vector<Mark>& marks, Rgb a, Rgb b);

// Whether the map shows a test sample's ring about a window pixel: a square ring in its class
// colour whose dark outer edge lies 5 pixels away all round (a training sample's filled mark ends
// 3 away).
bool ring_around(const Image& shot, int x, int y);

// The summary of a spiral network of 194 points, phase and offset 0, up to "Temps passé: ".
std::string spiral_summary(const std::string& hidden_layers, int neurons,
                           const std::string& epsilon, const std::string& threshold, bool polar = true);

// Expects the summary left of the preview (which covers the rest of its lines) to read text,
// but for the lines named open, whose value varies from run to run: each of those must begin
// with the line's text up to its last ": " and go on after it.
void expect_summary(const ProgramSession& s, const Image& shot, const std::string& text,
                    const std::vector<int>& open = {});

// The summary's lines of the time spent, the accuracy and the number of hand-placed points.
constexpr int kSpiralTimeLine = 13;
constexpr int kSpiralAccuracyLine = 14;
constexpr int kCustomPointsLine = 7;
constexpr int kCustomTimeLine = 12;
constexpr int kCustomAccuracyLine = 13;

// Expects the live fields of the network page to show the network's settings.
void expect_live_fields(const ProgramSession& s, const Image& shot, const std::string& epsilon,
                        const std::string& threshold, const std::string& colour_a,
                        const std::string& colour_b);

// From the network page: saves the network as name, destroys it and loads it back by typing the
// name and "Charger", each step waited for in the status line. A gtest assertion result that says
// which step did not come.
::testing::AssertionResult save_destroy_and_load(ProgramSession& s, const std::string& name);

// The bytes of a file saved by the program in the session's neu/ folder, empty when absent.
std::string saved_network(const ProgramSession& s, const std::string& name);

// Fields of a saved network file, little-endian, at a byte offset.
int32_t file_int(const std::string& bytes, size_t offset);
double file_real(const std::string& bytes, size_t offset);

#endif

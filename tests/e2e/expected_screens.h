// Where the program's elements lie in its 800 x 600 window, read from the program's own screens
// table, and the pictures its screens should show without their texts, composed from the working
// folder's own resource files (so that the tests hold whatever the images look like).
#ifndef VARENTIS_E2E_EXPECTED_SCREENS_H
#define VARENTIS_E2E_EXPECTED_SCREENS_H

#include <cstdint>
#include <string>

#include "tests/e2e/element_boxes.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/screen_image.h"

// The box of the element id as the screens lay it out (0 x 0 for labels), in window pixels.
inline Box element_box(int32_t id) {
    const ElementBox b = screens_box(id);
    return Box{b.x, b.y, b.w, b.h};
}

// Always on screen: the title, the menu bar and the status line.
inline const Box kTitle = element_box(IdTitle);
inline const Box kCreateButton = element_box(IdCreateMenu);
inline const Box kNetworkButton = element_box(IdNetworkMenu);  // hidden while there is no network
inline const Box kHomeIcon = element_box(IdHelpIcon);
inline const Box kQuitButton = element_box(IdQuitMenu);
inline const Box kStatusLine{0, element_box(IdStatusLine).y, kScreenWidth, 24};

// Home page: around the large heading, and the eight lines of the presentation text, 24 pixels
// apart, centred on x 400.
constexpr Box kHomeHeading{0, 64, 300, 48};
inline const int kPresentationTop = element_box(IdPresentation).y;
constexpr int kLineHeight = 24;

// The creation form's text fields.
inline const Box kNameField = element_box(IdLoadName);
inline const Box kLayersField = element_box(IdLayers);
inline const Box kEpsilonField = element_box(IdEpsilon);
inline const Box kThresholdField = element_box(IdThreshold);
inline const Box kPointCountField = element_box(IdPointCount);
inline const Box kPhaseField = element_box(IdPhase);
inline const Box kOffsetField = element_box(IdOffset);
inline const Box kTestShareField = element_box(IdTestShare);
inline const Box kColourAField = element_box(IdColourA);
inline const Box kColourBField = element_box(IdColourB);

// The creation form's switches and buttons, and the shape list (open while the switch is on).
inline const Box kLoadButton = element_box(IdLoadButton);
inline const Box kCoordSwitch = element_box(IdCoordSwitch);
inline const Box kShapeSwitch = element_box(IdShapeSwitch);
inline const Box kSpiralItem = element_box(IdSpiralItem);
inline const Box kCustomItem = element_box(IdCustomItem);
inline const Box kDrawButton = element_box(IdDrawButton);  // in place of the spiral settings
inline const Box kLearnButton = element_box(IdLearn);

// The network page: the summary left of the preview (which covers what is wider), the live
// settings on the right, the save row at the bottom.
inline const Box kPreview = element_box(IdPreview);
inline const int kSummaryX = element_box(IdStatistics).x;
inline const int kSummaryY = element_box(IdStatistics).y;
inline const Box kLiveEpsilonField = element_box(IdLiveEpsilon);
inline const Box kLiveThresholdField = element_box(IdLiveThreshold);
inline const Box kLiveColourAField = element_box(IdLiveColourA);
inline const Box kLiveColourBField = element_box(IdLiveColourB);
inline const Box kTraceButton = element_box(IdTrace);
inline const Box kImproveButton = element_box(IdImprove);
inline const Box kSaveNameField = element_box(IdSaveName);
inline const Box kSaveButton = element_box(IdSave);
inline const Box kDestroyButton = element_box(IdDestroy);
inline const Box kNeuronsButton = element_box(IdNeuronsButton);
inline const Box kClassedAsTable = element_box(IdClassedAsTable);

// The drawing page: the area where the preview sits, the class switch with its list over
// "Annuler" and "Effacer", and "Retour".
inline const Box kDrawingArea = element_box(IdDrawingArea);
inline const Box kClassSwitch = element_box(IdClassSwitch);
inline const Box kClassAItem = element_box(IdClassAItem);
inline const Box kClassBItem = element_box(IdClassBItem);
inline const Box kTestAItem = element_box(IdTestAItem);
inline const Box kTestBItem = element_box(IdTestBItem);
inline const Box kUndoButton = element_box(IdUndoPoint);
inline const Box kClearButton = element_box(IdClearPoints);
inline const Box kBackButton = element_box(IdBackToCreation);

// Sprite rows of button sheets.
enum class Look { Idle, Hover, Pressed, Count };

// The home page as it looks at start, menu buttons in the given look of "Créer".
Image home_reference(const ProgramSession& s, Look create_look = Look::Idle);

// The creation page with the shape "Spirale", every field empty, the coordinate switch off or
// on.
Image form_reference(const ProgramSession& s, bool polar = false);

// The creation page as it opens without a saved "default": the start form's texts in its fields
// ("10 10", "0.05", "0.1", "194", "0", "0", "FF8000", "0080FF") and the coordinate switch on.
Image start_form_reference(const ProgramSession& s);

// The background alone: what the window shows around the preview while a network learns.
Image bare_reference(const ProgramSession& s);

// The network page with the menu bar and "Réseau", the blank preview picture and every field
// empty: with its headings and captions (but no summary and no button captions), and its
// sprites alone.
Image network_reference(const ProgramSession& s);
Image network_sprites(const ProgramSession& s);

// The drawing page, the area black; with "Réseau" in the menu bar when a network exists.
Image drawing_reference(const ProgramSession& s, bool with_network);

// A copy of base with a text drawn as a label of the program at (x, y): 18-point interface
// font, one line per "\n", 24 pixels apart. The text is UTF-8.
Image with_label(const ProgramSession& s, const Image& base, const std::string& text, int x,
                 int y, Rgb colour);

// A copy of base with the status line showing message, in orange when highlighted.
Image with_status(const ProgramSession& s, const Image& base, const std::string& message,
                  bool highlighted);

// A copy of base with a text field showing text, not focused (a blank in place of the caret).
Image with_field_text(const ProgramSession& s, const Image& base, const Box& field,
                      const std::string& text);

// Width in pixels of a text in the 18-point interface font.
int label_width(const ProgramSession& s, const std::string& text);

// A copy of base with one line of text in the tiny font (11 points, StyleTiny) at (x, y), and the
// width in pixels of such a line.
Image with_tiny_line(const ProgramSession& s, const Image& base, const std::string& text, int x, int y, Rgb colour);
int tiny_line_width(const ProgramSession& s, const std::string& text);

// Every pixel of the box matches its reference within a small tolerance: the same text at the
// same place, drawn by the same font library.
bool shows_same(const Image& shot, const Image& reference, const Box& box);

// The home page is drawn: title and menu bar in place.
bool shows_home(const Image& shot, const Image& home);

// The creation form is drawn: its first two text fields in place.
bool shows_form(const Image& shot, const Image& form);

// Starts the program and waits for its home page; throws std::runtime_error when it does not
// come.
void start_at_home(ProgramSession& s);

// Clicks "Créer" and waits for the creation form; throws std::runtime_error when it does not
// come.
void open_form(ProgramSession& s);

int centre_x(const Box& box);

// The text bounds in a box: pixels drawn in colour over the reference (tolerance 60, which
// keeps the anti-aliased edges of the glyphs out).
Box text_bounds(const Image& shot, const Image& reference, const Box& box, Rgb colour);
int text_pixels(const Image& shot, const Image& reference, const Box& box, Rgb colour);

#endif

// Where the program's elements lie in its 800 x 600 window, and the pictures its screens should
// show without their texts, composed from the working folder's own resource files (so that the
// tests hold whatever the images look like).
#ifndef VARENTIS_E2E_EXPECTED_SCREENS_H
#define VARENTIS_E2E_EXPECTED_SCREENS_H

#include <string>

#include "tests/e2e/program_session.h"
#include "tests/e2e/screen_image.h"

// Always on screen: the title, the menu bar and the status line.
constexpr Box kTitle{320, 0, 160, 24};
constexpr Box kCreateButton{4, 28, 160, 32};
constexpr Box kNetworkButton{164, 28, 160, 32};  // hidden while there is no network
constexpr Box kHomeIcon{590, 28, 48, 32};
constexpr Box kQuitButton{638, 28, 160, 32};
constexpr Box kStatusLine{0, 576, 800, 24};

// Home page: the large heading and the eight lines of the presentation text, 24 pixels apart
// from y 104, centred on x 400.
constexpr Box kHomeHeading{0, 64, 300, 48};
constexpr int kPresentationTop = 104;
constexpr int kLineHeight = 24;

// The creation form's text fields.
constexpr Box kNameField{256, 128, 256, 24};
constexpr Box kLayersField{256, 184, 256, 24};
constexpr Box kEpsilonField{256, 264, 128, 24};
constexpr Box kThresholdField{464, 264, 128, 24};
constexpr Box kPointCountField{552, 344, 128, 24};
constexpr Box kPhaseField{256, 376, 128, 24};
constexpr Box kOffsetField{464, 376, 128, 24};
constexpr Box kColourAField{256, 432, 64, 24};
constexpr Box kColourBField{528, 432, 64, 24};

// The creation form's switches and buttons, and the shape list (open while the switch is on).
constexpr Box kLoadButton{512, 128, 128, 24};
constexpr Box kCoordSwitch{340, 320, 48, 24};
constexpr Box kShapeSwitch{256, 344, 160, 24};
constexpr Box kSpiralItem{256, 368, 128, 24};
constexpr Box kCustomItem{256, 392, 128, 24};
constexpr Box kDrawButton{336, 376, 128, 24};  // in place of the spiral settings
constexpr Box kLearnButton{320, 488, 160, 32};

// The network page: the summary left of the preview (which covers what is wider), the live
// settings on the right, the save row at the bottom.
constexpr Box kPreview{200, 70, 400, 400};
constexpr int kSummaryX = 8;
constexpr int kSummaryY = 104;
constexpr Box kLiveEpsilonField{620, 128, 160, 24};
constexpr Box kLiveThresholdField{620, 184, 160, 24};
constexpr Box kLiveColourAField{672, 272, 64, 24};
constexpr Box kLiveColourBField{672, 304, 64, 24};
constexpr Box kTraceButton{620, 400, 160, 32};
constexpr Box kImproveButton{620, 436, 160, 32};
constexpr Box kSaveNameField{272, 508, 256, 24};
constexpr Box kSaveButton{240, 540, 160, 32};
constexpr Box kDestroyButton{400, 540, 160, 32};

// The drawing page: the area where the preview sits, the class switch with its list over
// "Annuler" and "Effacer", and "Retour".
constexpr Box kDrawingArea{200, 70, 400, 400};
constexpr Box kClassSwitch{20, 110, 160, 24};
constexpr Box kClassAItem{20, 134, 128, 24};
constexpr Box kClassBItem{20, 158, 128, 24};
constexpr Box kUndoButton{20, 142, 160, 32};
constexpr Box kClearButton{20, 174, 160, 32};
constexpr Box kBackButton{620, 432, 160, 32};

// Sprite rows of button sheets.
enum class Look { Idle, Hover, Pressed, Count };

// The home page as it looks at start, menu buttons in the given look of "Créer".
Image home_reference(const ProgramSession& s, Look create_look = Look::Idle);

// The creation page with the shape "Spirale", every field empty, the coordinate switch off or
// on.
Image form_reference(const ProgramSession& s, bool polar = false);

// The background alone: what the window shows around the preview while a network learns.
Image bare_reference(const ProgramSession& s);

// The network page with the menu bar and "Réseau", the blank preview picture and every field
// empty: with its headings and captions (but no summary and no button captions), and its
// sprites alone.
Image network_reference(const ProgramSession& s);
Image network_sprites(const ProgramSession& s);

// The drawing page, the area black; with "Réseau" in the menu bar when a network exists.
Image drawing_reference(const ProgramSession& s, bool network_present);

// A copy of base with a text drawn as a label of the program at (x, y): 18-point interface
// font, one line per "\n", 24 pixels apart. The text is Latin-1.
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

// Where the program's elements lie in its 800 x 600 window, and the pictures its screens should
// show without their texts, composed from the working folder's own resource files (so that the
// tests hold whatever the images look like).
#ifndef VARENTIS_E2E_EXPECTED_SCREENS_H
#define VARENTIS_E2E_EXPECTED_SCREENS_H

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

// Sprite rows of button sheets.
enum class Look { Idle, Hover, Pressed, Count };

// The home page as it looks at start, menu buttons in the given look of "Créer".
Image home_reference(const ProgramSession& s, Look create_look = Look::Idle);

// The creation page with the shape "Spirale", every field empty.
Image form_reference(const ProgramSession& s);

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

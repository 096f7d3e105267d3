/*
 * Composes the pictures the tests expect from the program's image files and compares screenshots
 * with them. A reference starts as a list of sprite layers handed to compose; texts are then drawn
 * over it line by line, each step giving a new image. The predicates measure how well a shot
 * agrees with a reference inside one box, and start_at_home and open_form poll with them until a
 * page is up. Places come from the header's boxes, while sheet names and captions are written here
 * and must follow the program's.
 */
#include "tests/e2e/expected_screens.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Shared by text_bounds and text_pixels, so that both count the same pixels as text.
constexpr int kTextTolerance = 60;
constexpr int kSmallFontPoints = 18;
constexpr int kLargeFontPoints = 32;
constexpr int kTinyFontPoints = 11;  // as the program's StyleTiny
constexpr int kSameTolerance = 8;

std::string font_of(const ProgramSession& s) { return ressources_of(s) + "/redensek.ttf"; }

// A sprite of a sheet of three stacked looks, drawn at the box's place.
Layer sprite(const char* file, const Box& at, Look look, bool blend) {
    // The look is the row number in the sheet: for a box 40 pixels high, Pressed is 2 and the
    // source starts at y 80. This holds only while the box is as high as one row.
    return Layer{file, Box{0, static_cast<int>(look) * at.h, at.w, at.h}, at.x, at.y, blend};
}

// One picture serves fields of all sizes: each takes a piece of its own size from the top left
// corner.
Layer field(const Box& at) { return Layer{"saisie.png", Box{0, 0, at.w, at.h}, at.x, at.y, false}; }

// "bouton1.png" and "home.png" are drawn as loaded, through their alpha; the other sheets are
// converted to the screen's format and drawn opaque.
std::vector<Layer> menu_layers(Look create_look, bool with_network = false) {
    std::vector<Layer> layers = {sprite("bouton1.png", kCreateButton, create_look, true),
                                 sprite("bouton1.png", kQuitButton, Look::Idle, true),
                                 sprite("home.png", kHomeIcon, Look::Idle, true)};
    if (with_network) layers.push_back(sprite("bouton1.png", kNetworkButton, Look::Idle, true));
    return layers;
}

// The menu buttons are all idle here, so the pointer must be away from them when the shot to
// compare is taken.
Image compose_with_menu(const ProgramSession& s, const std::vector<Layer>& page,
                        bool with_network) {
    std::vector<Layer> layers = menu_layers(Look::Idle, with_network);
    layers.insert(layers.end(), page.begin(), page.end());
    return compose(ressources_of(s), layers);
}

}  // namespace

Image home_reference(const ProgramSession& s, Look create_look) {
    return compose(ressources_of(s), menu_layers(create_look));
}

// polar changes nothing but the row of the coordinate switch. The field and button texts are
// missing, so compare boxes without text, or add the texts with with_field_text.
Image form_reference(const ProgramSession& s, bool polar) {
    std::vector<Layer> layers = menu_layers(Look::Idle);
    std::vector<Layer> form = {
        field(kNameField),
        sprite("bouton3.png", kLoadButton, Look::Idle, false),
        field(kLayersField),
        field(kEpsilonField),
        field(kThresholdField),
        sprite("switchab.png", kCoordSwitch, polar ? Look::Pressed : Look::Idle, false),
        sprite("switch1.png", kShapeSwitch, Look::Idle, false),
        field(kPointCountField),
        field(kPhaseField),
        field(kOffsetField),
        field(kColourAField),
        field(kColourBField),
        sprite("bouton1.png", kLearnButton, Look::Idle, true),
    };
    layers.insert(layers.end(), form.begin(), form.end());
    return compose(ressources_of(s), layers);
}

// With no layers at all, even the menu bar is absent.
Image bare_reference(const ProgramSession& s) { return compose(ressources_of(s), {}); }

// The network page's headings and captions: large orange headings, orange and white captions.
struct PageText {
    const char* text;
    // Only the corner of this element's box is used, as labels have no size.
    ElementId at;
    // Chooses between the 32-point and the 18-point font.
    bool large;
    Rgb colour;
};
// The texts are UTF-8 and must equal the program's captions letter for letter, or an exact
// comparison of their area fails.
constexpr PageText kNetworkPageTexts[] = {
    {"Réseau", IdNetworkHeading, true, kOrange},
    {"Apprentissage", IdTrainingHeading, true, kOrange},
    {"Facteur Epsilon:", IdLiveEpsilonCaption, false, kWhite},
    {"Seuil:", IdLiveThresholdCaption, false, kWhite},
    {"Apparence", IdAppearanceHeading, true, kOrange},
    {"> Couleurs (en Héxa):", IdColoursHeading, false, kOrange},
    {"A :", IdLiveColourACaption, false, kWhite},
    {"B :", IdLiveColourBCaption, false, kWhite},
    {"Conserver le Réseau ?", IdKeepHeading, true, kOrange},
    {"Nom du Réseau:", IdSaveNameCaption, false, kWhite},
};

// Each turn draws one caption on the result of the turn before, so the picture gathers all of them
// over the sprites.
Image network_reference(const ProgramSession& s) {
    Image image = network_sprites(s);
    for (const PageText& t : kNetworkPageTexts) {
        const Box at = element_box(t.at);
        image = with_text_line(image, font_of(s), t.large ? kLargeFontPoints : kSmallFontPoints,
                               t.text, at.x, at.y, t.colour);
    }
    return image;
}

// The final true puts the network button in the menu bar, since this page exists only with a
// network. The preview is cut from the top left corner of its picture at the size of its box.
Image network_sprites(const ProgramSession& s) {
    return compose_with_menu(
        s,
        {field(kLiveEpsilonField), field(kLiveThresholdField), field(kLiveColourAField),
         field(kLiveColourBField), sprite("bouton1.png", kTraceButton, Look::Idle, true),
         sprite("bouton1.png", kImproveButton, Look::Idle, true),
         sprite("bouton1.png", kNeuronsButton, Look::Idle, true), field(kSaveNameField),
         sprite("bouton1.png", kSaveButton, Look::Idle, true),
         sprite("bouton1.png", kDestroyButton, Look::Idle, true),
         Layer{"apercu.png", Box{0, 0, kPreview.w, kPreview.h}, kPreview.x, kPreview.y, false}},
        true);
}

// The name field is not in the table and stays empty.
Image start_form_reference(const ProgramSession& s) {
    struct StartText {
        Box field;
        const char* text;
    };
    const StartText texts[] = {{kLayersField, "10 10"}, {kEpsilonField, "0.05"},   {kThresholdField, "0.1"},
                               {kPointCountField, "194"}, {kPhaseField, "0"},      {kOffsetField, "0"},
                               {kColourAField, "FF8000"}, {kColourBField, "0080FF"}};
    Image form = form_reference(s, true);
    for (const StartText& t : texts) form = with_field_text(s, form, t.field, t.text);
    return form;
}

Image drawing_reference(const ProgramSession& s, bool with_network) {
    Image image = compose_with_menu(
        s,
        {sprite("switch1.png", kClassSwitch, Look::Idle, false),
         sprite("bouton1.png", kUndoButton, Look::Idle, true),
         sprite("bouton1.png", kClearButton, Look::Idle, true),
         sprite("bouton1.png", kBackButton, Look::Idle, true)},
        with_network);
    // Painted after the composition, so that it replaces whatever was drawn there. The area must
    // lie inside the image, because the index is not checked.
    for (int y = kDrawingArea.y; y < kDrawingArea.y + kDrawingArea.h; ++y) {
        for (int x = kDrawingArea.x; x < kDrawingArea.x + kDrawingArea.w; ++x) {
            image.pixels[static_cast<size_t>(y) * image.width + x] = 0;
        }
    }
    return image;
}

Image with_label(const ProgramSession& s, const Image& base, const std::string& text, int x,
                 int y, Rgb colour) {
    Image image = base;
    size_t start = 0;
    // For "ab\ncd" at y 100, "ab" is drawn at 100 and start becomes 3, then "cd" at 124 and start
    // becomes 6, past the size of 5. The <= gives an empty text, or the part after a final "\n", a
    // line of its own.
    for (int line_y = y; start <= text.size(); line_y += kLineHeight) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        image = with_text_line(image, font_of(s), kSmallFontPoints, text.substr(start, end - start),
                               x, line_y, colour);
        start = end + 1;
    }
    return image;
}

Image with_status(const ProgramSession& s, const Image& base, const std::string& message,
                  bool highlighted) {
    // Only the corner counts; the message is not cut to any width.
    const Box status = element_box(IdStatusLine);
    return with_label(s, base, message, status.x, status.y, highlighted ? kOrange : kWhite);
}

// The renderer draws a field's text followed by its caret or a blank, 2 pixels in and
// centred on the field's height; of a text too wide for the field it draws the field's width
// of the text's end.
Image with_field_text(const ProgramSession& s, const Image& base, const Box& at,
                      const std::string& text) {
    const std::string shown = text + " ";
    const Box size = text_extent(font_of(s), kSmallFontPoints, shown);
    // A text 230 pixels wide in a field of 200 gives 230 + 2 - 200 = 32, so the part drawn starts
    // 32 pixels into the text. Up to a width of 198 the result is 0 and the text shows from its
    // start.
    const Box part{std::max(0, size.w + 2 - at.w), 0, at.w, at.h};
    return with_text_line(base, font_of(s), kSmallFontPoints, shown, at.x + 2,
                          at.y + (at.h - size.h) / 2, kBlack, part);
}

int label_width(const ProgramSession& s, const std::string& text) {
    return text_extent(font_of(s), kSmallFontPoints, text).w;
}

Image with_tiny_line(const ProgramSession& s, const Image& base, const std::string& text, int x, int y, Rgb colour) {
    return with_text_line(base, font_of(s), kTinyFontPoints, text, x, y, colour);
}

int tiny_line_width(const ProgramSession& s, const std::string& text) {
    return text_extent(font_of(s), kTinyFontPoints, text).w;
}

// The share must be exactly 1, so a single pixel outside the tolerance makes this false.
bool shows_same(const Image& shot, const Image& reference, const Box& box) {
    return match_share(shot, reference, box, kSameTolerance) == 1.0;
}

// The reference has no title text, so orange pixels that are new in the title's box show that the
// title was drawn. The quit button needs only 0.8 because its caption covers part of the sprite.
bool shows_home(const Image& shot, const Image& home) {
    return text_pixels(shot, home, kTitle, kOrange) > 20 &&
           match_share(shot, home, kQuitButton, 8) > 0.8;
}

// The menu bar also appears on other pages, so the form is recognised by its own fields. The share
// of 0.9 leaves room for a short text in them.
bool shows_form(const Image& shot, const Image& form) {
    return match_share(shot, form, kNameField, 8) > 0.9 &&
           match_share(shot, form, kLayersField, 8) > 0.9;
}

// start_program returns once the window has the focus, which may be before the page is drawn,
// hence the second wait. When this throws, the program is still running and the session's
// destructor ends it.
void start_at_home(ProgramSession& s) {
    start_program(s);
    const Image home = home_reference(s);
    Image shot;
    if (!wait_for_screen(
            s, [&](const Image& i) { return shows_home(i, home); }, shot)) {
        throw std::runtime_error("the home page did not come");
    }
}

// Needs the menu bar on screen. The reference has the coordinate switch off, which does not matter
// here because shows_form looks at two text fields only.
void open_form(ProgramSession& s) {
    click_at(s, centre_x(kCreateButton), kCreateButton.y + kCreateButton.h / 2);
    const Image form = form_reference(s);
    Image shot;
    if (!wait_for_screen(
            s, [&](const Image& i) { return shows_form(i, form); }, shot)) {
        throw std::runtime_error("\"Créer\" did not show the creation form");
    }
}

// Rounds down: a box at x 100 and 25 wide gives 112.
int centre_x(const Box& box) { return box.x + box.w / 2; }

// The reference must show the same page without the text, otherwise other differences in that
// colour widen the bounds.
Box text_bounds(const Image& shot, const Image& reference, const Box& box, Rgb colour) {
    return bounds_new(shot, reference, box, colour, kTextTolerance);
}

// Counts with the same rule as text_bounds; 0 means that no text of this colour was added.
int text_pixels(const Image& shot, const Image& reference, const Box& box, Rgb colour) {
    return count_new(shot, reference, box, colour, kTextTolerance);
}

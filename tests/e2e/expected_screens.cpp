#include "tests/e2e/expected_screens.h"

#include <stdexcept>

namespace {

constexpr int kTextTolerance = 60;

// A sprite of a sheet of three stacked looks, drawn at the box's place.
Layer sprite(const char* file, const Box& at, Look look, bool blend) {
    return Layer{file, Box{0, static_cast<int>(look) * at.h, at.w, at.h}, at.x, at.y, blend};
}

Layer field(const Box& at) { return Layer{"saisie.png", Box{0, 0, at.w, at.h}, at.x, at.y, false}; }

// "bouton1.png" and "home.png" are drawn as loaded, through their alpha; the other sheets are
// converted to the screen's format and drawn opaque.
std::vector<Layer> menu_layers(Look create_look) {
    return {sprite("bouton1.png", kCreateButton, create_look, true),
            sprite("bouton1.png", kQuitButton, Look::Idle, true),
            sprite("home.png", kHomeIcon, Look::Idle, true)};
}

}  // namespace

Image home_reference(const ProgramSession& s, Look create_look) {
    return compose(ressources_of(s), menu_layers(create_look));
}

Image form_reference(const ProgramSession& s) {
    std::vector<Layer> layers = menu_layers(Look::Idle);
    std::vector<Layer> form = {
        field(kNameField),
        sprite("bouton3.png", Box{512, 128, 128, 24}, Look::Idle, false),  // "Charger"
        field(kLayersField),
        field(kEpsilonField),
        field(kThresholdField),
        sprite("switchab.png", Box{340, 320, 48, 24}, Look::Idle, false),  // coordinates
        sprite("switch1.png", Box{256, 344, 160, 24}, Look::Idle, false),  // shape
        field(kPointCountField),
        field(kPhaseField),
        field(kOffsetField),
        field(kColourAField),
        field(kColourBField),
        sprite("bouton1.png", Box{320, 488, 160, 32}, Look::Idle, true),  // "Apprendre"
    };
    layers.insert(layers.end(), form.begin(), form.end());
    return compose(ressources_of(s), layers);
}

bool shows_home(const Image& shot, const Image& home) {
    return text_pixels(shot, home, kTitle, kOrange) > 20 &&
           match_share(shot, home, kQuitButton, 8) > 0.8;
}

bool shows_form(const Image& shot, const Image& form) {
    return match_share(shot, form, kNameField, 8) > 0.9 &&
           match_share(shot, form, kLayersField, 8) > 0.9;
}

void start_at_home(ProgramSession& s) {
    start_program(s);
    const Image home = home_reference(s);
    Image shot;
    if (!wait_for_screen(
            s, [&](const Image& i) { return shows_home(i, home); }, shot)) {
        throw std::runtime_error("the home page did not come");
    }
}

void open_form(ProgramSession& s) {
    click_at(s, centre_x(kCreateButton), kCreateButton.y + kCreateButton.h / 2);
    const Image form = form_reference(s);
    Image shot;
    if (!wait_for_screen(
            s, [&](const Image& i) { return shows_form(i, form); }, shot)) {
        throw std::runtime_error("\"Créer\" did not show the creation form");
    }
}

int centre_x(const Box& box) { return box.x + box.w / 2; }

Box text_bounds(const Image& shot, const Image& reference, const Box& box, Rgb colour) {
    return bounds_new(shot, reference, box, colour, kTextTolerance);
}

int text_pixels(const Image& shot, const Image& reference, const Box& box, Rgb colour) {
    return count_new(shot, reference, box, colour, kTextTolerance);
}

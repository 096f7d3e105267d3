// The page of neurons of a "20 20" network learnt from the creation form: its three pages of
// tiles, each a picture in the blend of the two class colours under its caption, and the ways
// back to the network page, "Retour" and Escape, after which the program goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"

namespace {

// Share of the box's pixels that lie on the blend from a to b (within rounding) or are white.
double blend_share(const Image& shot, const Box& box, Rgb a, Rgb b) {
    int on_blend = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            const Rgb p = pixel(shot, x, y);
            if (near(p, kWhite, 8)) {
                ++on_blend;
                continue;
            }
            const int channels[3][3] = {{p.r, a.r, b.r}, {p.g, a.g, b.g}, {p.b, a.b, b.b}};
            bool between = true;
            for (const auto& c : channels)
                between = between && c[0] >= std::min(c[1], c[2]) - 2 && c[0] <= std::max(c[1], c[2]) + 2;
            on_blend += between;
        }
    }
    return static_cast<double>(on_blend) / (box.w * box.h);
}

// Keeps a screenshot under e2e-screens/ for a person to look at.
void keep_screen(const Image& shot, const std::string& name) {
    std::error_code error;
    std::filesystem::create_directories("e2e-screens", error);
    save_picture(shot, "e2e-screens/" + name + ".bmp");
}

class NeuronPageOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        start_with_settings(s, kQuickTraining);
        open_form(s);
        entry.layers = "20 20";
        fill_form(s, entry);
        click_box(s, kLearnButton);
        TrainingShots shots;
        ASSERT_TRUE(follow_training(s, shots)) << "no network page after \"Apprendre\"";
    }

    // Clicks box and waits for the status line to read message.
    void click_for(const Box& box, const std::string& message, Image& shot) {
        click_box(s, box);
        rest_pointer(s);
        ASSERT_TRUE(wait_for_status(s, message, false, shot)) << "no \"" << message << "\"";
    }

    ProgramSession s;
    FormEntry entry;
};

TEST_F(NeuronPageOnScreen, ThreePagesOfTilesThenBackToTheNetworkPage) {
    const Rgb a = rgb_of(entry.colour_a), b = rgb_of(entry.colour_b);
    const Image bare = bare_reference(s);
    const Image network_page = network_reference(s);
    struct PageCase {
        const char* status;
        int tiles;
    };
    const PageCase pages[] = {{"Neurones cachés 1 à 15 sur 40", 15},
                              {"Neurones cachés 16 à 30 sur 40", 15},
                              {"Neurones cachés 31 à 40 sur 40", 10}};
    Image shot;
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        click_for(page == 0 ? kNeuronsButton : element_box(IdNextNeurons), pages[page].status, shot);
        if (page == 0) keep_screen(shot, "neurons-20-20");
        for (int slot = 0; slot < 15; ++slot) {
            const Box tile = element_box(IdNeuronTile1 + slot);
            const Box caption{tile.x - 8, tile.y + tile.h + 2, tile.w + 16, 24};
            if (slot >= pages[page].tiles) {
                EXPECT_TRUE(shows_same(shot, bare, tile)) << "tile " << slot + 1 << " without neuron is drawn";
                EXPECT_TRUE(shows_same(shot, bare, caption)) << "caption " << slot + 1 << " without neuron";
                continue;
            }
            EXPECT_GT(blend_share(shot, tile, a, b), 0.99) << "tile " << slot + 1 << " is not a map of the colours";
            EXPECT_GT(text_pixels(shot, bare, caption, kWhite), 20) << "no caption under tile " << slot + 1;
        }
        EXPECT_GT(blend_share(shot, element_box(IdNeuronsMap), a, b), 0.99) << "the network's map";
        EXPECT_GT(blend_share(shot, element_box(IdScaleBar), a, b), 0.99) << "the colour scale";
    }

    click_box(s, element_box(IdNeuronsBack));
    rest_pointer(s);
    ASSERT_TRUE(wait_for_screen(s, [&](const Image& i) { return shows_network_page(i, network_page); }, shot))
        << "\"Retour\" does not lead back to the network page";

    click_for(kNeuronsButton, pages[0].status, shot);
    press_key(s, "Escape");
    ASSERT_TRUE(wait_for_screen(s, [&](const Image& i) { return shows_network_page(i, network_page); }, shot))
        << "Escape does not lead back to the network page";
    EXPECT_FALSE(wait_program_end(s, 500).ended) << "the program ended on Escape";
    EXPECT_TRUE(shows_network_page(shoot(s), network_page)) << "the network page did not stay";
}

// The arrow keys and Page Up/Down turn the pages as "Précédent" and "Suivant" do.
TEST_F(NeuronPageOnScreen, TheArrowAndPageKeysTurnThePages) {
    Image shot;
    click_for(kNeuronsButton, "Neurones cachés 1 à 15 sur 40", shot);
    struct Turn {
        const char* key;
        const char* status;
    };
    const Turn turns[] = {{"Right", "Neurones cachés 16 à 30 sur 40"}, {"Next", "Neurones cachés 31 à 40 sur 40"},
                          {"Prior", "Neurones cachés 16 à 30 sur 40"}, {"Left", "Neurones cachés 1 à 15 sur 40"}};
    for (const Turn& turn : turns) {
        press_key(s, turn.key);
        EXPECT_TRUE(wait_for_status(s, turn.status, false, shot)) << turn.key << ": no \"" << turn.status << "\"";
    }
}

}  // namespace

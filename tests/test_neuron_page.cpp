// The page of neurons with the real GUI and the real companion: one tile per hidden neuron over
// its pages, each the companion's tile of the same network pixel for pixel, the network's map,
// the colour scale, the captions, and the ways back to the network page.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sets/custom_set.h"
#include "tests/companion_fixture.h"
#include "tests/workshop_fixture.h"
#include "view/preview.h"
#include "vrt/neurons_command.h"
#include "workshop/neuron_page.h"
#include "workshop/unsaved_work.h"

namespace {

class NeuronPage : public WorkshopTest {
protected:
    // A polar network of two hidden layers, 20 and 7 neurons (27 tiles: two pages of 15), with
    // weights of both signs and a few samples, held as if built.
    void SetUp() override {
        WorkshopTest::SetUp();
        ASSERT_TRUE(build_network(network, "20 7", 1.0));
        for (int32_t w = 0; w < network.weight_count; ++w) weight_at(network, w) = std::sin(1.3 * w + 0.4) * 2.5;
        network.coord_mode = Polar;
        set_colour_rgb(network.colours[0], 0xFF8000);
        set_colour_rgb(network.colours[1], 0x0080FF);
        const std::vector<PlacedPoint> points = {{0.2, 0.8, 0}, {0.7, 0.3, 1}, {0.5, 0.9, 1}, {0.4, 0.4, 0}};
        ASSERT_TRUE(build_custom_set(network, points.data(), 4, Polar));
        act(IdNetworkMenu);
    }

    // The tiles shown on the page, with the neuron each shows, in slot order.
    std::vector<std::pair<int32_t, int32_t>> neurons_shown() {
        std::vector<std::pair<int32_t, int32_t>> shown;
        for (int32_t slot = 0; slot < kNeuronTileCount; ++slot) {
            int32_t layer = 0, neuron = 0;
            const bool has = neuron_of_tile(network, app.workshop.neuron_page, slot, layer, neuron);
            EXPECT_EQ(by_id(IdNeuronTile1 + slot).visible, has) << "tile " << slot;
            EXPECT_EQ(by_id(IdNeuronCaption1 + slot).visible, has) << "caption " << slot;
            if (has) shown.push_back({layer, neuron});
        }
        return shown;
    }
};

TEST_F(NeuronPage, OneTilePerHiddenNeuronEachTheCompanionsTile) {
    will_save("neurones");
    ASSERT_EQ(save_network_file(network, "neurones"), Saved);
    const std::string sheet = "neu/neurones-sheet.png";
    const RunResult run = run_vrt({"neurons", network_file("neurones"), sheet, "--size", "96"});
    ASSERT_EQ(run.code, 0) << run.err;
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_EQ(read_png_rgb(sheet, width, height, rgb), 1);
    std::remove(sheet.c_str());
    const SheetLayout layout = layout_neuron_sheet(network, 96);

    act(IdNeuronsButton);
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int32_t page = 0; page < 2; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        frame();
        EXPECT_EQ(page_shown(), NeuronsPage);
        EXPECT_EQ(by_id(IdPreviousNeurons).visible, page == 1);
        EXPECT_EQ(by_id(IdNextNeurons).visible, page == 0);
        EXPECT_EQ(by_id(IdNeuronsPageLine).text, "Page " + std::to_string(page + 1) + " / 2");
        const std::vector<std::pair<int32_t, int32_t>> shown = neurons_shown();
        for (size_t slot = 0; slot < shown.size(); ++slot) {
            const auto [layer, neuron] = shown[slot];
            SCOPED_TRACE("neuron " + std::to_string(layer) + "." + std::to_string(neuron + 1));
            EXPECT_TRUE(seen.insert(shown[slot]).second) << "shown twice";
            int32_t x = 0, y = 0;
            sheet_tile_origin(network, layout, layer, neuron, x, y);
            EXPECT_EQ(count_differences(by_id(IdNeuronTile1 + int32_t(slot)).image, rgb, int(width), x, y), 0);
        }
        act(IdNextNeurons);
    }
    EXPECT_EQ(seen.size(), 27u) << "every hidden neuron once";
    EXPECT_EQ(app.workshop.neuron_page, 1) << "\"Suivant\" goes no further than the last page";

    // The network's map beside the tiles, at one pixel a cell; the scale from colour B to A.
    SDL_Surface* map = by_id(IdNeuronsMap).image;
    SDL_Surface* expected = SDL_ConvertSurface(map, map->format, SDL_SWSURFACE);
    draw_preview(network, expected, 1);
    std::vector<uint8_t> expected_rgb;
    for (int y = 0; y < map->h; ++y) {
        for (int x = 0; x < map->w; ++x) {
            const SDL_Color c = colour_at(expected, x, y);
            expected_rgb.insert(expected_rgb.end(), {c.r, c.g, c.b});
        }
    }
    EXPECT_EQ(count_differences(map, expected_rgb), 0) << "the network's map";
    SDL_FreeSurface(expected);
    SDL_Surface* scale = by_id(IdScaleBar).image;
    EXPECT_TRUE(same_colour(colour_at(scale, 0, 8), SDL_Color{0x00, 0x80, 0xFF, 0})) << "-1: colour B";
    EXPECT_TRUE(same_colour(colour_at(scale, scale->w - 1, 8), SDL_Color{0xFF, 0x80, 0x00, 0})) << "+1: colour A";
}

// Tiles follow the layers in order: the 16th tile is the first of page 2; a page's captions
// count from 1 within each layer.
TEST_F(NeuronPage, PagesAndCaptions) {
    act(IdNeuronsButton);
    frame();
    EXPECT_STREQ(by_id(IdNeuronCaption1).text, "Neurone 1.1");
    EXPECT_STREQ(by_id(IdNeuronCaption15).text, "Neurone 1.15");
    EXPECT_EQ(status_text(), "Neurones cachés 1 à 15 sur 27");
    act(IdNextNeurons);
    frame();
    EXPECT_STREQ(by_id(IdNeuronCaption5).text, "Neurone 1.20");
    EXPECT_STREQ(by_id(IdNeuronCaption6).text, "Neurone 2.1");
    EXPECT_STREQ(by_id(IdNeuronCaption12).text, "Neurone 2.7");
    EXPECT_FALSE(by_id(IdNeuronTile13).visible);
    EXPECT_EQ(status_text(), "Neurones cachés 16 à 27 sur 27");
    act(IdPreviousNeurons);
    frame();
    EXPECT_EQ(app.workshop.neuron_page, 0);
    EXPECT_STREQ(by_id(IdNeuronCaption6).text, "Neurone 1.6");

    // Numbers of more than 4 digits in all drop the word.
    char caption[32];
    write_neuron_caption(12, 999, caption, sizeof caption);
    EXPECT_STREQ(caption, "12.1000");
    write_neuron_caption(1, 998, caption, sizeof caption);
    EXPECT_STREQ(caption, "Neurone 1.999");
}

// Left and Page Up turn the page back, Right and Page Down forward, as "Précédent" and
// "Suivant" do; before the first page and past the last one nothing happens, not even a repaint.
TEST_F(NeuronPage, ArrowsAndPageKeysTurnThePages) {
    act(IdNeuronsButton);
    run_job_frames();
    struct Step {
        SDLKey sym;
        int32_t page;  // shown after the key
        bool turned;   // a page is painted anew
    };
    const Step steps[] = {
        {SDLK_LEFT, 0, false},      {SDLK_PAGEUP, 0, false},   {SDLK_RIGHT, 1, true},
        {SDLK_RIGHT, 1, false},     {SDLK_PAGEDOWN, 1, false}, {SDLK_LEFT, 0, true},
        {SDLK_PAGEDOWN, 1, true},   {SDLK_PAGEUP, 0, true},
    };
    for (const Step& step : steps) {
        press_key(step.sym, 0);
        EXPECT_EQ(app.workshop.neuron_page, step.page) << SDL_GetKeyName(step.sym);
        EXPECT_EQ(job_running(app.workshop), step.turned) << SDL_GetKeyName(step.sym);
        run_job_frames();
        EXPECT_EQ(page_shown(), NeuronsPage);
    }
    EXPECT_STREQ(by_id(IdNeuronCaption6).text, "Neurone 1.6");
    press_key(SDLK_RIGHT, 0);
    run_job_frames();
    EXPECT_STREQ(by_id(IdNeuronCaption6).text, "Neurone 2.1") << "the tiles of the page turned to";
}

// "Retour" and Escape both lead back to the network page; Escape there asks nothing, and its
// key repeats do not reach the network page as a quit.
TEST_F(NeuronPage, RetourAndEscapeLeadBackToTheNetworkPage) {
    act(IdNeuronsButton);
    frame();
    act(IdNeuronsBack);
    frame();
    EXPECT_EQ(page_shown(), NetworkPage);

    act(IdNeuronsButton);
    frame();
    ASSERT_EQ(page_shown(), NeuronsPage);
    press_key(SDLK_ESCAPE, 27);
    press_key(SDLK_ESCAPE, 27);  // a key repeat of the same press
    frame();
    EXPECT_EQ(page_shown(), NetworkPage);
    EXPECT_TRUE(app.running);
    EXPECT_EQ(app.workshop.pending_confirm, ConfirmNone) << "Escape asked to quit";
}

// The page is painted in bands by the frames: an Escape or a quit that comes while it is
// painted stops it there and goes back to the network page (the quit then asks for the unsaved
// network), the click reaches the window too; a key repeat of an Escape already held does not.
TEST_F(NeuronPage, AnEscapeOrAQuitDuringThePaintingGoesBackToTheNetworkPage) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool escape_held;
        int32_t page_after;
        int32_t confirm_after;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const Case cases[] = {
        {"Escape", key_event(SDLK_ESCAPE, 27), false, NetworkPage, ConfirmNone},
        {"quit", quit, false, NetworkPage, ConfirmWindowClose},
        {"repeat of a held Escape", key_event(SDLK_ESCAPE, 27), true, NeuronsPage, ConfirmNone},
    };
    app.workshop.network_unsaved = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        act(IdNetworkMenu);
        app.workshop.pending_confirm = ConfirmNone;
        SDL_Event drop;
        while (SDL_PollEvent(&drop)) {}
        app.workshop.escape_held = c.escape_held;
        SDL_Event pressed = button_event(SDL_MOUSEBUTTONDOWN, 10, 10);
        SDL_PushEvent(&pressed);
        SDL_Event event = c.event;
        SDL_PushEvent(&event);

        act(IdNeuronsButton);
        frame();
        EXPECT_EQ(page_shown(), c.page_after);
        SDL_Surface* tile = by_id(IdNeuronTile1).image;
        const bool painted_whole = !same_colour(colour_at(tile, 0, tile->h - 1), SDL_Color{0x20, 0x20, 0x20, 0});
        EXPECT_EQ(painted_whole, c.page_after == NeuronsPage) << "the last row of the first tile";
        if (c.page_after == NetworkPage && c.confirm_after == ConfirmNone) {
            EXPECT_EQ(status_text(), "") << "a status of the page of neurons";
        }
        EXPECT_TRUE(app.gui.mouse_held) << "the press did not reach the window";
        app.gui.mouse_held = false;
        EXPECT_EQ(SDL_PollEvent(&drop), 0) << "an event was left in the queue";
        EXPECT_TRUE(app.running);
        EXPECT_EQ(app.workshop.pending_confirm, c.confirm_after);
    }
    // The tap of Escape that stopped the painting, pressed twice, asks nothing on the network page.
    act(IdNeuronsButton);
    app.workshop.escape_held = false;
    app.workshop.pending_confirm = ConfirmNone;
    SDL_Event escape = key_event(SDLK_ESCAPE, 27);
    SDL_PushEvent(&escape);
    act(IdNeuronsButton);
    ASSERT_EQ(page_shown(), NetworkPage);
    app.workshop.escape_held = false;
    press_key(SDLK_ESCAPE, 27);
    EXPECT_TRUE(app.running) << "the second tap quit";
    EXPECT_EQ(app.workshop.pending_confirm, ConfirmNone) << "the second tap asked to quit";
}

}  // namespace

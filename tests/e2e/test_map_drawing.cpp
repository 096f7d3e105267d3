// The full-resolution map of a large network, drawn for seconds in bands: Escape stops it and
// the network page comes at once with the network still there to save; closing the window
// during it ends the program at once; Escape while its page of neurons is painted leads back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"

namespace {

// Three hidden layers of 500: each pixel row of the full map takes tens of ms on one core, so
// the map takes seconds.
constexpr const char* kLargeLayers = "500 500 500";
constexpr int kLargeHidden = 500;

// How soon the program must end after its window is closed.
constexpr long long kCloseAnswerMs = 1000;

// How soon the network page must follow an Escape pressed as the map's drawing begins, with the
// screenshots' own delay. The press waits for the quick map to be whole, a few hundred ms on
// one core and three times that on a loaded machine, then for the band under way. (That the
// drawing stopped before its end is told by the status line.)
constexpr long long kEscapeAnswerMs = 3000;

// The bytes of a spiral network file of the layers (2, h, h, h, 2).
size_t large_file_size() {
    const size_t h = kLargeHidden;
    const size_t weights = 2 * h + 2 * h * h + h * 2;
    const size_t layers = 5;
    return 28 + 4 * layers + 8 * weights + 4 * 2 + 4 + 4 + 12 + 4;
}

class LargeMap : public ::testing::Test {
protected:
    // Waits for a message in the status line; false when it does not come.
    bool wait_for_status(const std::string& message, bool highlighted, Image& shot,
                         int timeout_ms = kScreenWaitMs) {
        const Image expected = with_status(s, bare_reference(s), message, highlighted);
        return wait_for_screen(
            s, [&](const Image& i) { return shows_same(i, expected, kStatusLine); }, shot,
            timeout_ms);
    }

    // Makes neu/<name>.vrt with the companion, a seeded polar spiral network of the layers, and
    // loads it in the program from the form's name field.
    void load_made_network(const char* layers, const std::string& name) {
        const CommandResult made = run_command(
            {VARENTIS_VRT, "new", "--spirals", "194", "--polar", "--layers", layers, "--seed", "1",
             s.folder.path + "/neu/" + name + ".vrt"},
            {}, 20000);
        ASSERT_EQ(describe(made.end), "exit code 0") << made.out;
        start_at_home(s);
        open_form(s);
        click_box(s, kNameField);
        type_text(s, name);
        click_box(s, kLoadButton);
        Image shot;
        ASSERT_TRUE(wait_for_status("Réseau Chargé avec succès", false, shot)) << name << ".vrt not loaded";
    }

    // The map on one thread: its drawing lasts long enough on any processor to be caught and
    // stopped in the middle.
    void SetUp() override { s.env = {{"VARENTIS_THREADS", "1"}}; }

    ProgramSession s;
};

TEST_F(LargeMap, EscapeStopsTheDrawingAndTheNetworkStillSaves) {
    start_with_settings(s, kQuickTraining);
    open_form(s);
    FormEntry entry;
    entry.layers = kLargeLayers;
    entry.threshold = "1.9";  // above the first cycle's mean error: one cycle, then the map
    fill_form(s, entry);
    click_box(s, kLearnButton);
    rest_pointer(s);
    Image shot;
    ASSERT_TRUE(wait_for_status("L'apprentissage est terminé. Calcul du Résultat...", false, shot,
                                kTrainingWaitMs))
        << "no \"Calcul du Résultat...\" after \"Apprendre\"";

    press_key(s, "Escape");
    const long long pressed = now_ms();
    const Image network_page = network_reference(s);
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_network_page(i, network_page); }, shot))
        << "Escape did not stop the drawing";
    EXPECT_LE(now_ms() - pressed, kEscapeAnswerMs) << "the network page came late after Escape";
    EXPECT_TRUE(shows_same(shot, with_status(s, bare_reference(s),
                                             "Tracé interrompu : « Tracer » le dessine en entier",
                                             true),
                           kStatusLine))
        << "the status line does not say, in orange, that the drawing was stopped";
    // The bottom row of the preview, not reached yet, keeps the quick map's cells of 8 pixels.
    const uint32_t* bottom = &shot.pixels[static_cast<size_t>(kPreview.y + kPreview.h - 1) * shot.width];
    for (int x = kPreview.x; x < kPreview.x + kPreview.w; ++x) {
        const int cell_start = kPreview.x + (x - kPreview.x) / 8 * 8;
        ASSERT_EQ(bottom[x], bottom[cell_start]) << "the bottom row is not the quick map at x " << x;
    }
    EXPECT_FALSE(wait_program_end(s, 300).ended) << "the Escape that stopped the drawing ended the program";

    click_box(s, kSaveNameField);
    type_text(s, "grand");
    click_box(s, kSaveButton);
    EXPECT_TRUE(wait_for_status("Réseau Sauvegardé avec succès", false, shot))
        << "no \"Réseau Sauvegardé avec succès\"";
    const std::string file = saved_network(s, "grand");
    ASSERT_EQ(file.size(), large_file_size()) << "neu/grand.vrt";
    EXPECT_EQ(file_int(file, 24), 5) << "layer count";
    EXPECT_EQ(file_int(file, 28 + 4 * 2), kLargeHidden) << "second hidden layer";
}

TEST_F(LargeMap, ClosingTheWindowWhileALoadedNetworkIsDrawnEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(load_made_network(kLargeLayers, "grand"));
    Image shot;
    // Opening the network page draws the loaded network's map at once, showing its progress:
    // the blank preview gives way to it while the status line says so.
    click_box(s, kNetworkButton);
    rest_pointer(s);
    const Image network_page = network_reference(s);
    const Image tracing = with_status(s, bare_reference(s), "Traçage du Résultat...", false);
    ASSERT_TRUE(wait_for_screen(
        s,
        [&](const Image& i) {
            return shows_same(i, tracing, kStatusLine) && match_share(i, network_page, kPreview, 8) < 0.5;
        },
        shot))
        << "the loaded network's map is not shown while it is drawn";

    request_close(s.x, s.window.id);
    const long long closed = now_ms();
    const ChildEnd end = wait_program_end(s, kTrainingWaitMs);
    ASSERT_TRUE(end.ended) << "the program goes on after its window was closed";
    EXPECT_LE(now_ms() - closed, kCloseAnswerMs) << "the program ended late after the close";
    EXPECT_EQ(describe(end), "exit code 0");
}

// The page of neurons of a network of 2 million weights: its tiles are quick, its map of
// 160 x 160 pixels takes seconds on one core. Escape while it is painted leads back to the
// network page at once, the program going on.
TEST_F(LargeMap, EscapeWhileTheNeuronPageIsPaintedGoesBackToTheNetworkPage) {
    ASSERT_NO_FATAL_FAILURE(load_made_network("1000 1000 1000", "immense"));
    Image shot;
    // The network page first draws the loaded network's map: stopped, as a person would.
    click_box(s, kNetworkButton);
    rest_pointer(s);
    ASSERT_TRUE(wait_for_status("Traçage du Résultat...", false, shot)) << "no drawing of the loaded map";
    press_key(s, "Escape");
    ASSERT_TRUE(wait_for_status("Tracé interrompu : « Tracer » le dessine en entier", true, shot))
        << "Escape did not stop the loaded map";
    const Image network_page = shot;

    click_box(s, kNeuronsButton);
    rest_pointer(s);
    const Box map = element_box(IdNeuronsMap);
    const auto map_unpainted = [&](const Image& i) {
        return near(pixel(i, map.x, map.y + map.h - 1), Rgb{0x20, 0x20, 0x20}, 2) &&
               near(pixel(i, map.x + map.w - 1, map.y + map.h - 1), Rgb{0x20, 0x20, 0x20}, 2);
    };
    ASSERT_TRUE(wait_for_screen(s, map_unpainted, shot)) << "the page of neurons is not shown while it is painted";
    press_key(s, "Escape");
    const long long pressed = now_ms();
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_network_page(i, network_page); }, shot))
        << "Escape did not stop the painting of the page of neurons";
    EXPECT_LE(now_ms() - pressed, kEscapeAnswerMs) << "the network page came late after Escape";
    EXPECT_TRUE(shows_same(shot, bare_reference(s), kStatusLine)) << "a status line on the network page";
    EXPECT_FALSE(wait_program_end(s, 300).ended) << "the Escape that stopped the painting ended the program";
}

}  // namespace

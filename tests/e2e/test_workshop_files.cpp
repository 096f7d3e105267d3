// Networks kept in files: saving a learnt network, destroying it and loading it back into the
// form ("Charger", Return in the name field, a click in the list of the saved networks), and the network saved as "default" that presets the form of the next run, or, damaged,
// does not.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"
#include "tests/fault_cases.h"

namespace {

// A network of the layer sizes (2, h, h, 2) and a spiral set: the file's fields by offset.
struct SpiralFile {
    int hidden;  // h

    size_t weights() const { return 2 * hidden + hidden * hidden + hidden * 2; }
    size_t colours() const { return 28 + 4 * 4 + 8 * weights(); }
    size_t shape() const { return colours() + 8; }
    size_t size() const { return shape() + 4 + 4 + 4 + 8 + 4; }  // shape, P, offset, phase, time
    size_t time() const { return size() - 4; }
};

// The creation form as a load leaves it: every field written from the saved network (the load
// name field keeps what was typed) and the coordinate switch on for polar coding.
Image loaded_form(const ProgramSession& s, const std::string& load_name, const FormEntry& saved,
                  const std::string& layers_shown) {
    Image form = form_reference(s, true);
    struct Field {
        Box at;
        std::string text;
    };
    for (const Field& f : {Field{kNameField, load_name}, Field{kLayersField, layers_shown},
                           Field{kEpsilonField, "0.050000"}, Field{kThresholdField, "0.100000"},
                           Field{kPointCountField, "194"}, Field{kPhaseField, "0.000000"},
                           Field{kOffsetField, "0"}, Field{kColourAField, saved.colour_a},
                           Field{kColourBField, saved.colour_b}}) {
        form = with_field_text(s, form, f.at, f.text);
    }
    return form;
}

const Box kLoadedFormBoxes[] = {kNameField,      kLayersField,  kEpsilonField, kThresholdField,
                                kPointCountField, kPhaseField,  kOffsetField,  kColourAField,
                                kColourBField,   kCoordSwitch};

void expect_loaded_form(const Image& shot, const Image& expected) {
    for (const Box& box : kLoadedFormBoxes) {
        EXPECT_TRUE(shows_same(shot, expected, box)) << "the form at " << describe(box);
    }
}

// "Temps passé" as the summary shows a time counter of ms.
std::string seconds_of(int32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.2f s", ms / 1000.0);
    return text;
}

class SavedNetwork : public ::testing::Test {
protected:
    void SetUp() override { start_with_settings(s, kQuickTraining); }

    // From the home page: fills the form, learns, and gives the network page that follows.
    Image learn(const FormEntry& entry) {
        open_form(s);
        fill_form(s, entry);
        click_box(s, kLearnButton);
        TrainingShots shots;
        EXPECT_TRUE(follow_training(s, shots)) << "no network page after \"Apprendre\"";
        return shots.result;
    }

    // Waits for a message in the status line; false when it does not come.
    bool wait_for_status(const std::string& message, bool highlighted, Image& shot) {
        return ::wait_for_status(s, message, highlighted, shot);
    }

    // On the network page: types the name into the save field and clicks "Sauvegarder".
    void save_as(const std::string& name) {
        click_box(s, kSaveNameField);
        type_text(s, name);
        click_box(s, kSaveButton);
        Image shot;
        ASSERT_TRUE(wait_for_status("Réseau Sauvegardé avec succès", false, shot))
            << "no \"Réseau Sauvegardé avec succès\"";
    }

    ProgramSession s;
};

enum class LoadWay { LoadButton, ReturnInTheName, SavedList, Count };

// The switch of the list of the saved networks beside "Charger", and the list's first row.
const Box kSavedSwitch = element_box(IdSavedSwitch);
const Box kFirstSavedRow = element_box(IdSavedName1);

// Opens the list of the saved networks and clicks its first row once it shows.
void load_first_saved(ProgramSession& s) {
    click_box(s, kSavedSwitch);
    const Image form = form_reference(s);
    Image shot;
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return match_share(i, form, kFirstSavedRow, 8) < 0.5; }, shot))
        << "the list of the saved networks did not open";
    click_box(s, kFirstSavedRow);
}

struct LoadCase {
    const char* name;
    LoadWay way;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class SaveDestroyLoad : public SavedNetwork, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SaveDestroyLoad, TheLoadedNetworkDrawsTheMapItHadLearnt) {
    const FormEntry entry;
    const SpiralFile layout{10};
    const Image learnt = learn(entry);
    save_as("spirale");

    // The file: its size for the layers (2, 10, 10, 2) and the settings of the form.
    const std::string file = saved_network(s, "spirale");
    ASSERT_EQ(file.size(), layout.size()) << "neu/spirale.vrt";
    EXPECT_EQ(file.substr(0, 4), "VRTS");
    EXPECT_DOUBLE_EQ(file_real(file, 4), 0.05) << "epsilon";
    EXPECT_DOUBLE_EQ(file_real(file, 12), 0.1) << "threshold";
    EXPECT_EQ(file_int(file, 20), 1) << "polar coding";
    const std::vector<int32_t> sizes = {4, 2, 10, 10, 2};  // the count, then the sizes
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(file_int(file, 24 + 4 * i), sizes[i]) << "layer field " << i;
    }
    EXPECT_EQ(file.substr(layout.colours(), 3), std::string("\xFF\x00\x00", 3)) << "colour A";
    EXPECT_EQ(file.substr(layout.colours() + 4, 3), std::string("\x00\x00\xFF", 3))
        << "colour B";
    EXPECT_EQ(file_int(file, layout.shape()), 1) << "spirals";
    EXPECT_EQ(file_int(file, layout.shape() + 4), 194) << "point count";
    const std::string time = seconds_of(file_int(file, layout.time()));
    const std::string summary = spiral_summary("10 10", 20, "0.050000", "0.100000");
    expect_summary(s, learnt, summary + time);

    click_box(s, kDestroyButton);
    rest_pointer(s);
    Image shot;
    ASSERT_TRUE(wait_for_status("Réseau détruit", false, shot)) << "no \"Réseau détruit\"";
    EXPECT_TRUE(shows_form(shot, form_reference(s))) << "no creation page after \"Détruire\"";
    EXPECT_TRUE(shows_same(shot, form_reference(s), kNetworkButton)) << "\"Réseau\" stays";

    if (GetParam().way != LoadWay::SavedList) {
        click_box(s, kNameField);
        type_text(s, "spirale");
    }
    switch (GetParam().way) {
    case LoadWay::LoadButton: click_box(s, kLoadButton); break;
    case LoadWay::ReturnInTheName: press_key(s, "Return"); break;
    case LoadWay::SavedList: load_first_saved(s); break;
    case LoadWay::Count: FAIL();
    }
    rest_pointer(s);
    ASSERT_TRUE(wait_for_status("Réseau Chargé avec succès", false, shot))
        << "no \"Réseau Chargé avec succès\"";
    expect_loaded_form(shot, loaded_form(s, "spirale", entry, "10 10 "));
    EXPECT_GT(match_share(shot, network_reference(s), kNetworkButton, 8), 0.75)
        << "no \"Réseau\" in the menu bar";

    // The network page draws the loaded map at once: the weights came back, so it is the one
    // learnt, pixel for pixel; with it the summary of the file and its name to save it again.
    click_box(s, kNetworkButton);
    rest_pointer(s);
    const Image page = network_reference(s);
    ASSERT_TRUE(wait_for_network_page(s, "Résultat du Dernier Apprentissage", page, shot))
        << "no network page with \"Résultat du Dernier Apprentissage\" after \"Réseau\"";
    EXPECT_GT(match_share(shot, learnt, kPreview, 0), 0.999)
        << "the map of the loaded network differs from the one learnt";
    expect_summary(s, shot, summary + time);
    expect_live_fields(s, shot, "0.050000", "0.100000", entry.colour_a, entry.colour_b);
    EXPECT_TRUE(shows_same(shot, with_field_text(s, page, kSaveNameField, "spirale"),
                           kSaveNameField))
        << "the save field does not hold the loaded name";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SaveDestroyLoad,
    ::testing::Values(LoadCase{"LoadButton", LoadWay::LoadButton},
                      LoadCase{"ReturnInTheName", LoadWay::ReturnInTheName},
                      LoadCase{"SavedList", LoadWay::SavedList}),
    [](const auto& test_param) { return std::string(test_param.param.name); });

TEST_F(SavedNetwork, DefaultPresetsTheFormOfTheNextRunWithoutANetwork) {
    FormEntry entry;
    entry.layers = "8 8";
    entry.colour_a = "00A000";
    entry.colour_b = "A000A0";
    learn(entry);
    save_as("default");
    ASSERT_EQ(saved_network(s, "default").size(), SpiralFile{8}.size()) << "neu/default.vrt";

    click_box(s, kQuitButton);
    ChildEnd end = wait_program_end(s);
    ASSERT_TRUE(end.ended) << "\"Quitter [ESC]\" did not end the program";
    EXPECT_EQ(describe(end), "exit code 0");

    start_at_home(s);
    Image shot = shoot(s);
    EXPECT_TRUE(shows_same(shot, home_reference(s), kNetworkButton))
        << "\"Réseau\" on the home page of the next run";
    open_form(s);
    rest_pointer(s);
    const Image expected = loaded_form(s, "", entry, "8 8 ");
    ASSERT_TRUE(wait_for_screen(
        s, [&](const Image& i) { return shows_same(i, expected, kLayersField); }, shot))
        << "the form is not preset from \"default\"";
    expect_loaded_form(shot, expected);
    EXPECT_TRUE(shows_same(shot, form_reference(s), kNetworkButton)) << "\"Réseau\" is shown";

    // The preset is the form's own content: "Apprendre" builds and trains from it.
    click_box(s, kLearnButton);
    TrainingShots shots;
    ASSERT_TRUE(follow_training(s, shots)) << "no network page after \"Apprendre\"";
    expect_summary(s, shots.result, spiral_summary("8 8", 16, "0.050000", "0.100000"),
                   {kSpiralTimeLine});
}

// Each damaged default network in turn: the program opens at home, silently, with the start
// form and "Réseau" hidden, as without a saved network.
TEST(DamagedDefault, TheProgramOpensWithTheFormAsWithoutOne) {
    ProgramSession s;
    const std::string sound = sound_network_file();
    const std::string path = s.folder.at("neu/default.vrt");
    for (const DamagedNetwork& d : damaged_networks()) {
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(lay_damaged(path, d, sound));
        start_at_home(s);
        EXPECT_TRUE(shows_same(shoot(s), home_reference(s), kNetworkButton)) << "\"Réseau\" is shown";
        open_form(s);
        rest_pointer(s);
        const Image start = start_form_reference(s);
        Image shot;
        EXPECT_TRUE(wait_for_screen(
            s, [&](const Image& i) { return shows_same(i, start, kLayersField); }, shot))
            << "no start form";
        expect_loaded_form(shot, start);
        click_box(s, kQuitButton);
        const ChildEnd end = wait_program_end(s);
        ASSERT_TRUE(end.ended) << "\"Quitter [ESC]\" did not end the program";
        EXPECT_EQ(describe(end), "exit code 0");
        EXPECT_EQ(program_output(s), "");
        remove(path.c_str());
    }
}

}  // namespace

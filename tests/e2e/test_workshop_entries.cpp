// What a person types is what the program keeps: numbers with a decimal comma, the four live
// fields of the network page typed fast and left at once (by a click, by Tab, by Return), an
// unreadable colour, and an accented network name, saved under its UTF-8 form and loaded again
// by the program and by the companion command.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"

namespace {

constexpr int kFastKeysMs = 12;  // a fast typist's pace between two keys

// Offsets in the file of a network of the layer sizes (2, 10, 10, 2).
constexpr size_t kEpsilonAt = 4;
constexpr size_t kThresholdAt = 12;
constexpr size_t kColoursAt = 28 + 4 * 4 + 8 * (2 * 10 + 10 * 10 + 10 * 2);

// "réseau" as the program holds it and names its file (UTF-8), and as earlier versions named
// the file (Latin-1).
const std::string kAccentedLatin1 = "r\xE9seau";
const std::string kAccentedUtf8 = "réseau";

class TypedEntries : public ::testing::Test {
protected:
    void SetUp() override { start_with_settings(s, kQuickTraining); }

    bool wait_for_status(const std::string& message, bool highlighted) {
        const Image expected = with_status(s, bare_reference(s), message, highlighted);
        Image shot;
        return wait_for_screen(
            s, [&](const Image& i) { return shows_same(i, expected, kStatusLine); }, shot);
    }

    // The network page: types a name into the save field and clicks "Sauvegarder".
    void save_as(const std::vector<std::string>& name_keys) {
        click_box(s, kSaveNameField);
        for (int n = 0; n < 12; ++n) press_key(s, "BackSpace");
        for (const std::string& key : name_keys) press_key(s, key);
        click_box(s, kSaveButton);
        ASSERT_TRUE(wait_for_status("Réseau Sauvegardé avec succès", false))
            << "no \"Réseau Sauvegardé avec succès\"";
    }

    // Focuses a field by a click and erases what it shows.
    void clear_field(const Box& field) {
        click_box(s, field);
        for (int n = 0; n < 10; ++n) press_key(s, "BackSpace");
    }

    // Types text fast and clicks the middle of a box at once.
    void leave_by_click(const std::string& text, const Box& box) {
        type_then_click(s, text, kFastKeysMs, box.x + box.w / 2, box.y + box.h / 2);
    }

    ProgramSession s;
};

// The name typed key by key: letters and digits are their own keysyms.
std::vector<std::string> keys_of(const std::string& name) {
    std::vector<std::string> keys;
    for (char c : name) keys.push_back(std::string(1, c));
    return keys;
}

std::string colour_in(const std::string& file, int entry) {
    char hex[8];
    const size_t at = kColoursAt + 4 * static_cast<size_t>(entry);
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", static_cast<uint8_t>(file.at(at)),
                  static_cast<uint8_t>(file.at(at + 1)), static_cast<uint8_t>(file.at(at + 2)));
    return hex;
}

TEST_F(TypedEntries, LiveFieldsKeepTheWholeTextHoweverTheyAreLeft) {
    open_form(s);
    fill_form(s, FormEntry{});
    click_box(s, kLearnButton);
    TrainingShots shots;
    ASSERT_TRUE(follow_training(s, shots)) << "no network page after \"Apprendre\"";

    enum class Leave { Click, Tab, Return };
    struct Round {
        const char* name;  // also the name the network is saved under
        Leave leave;
        std::string epsilon, threshold, colour_a, colour_b;  // as typed
        double epsilon_kept, threshold_kept;
    };
    const Round rounds[] = {
        {"clic", Leave::Click, "0.0123", "0.0456", "12AB34", "52CD78", 0.0123, 0.0456},
        {"tab", Leave::Tab, "0.0321", "0.0654", "34CD12", "78AB52", 0.0321, 0.0654},
        {"entree", Leave::Return, "0,0789", "0,0987", "A1B2C3", "C3B2A1", 0.0789, 0.0987},
    };
    const Box fields[] = {kLiveEpsilonField, kLiveThresholdField, kLiveColourAField,
                          kLiveColourBField};
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.name);
        const std::string typed[] = {r.epsilon, r.threshold, r.colour_a, r.colour_b};
        for (int f = 0; f < 4; ++f) {
            // By Tab, the first field is clicked and the others are reached by the Tab before them.
            if (r.leave != Leave::Tab || f == 0) {
                clear_field(fields[f]);
            } else {
                for (int n = 0; n < 10; ++n) press_key(s, "BackSpace");
            }
            switch (r.leave) {
            case Leave::Click: leave_by_click(typed[f], f < 3 ? fields[f + 1] : kSaveNameField); break;
            case Leave::Tab: type_then_key(s, typed[f], kFastKeysMs, "Tab"); break;
            case Leave::Return: type_then_key(s, typed[f], kFastKeysMs, "Return"); break;
            }
        }
        const std::string name = r.name;
        save_as(keys_of(name));
        const std::string file = saved_network(s, name);
        ASSERT_FALSE(file.empty()) << "neu/" << name << ".vrt";
        EXPECT_DOUBLE_EQ(file_real(file, kEpsilonAt), r.epsilon_kept) << "epsilon";
        EXPECT_DOUBLE_EQ(file_real(file, kThresholdAt), r.threshold_kept) << "threshold";
        EXPECT_EQ(colour_in(file, 0), r.colour_a) << "colour A";
        EXPECT_EQ(colour_in(file, 1), r.colour_b) << "colour B";
    }

    // Colours that can't be read, typed over the erased ones: the last good colours stay, and the
    // fields show them again once left.
    clear_field(kLiveColourAField);
    type_then_key(s, "rouge", kFastKeysMs, "Tab");
    for (int n = 0; n < 10; ++n) press_key(s, "BackSpace");
    leave_by_click("GG00", kSaveNameField);
    save_as(keys_of("illisible"));
    const std::string file = saved_network(s, "illisible");
    ASSERT_FALSE(file.empty()) << "neu/illisible.vrt";
    EXPECT_EQ(colour_in(file, 0), "A1B2C3") << "colour A after \"rouge\"";
    EXPECT_EQ(colour_in(file, 1), "C3B2A1") << "colour B after \"GG00\"";
    rest_pointer(s);
    Image shot;
    const Image page = network_reference(s);
    EXPECT_TRUE(wait_for_screen(
        s,
        [&](const Image& i) {
            return shows_same(i, with_field_text(s, page, kLiveColourAField, "A1B2C3"), kLiveColourAField) &&
                   shows_same(i, with_field_text(s, page, kLiveColourBField, "C3B2A1"), kLiveColourBField);
        },
        shot))
        << "the colour fields do not show the last good colours";
}

TEST_F(TypedEntries, DecimalCommasAndAnAccentedName) {
    open_form(s);
    FormEntry entry;
    entry.epsilon = "0,05";
    entry.threshold = "0,1";
    fill_form(s, entry);
    click_box(s, kLearnButton);
    TrainingShots shots;
    ASSERT_TRUE(follow_training(s, shots)) << "no network page after \"Apprendre\" with commas";
    expect_live_fields(s, shots.result, "0.050000", "0.100000", entry.colour_a, entry.colour_b);

    save_as({"r", "eacute", "s", "e", "a", "u"});
    const std::string file = read_file<std::string>(s.folder.path + "/neu/" + kAccentedUtf8 + ".vrt");
    ASSERT_FALSE(file.empty()) << "no file under the UTF-8 name";
    EXPECT_TRUE(read_file<std::string>(s.folder.path + "/neu/" + kAccentedLatin1 + ".vrt").empty())
        << "a file under the Latin-1 name";
    EXPECT_DOUBLE_EQ(file_real(file, kEpsilonAt), 0.05) << "\"0,05\"";
    EXPECT_DOUBLE_EQ(file_real(file, kThresholdAt), 0.1) << "\"0,1\"";

    // The companion reads it by the name a UTF-8 terminal gives.
    const CommandResult info = run_command(
        {VARENTIS_VRT, "info", s.folder.path + "/neu/" + kAccentedUtf8 + ".vrt"},
        {{"LC_ALL", "C.UTF-8"}}, 20000);
    EXPECT_EQ(describe(info.end), "exit code 0") << info.out;
    EXPECT_NE(info.out.find("Epsilon: 0.050000"), std::string::npos) << info.out;

    // "Charger" finds the UTF-8 file by the name typed, then the Latin-1 file of an earlier save.
    for (const std::string& form : {kAccentedUtf8, kAccentedLatin1}) {
        SCOPED_TRACE(form == kAccentedUtf8 ? "UTF-8 file" : "Latin-1 file");
        ASSERT_FALSE(read_file<std::string>(s.folder.path + "/neu/" + form + ".vrt").empty());
        click_box(s, kDestroyButton);
        ASSERT_TRUE(wait_for_status("Réseau détruit", false)) << "no \"Réseau détruit\"";
        click_box(s, kNameField);
        for (int n = 0; n < 12; ++n) press_key(s, "BackSpace");
        for (const char* key : {"r", "eacute", "s", "e", "a", "u"}) press_key(s, key);
        click_box(s, kLoadButton);
        rest_pointer(s);
        ASSERT_TRUE(wait_for_status("Réseau Chargé avec succès", false))
            << "the network does not load";
        click_box(s, kNetworkButton);
        rest_pointer(s);
        Image shot;
        ASSERT_TRUE(wait_for_screen(
            s, [&](const Image& i) { return shows_network_page(i, network_reference(s)); }, shot))
            << "no network page";
        expect_live_fields(s, shot, "0.050000", "0.100000", entry.colour_a, entry.colour_b);
        if (form == kAccentedUtf8) {  // the next round finds only a file of an earlier save
            ASSERT_EQ(std::rename((s.folder.path + "/neu/" + kAccentedUtf8 + ".vrt").c_str(),
                                  (s.folder.path + "/neu/" + kAccentedLatin1 + ".vrt").c_str()),
                      0);
        }
    }
}

}  // namespace

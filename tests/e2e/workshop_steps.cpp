/*
 * Drives the program under test through its window as a user would, with clicks and typed text,
 * and judges the answer from screenshots. The waiting steps build a reference image first, then
 * poll until chosen regions of the screen agree with it, handing back the matching screenshot for
 * closer checks. Map checks work on pixels instead: they sort the preview by nearest class colour
 * and look beside the places where samples should be drawn. The last steps read fields out of
 * saved network bytes and run a save, destroy and load round trip.
 */
#include "tests/e2e/workshop_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "tests/e2e/expected_screens.h"
#include "view/preview.h"
#include "workshop/training_panel.h"
#include "workshop/training_session.h"

namespace {

constexpr double kSpriteMatch = 0.75;  // sprites under the pointer change their look
constexpr int kOutlineTolerance = 10;

// The menu bar's row below the title, and the columns left and right of the preview down to
// the status line.
constexpr Box kMenuRow{0, 24, 800, 40};
constexpr Box kLeftOfPreview{0, 64, 200, 512};


// Both classes together: 97 steps with one sample of each class per step.
constexpr int kSpiralPoints = 194;

// The band starts at the window's left edge, not at the text, so stray pixels in the margin fail
// the comparison too.
Box summary_line(int line) {
    return Box{0, kSummaryY + line * kLineHeight, kPreview.x, kLineHeight};
}

void type_into(ProgramSession& s, const Box& field, const std::string& text) {
    erase_field(s, field);
    type_text(s, text);
}

// Squared distance: callers only compare two of them, so the root is not needed. The largest
// value, 3 * 255 * 255 = 195075, fits an int.
int distance(Rgb p, Rgb q) {
    int dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

// The settings file has to be in place before the program is started.
void start_with_settings(ProgramSession& s, const std::string& settings) {
    write_file(s.folder.at("varentis.conf"), settings);
    start_at_home(s);
}

void click_box(ProgramSession& s, const Box& box) {
    click_at(s, box.x + box.w / 2, box.y + box.h / 2);
}

// Leaves the focus in the field, which type_into relies on. A text of more than 32 characters
// would not be erased completely.
void erase_field(ProgramSession& s, const Box& field) {
    click_box(s, field);
    press_keys(s, std::vector<std::string>(32, "BackSpace"), 5);
}

void empty_form(ProgramSession& s) {
    for (const Box& field : {kLayersField, kEpsilonField, kThresholdField, kPointCountField, kPhaseField,
                             kOffsetField, kColourAField, kColourBField}) {
        erase_field(s, field);
    }
}

// Expects the form to stand on polar coding: the switch is clicked only for cartesian entries.
// With spirals false the sample fields keep what they hold, and an empty test_share leaves its
// field untouched.
void fill_form(ProgramSession& s, const FormEntry& entry) {
    type_into(s, kLayersField, entry.layers);
    type_into(s, kEpsilonField, entry.epsilon);
    type_into(s, kThresholdField, entry.threshold);
    if (entry.spirals) {
        type_into(s, kPointCountField, entry.point_count);
        type_into(s, kPhaseField, entry.phase);
        type_into(s, kOffsetField, entry.offset);
        if (!entry.test_share.empty()) type_into(s, kTestShareField, entry.test_share);
    }
    type_into(s, kColourAField, entry.colour_a);
    type_into(s, kColourBField, entry.colour_b);
    // A switch takes the press and gives the focus up at once, so the colour field is left too.
    if (!entry.polar) click_box(s, kCoordSwitch);
}

// Compares the status line alone, so the message is recognised whatever page is showing above it.
bool wait_for_status(const ProgramSession& s, const std::string& message, bool highlighted,
                     Image& shot, int timeout_ms) {
    const Image expected = with_status(s, bare_reference(s), message, highlighted);
    return wait_for_screen(
        s, [&](const Image& i) { return shows_same(i, expected, kStatusLine); }, shot, timeout_ms);
}

bool shows_network_page(const Image& shot, const Image& network_page) {
    for (const Box& sprite : {kNetworkButton, kTraceButton, kImproveButton, kSaveButton,
                              kDestroyButton}) {
        if (match_share(shot, network_page, sprite, 8) < kSpriteMatch) return false;
    }
    return true;
}

// Message and buttons must match in the same screenshot; a message that fades before the page
// appears does not count.
bool wait_for_network_page(const ProgramSession& s, const std::string& message,
                           const Image& network_page, Image& shot, int timeout_ms) {
    const Image expected = with_status(s, bare_reference(s), message, false);
    return wait_for_screen(
        s,
        [&](const Image& i) {
            return shows_same(i, expected, kStatusLine) && shows_network_page(i, network_page);
        },
        shot, timeout_ms);
}

// The reference has neither map nor panel, so the surroundings must equal it while the panel and
// the preview must differ from it. The message drawn in the reference selects the state: the same
// test recognises a running or a paused training.
bool shows_training_view(const Image& shot, const Image& bare_with_message) {
    return shows_same(shot, bare_with_message, kMenuRow) &&
           shows_same(shot, bare_with_message, kLeftOfPreview) &&
           shows_same(shot, bare_with_message, kBesidePanel) &&
           shows_same(shot, bare_with_message, kBelowPanel) &&
           match_share(shot, bare_with_message, kTrainingPanel, 8) < 0.95 &&
           shows_same(shot, bare_with_message, kStatusLine) &&
           match_share(shot, bare_with_message, kPreview, 8) < 0.5;
}

Image training_reference(const ProgramSession& s) { return with_status(s, bare_reference(s), kTrainingMessage, false); }

// Compares from the window's left edge to one column short of the head's end, leaving what follows
// free. With the text at x = 10 and a head 200 wide, the box is 209 wide and covers columns 0 to
// 208.
bool status_begins_with(const ProgramSession& s, const Image& shot, const std::string& head) {
    const Image expected = with_status(s, bare_reference(s), head, false);
    const Box status = element_box(IdStatusLine);
    return shows_same(shot, expected, Box{0, kStatusLine.y, status.x + label_width(s, head) - 1, kStatusLine.h});
}

// Waits for the final page without requiring the training view, so a training that ends between
// two screenshots is still followed.
bool follow_training(const ProgramSession& s, TrainingShots& shots) {
    const Image network_page = network_reference(s);
    return wait_for_screen(
        s, [&](const Image& shot) { return shows_network_page(shot, network_page); }, shots.result,
        kTrainingWaitMs);
}

const int kMarkHalf = class_mark_side(kPreview.w) / 2;

// A one-pixel square outline reaching h from its centre has (2h + 1)² - (2h - 1)² = 8h pixels: for
// h = 3, 49 - 25 = 24.
int mark_outline_pixels() { return 8 * kMarkHalf; }

MapCount count_map(const Image& shot, Rgb a, Rgb b) {
    MapCount count;
    for (int y = kPreview.y; y < kPreview.y + kPreview.h; ++y) {
        for (int x = kPreview.x; x < kPreview.x + kPreview.w; ++x) {
            Rgb p = pixel(shot, x, y);
            // Outlines are taken out first, or their dark pixels would be credited to the nearer
            // class colour. Where marks overlap, a shared pixel counts once, so the total can be
            // below one full outline per sample.
            if (near(p, kMarkOutline, kOutlineTolerance)) {
                ++count.outline;
                continue;
            }
            int to_a = distance(p, a), to_b = distance(p, b);
            // A pixel equally far from both colours counts for neither.
            if (to_a < to_b) ++count.a;
            if (to_b < to_a) ++count.b;
        }
    }
    return count;
}

Rgb rgb_of(const std::string& hex) {
    // "FF8000" gives 0xFF8000; the shifts and casts keep the low byte each time: 255, 128, 0. Text
    // without a leading hex number makes std::stoul throw.
    unsigned long value = std::stoul(hex, nullptr, 16);
    return Rgb{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
               static_cast<uint8_t>(value)};
}

// Votes over the two-pixel frame just outside a mark: for a half side of 3, 11 * 11 - 7 * 7 = 72
// pixels. Returns 1 for a, -1 for b, the same signs as Mark::colour, and 0 on a tie.
int class_colour_near(const Image& shot, int x, int y, Rgb a, Rgb b) {
    int votes = 0;
    const int reach = kMarkHalf + 2;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // The mark's own square says nothing about what the network answers there.
            if (std::max(std::abs(dx), std::abs(dy)) <= kMarkHalf) continue;
            Rgb p = pixel(shot, x + dx, y + dy);
            // Outlines of neighbouring marks may cross the frame.
            if (near(p, kMarkOutline, kOutlineTolerance)) continue;
            int to_a = distance(p, a), to_b = distance(p, b);
            votes += to_a < to_b ? 1 : (to_b < to_a ? -1 : 0);
        }
    }
    return votes > 0 ? 1 : (votes < 0 ? -1 : 0);
}

// Step m of the spirals lies at radius and angle t = 0.2 (m + 1); class B is class A turned by
// half a turn. Polar coding scales the radius by the largest one, and the map puts radius 1 at
// 200 pixels from the centre of the preview.
std::vector<Mark> polar_spiral_marks() {
    std::vector<Mark> marks;
    // 0.2 * 97 = 19.4, the radius of the last step.
    const double largest = 0.2 * (kSpiralPoints / 2);
    const int centre_x = kPreview.x + kPreview.w / 2, centre_y = kPreview.y + kPreview.h / 2;
    for (int i = 0; i < kSpiralPoints; ++i) {
        // Samples come in pairs: i = 0 and 1 share t = 0.2, i = 192 and 193 share t = 19.4.
        double t = 0.2 * (i / 2 + 1);
        double side = i % 2 == 0 ? 1.0 : -1.0;
        double x = side * t * std::cos(t) / largest, y = side * t * std::sin(t) / largest;
        // Screen rows grow downwards, hence the minus for y. The casts drop the fraction: sample 0
        // lies 2.02 pixels right of the centre and 0.41 above it, so its mark is placed at +2, -1.
        marks.push_back(Mark{static_cast<int>(centre_x + kPreview.w / 2 * x),
                             static_cast<int>(centre_y - kPreview.h / 2 * y), i % 2 == 0 ? 1 : -1});
    }
    return marks;
}

int marks_on_their_colour(const Image& shot, const std::vector<Mark>& marks, Rgb a, Rgb b) {
    int count = 0;
    for (const Mark& m : marks) {
        // A tied vote gives 0, which matches neither class, so an undecided sample is not counted.
        if (class_colour_near(shot, m.x, m.y, a, b) == m.colour) ++count;
    }
    return count;
}

// The dark outer edge of a ring 4 to 6 pixels away on both axes, either way (its edge lies 5 away;
// a pixel's rounding off the ring's centre is allowed for): a training sample's mark ends 3 away,
// and the black cross over a misclassified sample takes the diagonals only.
bool ring_around(const Image& shot, int x, int y) {
    const int directions[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : directions) {
        // Directions are searched separately, so a ring one pixel off centre, with its edge 4 away
        // on one side and 6 on the other, still passes.
        bool edge = false;
        for (int reach = 4; reach <= 6 && !edge; ++reach) {
            edge = near(pixel(shot, x + reach * d[0], y + reach * d[1]), kMarkOutline, kOutlineTolerance);
        }
        if (!edge) return false;
    }
    return true;
}

// Sample count, offset and phase are fixed in the text, so it suits only entries using 194, 0 and
// 0. It ends at the elapsed time's label, whose value changes from run to run.
std::string spiral_summary(const std::string& hidden_layers, int neurons,
                           const std::string& epsilon, const std::string& threshold, bool polar) {
    return "> Configuration: \n" + hidden_layers + " \nNombre de Neurones: " +
           std::to_string(neurons) + "\n\n> Forme\nType de Forme: Spirales\nCodage: " +
           (polar ? "Polaires" : "Cartésiennes") +
           "\nNombre de Points: 194\nOffset: 0, Phase: 0.000000\n\n> Apprentissage\nEpsilon: " +
           epsilon + "\nSeuil: " + threshold + "\nTemps passé: ";
}

// Lines numbered in open, counted from 0, are compared only up to their value, which must merely
// be present. Such a line has to contain ": ", where the value begins.
void expect_summary(const ProgramSession& s, const Image& shot, const std::string& text,
                    const std::vector<int>& open) {
    const Image expected = with_label(s, network_reference(s), text, kSummaryX, kSummaryY, kWhite);
    size_t start = 0;
    for (int line = 0; start < text.size(); ++line) {
        // On the last line find returns npos and min turns it into the text's size; start then
        // passes the end and the loop stops. Blank lines are compared as well, so nothing may be
        // drawn there.
        size_t end = std::min(text.find('\n', start), text.size());
        const std::string words = text.substr(start, end - start);
        start = end + 1;
        const Box band = summary_line(line);
        if (std::find(open.begin(), open.end(), line) == open.end()) {
            EXPECT_TRUE(shows_same(shot, expected, band)) << "summary line \"" << words << "\"";
            continue;
        }
        const int fixed = kSummaryX + label_width(s, words.substr(0, words.rfind(": ") + 2));
        EXPECT_TRUE(shows_same(shot, expected, Box{0, band.y, fixed, band.h}))
            << "summary line \"" << words << "\"";
        // The reference has no value here, so white text pixels show that the program wrote one.
        EXPECT_GT(text_pixels(shot, expected, Box{fixed, band.y, 100, band.h}, kWhite), 20)
            << "no value after \"" << words << "\"";
    }
}

void expect_live_fields(const ProgramSession& s, const Image& shot, const std::string& epsilon,
                        const std::string& threshold, const std::string& colour_a,
                        const std::string& colour_b) {
    const Image page = network_reference(s);
    struct Field {
        Box at;
        std::string text;
    };
    const Field fields[] = {{kLiveEpsilonField, epsilon}, {kLiveThresholdField, threshold},
                            {kLiveColourAField, colour_a}, {kLiveColourBField, colour_b}};
    for (const Field& f : fields) {
        EXPECT_TRUE(shows_same(shot, with_field_text(s, page, f.at, f.text), f.at))
            << "the field at " << describe(f.at) << " does not read " << f.text;
    }
}

std::string saved_network(const ProgramSession& s, const std::string& name) {
    return read_file<std::string>(s.folder.path + "/neu/" + name + ".vrt");
}

// Reads four bytes, lowest first, whatever the host's byte order: C2 00 00 00 gives 194.
int32_t file_int(const std::string& bytes, size_t offset) {
    if (offset + 4 > bytes.size()) throw std::runtime_error("the file ends before its fields");
    uint32_t value = 0;
    // Without the cast to uint8_t, a byte from 0x80 up could be sign-extended where char is signed
    // and overwrite the higher bits.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    return static_cast<int32_t>(value);
}

double file_real(const std::string& bytes, size_t offset) {
    if (offset + 8 > bytes.size()) throw std::runtime_error("the file ends before its fields");
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<uint8_t>(bytes[offset + i]);
    double value;
    // Copies the bit pattern unchanged: six zero bytes, then F0 3F, give 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

::testing::AssertionResult save_destroy_and_load(ProgramSession& s, const std::string& name) {
    // The order matters: the network must be saved before it is destroyed, and loading then has to
    // bring it back from the file. Fields are not erased first, so both name fields must be empty
    // on entry.
    const struct {
        const Box* field;  // typed into before the button, or null
        const Box& button;
        const char* status;
    } steps[] = {
        {&kSaveNameField, kSaveButton, "Réseau Sauvegardé avec succès"},
        {nullptr, kDestroyButton, "Réseau détruit"},
        {&kNameField, kLoadButton, "Réseau Chargé avec succès"},
    };
    for (const auto& step : steps) {
        if (step.field) {
            click_box(s, *step.field);
            type_text(s, name);
        }
        click_box(s, step.button);
        Image shot;
        // Waiting for the message keeps the next click from overtaking the current step; the first
        // missing message ends the sequence and is named in the failure.
        if (!wait_for_status(s, step.status, false, shot)) return ::testing::AssertionFailure() << "no \"" << step.status << "\"";
    }
    return ::testing::AssertionSuccess();
}

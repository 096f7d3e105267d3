// The soak: a seeded random person at the real program's window, at a person's pace and faster.
// Clicks and drags on and between the elements of every page, typing into every field with 0 to
// 150 ms between keys and the focus moved on right after the last key, Tab and Return, keys held
// down long enough for the key repeat, Escape during trainings and while their result is drawn,
// saving and loading under names that the plain-name rule accepts and refuses, and the window
// closed at random moments. Where the program asks before throwing work away (a quit,
// "Détruire", "Apprendre", "Charger", a save onto another network's file), the person mostly
// presses again, as a person who meant it would. After every step it checks what a person
// would see:
//   - the program still runs, unless the step was a quit ("Quitter [ESC]", a fresh Escape outside
//     a training, the window closed): then it has ended with exit code 0 and printed nothing, at
//     the first press only when nothing it knows of was unsaved (a network it trained, points
//     it placed), else after asking and a second press;
//   - every network file in neu/ reads back whole, and nothing was written outside neu/;
//   - a value typed into a live field of the network page and then saved is the value typed;
//   - the window shows one of the pages (or the training view).
// VARENTIS_SOAK_SEED replays a seed (the seed is printed first), VARENTIS_SOAK_SECONDS sets the
// length. A failing run keeps its last screenshots, the program's output, the steps taken and
// neu/ in soak-failures/seed-<seed>/ of the folder the test runs in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/network.h"
#include "sets/network_file.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"
#include "workshop/training_session.h"
#include "workshop/unsaved_work.h"

namespace fs = std::filesystem;

namespace {

constexpr long kDefaultSeconds = 150;
constexpr size_t kShotsKept = 12;
constexpr int kMaxKeyGapMs = 150;
// SDL takes a release and a press of one key less than 2 ms apart for the X server's key repeat
// and drops that press. No person presses a key again so fast, so a run of keys that repeats a
// key keeps them at least this far apart.
constexpr int kSameKeyGapMs = 10;
constexpr int kPageWaitMs = 3000;      // a page drawn after a step, transitions included
constexpr int kBusyWaitMs = 120000;    // the longest training or map of the soak's networks
constexpr int kOwnTrainingMs = 15000;  // a training the soak did not start, before its Escape
constexpr int kSaveWaitMs = 10000;
constexpr int kEraseKeys = 48;      // more than any text the soak types into a field
constexpr int kFieldCapacity = 256;  // bytes of a field's text, terminator included
constexpr int kCaretWidth = 20;      // an empty field's caret lies within this many pixels

enum class Page { Home, Form, Network, Drawing, Busy, Unknown };

const char* page_name(Page p) {
    switch (p) {
    case Page::Home: return "home";
    case Page::Form: return "creation form";
    case Page::Network: return "network page";
    case Page::Drawing: return "drawing page";
    case Page::Busy: return "training view";
    case Page::Unknown: return "no page";
    }
    return "?";
}

// What the soak knows of a piece of work: a file holds it, none does, or it can't tell (a random
// click may have saved, changed or dropped it).
enum class Kept { Saved, Unsaved, Unknown };

// The soak's failure: what went wrong; the artefacts are kept before the test fails with it.
struct SoakFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Shot {
    std::string label;
    Image image;
};

// The pictures the pages are told apart by, composed once per soak.
struct PageReferences {
    Image home, form, network, drawing, bare;
};

// The menu bar's row: plain background in the training view, as around its panel.
constexpr Box kMenuRow{0, 24, 800, 40};
constexpr Box kPresentation{0, 104, 800, 192};
constexpr double kSpriteMatch = 0.75;
// How long the drawing area is watched for the points of a drag (ms): a drag too quick for
// dessin_ms may place none, so this is spent only then, or on a machine very busy indeed.
constexpr int kPlacedPointsWaitMs = 3000;

bool sprite_shown(const Image& shot, const Image& reference, const Box& box) {
    return match_share(shot, reference, box, 8) >= kSpriteMatch;
}

Page classify(const Image& shot, const PageReferences& r) {
    if (match_share(shot, r.bare, kMenuRow, 8) > 0.97 &&
        match_share(shot, r.bare, kBesidePanel, 8) > 0.97 && match_share(shot, r.bare, kBelowPanel, 8) > 0.97) {
        return Page::Busy;
    }
    if (!sprite_shown(shot, r.home, kQuitButton) || !sprite_shown(shot, r.home, kCreateButton)) {
        return Page::Unknown;
    }
    if (shows_network_page(shot, r.network)) return Page::Network;
    if (sprite_shown(shot, r.form, kLearnButton) && sprite_shown(shot, r.form, kLoadButton)) {
        return Page::Form;
    }
    if (sprite_shown(shot, r.drawing, kBackButton) && sprite_shown(shot, r.drawing, kClassSwitch)) {
        return Page::Drawing;
    }
    if (text_pixels(shot, r.home, kPresentation, kWhite) > 200) return Page::Home;
    return Page::Unknown;
}

// Elements of each page a random click or drag may reach ("Quitter [ESC]" only by a quit step).
const std::vector<Box> kMenuBoxes = {kCreateButton, kNetworkButton, kHomeIcon};
const std::vector<Box> kFormBoxes = {kNameField,      kLoadButton,   kLayersField, kEpsilonField,
                                     kThresholdField, kCoordSwitch,  kShapeSwitch, kPointCountField,
                                     kPhaseField,     kOffsetField,  kColourAField, kColourBField,
                                     kLearnButton,    kDrawButton,   kSpiralItem,   kCustomItem};
const std::vector<Box> kNetworkBoxes = {kLiveEpsilonField, kLiveThresholdField, kLiveColourAField,
                                        kLiveColourBField, kTraceButton,        kImproveButton,
                                        kSaveNameField,    kSaveButton,         kDestroyButton,
                                        kPreview};
const std::vector<Box> kDrawingBoxes = {kDrawingArea, kClassSwitch, kClassAItem, kClassBItem,
                                        kUndoButton,  kClearButton, kBackButton};
const std::vector<Box> kFormFields = {kNameField,       kLayersField, kEpsilonField,
                                      kThresholdField,  kPointCountField, kPhaseField,
                                      kOffsetField,     kColourAField, kColourBField};
const std::vector<Box> kNetworkFields = {kLiveEpsilonField, kLiveThresholdField,
                                         kLiveColourAField, kLiveColourBField, kSaveNameField};

bool inside(const Box& b, int x, int y) {
    return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
}

// Names for "Sauvegarder" and "Charger": plain ones, and ones the plain-name rule refuses
// because they would lead out of neu/ or name nothing.
const std::vector<std::string> kPlainNames = {"essai", "réseau", "deux mots", "v.2", "default",
                                              "Spirales-1"};
const std::vector<std::string> kRefusedNames = {"../dehors", "a/b", "..", ".", "", "x\\y",
                                                "/tmp/varentis-soak"};

// What a person types into a field without meaning anything by it.
const std::vector<std::string> kTypedCharacters = characters_of("abcdefxyzABCF0123456789 .,-+eé");

class Soak {
public:
    Soak(uint32_t seed, long seconds) : seed_(seed), rng_(seed), seconds_(seconds) {}

    void run() {
        start_with_settings(s_, kQuickTraining);
        refs_ = PageReferences{home_reference(s_), form_reference(s_), network_reference(s_),
                               drawing_reference(s_, true), bare_reference(s_)};
        page_ = Page::Home;
        const long long end = now_ms() + seconds_ * 1000;
        while (now_ms() < end) {
            ++step_;
            one_step();
        }
        std::printf("soak: %d steps in %ld s, %d values checked in saved files, %d restarts, "
                    "%d fields erased to their capacity, %d questions answered by a second press\n",
                    step_, seconds_, checked_values_, restarts_, whole_erases_, answered_);
    }

    // Writes what a failure leaves for its post-mortem; returns the folder.
    std::string keep_artefacts(const std::string& why) {
        const std::string folder = "soak-failures/seed-" + std::to_string(seed_);
        std::error_code error;
        fs::remove_all(folder, error);
        fs::create_directories(folder, error);
        int n = 0;
        for (const Shot& shot : shots_) {
            char name[64];
            std::snprintf(name, sizeof name, "/%02d.bmp", n++);
            try {
                save_picture(shot.image, folder + name);
            } catch (const std::exception&) {
                // a screenshot that can't be written leaves the others and the steps
            }
            log_.push_back("screenshot " + std::string(name + 1) + ": " + shot.label);
        }
        log_.push_back("failure: " + why);
        write_text(folder + "/steps.txt", join(log_));
        write_text(folder + "/output.txt",
                   earlier_output_ + program_output(s_) + "\n--- standard error ---\n" +
                       read_file<std::string>(s_.folder.path + "/stderr.txt"));
        fs::copy(s_.folder.path + "/neu", folder + "/neu", fs::copy_options::recursive, error);
        return fs::absolute(folder).string();
    }

private:
    // ---- randomness

    int draw(int n) { return n > 0 ? static_cast<int>(rng_() % static_cast<uint32_t>(n)) : 0; }
    bool chance(int percent) { return draw(100) < percent; }
    int between(int low, int high) { return low + draw(high - low + 1); }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(draw(static_cast<int>(items.size())))];
    }

    // ---- the record of the run

    void note(const std::string& what) {
        char head[32];
        std::snprintf(head, sizeof head, "%5d %7.1f s ", step_, (now_ms() - started_) / 1000.0);
        log_.push_back(head + what);
    }

    [[noreturn]] void fail(const std::string& what) {
        throw SoakFailure("step " + std::to_string(step_) + " after " +
                          std::to_string((now_ms() - started_) / 1000) + " s: " + what);
    }

    static std::string join(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    static void write_text(const std::string& path, const std::string& text) {
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }

    // A screenshot, kept among the last few; of a run of shots with the same label (polls while
    // waiting) only the latest is kept.
    Image shot(const std::string& label) {
        Image image = shoot(s_);
        const std::string kept = std::to_string(step_) + " " + label;
        if (!shots_.empty() && shots_.back().label == kept) shots_.pop_back();
        shots_.push_back(Shot{kept, image});
        if (shots_.size() > kShotsKept) shots_.pop_front();
        return image;
    }

    // ---- the person's hands

    void pause(int low, int high) { pause_ms(between(low, high)); }

    void point_in(const Box& b, int& x, int& y) {
        x = b.x + draw(b.w);
        y = b.y + draw(b.h);
    }

    // A point of the window off "Quitter [ESC]", on an element of the page most of the time.
    void any_point(int& x, int& y) {
        const std::vector<Box>& boxes = page_boxes();
        if (!boxes.empty() && chance(75)) return point_in(pick(boxes), x, y);
        do {
            x = draw(800);
            y = draw(600);
        } while (inside(kQuitButton, x, y));
    }

    const std::vector<Box>& page_boxes() {
        static const std::vector<Box> none;
        switch (page_) {
        case Page::Form: return chance(20) ? kMenuBoxes : kFormBoxes;
        case Page::Network: return chance(20) ? kMenuBoxes : kNetworkBoxes;
        case Page::Drawing: return chance(20) ? kMenuBoxes : kDrawingBoxes;
        case Page::Home: return kMenuBoxes;
        default: return none;
        }
    }

    void click_in(const Box& b) {
        int x, y;
        point_in(b, x, y);
        click_at(s_, x, y);
    }

    // Empties the focused field: BackSpace as often as the soak's own texts need, and, when
    // the field still shows text (a live field can show a number of up to its whole capacity,
    // 255 characters), as often as the field can hold.
    void erase_field(const Box& field) {
        press_keys(s_, std::vector<std::string>(kEraseKeys, "BackSpace"), 3);
        if (field_shows_text(field)) {
            note("the field at " + describe(field) + " still shows text: erased to its capacity");
            ++whole_erases_;
            press_keys(s_, std::vector<std::string>(kFieldCapacity, "BackSpace"), 3);
        }
    }

    // Whether the field shows dark ink right of where an empty field's caret stands.
    bool field_shows_text(const Box& field) {
        pause_ms(100);  // the keys reach the screen within a frame or two
        const Image i = shoot(s_);
        for (int y = field.y + 2; y < field.y + field.h - 2; ++y) {
            for (int x = field.x + kCaretWidth; x < field.x + field.w - 2; ++x) {
                const Rgb p = pixel(i, x, y);
                if (p.r < 96 && p.g < 96 && p.b < 96) return true;
            }
        }
        return false;
    }

    // Types text in runs of one to four keys, each run at its own pace of 0 to 150 ms a key.
    // With fields to leave to, the focus moves on right after the last key, in the same run of
    // xdotool: a click elsewhere or on one of the fields, Tab or Return.
    void type_keys(const std::string& text, const std::vector<Box>* leave_to = nullptr) {
        const std::vector<std::string> characters = characters_of(text);
        size_t at = 0;
        while (at < characters.size()) {
            const size_t run = std::min(characters.size() - at, static_cast<size_t>(between(1, 4)));
            std::string part;
            for (size_t k = 0; k < run; ++k) part += characters[at + k];
            at += run;
            const int gap = key_gap(keysyms_of(part));
            if (at < characters.size() || !leave_to) {
                press_keys(s_, keysyms_of(part), gap);
                continue;
            }
            int x = kRestX, y = kRestY;
            switch (draw(4)) {
            case 0: type_then_key(s_, part, gap, "Tab"); break;
            case 1: type_then_key(s_, part, gap, "Return"); break;
            case 2: point_in(pick(*leave_to), x, y); [[fallthrough]];
            default: type_then_click(s_, part, gap, x, y); break;
            }
        }
        if (text.empty() && leave_to) press_key(s_, "Tab");
    }

    // The pace of a run of keys: 0 to kMaxKeyGapMs between them, at least kSameKeyGapMs when
    // the run presses a key twice in a row.
    int key_gap(const std::vector<std::string>& keysyms) {
        const int gap = between(0, kMaxKeyGapMs);
        for (size_t k = 1; k < keysyms.size(); ++k) {
            if (keysyms[k] == keysyms[k - 1]) return std::max(gap, kSameKeyGapMs);
        }
        return gap;
    }

    std::string random_text(int longest) {
        std::string text;
        const int n = between(1, longest);
        for (int i = 0; i < n; ++i) {
            text += kTypedCharacters[static_cast<size_t>(draw(static_cast<int>(kTypedCharacters.size())))];
        }
        return text;
    }

    // Up to three hidden layers of at most 60 neurons: every map of the soak stays quick.
    std::string small_layers() {
        std::string text;
        const int layers = between(1, 3);
        for (int i = 0; i < layers; ++i) text += (i ? " " : "") + std::to_string(between(1, 60));
        return text;
    }

    // A number whose last typed digit changes its value when lost.
    std::string real_text() {
        std::string text = chance(50) ? "0.0" : "0.";
        const int digits = between(1, 3);
        for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + draw(10));
        return text + static_cast<char>('1' + draw(9));
    }

    std::string colour_text() {
        static const char kHex[] = "0123456789ABCDEF";
        std::string text;
        for (int i = 0; i < 5; ++i) text += kHex[draw(16)];
        return text + kHex[1 + draw(15)];
    }

    // ---- checks after each step

    // The window shows one of the pages; gives it. Waits for a page through transitions.
    Page look() {
        rest_pointer(s_);
        const long long deadline = now_ms() + kPageWaitMs;
        for (;;) {
            Page p = classify(shot("look"), refs_);
            if (p != Page::Unknown || now_ms() > deadline) return p;
            pause_ms(100);
        }
    }

    void check_running(const char* after) {
        ChildEnd end = wait_program_end(s_, 0);
        if (end.ended) fail(std::string("the program ended (") + describe(end) + ") after " + after);
    }

    // The program ends by itself with exit code 0 and nothing on its output; it is started again.
    void expect_quit(const char* how) {
        ChildEnd end = ended_.ended ? ended_ : wait_program_end(s_, kExitWaitMs);
        ended_ = ChildEnd{};
        if (!end.ended) fail(std::string("the program still runs after ") + how);
        if (describe(end) != "exit code 0") fail(std::string(how) + " ended it with " + describe(end));
        const std::string output = program_output(s_);
        if (!output.empty()) fail(std::string(how) + " and the program printed \"" + output + "\"");
        earlier_output_ += output + read_file<std::string>(s_.folder.path + "/stderr.txt") +
                           "--- run ended by " + std::string(how) + " ---\n";
        ++restarts_;
        start_at_home(s_);
        page_ = Page::Home;
        network_ = points_ = Kept::Saved;
    }

    // Every file in neu/ reads back as a whole network; nothing else appeared in the folder but
    // the log of the trainings.
    void check_files() {
        const std::string root = s_.folder.path;
        static const std::vector<std::string> kOwn = {"ressources", "neu", "stdout.txt",
                                                      "stderr.txt", "varentis.conf", "journal.csv"};
        for (const auto& entry : fs::directory_iterator(root)) {
            const std::string name = entry.path().filename().string();
            if (std::find(kOwn.begin(), kOwn.end(), name) == kOwn.end()) {
                fail("\"" + name + "\" was written outside neu/");
            }
        }
        if (fs::exists("/tmp/varentis-soak.vrt")) fail("a network was written to /tmp");
        for (const auto& entry : fs::directory_iterator(root + "/neu")) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file()) fail("neu/" + name + " is not a file");
            if (entry.path().extension() != ".vrt") continue;  // a save being written
            const std::string bytes = read_file<std::string>(entry.path().string());
            Network read{};
            const int32_t ok = decode_network(
                read, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1.0);
            if (ok) release_network(read);
            if (!ok) {
                fail("neu/" + name + " does not read back (" + std::to_string(bytes.size()) +
                     " bytes)");
            }
        }
    }

    void settle(const char* what) {
        check_running(what);
        check_files();
        page_ = look();
        if (page_ == Page::Unknown) fail(std::string("the window shows no page after ") + what);
    }

    // ---- what the program says in its status line

    // The status line as it reads message, composed once per message.
    const Image& status_reference(const std::string& message, bool highlighted) {
        const std::string key = message + (highlighted ? "|orange" : "|white");
        auto found = statuses_.find(key);
        if (found == statuses_.end()) {
            found = statuses_.emplace(key, with_status(s_, refs_.bare, message, highlighted)).first;
        }
        return found->second;
    }

    bool shows_status(const Image& i, const std::string& message, bool highlighted) {
        return shows_same(i, status_reference(message, highlighted), kStatusLine);
    }

    // The status line asks the question of confirm, whatever it says is unsaved.
    bool shows_question(const Image& i, Confirm confirm) {
        char text[256];
        for (const int32_t lost : {kNetworkUnsaved, kPointsUnsaved, kNetworkUnsaved | kPointsUnsaved}) {
            confirm_message(confirm, lost, text, sizeof text);
            if (shows_status(i, text, true)) return true;
            if (confirm == ConfirmReplaceFile) break;  // one text whatever is unsaved
        }
        return false;
    }

    // Waits for the question of confirm; false when the program ended or timeout_ms passed.
    bool wait_question(Confirm confirm, int timeout_ms) {
        const long long deadline = now_ms() + timeout_ms;
        for (;;) {
            if (shows_question(shot("question?"), confirm)) return true;
            if (program_ended() || now_ms() > deadline) return false;
            pause_ms(50);
        }
    }

    // Whether the program has ended; its end is kept for expect_quit, since it is reaped here.
    bool program_ended() {
        if (!ended_.ended) ended_ = wait_program_end(s_, 0);
        return ended_.ended;
    }

    // Waits a little for message; false when it does not come.
    bool wait_status(const std::string& message, bool highlighted, int timeout_ms = 1000) {
        const long long deadline = now_ms() + timeout_ms;
        for (;;) {
            if (shows_status(shot("status?"), message, highlighted)) return true;
            if (now_ms() > deadline) return false;
            pause_ms(50);
        }
    }

    enum class Answer { NotAsked, PressedAgain, KeptTheWork };

    // After a press that may ask: when its question comes, the person mostly presses again, the
    // way a person who meant it would; sometimes they keep their work.
    Answer answer_question(Confirm confirm, const std::function<void()>& press_again) {
        if (!wait_question(confirm, 400)) return Answer::NotAsked;
        if (chance(20)) {
            note("asked: kept the work");
            return Answer::KeptTheWork;
        }
        note("asked: pressed again");
        ++answered_;
        press_again();
        return Answer::PressedAgain;
    }

    // What a step may have done to the work, by the page it was taken on: on the form and the
    // network page anything (a save, a load, a training, a destroy); on the drawing page the
    // points only; on the home page nothing.
    void anything_may_have_changed() {
        if (page_ == Page::Form || page_ == Page::Network) network_ = points_ = Kept::Unknown;
        if (page_ == Page::Drawing) points_ = Kept::Unknown;
    }

    // A field typed into, or the focus moved, on the network page: an edit of the network, which
    // saves nothing.
    void network_may_have_changed() {
        if (page_ == Page::Network && network_ == Kept::Saved) network_ = Kept::Unknown;
    }

    // A network just saved: points it may hold are saved with it.
    void network_saved() {
        network_ = Kept::Saved;
        if (points_ == Kept::Unsaved) points_ = Kept::Unknown;
    }

    // ---- trainings

    // After "Apprendre" or "Améliorer", or a click that may have started one: follows it to its
    // end. Escape is pressed only while the soak knows the training goes on (it set a threshold
    // that is never met, or the training has run for long); the training ends then, whatever
    // the repeats, and the program goes on. A second Escape falls while the result is drawn
    // when its map is slow (the soak's "60 60"), or just after it: neither ends the program.
    // A training seen leaves its network unsaved; one not seen may have run too fast to catch.
    void follow_training(bool endless, bool slow_map = false) {
        const bool seen = follow_training_to_its_end(endless, slow_map);
        followed_training_until_ = now_ms();
        if (seen) {
            network_ = Kept::Unsaved;
        } else if (network_ == Kept::Saved) {
            network_ = Kept::Unknown;
        }
    }

    // Whether the training view was seen. The window closed during the training asks, for the
    // network it leaves unsaved, once the training and its map are over; the person closes it
    // again.
    bool follow_training_to_its_end(bool endless, bool slow_map) {
        const long long seen_by = now_ms() + 5000;
        Page p = Page::Unknown;
        while ((p = classify(shot("training?"), refs_)) != Page::Busy && now_ms() < seen_by) {
            check_running("a click on \"Apprendre\" or \"Améliorer\"");
            pause_ms(50);
        }
        if (p != Page::Busy) return false;  // refused, or over before a screenshot caught it
        if (!endless) {
            if (wait_not_busy(kOwnTrainingMs)) return true;
            note("the training goes on: Escape");
        }
        switch (draw(slow_map ? 6 : 5)) {
        case 0:
            note("window closed during the training");
            request_close(s_.x, s_.window.id);
            if (!wait_question(ConfirmWindowClose, kBusyWaitMs)) {
                fail("closing the window during a training did not ask for the trained network");
            }
            note("asked for the network: closed again");
            request_close(s_.x, s_.window.id);
            expect_quit("closing the window twice during a training");
            return false;
        case 1:
        case 2: {
            const int ms = between(300, 1500);
            note("Escape held " + std::to_string(ms) + " ms during the training");
            pause(0, 1500);
            key_down(s_, "Escape");
            pause_ms(ms);
            key_up(s_, "Escape");
            break;
        }
        case 5: {
            const int gap = between(20, 150);
            note("Escape, and again " + std::to_string(gap) + " ms later while the result is drawn");
            pause(0, 1500);
            press_key(s_, "Escape");
            pause_ms(gap);
            press_key(s_, "Escape");
            break;
        }
        default:
            note("Escape during the training");
            pause(0, 3000);
            press_key(s_, "Escape");
            break;
        }
        if (!wait_not_busy(kBusyWaitMs)) fail("the training or its map never ended");
        return true;
    }

    // False when the training view is still up after timeout_ms.
    bool wait_not_busy(int timeout_ms) {
        const long long deadline = now_ms() + timeout_ms;
        while (now_ms() < deadline) {
            check_running("Escape during a training, or its result being drawn");
            if (classify(shot("training"), refs_) != Page::Busy) return true;
            pause_ms(100);
        }
        return false;
    }

    // ---- steps on every page

    void random_click() {
        int x, y;
        any_point(x, y);
        note("click at " + std::to_string(x) + "," + std::to_string(y));
        anything_may_have_changed();
        click_at(s_, x, y);
        after_a_click();
    }

    void random_drag() {
        int x, y;
        any_point(x, y);
        note("drag from " + std::to_string(x) + "," + std::to_string(y));
        anything_may_have_changed();
        press_at(s_, x, y);
        const int moves = between(1, 6);
        for (int i = 0; i < moves; ++i) {
            any_point(x, y);
            move_to(s_, x, y);
            pause(0, 120);
        }
        any_point(x, y);
        release_at(s_, x, y);
        after_a_click();
    }

    // A click may have started a training or a map: wait for it like a person, Escape if long.
    void after_a_click() {
        pause_ms(60);
        if (classify(shot("after a click"), refs_) == Page::Busy) follow_training(false);
    }

    void random_typing() {
        const std::vector<Box>& fields = page_ == Page::Network ? kNetworkFields : kFormFields;
        const Box field = pick(fields);
        click_in(field);
        const bool layers = field.x == kLayersField.x && field.y == kLayersField.y;
        if (layers || chance(60)) erase_field(field);
        const std::string text = layers ? small_layers() : random_text(12);
        note("typing \"" + text + "\" into the field at " + describe(field));
        network_may_have_changed();
        if (field.x == kNameField.x && field.y == kNameField.y) anything_may_have_changed();
        type_keys(text, chance(70) ? &fields : nullptr);
    }

    void tab_and_return() {
        std::vector<std::string> keys;
        const int n = between(1, 4);
        for (int i = 0; i < n; ++i) keys.push_back(chance(60) ? "Tab" : "Return");
        std::string names;
        for (const auto& k : keys) names += k + " ";
        note("keys " + names);
        network_may_have_changed();
        if (page_ == Page::Form) anything_may_have_changed();  // Return in the name field loads
        press_keys(s_, keys, key_gap(keys));
        after_a_click();  // Return in the name field loads, in the save field saves
    }

    void hold_key() {
        static const std::vector<std::string> kHeld = {"BackSpace", "a", "z", "e", "BackSpace"};
        const std::string key = pick(kHeld);
        const int ms = between(300, 1200);
        note("key " + key + " held " + std::to_string(ms) + " ms");
        network_may_have_changed();
        key_down(s_, key);
        pause_ms(ms);
        key_up(s_, key);
    }

    void menu() {
        const Box b = pick(kMenuBoxes);
        note("menu at " + describe(b));
        click_in(b);
    }

    void quit() {
        // A click may have started a training that the last look did not catch yet: an Escape
        // then goes to the training, and the menu bar is not there to click.
        if (classify(shot("before quitting"), refs_) == Page::Busy) {
            note("a training runs: no quit");
            follow_training(false);
            return;
        }
        struct Way {
            const char* how;
            Confirm confirm;
        };
        static const Way kWays[] = {{"\"Quitter [ESC]\"", ConfirmQuitButton},
                                    {"a fresh Escape outside a training", ConfirmEscape},
                                    {"closing the window", ConfirmWindowClose}};
        const Way& way = kWays[draw(3)];
        note(std::string(way.how) + " on the " + page_name(page_));
        if (way.confirm == ConfirmEscape) {
            // An Escape just after a training still belongs to it; a person quitting has
            // looked at the result first.
            pause_ms(static_cast<int>(std::max(0LL, followed_training_until_ + kEscapeGraceMs + 100 - now_ms())));
        }
        const bool must_ask = network_ == Kept::Unsaved || points_ == Kept::Unsaved;
        const bool may_ask = must_ask || network_ == Kept::Unknown || points_ == Kept::Unknown;
        quit_by(way.confirm);
        if (!may_ask) return expect_quit(way.how);
        // Nothing unsaved is lost at the first press: the program asks, and goes on running.
        if (wait_question(way.confirm, 2000)) {
            check_running(way.how);
            note("asked for unsaved work: again");
            ++answered_;
            quit_by(way.confirm);
        } else if (must_ask) {
            fail(std::string(way.how) + " did not ask, with work unsaved (" +
                 (program_ended() ? "the program ended" : "no question") + ")");
        }
        expect_quit(way.how);
    }

    void quit_by(Confirm confirm) {
        switch (confirm) {
        case ConfirmQuitButton: click_in(kQuitButton); break;
        case ConfirmEscape: press_key(s_, "Escape"); break;
        default: request_close(s_.x, s_.window.id); break;
        }
    }

    // ---- the creation form

    void fill(const Box& field, const std::string& text) {
        click_in(field);
        erase_field(field);
        type_keys(text, &kFormFields);
    }

    void learn() {
        const bool endless = chance(60);
        const std::string layers = endless && chance(50) ? "60 60" : small_layers();
        note("learning " + layers + (endless ? ", never reaching its threshold" : ""));
        click_in(kShapeSwitch);
        click_in(kSpiralItem);
        fill(kLayersField, layers);
        fill(kEpsilonField, chance(80) ? "0.05" : real_text());
        fill(kThresholdField, endless ? "-1" : "0.1");
        fill(kPointCountField, chance(50) ? "194" : std::to_string(between(20, 300)));
        fill(kPhaseField, chance(70) ? "0" : "1.5");
        fill(kOffsetField, chance(70) ? "0" : std::to_string(between(1, 20)));
        fill(kColourAField, colour_text());
        fill(kColourBField, colour_text());
        click_in(kLearnButton);
        if (answer_question(ConfirmLearn, [&] { click_in(kLearnButton); }) == Answer::KeptTheWork) {
            return;
        }
        follow_training(endless, layers == "60 60");
    }

    void load() {
        const std::string name = chance(70) ? pick(kPlainNames) : pick(kRefusedNames);
        note("\"Charger\" \"" + name + "\"");
        click_in(kNameField);
        erase_field(kNameField);
        type_keys(name);
        const bool by_button = chance(50);
        const auto press = [&] {
            if (by_button) {
                click_in(kLoadButton);
            } else {
                press_key(s_, "Return");
            }
        };
        press();
        if (answer_question(ConfirmLoad, press) == Answer::KeptTheWork) return;
        if (wait_status("Réseau Chargé avec succès", false)) network_ = points_ = Kept::Saved;
    }

    // ---- the network page

    // Types a value into a live field, leaves it at once, saves, and reads the file back.
    void live_value_saved() {
        struct Live {
            Box field;
            const char* what;
            bool colour;
        };
        static const std::vector<Live> kLive = {{kLiveEpsilonField, "epsilon", false},
                                                {kLiveThresholdField, "threshold", false},
                                                {kLiveColourAField, "colour A", true},
                                                {kLiveColourBField, "colour B", true}};
        const Live& live = pick(kLive);
        const std::string value = live.colour ? colour_text() : real_text();
        const std::string name = "vif" + std::to_string(step_);
        note("\"" + value + "\" typed into " + live.what + ", then saved as " + name);
        click_in(live.field);
        erase_field(live.field);
        type_keys(value, &kNetworkFields);
        save_as(name);

        const std::string path = s_.folder.path + "/neu/" + name + ".vrt";
        const long long deadline = now_ms() + kSaveWaitMs;
        Network read{};
        for (;;) {
            const std::string bytes = read_file<std::string>(path);
            if (!bytes.empty() &&
                decode_network(read, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                               1.0)) {
                break;
            }
            check_running("\"Sauvegarder\"");
            if (now_ms() > deadline) fail("\"Sauvegarder\" as " + name + " wrote no file");
            pause_ms(100);
        }
        std::string saved;
        bool same = false;
        if (live.colour) {
            const uint8_t* c = read.colours[live.what[7] == 'A' ? 0 : 1];
            char text[8];
            std::snprintf(text, sizeof text, "%02X%02X%02X", c[0], c[1], c[2]);
            saved = text;
            same = saved == value;
        } else {
            const double v = live.what[0] == 'e' ? read.epsilon : read.threshold;
            saved = std::to_string(v);
            same = v == std::strtod(value.c_str(), nullptr);
        }
        release_network(read);
        network_saved();
        if (!same) {
            fail(std::string("\"") + value + "\" typed into " + live.what + " was saved as " +
                 saved);
        }
        ++checked_values_;
    }

    void save_as(const std::string& name) {
        click_in(kSaveNameField);
        erase_field(kSaveNameField);
        type_keys(name);
        click_in(kSaveButton);  // Return in the save field does not save
    }

    void save_named() {
        const bool plain = chance(60);
        const std::string name = plain ? pick(kPlainNames) : pick(kRefusedNames);
        note("\"Sauvegarder\" \"" + name + "\"");
        save_as(name);
        if (answer_question(ConfirmReplaceFile, [&] { click_in(kSaveButton); }) ==
            Answer::KeptTheWork) {
            return;
        }
        if (wait_status("Réseau Sauvegardé avec succès", false)) network_saved();
    }

    void destroy() {
        note("\"Détruire\"");
        click_in(kDestroyButton);
        if (answer_question(ConfirmDestroy, [&] { click_in(kDestroyButton); }) ==
            Answer::KeptTheWork) {
            return;
        }
        if (wait_status("Réseau détruit", false)) network_ = Kept::Saved;  // none is held
    }

    // "Améliorer" with a threshold never met, so that Escape surely falls into the training.
    void improve() {
        note("\"Améliorer\" with the threshold -1");
        click_in(kLiveThresholdField);
        erase_field(kLiveThresholdField);
        type_keys("-1");
        click_at(s_, kRestX, kRestY);
        pause_ms(100);
        click_in(kImproveButton);
        follow_training(true);
    }

    void page_button(const Box& b, const char* what) {
        note(what);
        click_in(b);
        after_a_click();
    }

    // ---- the drawing page

    // Points that show on the area are new, and no file holds them; a drag too quick for the
    // pace of dessin_ms may place none.
    void place_points() {
        int x, y;
        const Image before = shot("before placing");
        if (points_ == Kept::Saved) points_ = Kept::Unknown;
        point_in(kDrawingArea, x, y);
        note("points placed from " + std::to_string(x) + "," + std::to_string(y));
        press_at(s_, x, y);
        const int moves = between(1, 8);
        for (int i = 0; i < moves; ++i) {
            point_in(kDrawingArea, x, y);
            move_to(s_, x, y);
            pause(10, 120);
        }
        release_at(s_, x, y);
        // The points reach the screen within a frame or two, later on a busy machine: the area
        // is looked at until it changes, for a while longer than any frame takes.
        const long long deadline = now_ms() + kPlacedPointsWaitMs;
        while (shows_same(shot("after placing"), before, kDrawingArea)) {
            if (now_ms() > deadline) return;
            pause_ms(50);
        }
        points_ = Kept::Unsaved;
    }

    // ---- one step

    struct Choice {
        int weight;
        std::function<void()> act;
    };

    void one_step() {
        std::vector<Choice> choices = {
            {12, [&] { random_click(); }},   {8, [&] { random_drag(); }},
            {4, [&] { tab_and_return(); }},  {4, [&] { hold_key(); }},
            {4, [&] { menu(); }},            {1, [&] { quit(); }},
        };
        switch (page_) {
        case Page::Form:
            choices.push_back({10, [&] { random_typing(); }});
            choices.push_back({30, [&] { learn(); }});
            choices.push_back({4, [&] { load(); }});
            break;
        case Page::Network:
            choices.push_back({8, [&] { random_typing(); }});
            choices.push_back({30, [&] { live_value_saved(); }});
            choices.push_back({5, [&] { save_named(); }});
            choices.push_back({6, [&] { improve(); }});
            choices.push_back({2, [&] { page_button(kTraceButton, "\"Tracer\""); }});
            choices.push_back({2, [&] { destroy(); }});
            break;
        case Page::Drawing:
            choices.push_back({16, [&] { place_points(); }});
            break;
        case Page::Home:
            choices.push_back({10, [&] { page_button(kCreateButton, "\"Créer\""); }});
            break;
        case Page::Busy:
            choices = {{1, [&] {
                            note("waiting on a training the soak did not start");
                            follow_training(false);
                        }}};
            break;
        case Page::Unknown: break;
        }
        int total = 0;
        for (const Choice& c : choices) total += c.weight;
        int r = draw(total);
        for (const Choice& c : choices) {
            if ((r -= c.weight) < 0) {
                c.act();
                break;
            }
        }
        settle("the last step");
    }

    ProgramSession s_;
    uint32_t seed_;
    std::mt19937 rng_;
    long seconds_;
    long long started_ = now_ms();
    int step_ = 0;
    int checked_values_ = 0;
    int restarts_ = 0;
    int whole_erases_ = 0;
    int answered_ = 0;
    long long followed_training_until_ = 0;  // when follow_training last returned
    Page page_ = Page::Unknown;
    ChildEnd ended_{};            // the program's end once a wait for a question saw it
    Kept network_ = Kept::Saved;  // the held network, or none
    Kept points_ = Kept::Saved;   // the placed points
    std::map<std::string, Image> statuses_;
    PageReferences refs_;
    std::deque<Shot> shots_;
    std::vector<std::string> log_;
    std::string earlier_output_;
};

unsigned long environment_number(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

TEST(Soak, ARandomPersonAtTheWindow) {
    const uint32_t seed =
        static_cast<uint32_t>(environment_number("VARENTIS_SOAK_SEED", std::random_device{}()));
    const long seconds = static_cast<long>(environment_number("VARENTIS_SOAK_SECONDS", kDefaultSeconds));
    std::printf("soak seed: %u (VARENTIS_SOAK_SEED=%u replays it), %ld s\n", seed, seed, seconds);
    std::fflush(stdout);
    Soak soak(seed, seconds);
    try {
        soak.run();
    } catch (const std::exception& e) {
        const std::string folder = soak.keep_artefacts(e.what());
        FAIL() << "soak seed " << seed << ", " << e.what() << "\nscreenshots, output and steps in "
               << folder;
    }
}

}  // namespace

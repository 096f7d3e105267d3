// The monkey soak: thousands of main-loop passes fed with a seeded random stream of clicks,
// drags, held presses and typing on every page, with what must always hold checked after each
// pass. VARENTIS_MONKEY_SEED replays a seed (every failure prints it), VARENTIS_MONKEY_PASSES
// sets the number of passes.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "workshop/screens/screens.h"
#include "sets/journal.h"
#include "sets/network_file.h"
#include "tests/gui_fixture.h"
#include "tests/scratch_folder.h"
#include "text/utf8.h"

namespace {

constexpr uint32_t kDefaultSeed = 20240611;
constexpr long kDefaultPasses = 8000;
constexpr size_t kMaxBatch = 40;        // events pushed before one pass; SDL queues 128 at most
constexpr int64_t kWeightBudget = 300;  // a full map of a heavier network is too slow here
constexpr int64_t kPointBudget = 3000;
constexpr unsigned kPassAlarmSeconds = 120;
constexpr Uint8 kPassBreak = SDL_NOEVENT;  // in the stream: the batch of this pass ends here


// The pass the watchdog reports when it never ends (the seed is printed when the soak starts).
volatile sig_atomic_t watchdog_pass = 0;

void on_watchdog(int) {
    char message[128];
    const int n = snprintf(message, sizeof message, "monkey: pass %ld never ended\n",
                           static_cast<long>(watchdog_pass));
    if (n > 0) (void)!write(STDERR_FILENO, message, static_cast<size_t>(n));
    abort();
}

unsigned long environment_number(const char* name, unsigned long fallback) {
    const char* text = getenv(name);
    return text && *text ? strtoul(text, nullptr, 10) : fallback;
}

// The number of weights of the network a layer text describes, or false when the text will be
// refused anyway.
bool planned_weights(const char* text, int64_t& weights) {
    int64_t previous = 2;
    weights = 0;
    for (const char* c = text; *c;) {
        if (*c == ' ') {
            ++c;
            continue;
        }
        if (*c < '0' || *c > '9') return false;
        int64_t size = 0;
        for (; *c >= '0' && *c <= '9'; ++c) {
            size = std::min<int64_t>(size * 10 + (*c - '0'), INT32_MAX);
        }
        weights += size * previous;
        previous = size;
    }
    weights += previous * 2;
    return true;
}

class MonkeyTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_EQ(chdir(scratch.path.c_str()), 0);
    }

    // Settings drawn from the seed, each short enough for a soak: cycles of a few samples, and
    // edge values of the redraw interval, the cell size, the placing pace and the weight width.
    void choose_settings() {
        static const int32_t kCycles[] = {0, 1, 5, 20};
        static const int32_t kRedrawMs[] = {-1, 0, 20};
        static const int32_t kCells[] = {-3, 0, 16, 40, 400, INT32_MAX};
        static const int32_t kPlacingMs[] = {-1, 0, 30};
        static const double kWidths[] = {0.0, 1.0, 1e6, NAN};
        app.config.pts_boucle = kCycles[draw(4)];
        app.config.apprentissage_ms = kRedrawMs[draw(3)];
        app.config.apercu_resolution = kCells[draw(6)];
        app.config.dessin_ms = kPlacingMs[draw(3)];
        app.config.interval_poids = kWidths[draw(4)];
    }

    void TearDown() override {
        release_workshop(app);  // the shutdown's own release
        EXPECT_EQ(chdir(VARENTIS_TESTWORK_DIR), 0);
        GuiTest::TearDown();
    }

    uint32_t draw(uint32_t n) { return n ? static_cast<uint32_t>(rng() % n) : 0; }
    bool chance(uint32_t percent) { return draw(100) < percent; }

    // ---- the stream

    void queue(const SDL_Event& e) { pending.push_back(e); }

    void pass_break() {
        SDL_Event e{};
        e.type = kPassBreak;
        queue(e);
    }

    void key(SDLKey sym, uint16_t unicode, SDLMod mod = KMOD_NONE) {
        queue(key_event(sym, unicode, mod));
    }

    void type_byte(unsigned char c) { key(SDLK_a, c); }

    void type_text(const std::string& text) {
        for (unsigned char c : text) type_byte(c);
    }

    void erase(int count) {
        for (int i = 0; i < count; ++i) key(SDLK_BACKSPACE, 8);
    }

    // A random point of the element, or of the window when it has no size.
    void point_in(const GuiElement& e, uint16_t& x, uint16_t& y) {
        if (e.src.w == 0 || e.src.h == 0) {
            x = static_cast<uint16_t>(draw(kScreenWidth));
            y = static_cast<uint16_t>(draw(kScreenHeight));
            return;
        }
        x = static_cast<uint16_t>(e.dest.x + draw(e.src.w));
        y = static_cast<uint16_t>(e.dest.y + draw(e.src.h));
    }

    // A visible element with a size, any kind when kind is ElementKindCount; null when none.
    const GuiElement* visible_element(ElementKind kind) {
        std::vector<const GuiElement*> found;
        for (int32_t i = 0; i < app.gui.element_count; ++i) {
            const GuiElement& e = app.gui.elements[i];
            if (e.visible && e.src.w > 0 && (kind == ElementKindCount || e.kind == kind)) {
                found.push_back(&e);
            }
        }
        return found.empty() ? nullptr : found[draw(static_cast<uint32_t>(found.size()))];
    }

    // A point on a random visible element, anywhere in the window, or now and then beyond it.
    void any_point(uint16_t& x, uint16_t& y) {
        const GuiElement* e = chance(70) ? visible_element(ElementKindCount) : nullptr;
        if (e) return point_in(*e, x, y);
        const uint32_t reach = chance(5) ? 1024 : 0;
        x = static_cast<uint16_t>(draw(kScreenWidth + reach));
        y = static_cast<uint16_t>(draw(kScreenHeight + reach));
    }

    void click_at(uint16_t x, uint16_t y) {
        queue(motion_event(x, y));
        queue(button_event(SDL_MOUSEBUTTONDOWN, x, y));
        queue(button_event(SDL_MOUSEBUTTONUP, x, y));
    }

    void click_element(const GuiElement& e) {
        uint16_t x, y;
        point_in(e, x, y);
        click_at(x, y);
    }

    void click_id(int32_t id) {
        const int32_t index = find_element(app.gui, id);
        if (index >= 0) click_element(app.gui.elements[index]);
    }

    void click_anything() {
        uint16_t x, y;
        any_point(x, y);
        click_at(x, y);
    }

    // Press somewhere, move in steps over several passes, release somewhere else.
    void drag(bool held_long) {
        uint16_t x, y;
        any_point(x, y);
        queue(motion_event(x, y));
        queue(button_event(SDL_MOUSEBUTTONDOWN, x, y));
        const uint32_t steps = 1 + draw(held_long ? 30 : 4);
        for (uint32_t s = 0; s < steps; ++s) {
            any_point(x, y);
            queue(motion_event(x, y));
            if (held_long) pass_break();
        }
        queue(button_event(SDL_MOUSEBUTTONUP, x, y));
    }

    // Holds the button on the drawing area (when shown) for a few passes.
    void hold_on_drawing_area() {
        const int32_t index = find_element(app.gui, 35);
        if (index < 0 || !app.gui.elements[index].visible) return drag(true);
        const GuiElement& area = app.gui.elements[index];
        uint16_t x, y;
        point_in(area, x, y);
        queue(motion_event(x, y));
        queue(button_event(SDL_MOUSEBUTTONDOWN, x, y));
        for (uint32_t s = 1 + draw(12); s > 0; --s) {
            point_in(area, x, y);
            queue(motion_event(x, y));
            pass_break();
        }
        queue(button_event(SDL_MOUSEBUTTONUP, x, y));
    }

    // Random bytes: digits and number signs, letters, Latin-1, dead keys, control bytes.
    unsigned char random_byte() {
        static const char kNumberBytes[] = "0123456789 0123456789 .-+eExXabcdefABCDEF,/";
        static const unsigned char kDeadKeys[] = {'^', 0xA8, '~'};
        const uint32_t kind = draw(10);
        if (kind < 5) {
            return static_cast<unsigned char>(kNumberBytes[draw(sizeof kNumberBytes - 1)]);
        }
        if (kind < 7) return static_cast<unsigned char>(' ' + draw(95));
        if (kind < 8) return static_cast<unsigned char>(0xA0 + draw(96));
        if (kind < 9) return kDeadKeys[draw(3)];
        return static_cast<unsigned char>(1 + draw(255));
    }

    // Typing, into whatever has the focus; often a field is clicked first.
    void typing(bool long_text) {
        if (chance(60)) {
            const GuiElement* field = visible_element(TextField);
            if (field) click_element(*field);
        }
        const uint32_t length = long_text ? 200 + draw(200) : 1 + draw(12);
        for (uint32_t i = 0; i < length; ++i) {
            if (chance(3)) {
                key(SDLK_c, 'c', chance(50) ? KMOD_LCTRL : KMOD_RCTRL);  // Ctrl types nothing
            } else if (chance(8)) {
                static const SDLKey kEditing[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_HOME, SDLK_END, SDLK_DELETE,
                                                  SDLK_PAGEUP, SDLK_PAGEDOWN};
                key(kEditing[draw(7)], 0);
            } else if (chance(2)) {
                key(SDLK_WORLD_0, static_cast<uint16_t>(chance(50) ? 0 : 256 + draw(60000)));
            } else {
                type_byte(random_byte());
            }
        }
    }

    void other_events() {
        SDL_Event e{};
        switch (draw(5)) {
        case 0: {
            uint16_t x, y;
            any_point(x, y);
            queue(button_event(SDL_MOUSEBUTTONDOWN, x, y,
                               chance(50) ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE));
            queue(button_event(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_RIGHT));
            return;
        }
        case 1:
            e = key_event(SDLK_a, 'a');
            e.type = e.key.type = SDL_KEYUP;
            e.key.state = SDL_RELEASED;
            break;
        case 2:
            e.type = SDL_ACTIVEEVENT;
            e.active.type = SDL_ACTIVEEVENT;
            e.active.gain = static_cast<Uint8>(draw(2));
            e.active.state = SDL_APPINPUTFOCUS;
            break;
        case 3: e.type = SDL_VIDEOEXPOSE; break;
        default:
            e = quit_event();  // the window closed: the soak goes on as if started again
            break;
        }
        queue(e);
    }

    // The creation form filled with values that train fast, then "Apprendre".
    void teach() {
        static const char* const kLayers[] = {"", "3", "4 3", "6", "2 2 2", " 5 "};
        write_field(IdLayers, kLayers[draw(6)]);
        write_field(IdEpsilon, chance(50) ? "0.1" : "0.5");
        write_field(IdThreshold, chance(75) ? "1.9" : "0.000001");  // reached at once, or never
        write_field(IdPointCount, std::to_string(2 + draw(150)));
        write_field(IdOffset, std::to_string(draw(6)));
        write_field(IdPhase, std::to_string(draw(300) / 100.0));
        write_field(IdColourA, chance(50) ? "FF8000" : "ff");
        write_field(IdColourB, chance(50) ? "0080FF" : "1FF8000");
        app.workshop.coding = chance(50) ? Polar : Cartesian;
        app.workshop.shape = chance(80) || app.workshop.placed_points.empty() ? Spirals : Custom;
        click_element(by_id(IdCreateMenu));
        click_id(IdLearn);
    }

    void write_field(int32_t id, const std::string& text) {
        write_text(by_id(id), "%s", text.c_str());
    }

    // A name typed for "Sauvegarder" or "Charger", plain or not.
    void name_action() {
        static const char* const kNames[] = {"../evasion", "a/b",          "..",     ".",
                                             "",           "sous/../../x", "nom\\x", "ok",
                                             "default",    "\xE9t\xE9",    "x\x01y", "/tmp/x"};
        const bool save = chance(50);
        std::string name = chance(10) ? std::string(250, 'n') : kNames[draw(12)];
        click_element(by_id(save ? IdNetworkMenu : IdCreateMenu));
        click_id(save ? IdSaveName : IdLoadName);
        erase(by_id(save ? IdSaveName : IdLoadName).text_capacity);
        type_text(name);
        if (save) {
            click_id(IdSave);
        } else if (chance(50)) {
            key(SDLK_RETURN, '\r');
        } else {
            click_id(IdLoadButton);
        }
    }

    void next_action() {
        const uint32_t pick = draw(100);
        if (pick < 25) {
            const GuiElement* e = visible_element(ElementKindCount);
            return e ? click_element(*e) : click_anything();
        }
        if (pick < 33) return click_anything();
        if (pick < 41) return drag(chance(30));
        if (pick < 46) return hold_on_drawing_area();
        if (pick < 60) return typing(false);
        if (pick < 63) return typing(true);
        if (pick < 67) {
            for (uint32_t n = 1 + draw(4); n > 0; --n) key(SDLK_TAB, '\t');
            return;
        }
        if (pick < 71) return erase(1 + static_cast<int>(draw(20)));
        if (pick < 75) return key(SDLK_RETURN, '\r');
        if (pick < 80) return other_events();
        if (pick < 86) return teach();
        if (pick < 92) return name_action();
        pass_break();  // a pass without events
    }

    // ---- one pass

    // The id that ev would make the main loop dispatch, handled first in its pass, or -1.
    int32_t predicted_action(const SDL_Event& ev) const {
        const GuiElement* f = app.gui.focused;
        if (!f) return -1;
        if (ev.type == SDL_MOUSEBUTTONUP && ev.button.button == SDL_BUTTON_LEFT) {
            const bool over = f->visible && element_contains(*f, ev.button.x, ev.button.y);
            return over && f->kind == Button ? f->id : -1;
        }
        if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_RETURN) {
            return f->kind == TextField && f->text ? f->id : -1;
        }
        return -1;
    }

    static bool acts(const SDL_Event& ev) {
        return (ev.type == SDL_MOUSEBUTTONUP && ev.button.button == SDL_BUTTON_LEFT) ||
               (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_RETURN);
    }

    double field_number(int32_t id) { return strtod(by_id(id).text, nullptr); }

    // Whether the training that id starts (if any) ends by itself: only a form with a small
    // learning rate and a threshold that the first cycle reaches.
    bool training_ends_alone(int32_t id) {
        if (id != IdLearn) return false;
        return std::fabs(field_number(IdEpsilon)) <= 1.0 && field_number(IdThreshold) >= 1.9;
    }

    // Whether the work that id starts stays small enough for the soak.
    bool within_budget(int32_t id) {
        if (id == IdLearn) {
            int64_t weights = 0;
            if (!planned_weights(by_id(IdLayers).text, weights)) return true;
            const bool spirals = app.workshop.shape == Spirals;
            const int64_t points =
                spirals ? strtol(by_id(IdPointCount).text, nullptr, 10) : static_cast<int64_t>(app.workshop.placed_points.size());
            return weights <= kWeightBudget && points <= kPointBudget;
        }
        if (id == IdImprove || id == IdTrace) {
            return !network_held(app.network) ||
                   (network.weight_count <= kWeightBudget && network.point_count <= kPointBudget);
        }
        return true;
    }

    // Takes the events of the next pass. An event that may act comes alone, first, so that what
    // it does is known from the state the last pass left; a training it starts always finds an
    // Escape queued behind it unless it ends by itself.
    std::vector<SDL_Event> next_batch(int32_t& action) {
        action = -1;
        while (pending.empty()) next_action();
        std::vector<SDL_Event> batch;
        if (acts(pending.front())) {
            SDL_Event ev = pending.front();
            pending.pop_front();
            action = predicted_action(ev);
            if (!within_budget(action)) {
                const GuiElement& f = *app.gui.focused;  // released just past its corner: cancelled
                ev.button.x = static_cast<uint16_t>(f.dest.x + f.src.w);
                ev.button.y = static_cast<uint16_t>(f.dest.y + f.src.h);
                action = -1;
            }
            batch.push_back(ev);
            if ((action == IdLearn || action == IdImprove) && !training_ends_alone(action)) {
                batch.push_back(key_event(SDLK_ESCAPE, 27));
            }
            return batch;
        }
        const size_t limit = 1 + draw(kMaxBatch);
        while (!pending.empty() && batch.size() < limit && !acts(pending.front())) {
            const SDL_Event ev = pending.front();
            pending.pop_front();
            if (ev.type == kPassBreak) break;
            batch.push_back(ev);
        }
        return batch;
    }

    // Returns false when the queue could not take the batch.
    bool run_pass(const std::vector<SDL_Event>& batch) {
        for (SDL_Event ev : batch) {
            if (SDL_PushEvent(&ev) != 0) return false;
        }
        // A previous tick one frame back: the pass runs without its pacing sleep.
        uint32_t previous_tick = SDL_GetTicks() - kFrameMs;
        run_frame(app, previous_tick);
        return true;
    }

    // ---- what must hold after every pass

    std::string broken_invariant(int32_t action, int32_t present_before) const {
        if (action >= 0 && app.gui.focused) return "an element keeps the focus after the action";
        if (app.gui.focused &&
            (app.gui.focused < app.gui.elements || app.gui.focused >= app.gui.elements + app.gui.element_count)) {
            return "the focus points outside the elements";
        }
        for (int32_t i = 0; i < app.gui.element_count; ++i) {
            const GuiElement& e = app.gui.elements[i];
            if (e.text && (e.text_capacity < 1 ||
                           !memchr(e.text, '\0', static_cast<size_t>(e.text_capacity)))) {
                return "the text of element " + std::to_string(i) + " runs past its capacity";
            }
            if (e.kind != TextField || !e.text) continue;
            for (size_t at = 0; e.text[at];) {
                if (next_code_point(e.text, at) == 0) return "field " + std::to_string(i) + " holds part of a character";
            }
        }
        if (app.gui.status_line != find_element(app.gui, IdStatusLine)) return "no status line";
        if (app.gui.status_frames < 0 || app.gui.status_frames > kStatusFrames) {
            return "status line countdown at " + std::to_string(app.gui.status_frames);
        }
        if (app.gui.elements[app.gui.status_line].visible != (app.gui.status_frames > 0)) {
            return "the status line is shown without a countdown, or hidden with one";
        }
        if (network_held(app.network) &&
            (network.layer_sizes[0] != 2 || network.layer_sizes[network.layer_count - 1] != 2 ||
             network.weight_store.empty() || network.point_count < 1 || network.samples.empty())) {
            return "the held network is incomplete";
        }
        if (present_before && !network_held(app.network) && action != IdDestroy && action != IdLearn) {
            return "the network was lost by action " + std::to_string(action);
        }
        if (app.gui.mouse_held != 0 && app.gui.mouse_held != 1) return "mouse_held is not a flag";
        if (app.dead_key != 0 && app.dead_key != '^' && app.dead_key != 0xA8 &&
            app.dead_key != '~') {
            return "unknown pending dead key";
        }
        return "";
    }

    // Every file in neu/ is a network that reads back; nothing was written anywhere else but the
    // log of the runs.
    std::string broken_folder() {
        for (const std::string& f : folder_entries(scratch.path)) {
            if (f != "neu" && f != "ressources" && f != kJournalFile) return "a file was written outside neu/: " + f;
        }
        for (const std::string& f : folder_entries(scratch.at("neu"))) {
            const size_t dot = f.size() >= 4 ? f.size() - 4 : 0;
            if (f.compare(dot, std::string::npos, ".vrt") != 0) return "neu/ holds " + f;
            Network read{};
            const NetworkRead got = read_network_file(read, f.substr(0, dot).c_str(), 1.0);
            release_network(read);
            if (got != NetworkReadOk) return "the saved network " + f + " does not read back";
        }
        return "";
    }

    ScratchFolder scratch;
    std::mt19937 rng;
    std::deque<SDL_Event> pending;
};

}  // namespace

TEST_F(MonkeyTest, ThousandsOfPassesOfRandomInputKeepTheProgramSound) {
    const unsigned long seed = environment_number("VARENTIS_MONKEY_SEED", kDefaultSeed);
    const long passes =
        static_cast<long>(environment_number("VARENTIS_MONKEY_PASSES", kDefaultPasses));
    rng.seed(static_cast<uint32_t>(seed));
    srand(static_cast<unsigned>(seed));
    choose_settings();
    // Printed first, so that even a crash's output says what to replay.
    const Config& c = app.config;
    printf(
        "monkey: seed %lu (VARENTIS_MONKEY_SEED=%lu replays it), %ld passes; pts_boucle=%d "
        "apprentissage_ms=%d apercu_resolution=%d dessin_ms=%d interval_poids=%g\n",
        seed, seed, passes, c.pts_boucle, c.apprentissage_ms, c.apercu_resolution, c.dessin_ms,
        c.interval_poids);
    fflush(stdout);
    signal(SIGALRM, on_watchdog);

    long actions = 0, trainings = 0;
    std::map<std::string, int> messages;  // status messages set by actions, and how often
    for (long pass = 0; pass < passes; ++pass) {
        watchdog_pass = static_cast<sig_atomic_t>(pass);
        alarm(kPassAlarmSeconds);
        int32_t action;
        const std::vector<SDL_Event> batch = next_batch(action);
        const int32_t present_before = network_held(app.network);
        ASSERT_TRUE(run_pass(batch)) << "the event queue is full";
        const std::string broken = broken_invariant(action, present_before);
        ASSERT_EQ(broken, "") << "pass " << pass << ", VARENTIS_MONKEY_SEED=" << seed;
        actions += action >= 0;
        trainings += action == IdLearn || action == IdImprove;
        const GuiElement& status = by_id(IdStatusLine);
        if (action >= 0 && app.gui.status_frames == kStatusFrames - 1) ++messages[status.text];
        app.running = 1;  // Escape or a closed window ended the loop: carry on as a new run
    }
    alarm(0);
    signal(SIGALRM, SIG_DFL);
    EXPECT_EQ(broken_folder(), "") << "VARENTIS_MONKEY_SEED=" << seed;
    printf("monkey: %ld actions, %ld started trainings; status messages they set:\n", actions,
           trainings);
    for (const auto& m : messages) printf("  %5d  %s\n", m.second, m.first.c_str());
}

// One session of the real program on a private X server under valgrind memcheck: start, "Créer",
// a small polar spiral form typed in, "Apprendre", the network page, "Tracer", "Sauvegarder" with
// a name, "Quitter". Memcheck must find no invalid read or write and no definite or indirect
// leak outside what tests/valgrind.supp lets pass (system libraries only).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "net/network.h"
#include "sets/network_file.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/screen_image.h"
#include "tests/scratch_folder.h"
#include "tests/e2e/x_server.h"

namespace {

// Everything is slow under memcheck: these waits are generous on purpose.
constexpr int kWindowMs = 180000;
constexpr int kNetworkPageMs = 600000;
constexpr int kSaveMs = 300000;
constexpr int kEndMs = 600000;
constexpr int kPollMs = 500;

constexpr const char* kSaveName = "memoire";

struct Place {
    const char* what;
    int x, y;  // window pixels, inside the element
};

// Centres of the elements the session uses, from their rows in the catalogue.
constexpr Place kCreate{"Créer", 84, 44};
constexpr Place kQuit{"Quitter [ESC]", 718, 44};
constexpr Place kLearn{"Apprendre", 400, 504};
constexpr Place kTrace{"Tracer", 700, 416};
constexpr Place kSaveField{"save name field", 400, 520};
constexpr Place kSave{"Sauvegarder", 320, 556};

// The creation form, field by field. Each value still means a small, fast network if a slow
// frame lets a key repeat.
struct FieldEntry {
    Place field;
    const char* text;
};
const FieldEntry kForm[] = {
    {{"layers", 384, 196}, "3"},        {{"epsilon", 320, 276}, "0.1"},
    {{"threshold", 528, 276}, "1.9"},     {{"point count", 616, 356}, "8"},
    {{"phase", 320, 388}, "0"},         {{"offset", 528, 388}, "0"},
    {{"colour A", 288, 444}, "FF8000"}, {{"colour B", 560, 444}, "0080FF"},
};

// The preview box of the network page and the "Créer" button of the menu bar, window pixels.
constexpr Box kPreviewBox{210, 80, 380, 380};
constexpr Box kCreateBox{8, 32, 152, 24};

struct Session {
    XServer x;
    ScratchFolder folder;
    std::string log_path = folder.path + "/memcheck.log";
    pid_t pid = -1;
    WindowPlace window;

    ~Session() {
        if (pid > 0) stop_child(pid, 5000);
    }
};

void click(Session& s, const Place& p) {
    run_x_tool(s.x, {"xdotool", "mousemove", std::to_string(s.window.x + p.x),
                     std::to_string(s.window.y + p.y), "click", "1"});
}

void type(Session& s, const std::string& text) {
    run_x_tool(s.x, {"xdotool", "type", "--delay", "40", text});
}

// Empties the focused field, whatever the form started it with: the cursor to its end, then
// more Backspaces than any start value has characters.
void empty_field(Session& s) {
    std::vector<std::string> keys = {"xdotool", "key", "--delay", "40", "End"};
    keys.insert(keys.end(), 12, "BackSpace");
    run_x_tool(s.x, keys);
}

// Starts the program under memcheck in the session's folder.
void launch(Session& s) {
    write_file(s.folder.at("varentis.conf"), std::string("pts_boucle=20;apprentissage_ms=100;"));
    ChildSpec child;
    child.argv = {VARENTIS_VALGRIND,
                 "--tool=memcheck",
                 "--leak-check=full",
                 "--show-leak-kinds=definite,indirect",
                 "--errors-for-leak-kinds=definite,indirect",
                 "--error-exitcode=99",
                 "--num-callers=40",
                 std::string("--suppressions=") + VARENTIS_SUPPRESSIONS,
                 "--log-file=" + s.log_path,
                 VARENTIS_PROGRAM};
    child.folder = s.folder.path;
    child.stdout_path = s.folder.path + "/stdout.txt";
    child.env = {{"DISPLAY", s.x.display}, {"SDL_VIDEODRIVER", "x11"}};
    child.unset_env = {"SDL_VIDEO_WINDOW_POS", "SDL_VIDEO_CENTERED"};
    s.pid = start_child(child);
    ASSERT_GT(s.pid, 0) << "cannot start valgrind";
}

bool wait_window(Session& s) {
    for (const long long deadline = now_ms() + kWindowMs; now_ms() < deadline; pause_ms(kPollMs)) {
        const std::vector<unsigned long> ids = find_windows(s.x, "Varentis");
        if (ids.empty()) continue;
        bool focused = false;
        run_x_tool(s.x, {"xdotool", "windowfocus", std::to_string(ids.front())}, &focused);
        if (!focused) continue;
        s.window = window_place(s.x, ids.front());
        return true;
    }
    return false;
}

// Share of the box painted as a decision map of colours FF8000 and 0080FF: every blend of the
// two keeps green at 0x80 and red + blue near 255; the samples are white.
double map_share(const Image& shot, const Box& box) {
    int count = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            const Rgb p = pixel(shot, x, y);
            const bool blend = std::abs(p.g - 128) <= 3 && std::abs(p.r + p.b - 255) <= 6;
            count += blend || near(p, kWhite, 0);
        }
    }
    return static_cast<double>(count) / (box.w * box.h);
}

// The network page: the learnt map in the preview and the menu bar back over the background.
bool wait_network_page(Session& s) {
    const Image background = compose(s.folder.path + "/ressources", {});
    for (const long long deadline = now_ms() + kNetworkPageMs; now_ms() < deadline;
         pause_ms(kPollMs)) {
        if (wait_child(s.pid, 0).ended) return false;
        const Image shot = capture(s.x, s.window);
        if (map_share(shot, kPreviewBox) > 0.9 &&
            match_share(shot, background, kCreateBox, 8) < 0.5) {
            return true;
        }
    }
    return false;
}

// The spiral settings follow the shape switch from the frame after the form opened; under
// memcheck on a loaded machine that frame can come after the clicks meant for them.
bool wait_spiral_settings(Session& s) {
    const Place& count = kForm[3].field;
    for (const long long deadline = now_ms() + kWindowMs; now_ms() < deadline; pause_ms(kPollMs)) {
        const Rgb p = pixel(capture(s.x, s.window), count.x + 50, count.y);
        if (p.r > 200 && p.g > 200 && p.b > 200) return true;  // the field's light background
    }
    return false;
}

bool wait_file(const std::string& path) {
    struct stat st;
    for (const long long deadline = now_ms() + kSaveMs; now_ms() < deadline; pause_ms(kPollMs)) {
        if (stat(path.c_str(), &st) == 0 && st.st_size > 0) return true;
    }
    return false;
}

// Whether the file holds a network of one hidden layer learnt on polar spirals, as typed.
bool saved_polar_spirals(const std::string& path) {
    const std::string text = read_file<std::string>(path);
    Network network{};
    if (!decode_network(network, reinterpret_cast<const uint8_t*>(text.data()), text.size(), 1.0)) {
        return false;
    }
    const bool as_typed =
        network.layer_count == 3 && network.coord_mode == Polar && network.shape == Spirals;
    release_network(network);
    return as_typed;
}

// The lines of the memcheck log that sum it up.
std::string summary_of(const std::string& log) {
    std::istringstream in(log);
    std::string line, summary;
    const char* keys[] = {"ERROR SUMMARY", "definitely lost", "indirectly lost",
                          "possibly lost", "still reachable", "suppressed:"};
    while (std::getline(in, line)) {
        for (const char* k : keys) {
            if (line.find(k) != std::string::npos) summary += line + "\n";
        }
    }
    return summary;
}

}  // namespace

TEST(Memcheck, OneSessionHasNoInvalidAccessAndNoLeakOfItsOwn) {
    Session s;
    launch(s);
    ASSERT_TRUE(wait_window(s)) << "no window; memcheck log:\n" << read_file<std::string>(s.log_path);

    click(s, kCreate);
    ASSERT_TRUE(wait_spiral_settings(s)) << "no spiral settings on the form";
    for (const FieldEntry& f : kForm) {
        click(s, f.field);
        empty_field(s);
        type(s, f.text);
    }
    click(s, kLearn);
    ASSERT_TRUE(wait_network_page(s)) << "the network page never came; memcheck log:\n"
                                      << read_file<std::string>(s.log_path);

    click(s, kTrace);
    click(s, kSaveField);
    type(s, kSaveName);
    click(s, kSave);
    const std::string saved = s.folder.path + "/neu/" + kSaveName + ".vrt";
    EXPECT_TRUE(wait_file(saved)) << "nothing saved";
    click(s, kQuit);

    const ChildEnd end = wait_child(s.pid, kEndMs);
    ASSERT_TRUE(end.ended) << "the program did not end";
    s.pid = -1;
    const std::string log = read_file<std::string>(s.log_path);
    printf("memcheck of one session:\n%s", summary_of(log).c_str());
    EXPECT_FALSE(end.signalled) << describe(end);
    EXPECT_EQ(end.code, 0) << "memcheck found errors (exit code 99) or the program failed:\n"
                           << log;
    EXPECT_TRUE(saved_polar_spirals(saved)) << "the session did not save the network it typed";
}

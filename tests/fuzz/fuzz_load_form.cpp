// Any bytes as a saved network loaded into the form, as "Charger" does but within the fuzz
// bounds: refused with the form, the placed points and the held network untouched, or loaded
// with every text of the form written within its buffer and one placed point per sample. Each
// input is loaded twice, the second time over the network of the first, so that both the load
// without and the load over a held network are tried. The elements are those of the real
// screens, without images.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui/element.h"
#include "workshop/screens/screens.h"
#include "net/network.h"
#include "tests/fuzz/fuzz_bounds.h"
#include "workshop/load_form.h"
#include "workshop/point_editor.h"
#include "workshop/settings.h"
#include "workshop/workshop.h"

namespace {

Gui gui{};
Workshop workshop{};
Network network{};
Config config{};
// Kept for the whole run, never destroyed: the fuzzer checks for leaks after static destructors.
std::vector<GuiElement>& elements = *new std::vector<GuiElement>;
std::vector<const char*>& built_texts =
    *new std::vector<const char*>;  // as build_gui writes them

void fail(const char* what) {
    fprintf(stderr, "load into the form: %s\n", what);
    abort();
}

char scratch_folder[] = "/tmp/varentis_fuzz_XXXXXX";

void remove_scratch_folder() {
    remove("neu/essai.vrt");
    rmdir("neu");
    rmdir(scratch_folder);
}

// Elements with the ids, kinds and text buffers of the screens, in a scratch working folder
// whose neu/ takes each input; the folder goes when the run ends.
void set_up() {
    if (!mkdtemp(scratch_folder) || chdir(scratch_folder) != 0 || mkdir("neu", 0755) != 0) {
        fail("no scratch folder");
    }
    atexit(remove_scratch_folder);
    for (int32_t s = 0; s < kScreens.span_count; ++s) {
        const RowSpan& span = kScreens.spans[s];
        for (int32_t r = 0; r < span.count; ++r) {
            const ElementRow& row = span.rows[r];
            GuiElement e{};
            e.kind = row.kind;
            e.id = row.id;
            e.page = row.page;
            if (row.text) {
                e.text_capacity =
                    row.capacity > 0 ? row.capacity : static_cast<int32_t>(strlen(row.text)) + 1;
                e.text = new char[e.text_capacity];
            }
            elements.push_back(e);
            built_texts.push_back(row.text);
        }
    }
    gui.elements = elements.data();
    gui.element_count = static_cast<int32_t>(elements.size());
    set_config_defaults(config);
}

// Every input starts from the form as built, so that none depends on the ones before it.
void reset_texts() {
    for (size_t i = 0; i < elements.size(); ++i) {
        GuiElement& e = elements[i];
        if (e.text) snprintf(e.text, static_cast<size_t>(e.text_capacity), "%s", built_texts[i]);
    }
}

// Every text of the form, each with its terminator, in one string. The two strings that take
// them, before and after each load, are kept from input to input, so that a look at the form
// allocates nothing and the target stays fast.
std::string& before = *new std::string;
std::string& after = *new std::string;

void read_texts(std::string& all) {
    all.clear();
    for (const GuiElement& e : elements) {
        if (!e.text) continue;
        const void* end = memchr(e.text, '\0', static_cast<size_t>(e.text_capacity));
        if (!end) fail("a text overran its buffer");
        all.append(static_cast<const char*>(e.text), static_cast<const char*>(end) + 1);
    }
}

void check_load(int32_t loaded, size_t placed_before) {
    read_texts(after);
    if (!loaded) {
        if (after != before || workshop.placed_points.size() != placed_before) {
            fail("a refused file changed the form");
        }
        return;
    }
    if (!network_held(network)) fail("loaded, but no network is held");
    if (workshop.placed_points.size() != static_cast<size_t>(whole_point_count(network))) {
        fail("the placed points are not the samples of the whole set");
    }
    size_t tests = 0;
    for (const PlacedPoint& point : workshop.placed_points) tests += point.test;
    if (tests != static_cast<size_t>(network.test_count)) fail("the placed points lost their roles");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    set_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A new file each time: a file cut to nothing and written again is flushed to the disk when
    // closed, which would cost more than the load itself.
    remove("neu/essai.vrt");
    FILE* file = fopen("neu/essai.vrt", "wb");
    if (!file || (size > 0 && fwrite(data, 1, size, file) != size) || fclose(file) != 0) {
        fail("cannot write the input");
    }
    reset_texts();
    for (int round = 0; round < 2; ++round) {
        read_texts(before);
        const size_t placed_before = workshop.placed_points.size();
        const int32_t present_before = network_held(network);
        const int32_t loaded =
            load_network_into_form(gui, workshop, network, config, "essai", kFuzzBounds) == NetworkReadOk;
        check_load(loaded, placed_before);
        if (!loaded && network_held(network) != present_before) {
            fail("a refused file lost the network");
        }
    }
    release_network(network);
    clear_points(workshop);
    return 0;
}

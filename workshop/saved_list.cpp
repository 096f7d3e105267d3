/*
 * Lists the saved networks and shows their names one page at a time. read_saved_list fills
 * workshop.saved_names, show_saved_page sets saved_first and writes the row texts, and
 * bind_saved_row decides from the same two values which rows stay visible. saved_first is kept at
 * a multiple of kSavedNameRows, which the page number relies on.
 */
#include "workshop/saved_list.h"

#include <algorithm>
#include <set>

#include <strings.h>

#include "files/folder_listing.h"
#include "gui/element.h"
#include "gui/render.h"
#include "sets/network_file.h"
#include "text/utf8.h"
#include "workshop/screens/ids.h"
#include "workshop/workshop.h"

namespace {

constexpr const char* kNetworkEnding = ".vrt";
constexpr int kRowTextWidth = 116;  // pixels of a 128-pixel row that a name may take
constexpr const char* kNoNetwork = "Aucun réseau";

// The name that a file's name less its ending stands for: itself when it is UTF-8, its bytes as
// Latin-1 letters otherwise.
std::string name_as_typed(const std::string& stem) {
    // next_code_point moves i on itself, so the loop has no step; a 0 sends the whole stem through
    // the Latin-1 reading.
    for (size_t i = 0; i < stem.size();) {
        if (next_code_point(stem.c_str(), i) != 0) continue;
        std::string name;
        for (const char byte : stem) {
            char bytes[kMaxUtf8Bytes];
            // A Latin-1 byte is its own code point: 0xE9 is U+00E9, é. Without the cast it would
            // be negative where char is signed.
            name.append(bytes, put_code_point(static_cast<unsigned char>(byte), bytes));
        }
        return name;
    }
    return stem;
}

// Whether name itself ends in the network file's ending, in any case: such a name cannot be
// loaded by name, since a typed ".vrt" is dropped (drop_file_extension).
bool ends_as_file(const std::string& name) {
    const size_t ending = std::char_traits<char>::length(kNetworkEnding);
    return name.size() >= ending && strcasecmp(name.c_str() + name.size() - ending, kNetworkEnding) == 0;
}

int32_t page_count(const Workshop& workshop) {
    const int32_t names = static_cast<int32_t>(workshop.saved_names.size());
    // Rounds up: 15 names give 21 / 7 = 3 pages, 14 give 20 / 7 = 2. An empty list gives 0, raised
    // to 1.
    return std::max(1, (names + kSavedNameRows - 1) / kSavedNameRows);
}

}  // namespace

std::vector<std::string> list_saved_networks(const char* folder) {
    std::vector<std::string> names;
    const size_t ending = std::char_traits<char>::length(kNetworkEnding);
    std::set<std::string> seen;
    for (const ListedFile& file : list_regular_files(folder, kNetworkEnding, kMostSavedNames)) {
        const std::string name = name_as_typed(file.name.substr(0, file.name.size() - ending));
        if (check_network_name(name.c_str()) != NameOk || ends_as_file(name)) continue;
        if (seen.insert(name).second) names.push_back(name);
    }
    return names;
}

void read_saved_list(Gui& gui, Workshop& workshop) {
    workshop.saved_names = list_saved_networks("neu");
    show_saved_page(gui, workshop, 0);
}

void show_saved_page(Gui& gui, Workshop& workshop, int32_t first) {
    const int32_t names = static_cast<int32_t>(workshop.saved_names.size());
    // Moves first back to the start of its page: 9 becomes 9 - 9 % 7 = 7. A value outside the list
    // becomes 0.
    workshop.saved_first = first >= 0 && first < names ? first - first % kSavedNameRows : 0;
    for (int32_t row_index = 0; row_index < kSavedNameRows; ++row_index) {
        GuiElement& row = element_with_id(gui, IdSavedName1 + row_index);
        const char* name = saved_name_of_row(workshop, row_index);
        if (!name) name = names == 0 && row_index == 0 ? kNoNetwork : "";
        fit_text_to_width(gui, name, row.style, kRowTextWidth, row.text, static_cast<size_t>(row.text_capacity));
    }
    write_text(element_with_id(gui, IdMoreSaved), "Page %d/%d ›",
               static_cast<int>(workshop.saved_first / kSavedNameRows + 1), static_cast<int>(page_count(workshop)));
}

void turn_saved_page(Gui& gui, Workshop& workshop) {
    // Wrapping needs no test here: with 10 names, 7 + 7 = 14 is past the end and show_saved_page
    // goes back to 0.
    show_saved_page(gui, workshop, workshop.saved_first + kSavedNameRows);
}

// The pointer belongs to saved_names, so it must not be kept across a new reading of the list.
const char* saved_name_of_row(const Workshop& workshop, int32_t row_index) {
    const size_t at = static_cast<size_t>(workshop.saved_first) + static_cast<size_t>(row_index);
    return row_index >= 0 && row_index < kSavedNameRows && at < workshop.saved_names.size()
               ? workshop.saved_names[at].c_str()
               : nullptr;
}

void bind_saved_row(GuiElement& element, const Workshop& workshop) {
    // This function only hides: the visibility given by the page must be set again before each
    // run, or a row hidden once would stay hidden.
    if (!element.visible) return;
    if (element.id == IdMoreSaved) {
        element.visible = page_count(workshop) > 1;
        return;
    }
    const int32_t row_index = element.id - IdSavedName1;
    if (row_index < 0 || row_index >= kSavedNameRows) return;
    element.visible = saved_name_of_row(workshop, row_index) || (row_index == 0 && workshop.saved_names.empty());
}

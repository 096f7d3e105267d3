// The list of the saved networks on the creation page: the names of the networks of "neu/",
// newest first, a page of kSavedNameRows rows at a time, each loaded by a click as its name
// typed into the load field and "Charger" would load it.
#ifndef VARENTIS_WORKSHOP_SAVED_LIST_H
#define VARENTIS_WORKSHOP_SAVED_LIST_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Gui;
struct GuiElement;
struct Workshop;

// Names the list holds at most: the newest ones.
constexpr size_t kMostSavedNames = 1000;

// The names of the networks saved in folder, newest first: of each regular file "<name>.vrt"
// (list_regular_files: none is opened), the name as it was typed: the file's name in UTF-8,
// or, of a name that is not UTF-8, its bytes read as Latin-1 (as earlier versions saved them).
// Names that check_network_name refuses are left out, and a name of two files (in UTF-8 and in
// Latin-1) is listed once, where the newer is. Empty for a missing or unreadable folder.
std::vector<std::string> list_saved_networks(const char* folder);

// Reads the list anew from "neu/" into workshop.saved_names and shows its first page.
void read_saved_list(Gui& gui, Workshop& workshop);

// Shows the page of names that starts at name `first` (0 when past the last): writes each row's
// text, the name shortened to its row (fit_text_to_width), "Aucun réseau" in the first row of
// an empty list, and the page row's "Page 2/3 ›".
void show_saved_page(Gui& gui, Workshop& workshop, int32_t first);

// The page after the one shown, the first after the last.
void turn_saved_page(Gui& gui, Workshop& workshop);

// The name the list's row `row_index` shows, or null when it shows none.
const char* saved_name_of_row(const Workshop& workshop, int32_t row_index);

// The binding of the list's rows while the list is open (element visible): a row of names shows
// while it has a name (the first row also for an empty list), the page row while the names take
// more than one page. Other elements are left alone.
void bind_saved_row(GuiElement& element, const Workshop& workshop);

#endif

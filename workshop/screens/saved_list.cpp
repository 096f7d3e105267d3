// The list of the saved networks on the creation page: a switch beside "Charger" that opens,
// under it and over the form, a row per name and the row that turns the list's pages.
#include "workshop/screens/screens.h"

namespace {

constexpr int kListX = 640;          // right of "Charger", as the shape list is under its switch
constexpr int kListTop = 152;        // under the switch
constexpr int32_t kNameCapacity = 64;  // bytes of a row's text: a name shortened to the row

constexpr ElementRow list_row(ElementId id, Action action, int row_index, const char* tooltip) {
    return row(id, action, Button, SavedListPage, kListX, kListTop + 24 * row_index, 128, 24, SharedSheet,
               SlotListItem, StyleDark, "", kNameCapacity, tooltip);
}

constexpr const char* kNameTooltip = "Charger ce Réseau (comme en tapant son nom puis « Charger »)";

constexpr ElementRow name_row(ElementId id) {
    return list_row(id, static_cast<Action>(ActionLoadSaved1 + (id - IdSavedName1)), id - IdSavedName1,
                    kNameTooltip);
}

}  // namespace

// After every other element, so that adding them moved no element's index, and drawn over the form.
constexpr ElementRow kSavedListRows[] = {
    toggle(IdSavedSwitch, ActionListSaved, CreationPage, kListX, 128, 160, SlotSwitch, "Enregistrés",
           "Les Réseaux sauvegardés dans neu/, le plus récent en haut"),
    name_row(IdSavedName1), name_row(IdSavedName2), name_row(IdSavedName3), name_row(IdSavedName4),
    name_row(IdSavedName5), name_row(IdSavedName6), name_row(IdSavedName7),
    list_row(IdMoreSaved, ActionMoreSaved, kSavedNameRows, "Voir les Réseaux suivants"),
};
static_assert(rows_follow(kSavedListRows, kSavedListIds), "one row per id, in their order");

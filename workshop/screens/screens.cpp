// The resources of the screens, the order of their rows, and the names of the element ids.
#include "workshop/screens/screens.h"

namespace {

// [image-slot]
constexpr ImageFile kSheetFiles[] = {
    {"background.png", true},  // SlotBackground
    {"bouton1.png", false},    // SlotButtonLarge
    {"bouton2.png", true},     // SlotListItem
    {"bouton3.png", true},     // SlotButtonSmall
    {"switch1.png", true},     // SlotSwitch
    {"saisie.png", true},      // SlotField
    {"switchab.png", true},    // SlotToggle
};
// Checks the count only; two swapped lines would still compile, so each file must stay at its
// slot's position.
static_assert(sizeof kSheetFiles / sizeof kSheetFiles[0] == ImageSlotCount, "one file per slot");

// N is deduced from the array, so a run's count follows its rows. The span points at the array
// without copying it.
template <size_t N>
constexpr RowSpan span(const ElementRow (&rows)[N]) {
    return {rows, static_cast<int32_t>(N)};
}

// In element order.
constexpr RowSpan kSpans[] = {
    span(kMenuBarRows),    span(kHomeRows),    span(kCreationRows), span(kNetworkRows),
    span(kStatusLineRows), span(kPreviewRows), span(kDrawingRows), span(kNeuronsButtonRows),
    span(kNeuronsRows), span(kCurvePlotRows), span(kSavedListRows), span(kPointCountRows),
    span(kTrainingResultRows), span(kJournalRows), span(kLessonsRows),
};

constexpr int32_t span_total() {
    int32_t total = 0;
    for (const RowSpan& s : kSpans) total += s.count;
    return total;
}
// Checked at compile time, this stops a run left out of kSpans, but two runs swapped give the same
// total and pass.
static_assert(span_total() == kElementCount, "the spans hold every element");

#define VARENTIS_ID_NAME(name, number) #name,
// [element-id] Every id's name, in element order, beside kElementIdNumbers.
constexpr const char* kIdNames[] = {VARENTIS_ELEMENT_IDS(VARENTIS_ID_NAME)};
#undef VARENTIS_ID_NAME

// One bit per page, so page 10 gives 1024; a page number must stay below 32.
constexpr uint32_t page_bit(Page page) { return 1u << page; }

}  // namespace

const GuiSetup kScreens = {
    "ressources/",
    "redensek.ttf",
    18,
    32,
    kSheetFiles,
    ImageSlotCount,
    kSpans,
    sizeof kSpans / sizeof kSpans[0],
    IdStatusLine,
    page_bit(BasePage) | page_bit(MenuBarPage),
    {"Impossible d'ouvrir la police %s : %s\n", "Impossible de créer la surface de dessin : %s\n",
     "Erreur lors de l'obtention d'un element du GUI"},
};

// The id is a number, not an index: the loop finds its position in kElementIdNumbers and reads
// kIdNames there, which works because both keep the element order. The returned text is a literal,
// not to be freed.
const char* element_id_name(int32_t id) {
    for (int32_t i = 0; i < kElementCount; ++i) {
        if (kElementIdNumbers[i] == id) return kIdNames[i];
    }
    return nullptr;
}

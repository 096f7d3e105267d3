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
// Catches a missing or surplus file, not two swapped ones: the order must still follow ImageSlot.
static_assert(sizeof kSheetFiles / sizeof kSheetFiles[0] == ImageSlotCount, "one file per slot");

// Taking the array by reference lets N be deduced from its type. The tables are defined in other
// source files, so their declarations must state the bound, and adding a row means changing it
// there as well.
template <size_t N>
constexpr RowSpan span(const ElementRow (&rows)[N]) {
    // Points into the table without copying it, so the table must outlive the span; the
    // namespace-scope tables do.
    return {rows, static_cast<int32_t>(N)};
}

// In element order.
constexpr RowSpan kSpans[] = {
    span(kMenuBarRows),    span(kHomeRows),    span(kCreationRows), span(kNetworkRows),
    span(kStatusLineRows), span(kPreviewRows), span(kDrawingRows), span(kNeuronsButtonRows),
    span(kNeuronsRows), span(kCurvePlotRows),
};

// Runs at compile time for the check below: 6 + 6 + 35 + 20 + 1 + 1 + 8 + 1 + 43 + 1 = 122 rows.
constexpr int32_t span_total() {
    int32_t total = 0;
    for (const RowSpan& s : kSpans) total += s.count;
    return total;
}
// Compares counts only, so a repeated row hiding a forgotten one would pass. The ids run up to 124
// with 5 and 27 unused, which is why an id cannot serve as an element's index.
static_assert(span_total() == kElementCount, "the spans hold every element");

struct IdName {
    ElementId id;
    const char* name;
};

// #id turns the argument into text as it is written, so a name cannot drift from its enumerator.
#define ID_NAME(id) {id, #id}
// [element-id]
constexpr IdName kIdNames[] = {
    ID_NAME(IdBackground), ID_NAME(IdTitle), ID_NAME(IdCreateMenu), ID_NAME(IdNetworkMenu),
    ID_NAME(IdQuitMenu), ID_NAME(IdHelpIcon), ID_NAME(IdHomeHeading), ID_NAME(IdPresentation),
    ID_NAME(IdUsageHeading), ID_NAME(IdUsage), ID_NAME(IdVersionLine), ID_NAME(IdWebAddress),
    ID_NAME(IdCreationHeading), ID_NAME(IdLoadHeading), ID_NAME(IdLoadNameCaption),
    ID_NAME(IdLoadName), ID_NAME(IdLoadButton), ID_NAME(IdLayersHeading), ID_NAME(IdLayers),
    ID_NAME(IdLayersHint), ID_NAME(IdLearningHeading), ID_NAME(IdEpsilonCaption),
    ID_NAME(IdEpsilon), ID_NAME(IdThresholdCaption), ID_NAME(IdThreshold),
    ID_NAME(IdPointsHeading), ID_NAME(IdCartesianCaption), ID_NAME(IdCoordSwitch),
    ID_NAME(IdPolarCaption), ID_NAME(IdShapeCaption), ID_NAME(IdShapeSwitch),
    ID_NAME(IdPointCountCaption), ID_NAME(IdPointCount), ID_NAME(IdPhaseCaption),
    ID_NAME(IdPhase), ID_NAME(IdOffsetCaption), ID_NAME(IdOffset), ID_NAME(IdLookHeading),
    ID_NAME(IdColourACaption), ID_NAME(IdColourA), ID_NAME(IdColourBCaption),
    ID_NAME(IdColourB), ID_NAME(IdColourHint), ID_NAME(IdLearn), ID_NAME(IdDrawButton),
    ID_NAME(IdSpiralItem), ID_NAME(IdCustomItem), ID_NAME(IdNetworkHeading),
    ID_NAME(IdStatistics), ID_NAME(IdTrainingHeading), ID_NAME(IdLiveEpsilonCaption),
    ID_NAME(IdLiveEpsilon), ID_NAME(IdLiveThresholdCaption), ID_NAME(IdLiveThreshold),
    ID_NAME(IdAppearanceHeading), ID_NAME(IdColoursHeading), ID_NAME(IdLiveColourACaption),
    ID_NAME(IdLiveColourA), ID_NAME(IdLiveColourBCaption), ID_NAME(IdLiveColourB),
    ID_NAME(IdTrace), ID_NAME(IdImprove), ID_NAME(IdKeepHeading), ID_NAME(IdSaveNameCaption),
    ID_NAME(IdSaveName), ID_NAME(IdSave), ID_NAME(IdDestroy), ID_NAME(IdStatusLine),
    ID_NAME(IdPreview), ID_NAME(IdDrawingHeading), ID_NAME(IdDrawingArea),
    ID_NAME(IdClassSwitch), ID_NAME(IdUndoPoint), ID_NAME(IdClearPoints),
    ID_NAME(IdClassAItem), ID_NAME(IdClassBItem), ID_NAME(IdBackToCreation),
    ID_NAME(IdNeuronsButton), ID_NAME(IdNeuronsHeading), ID_NAME(IdNeuronTile1),
    ID_NAME(IdNeuronTile2), ID_NAME(IdNeuronTile3), ID_NAME(IdNeuronTile4), ID_NAME(IdNeuronTile5),
    ID_NAME(IdNeuronTile6), ID_NAME(IdNeuronTile7), ID_NAME(IdNeuronTile8), ID_NAME(IdNeuronTile9),
    ID_NAME(IdNeuronTile10), ID_NAME(IdNeuronTile11), ID_NAME(IdNeuronTile12),
    ID_NAME(IdNeuronTile13), ID_NAME(IdNeuronTile14), ID_NAME(IdNeuronTile15),
    ID_NAME(IdNeuronCaption1), ID_NAME(IdNeuronCaption2), ID_NAME(IdNeuronCaption3),
    ID_NAME(IdNeuronCaption4), ID_NAME(IdNeuronCaption5), ID_NAME(IdNeuronCaption6),
    ID_NAME(IdNeuronCaption7), ID_NAME(IdNeuronCaption8), ID_NAME(IdNeuronCaption9),
    ID_NAME(IdNeuronCaption10), ID_NAME(IdNeuronCaption11), ID_NAME(IdNeuronCaption12),
    ID_NAME(IdNeuronCaption13), ID_NAME(IdNeuronCaption14), ID_NAME(IdNeuronCaption15),
    ID_NAME(IdNeuronsHint), ID_NAME(IdNeuronsMapCaption), ID_NAME(IdNeuronsMap),
    ID_NAME(IdScaleCaption), ID_NAME(IdScaleBar), ID_NAME(IdScaleMinus), ID_NAME(IdScaleZero),
    ID_NAME(IdScalePlus), ID_NAME(IdNeuronsPageLine), ID_NAME(IdPreviousNeurons),
    ID_NAME(IdNextNeurons), ID_NAME(IdNeuronsBack), ID_NAME(IdCurvePlot),
};
#undef ID_NAME
// A new id without its name stops the build here; an id listed twice in place of another does not.
static_assert(sizeof kIdNames / sizeof kIdNames[0] == kElementCount, "one name per element");

// One bit per page, which holds while page numbers stay below 32; PageCount is 11.
constexpr uint32_t page_bit(Page page) { return 1u << page; }

}  // namespace

// Filled by position, so the values must keep the order of GuiSetup's members. The page mask is 1
// | 4 = 5, for pages 0 and 2, the ones that stay up when another page is switched to. The first
// two messages are formats with two %s each, and a translation must keep both.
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

// Searches in turn because the ids have gaps and the table follows element order. The text
// returned is a literal, valid for the whole run and not to be freed.
const char* element_id_name(int32_t id) {
    for (const IdName& n : kIdNames) {
        if (n.id == id) return n.name;
    }
    // Reached for a number that names no element, such as 5 or ElementIdCount, so callers must
    // expect null.
    return nullptr;
}

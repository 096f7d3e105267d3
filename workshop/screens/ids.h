// The names of the program's screens: the id of every element, what activating each asks for,
// the pages that show and hide them together, and the image sheets. Needs nothing of the
// toolkit, so that tools and tests can name elements.
#ifndef VARENTIS_WORKSHOP_SCREENS_IDS_H
#define VARENTIS_WORKSHOP_SCREENS_IDS_H

#include <cstdint>

// The window the elements are laid out on, pixels.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// [element-id] Every element by name, in element order. The numbers below 41 are those the
// program's users and its tools have always used; the others name what nothing looked up before.
enum ElementId : int32_t {
    IdBackground = 41, IdTitle = 42, IdCreateMenu = 3, IdNetworkMenu = 4, IdQuitMenu = 6,
    IdHelpIcon = 2,
    // the home page
    IdHomeHeading = 43, IdPresentation = 44, IdUsageHeading = 45, IdUsage = 46,
    IdVersionLine = 47, IdWebAddress = 48,
    // the creation page
    IdCreationHeading = 49, IdLoadHeading = 50, IdLoadNameCaption = 51, IdLoadName = 14,
    IdLoadButton = 8, IdLayersHeading = 52, IdLayers = 15, IdLayersHint = 53,
    IdLearningHeading = 54, IdEpsilonCaption = 55, IdEpsilon = 16, IdThresholdCaption = 56,
    IdThreshold = 17, IdPointsHeading = 57, IdCartesianCaption = 58,
    IdCoordSwitch = 18,   // on (Active): polar coding
    IdPolarCaption = 59, IdShapeCaption = 60,
    IdShapeSwitch = 19,   // its caption is the shape
    IdPointCountCaption = 61, IdPointCount = 20, IdPhaseCaption = 62, IdPhase = 22,
    IdOffsetCaption = 63, IdOffset = 21, IdLookHeading = 64, IdColourACaption = 65,
    IdColourA = 24, IdColourBCaption = 66, IdColourB = 25, IdColourHint = 67, IdLearn = 26,
    IdDrawButton = 23, IdSpiralItem = 12, IdCustomItem = 13,
    // the network page
    IdNetworkHeading = 68, IdStatistics = 29, IdTrainingHeading = 69,
    IdLiveEpsilonCaption = 70, IdLiveEpsilon = 30, IdLiveThresholdCaption = 71,
    IdLiveThreshold = 31, IdAppearanceHeading = 72, IdColoursHeading = 73,
    IdLiveColourACaption = 74, IdLiveColourA = 32, IdLiveColourBCaption = 75,
    IdLiveColourB = 33, IdTrace = 9, IdImprove = 7, IdKeepHeading = 76,
    IdSaveNameCaption = 77, IdSaveName = 34, IdSave = 10, IdDestroy = 11,
    IdStatusLine = 1,
    IdPreview = 28,
    // the drawing page
    IdDrawingHeading = 78, IdDrawingArea = 35, IdClassSwitch = 36, IdUndoPoint = 39,
    IdClearPoints = 40, IdClassAItem = 37, IdClassBItem = 38, IdBackToCreation = 79,
    // the network page's way to the page of neurons, then that page: kNeuronTileCount tiles left
    // to right and top to bottom, and their captions in the same order
    IdNeuronsButton = 80, IdNeuronsHeading,
    IdNeuronTile1, IdNeuronTile2, IdNeuronTile3, IdNeuronTile4, IdNeuronTile5, IdNeuronTile6,
    IdNeuronTile7, IdNeuronTile8, IdNeuronTile9, IdNeuronTile10, IdNeuronTile11, IdNeuronTile12,
    IdNeuronTile13, IdNeuronTile14, IdNeuronTile15,
    IdNeuronCaption1, IdNeuronCaption2, IdNeuronCaption3, IdNeuronCaption4, IdNeuronCaption5,
    IdNeuronCaption6, IdNeuronCaption7, IdNeuronCaption8, IdNeuronCaption9, IdNeuronCaption10,
    IdNeuronCaption11, IdNeuronCaption12, IdNeuronCaption13, IdNeuronCaption14,
    IdNeuronCaption15,
    IdNeuronsHint, IdNeuronsMapCaption, IdNeuronsMap, IdScaleCaption, IdScaleBar, IdScaleMinus,
    IdScaleZero, IdScalePlus, IdNeuronsPageLine, IdPreviousNeurons, IdNextNeurons, IdNeuronsBack,
    // the network page's curve of its trainings, drawn over the rest
    IdCurvePlot,
    ElementIdCount
};

// Tiles of the page of neurons, one hidden neuron's map each.
constexpr int32_t kNeuronTileCount = 15;
static_assert(IdNeuronCaption1 - IdNeuronTile1 == kNeuronTileCount &&
                  IdNeuronsHint - IdNeuronCaption1 == kNeuronTileCount,
              "one tile id and one caption id per tile");

// [action] What activating an element asks the dispatcher for.
enum Action : int32_t {
    ActionNone,
    ActionHomePage,
    ActionCreationPage,
    ActionNetworkPage,
    ActionDrawingPage,
    ActionQuit,
    ActionImprove,       // train the held network further
    ActionLoad,          // "Charger", or Return in its name field
    ActionTrace,         // the final map again
    ActionSave,
    ActionDestroy,
    ActionChooseSpirals,
    ActionChooseCustom,
    ActionChooseCoding,  // the coordinate switch turned over
    ActionLearn,         // build from the form and train
    ActionChooseClassA,
    ActionChooseClassB,
    ActionUndoPoint,     // remove the newest placed point
    ActionClearPoints,   // remove every placed point
    ActionNeuronsPage,   // the page of neurons, from its first tiles
    ActionPreviousNeurons,
    ActionNextNeurons,
    ActionCount
};

// [page] The pages. BasePage and MenuBarPage stay up when another page is switched to; the
// last four are sub-pages that the binding step opens and closes.
enum Page : int32_t {
    BasePage,            // background, title, status line
    HomePage,
    MenuBarPage,
    CreationPage,
    NetworkPage,
    DrawingPage,
    ShapeListPage,       // the items of the shape switch
    ClassListPage,       // the items of the class switch
    SpiralSettingsPage,  // point count, phase and offset of the spirals
    DrawButtonPage,      // "Dessiner", for a custom set
    NeuronsPage,         // what each hidden neuron has learnt
    PageCount
};

// [image-slot] The shared image sheets, in the order of gui.images.
enum ImageSlot : int32_t {
    SlotBackground, SlotButtonLarge, SlotListItem, SlotButtonSmall,
    SlotSwitch, SlotField, SlotToggle, ImageSlotCount
};

#endif

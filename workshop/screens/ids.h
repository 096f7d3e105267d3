// The names of the program's screens: the id of every element, what activating each asks for,
// the pages that show and hide them together, and the image sheets. Needs nothing of the
// toolkit, so that tools and tests can name elements.
#ifndef VARENTIS_WORKSHOP_SCREENS_IDS_H
#define VARENTIS_WORKSHOP_SCREENS_IDS_H

#include <cstdint>

// The window the elements are laid out on, pixels.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// [element-id] Every element, X(name, number), by the run of rows it belongs to and each run in
// element order: the one list the enumeration, the names (element_id_name), the element count
// and each run's row count (screens.h) are made from. The numbers below 41 are those the
// program's users and its tools have always used; the others name what nothing looked up
// before. A new element takes the next free number.
#define VARENTIS_MENU_BAR_IDS(X) \
    X(IdBackground, 41) X(IdTitle, 42) X(IdCreateMenu, 3) X(IdNetworkMenu, 4) X(IdQuitMenu, 6) \
    X(IdHelpIcon, 2)
#define VARENTIS_HOME_IDS(X) \
    X(IdHomeHeading, 43) X(IdPresentation, 44) X(IdUsageHeading, 45) X(IdUsage, 46) \
    X(IdVersionLine, 47) X(IdWebAddress, 48)
#define VARENTIS_CREATION_IDS(X) \
    X(IdCreationHeading, 49) X(IdLoadHeading, 50) X(IdLoadNameCaption, 51) X(IdLoadName, 14) \
    X(IdLoadButton, 8) X(IdLayersHeading, 52) X(IdLayers, 15) X(IdLayersHint, 53) \
    X(IdLearningHeading, 54) X(IdEpsilonCaption, 55) X(IdEpsilon, 16) X(IdThresholdCaption, 56) \
    X(IdThreshold, 17) X(IdPointsHeading, 57) X(IdCartesianCaption, 58) \
    X(IdCoordSwitch, 18) /* on (Active): polar coding */ \
    X(IdPolarCaption, 59) X(IdShapeCaption, 60) \
    X(IdShapeSwitch, 19) /* its caption is the shape */ \
    X(IdPointCountCaption, 61) X(IdPointCount, 20) X(IdPhaseCaption, 62) X(IdPhase, 22) \
    X(IdOffsetCaption, 63) X(IdOffset, 21) X(IdTestShareCaption, 136) \
    X(IdTestShare, 137) X(IdLookHeading, 64) X(IdColourACaption, 65) \
    X(IdColourA, 24) X(IdColourBCaption, 66) X(IdColourB, 25) X(IdColourHint, 67) X(IdLearn, 26) \
    X(IdDrawButton, 23) X(IdSpiralItem, 12) X(IdCustomItem, 13)
#define VARENTIS_NETWORK_IDS(X) \
    X(IdNetworkHeading, 68) X(IdStatistics, 29) X(IdTrainingHeading, 69) \
    X(IdLiveEpsilonCaption, 70) X(IdLiveEpsilon, 30) X(IdLiveThresholdCaption, 71) \
    X(IdLiveThreshold, 31) X(IdAppearanceHeading, 72) X(IdColoursHeading, 73) \
    X(IdLiveColourACaption, 74) X(IdLiveColourA, 32) X(IdLiveColourBCaption, 75) \
    X(IdLiveColourB, 33) X(IdTrace, 9) X(IdImprove, 7) X(IdKeepHeading, 76) \
    X(IdSaveNameCaption, 77) X(IdSaveName, 34) X(IdSave, 10) X(IdDestroy, 11) \
    X(IdClassedAsTable, 140) /* shown for a network with a test set */
#define VARENTIS_STATUS_LINE_IDS(X) X(IdStatusLine, 1)
#define VARENTIS_PREVIEW_IDS(X) X(IdPreview, 28)
#define VARENTIS_DRAWING_IDS(X) \
    X(IdDrawingHeading, 78) X(IdDrawingArea, 35) X(IdClassSwitch, 36) X(IdUndoPoint, 39) \
    X(IdClearPoints, 40) X(IdClassAItem, 37) X(IdClassBItem, 38) X(IdTestAItem, 138) \
    X(IdTestBItem, 139) X(IdBackToCreation, 79)
// The network page's way to the page of neurons.
#define VARENTIS_NEURONS_BUTTON_IDS(X) X(IdNeuronsButton, 80)
// The page of neurons: kNeuronTileCount tiles left to right and top to bottom, then their
// captions in the same order.
#define VARENTIS_NEURONS_IDS(X) \
    X(IdNeuronsHeading, 81) \
    X(IdNeuronTile1, 82) X(IdNeuronTile2, 83) X(IdNeuronTile3, 84) X(IdNeuronTile4, 85) \
    X(IdNeuronTile5, 86) X(IdNeuronTile6, 87) X(IdNeuronTile7, 88) X(IdNeuronTile8, 89) \
    X(IdNeuronTile9, 90) X(IdNeuronTile10, 91) X(IdNeuronTile11, 92) X(IdNeuronTile12, 93) \
    X(IdNeuronTile13, 94) X(IdNeuronTile14, 95) X(IdNeuronTile15, 96) \
    X(IdNeuronCaption1, 97) X(IdNeuronCaption2, 98) X(IdNeuronCaption3, 99) \
    X(IdNeuronCaption4, 100) X(IdNeuronCaption5, 101) X(IdNeuronCaption6, 102) \
    X(IdNeuronCaption7, 103) X(IdNeuronCaption8, 104) X(IdNeuronCaption9, 105) \
    X(IdNeuronCaption10, 106) X(IdNeuronCaption11, 107) X(IdNeuronCaption12, 108) \
    X(IdNeuronCaption13, 109) X(IdNeuronCaption14, 110) X(IdNeuronCaption15, 111) \
    X(IdNeuronsHint, 112) X(IdNeuronsMapCaption, 113) X(IdNeuronsMap, 114) \
    X(IdScaleCaption, 115) X(IdScaleBar, 116) X(IdScaleMinus, 117) X(IdScaleZero, 118) \
    X(IdScalePlus, 119) X(IdNeuronsPageLine, 120) X(IdPreviousNeurons, 121) \
    X(IdNextNeurons, 122) X(IdNeuronsBack, 123)
// The network page's curve of its trainings, drawn over the rest.
#define VARENTIS_CURVE_PLOT_IDS(X) X(IdCurvePlot, 124)
// The list of the saved networks beside "Charger": its switch, then kSavedNameRows rows of
// names top to bottom and the row that turns its pages, drawn over the form while open.
#define VARENTIS_SAVED_LIST_IDS(X) \
    X(IdSavedSwitch, 125) X(IdSavedName1, 126) X(IdSavedName2, 127) X(IdSavedName3, 128) \
    X(IdSavedName4, 129) X(IdSavedName5, 130) X(IdSavedName6, 131) X(IdSavedName7, 132) \
    X(IdMoreSaved, 133)
// The drawing page's count of the points of each class; the network page's result of the
// latest training.
#define VARENTIS_POINT_COUNT_IDS(X) X(IdPointCounts, 134)
#define VARENTIS_TRAINING_RESULT_IDS(X) X(IdTrainingResult, 135)

// The page "Journal": its button in the menu bar, its heading and column titles, then
// kJournalRunRows rows of runs top to bottom, newest first, and the line under them.
#define VARENTIS_JOURNAL_IDS(X) \
    X(IdJournalMenu, 141) X(IdJournalHeading, 142) X(IdJournalColumns, 143) \
    X(IdJournalRow1, 144) X(IdJournalRow2, 145) X(IdJournalRow3, 146) X(IdJournalRow4, 147) X(IdJournalRow5, 148) \
    X(IdJournalRow6, 149) X(IdJournalRow7, 150) X(IdJournalRow8, 151) X(IdJournalRow9, 152) X(IdJournalRow10, 153) \
    X(IdJournalRow11, 154) X(IdJournalRow12, 155) X(IdJournalRow13, 156) X(IdJournalRow14, 157) X(IdJournalRow15, 158) \
    X(IdJournalHint, 159)

// The page of the lessons: its button in the menu bar, then the page's heading, kLessonRows rows
// of titles top to bottom, the chosen lesson's text and question, its hint's button and text,
// "Apprendre", and the row that turns the pages of titles.
#define VARENTIS_LESSONS_IDS(X) \
    X(IdLessonsMenu, 160) X(IdLessonsHeading, 161) X(IdLesson1, 162) X(IdLesson2, 163) \
    X(IdLesson3, 164) X(IdLesson4, 165) X(IdLesson5, 166) X(IdLesson6, 167) X(IdLesson7, 168) \
    X(IdLesson8, 169) X(IdLesson9, 170) X(IdLesson10, 171) X(IdLessonText, 172) \
    X(IdLessonQuestion, 173) X(IdLessonHintButton, 174) X(IdLessonHint, 175) X(IdLessonLearn, 176) \
    X(IdMoreLessons, 177)

// Every element, in element order: the runs in the order of kScreens' spans (screens.cpp).
#define VARENTIS_ELEMENT_IDS(X) \
    VARENTIS_MENU_BAR_IDS(X) VARENTIS_HOME_IDS(X) VARENTIS_CREATION_IDS(X) \
    VARENTIS_NETWORK_IDS(X) VARENTIS_STATUS_LINE_IDS(X) VARENTIS_PREVIEW_IDS(X) \
    VARENTIS_DRAWING_IDS(X) VARENTIS_NEURONS_BUTTON_IDS(X) VARENTIS_NEURONS_IDS(X) \
    VARENTIS_CURVE_PLOT_IDS(X) VARENTIS_SAVED_LIST_IDS(X) VARENTIS_POINT_COUNT_IDS(X) \
    VARENTIS_TRAINING_RESULT_IDS(X) VARENTIS_JOURNAL_IDS(X) VARENTIS_LESSONS_IDS(X)

#define VARENTIS_ID_NUMBER(name, number) number,
#define VARENTIS_ID_ENUMERATOR(name, number) name = number,

// Every id's number, in element order.
constexpr int32_t kElementIdNumbers[] = {VARENTIS_ELEMENT_IDS(VARENTIS_ID_NUMBER)};

// Elements of all screens: one per id.
constexpr int32_t kElementCount = sizeof kElementIdNumbers / sizeof kElementIdNumbers[0];

constexpr int32_t largest_id_number() {
    int32_t largest = 0;
    for (const int32_t number : kElementIdNumbers) largest = number > largest ? number : largest;
    return largest;
}

constexpr bool id_numbers_distinct() {
    for (int32_t i = 0; i < kElementCount; ++i) {
        if (kElementIdNumbers[i] < 1) return false;
        for (int32_t j = i + 1; j < kElementCount; ++j) {
            if (kElementIdNumbers[i] == kElementIdNumbers[j]) return false;
        }
    }
    return true;
}
static_assert(id_numbers_distinct(), "every id has a number of its own, from 1");

// [element-id] ElementIdCount: one past the largest number.
enum ElementId : int32_t {
    VARENTIS_ELEMENT_IDS(VARENTIS_ID_ENUMERATOR)
    ElementIdCount = largest_id_number() + 1
};

// Tiles of the page of neurons, one hidden neuron's map each.
constexpr int32_t kNeuronTileCount = 15;
static_assert(IdNeuronCaption1 - IdNeuronTile1 == kNeuronTileCount &&
                  IdNeuronsHint - IdNeuronCaption1 == kNeuronTileCount,
              "one tile id and one caption id per tile");

// Rows of names in the list of the saved networks.
constexpr int32_t kSavedNameRows = 7;
static_assert(IdSavedName7 - IdSavedName1 + 1 == kSavedNameRows, "one id per row of names");

// Rows of runs on the page "Journal": as many as fit between its column titles and its last line.
constexpr int32_t kJournalRunRows = 15;
constexpr int kJournalTableWidth = 784;        // pixels, the width of the rows and their titles
constexpr int32_t kJournalRowCapacity = 512;   // bytes of a row's text: its cells and the spaces between
static_assert(IdJournalRow15 - IdJournalRow1 + 1 == kJournalRunRows, "one id per row of runs");

// Rows of titles on the page of the lessons.
constexpr int32_t kLessonRows = 10;
static_assert(IdLesson10 - IdLesson1 + 1 == kLessonRows, "one id per row of titles");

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
    ActionChooseTestA,   // test points of class A next
    ActionChooseTestB,
    ActionUndoPoint,     // remove the newest placed point
    ActionClearPoints,   // remove every placed point
    ActionNeuronsPage,   // the page of neurons, from its first tiles
    ActionPreviousNeurons,
    ActionNextNeurons,
    ActionListSaved,     // the switch of the saved networks turned over
    ActionMoreSaved,     // the list's next page of names, after the last the first
    ActionLoadSaved1,    // the name of the list's first row loaded, as "Charger" loads it
    ActionLoadSaved2,
    ActionLoadSaved3,
    ActionLoadSaved4,
    ActionLoadSaved5,
    ActionLoadSaved6,
    ActionLoadSaved7,
    ActionJournalPage,   // the page "Journal", read anew from journal.csv
    ActionLoadRun1,      // the settings of the page's first run put back into the form
    ActionLoadRun2,
    ActionLoadRun3,
    ActionLoadRun4,
    ActionLoadRun5,
    ActionLoadRun6,
    ActionLoadRun7,
    ActionLoadRun8,
    ActionLoadRun9,
    ActionLoadRun10,
    ActionLoadRun11,
    ActionLoadRun12,
    ActionLoadRun13,
    ActionLoadRun14,
    ActionLoadRun15,
    ActionLessonsPage,   // the page of the lessons, read anew, its first lesson selected
    ActionChooseLesson1, // the lesson of the page's first row: the form filled, its text shown
    ActionChooseLesson2,
    ActionChooseLesson3,
    ActionChooseLesson4,
    ActionChooseLesson5,
    ActionChooseLesson6,
    ActionChooseLesson7,
    ActionChooseLesson8,
    ActionChooseLesson9,
    ActionChooseLesson10,
    ActionLessonHint,    // the chosen lesson's hint shown
    ActionMoreLessons,   // the next page of titles, after the last the first
    ActionCount
};
static_assert(ActionChooseLesson10 - ActionChooseLesson1 + 1 == kLessonRows, "one action per row of titles");
static_assert(ActionLoadSaved7 - ActionLoadSaved1 + 1 == kSavedNameRows, "one action per row of names");
static_assert(ActionLoadRun15 - ActionLoadRun1 + 1 == kJournalRunRows, "one action per row of runs");

// [page] The pages. BasePage and MenuBarPage stay up when another page is switched to; the
// choice lists, the spiral settings, "Dessiner" and the saved list are sub-pages that the
// binding step opens and closes.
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
    SavedListPage,       // the rows of the list of the saved networks
    JournalPage,         // the last runs of journal.csv
    LessonsPage,         // the lessons of lecons/ and the chosen one's text
    PageCount
};

// [image-slot] The shared image sheets, in the order of gui.images.
enum ImageSlot : int32_t {
    SlotBackground, SlotButtonLarge, SlotListItem, SlotButtonSmall,
    SlotSwitch, SlotField, SlotToggle, ImageSlotCount
};

#endif

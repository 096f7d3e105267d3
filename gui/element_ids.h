// The ids by which the program finds the elements it reads, writes or acts on (0: never looked
// up), and the pages that show and hide them together. The catalogue gives each element its id
// and page; the action table switches on the ids.
#ifndef VARENTIS_GUI_ELEMENT_IDS_H
#define VARENTIS_GUI_ELEMENT_IDS_H

#include <cstdint>

constexpr int32_t kStatusLineId = 1;
constexpr int32_t kHomeId = 2;             // the title and the help icon: the home page
constexpr int32_t kCreationMenuId = 3;     // "Créer", and "Retour" of the drawing page
constexpr int32_t kNetworkMenuId = 4;      // "Réseau", shown while a network exists
constexpr int32_t kQuitMenuId = 6;         // "Quitter [ESC]", visible with the menu bar
constexpr int32_t kImproveId = 7;          // "Améliorer": train the held network further
constexpr int32_t kLoadButtonId = 8;       // "Charger"
constexpr int32_t kTraceId = 9;            // "Tracer": the final map again
constexpr int32_t kSaveButtonId = 10;      // "Sauvegarder"
constexpr int32_t kDestroyId = 11;         // "Détruire"
constexpr int32_t kSpiralItemId = 12;      // items of the shape list
constexpr int32_t kCustomItemId = 13;
constexpr int32_t kLoadNameId = 14;        // name of the network to load
constexpr int32_t kLayersFieldId = 15;
constexpr int32_t kEpsilonFieldId = 16;
constexpr int32_t kThresholdFieldId = 17;
constexpr int32_t kCoordSwitchId = 18;     // on (Active): polar coding
constexpr int32_t kShapeSwitchId = 19;     // its caption is the shape
constexpr int32_t kPointCountFieldId = 20;
constexpr int32_t kOffsetFieldId = 21;
constexpr int32_t kPhaseFieldId = 22;
constexpr int32_t kDrawButtonId = 23;      // "Dessiner": the drawing page
constexpr int32_t kColourAFieldId = 24;    // colours of the creation form
constexpr int32_t kColourBFieldId = 25;
constexpr int32_t kLearnId = 26;           // "Apprendre": build from the form and train
constexpr int32_t kPreviewId = 28;         // the decision map of the network page
constexpr int32_t kStatisticsId = 29;      // the summary of the network
constexpr int32_t kLiveEpsilonId = 30;     // the network page's live fields
constexpr int32_t kLiveThresholdId = 31;
constexpr int32_t kLiveColourAId = 32;
constexpr int32_t kLiveColourBId = 33;
constexpr int32_t kSaveNameId = 34;        // name to save the network under
constexpr int32_t kDrawingAreaId = 35;
constexpr int32_t kClassSwitchId = 36;     // its caption is the class of new points
constexpr int32_t kClassAItemId = 37;      // items of the class list
constexpr int32_t kClassBItemId = 38;
constexpr int32_t kUndoPointId = 39;       // "Annuler": remove the newest placed point
constexpr int32_t kClearPointsId = 40;     // "Effacer": remove every placed point

// [page] The pages of the catalogue. BasePage and MenuBarPage stay up when another page is
// switched to; the last four are sub-pages that the binding step opens and closes.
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
    PageCount
};

#endif

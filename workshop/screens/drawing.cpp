// Page 5, the drawing page, with its sub-page 7 (the class list, drawn over "Annuler" and
// "Effacer" while open).
#include "workshop/screens/screens.h"

constexpr ElementRow kDrawingRows[] = {
    label(IdDrawingHeading, DrawingPage, 8, 72, StyleLarge | StyleAccent, "Dessiner"),
    row(IdDrawingArea, ActionNone, Image, DrawingPage, 200, 70, 400, 400, OwnCanvas, 0, 0, nullptr, 0,
        nullptr),
    // 110: clear of the heading's ink
    toggle(IdClassSwitch, ActionNone, DrawingPage, 20, 110, 160, SlotSwitch, kClassACaption,
           "Choisissez la Forme à Dessiner:"),
    button(IdUndoPoint, ActionUndoPoint, DrawingPage, 20, 142, 160, 32, SlotButtonLarge, "Annuler",
           "Annuler le dernier placement"),
    button(IdClearPoints, ActionClearPoints, DrawingPage, 20, 174, 160, 32, SlotButtonLarge, "Effacer",
           "Effacer le Dessin"),
    list_item(IdClassAItem, ActionChooseClassA, ClassListPage, 20, 134, kClassACaption,
              "Placer des points de la Forme A"),
    list_item(IdClassBItem, ActionChooseClassB, ClassListPage, 20, 158, kClassBCaption,
              "Placer des points de la Forme B"),
    list_item(IdTestAItem, ActionChooseTestA, ClassListPage, 20, 182, kTestACaption,
              "Placer des points de test de la Forme A, tenus à l'écart de l'Apprentissage"),
    list_item(IdTestBItem, ActionChooseTestB, ClassListPage, 20, 206, kTestBCaption,
              "Placer des points de test de la Forme B, tenus à l'écart de l'Apprentissage"),
    button(IdBackToCreation, ActionCreationPage, DrawingPage, 620, 432, 160, 32, SlotButtonLarge,
           "Retour", "Retourner au Menu Créer"),
};
static_assert(rows_follow(kDrawingRows, kDrawingIds), "one row per id, in their order");

// Last, so that the elements before keep their places: under "Effacer", clear of the open class
// list.
constexpr ElementRow kPointCountRows[] = {
    label(IdPointCounts, DrawingPage, 20, 218, 0, "", 96),
};
static_assert(rows_follow(kPointCountRows, kPointCountIds), "one row per id, in their order");

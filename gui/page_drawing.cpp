// Page 5, the drawing page, with its sub-page 7 (the class list).
#include "gui/catalogue.h"
#include "gui/element_ids.h"

// Lays out a 400 × 400 canvas and, left of it, a column of controls chained to it by offsets, so
// row order matters. PlaceBelowPrevious keeps a row's own x and adds its y to the previous row's
// top: canvas (600 - 400) / 2 - 30 = 70, switch 70 + 40 = 110, next button 110 + 32 = 142. The
// class items hang from bottom edges instead, 110 + 24 = 134, then 134 + 24 = 158, so moving the
// canvas shifts them too.
const ElementRow kDrawingRows[] = {
    {0, Label, DrawingPage, 8, 72, 0, 0, NoSheet, 0, StyleLarge | StyleAccent, "Dessiner", 0,
     nullptr},  // 69
    {kDrawingAreaId, Image, DrawingPage, (kScreenWidth - 400) / 2, (kScreenHeight - 400) / 2 - 30, 400, 400,
     OwnDrawingCanvas, 0, 0, nullptr, 0, nullptr},  // 70: 200, 70
    {kClassSwitchId, Switch, DrawingPage, 20, 40, 160, 24, SlotSwitch, 0, 0, "Forme A", 32,
     "Choisissez la Forme à Dessiner:", PlaceBelowPrevious},  // 71: 20, 110, clear of the heading's ink
    {kUndoPointId, Button, DrawingPage, 20, 32, 160, 32, SlotButtonLarge, 0, 0, "Annuler", 0,
     "Annuler le dernier placement", PlaceBelowPrevious},  // 72: 20, 142
    {kClearPointsId, Button, DrawingPage, 20, 32, 160, 32, SlotButtonLarge, 0, 0, "Effacer", 0, "Effacer le Dessin",
     PlaceBelowPrevious},  // 73: 20, 174
    {kClassAItemId, Button, ClassListPage, 0, 0, 128, 24, SlotListItem, 0, StyleDark, "Forme A", 0,
     "Placer des points de la Forme A", PlaceUnderAnchor, kClassSwitchId},  // 74: 20, 134
    {kClassBItemId, Button, ClassListPage, 0, 0, 128, 24, SlotListItem, 0, StyleDark, "Forme B", 0,
     "Placer des points de la Forme B", PlaceUnderPrevious},  // 75: 20, 158
    {kCreationMenuId, Button, DrawingPage, 620, 432, 160, 32, SlotButtonLarge, 0, 0, "Retour", 0,
     "Retourner au Menu Créer"},  // 76
};

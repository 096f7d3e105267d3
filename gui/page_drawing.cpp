// Page 5, the drawing page, with its sub-page 7 (the class list).
#include "app/app.h"
#include "app/shell.h"
#include "gui/catalogue.h"

namespace {

// Indices 69 to 76. The tool column starts 32 pixels below the drawing area's top, one tool
// every 32 pixels; the list items hang under the class switch (id 36).
constexpr ElementRow kDrawingRows[] = {
    {0, Label, 5, 8, 72, 0, 0, NoSheet, 0, StyleLarge | StyleAccent, "Dessiner", 0, nullptr},
    {35, Image, 5, (kScreenWidth - 400) / 2, (kScreenHeight - 400) / 2 - 30, 400, 400,
     OwnDrawingCanvas, 0, 0, nullptr, 0, nullptr},
    {36, Switch, 5, 20, 0, 160, 24, SlotSwitch, 0, 0, "Forme A", 32,
     "Choisissez la Forme à Dessiner:"},
    {39, Button, 5, 0, 0, 160, 32, SlotButtonLarge, 0, 0, "Annuler", 0,
     "Annuler le dernier placement"},
    {40, Button, 5, 20, 0, 160, 32, SlotButtonLarge, 0, 0, "Effacer", 0, "Effacer le Dessin"},
    {37, Button, 7, 0, 0, 128, 24, SlotListItem, 0, StyleDark, "Forme A", 0,
     "Placer des points de la Forme A"},
    {38, Button, 7, 0, 0, 128, 24, SlotListItem, 0, StyleDark, "Forme B", 0,
     "Placer des points de la Forme B"},
    {3, Button, 5, 620, 432, 160, 32, SlotButtonLarge, 0, 0, "Retour", 0,
     "Retourner au Menu Créer"},
};
static_assert(sizeof kDrawingRows / sizeof kDrawingRows[0] == 8, "indices 69 to 76");

void place_drawing_element(App& app, GuiElement& e) {
    switch (e.id) {
    case 36: e.dest.y = static_cast<int16_t>(previous_element(app).dest.y + 32); break;
    case 39: {
        const GuiElement& above = previous_element(app);
        e.dest.x = above.dest.x;
        e.dest.y = static_cast<int16_t>(above.dest.y + 32);
        break;
    }
    case 40: e.dest.y = static_cast<int16_t>(previous_element(app).dest.y + 32); break;
    case 37: place_under(e, built_element(app, 36)); break;
    case 38: place_under(e, previous_element(app)); break;
    default: break;
    }
}

}  // namespace

int add_drawing_page(App& app) {
    for (const ElementRow& row : kDrawingRows) {
        GuiElement* e = add_element(app, row);
        if (!e) return 0;
        place_drawing_element(app, *e);
    }
    return 1;
}

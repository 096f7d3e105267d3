// Page 4, the network page: summary, preview, live settings and the save row.
#include "app/app.h"
#include "app/shell.h"
#include "gui/catalogue.h"

namespace {

constexpr int32_t kHeading = StyleLarge | StyleAccent;

// Indices 47 to 66. "Améliorer" sits 4 pixels below "Tracer"; "Détruire" takes the y of
// "Sauvegarder".
constexpr ElementRow kNetworkRows[] = {
    {0, Label, 4, 8, 72, 0, 0, NoSheet, 0, kHeading, "Réseau", 0, nullptr},
    {29, Label, 4, 8, 104, 0, 0, NoSheet, 0, 0, "Aucune Statistiques", 512, nullptr},
    {0, Label, 4, 608, 72, 0, 0, NoSheet, 0, kHeading, "Apprentissage", 0, nullptr},
    {0, Label, 4, 620, 104, 0, 0, NoSheet, 0, 0, "Facteur Epsilon:", 0, nullptr},
    {30, TextField, 4, 620, 128, 160, 24, SlotField, 0, 0, "", 256,
     "Le Facteur d'Apprentissage Epsilon détermine le degré de correction des Poids (Modifier)"},
    {0, Label, 4, 620, 160, 0, 0, NoSheet, 0, 0, "Seuil:", 0, nullptr},
    {31, TextField, 4, 620, 184, 160, 24, SlotField, 0, 0, "", 256,
     "Le Seuil d'Apprentissage est l'erreur maximale tolérée et limite la durée du processus "
     "(Modifier)"},
    {0, Label, 4, 608, 208, 0, 0, NoSheet, 0, kHeading, "Apparence", 0, nullptr},
    {0, Label, 4, 608, 240, 0, 0, NoSheet, 0, StyleAccent, "> Couleurs (en Héxa):", 0, nullptr},
    {0, Label, 4, 640, 272, 0, 0, NoSheet, 0, 0, "A :", 0, nullptr},
    {32, TextField, 4, 672, 272, 64, 24, SlotField, 0, 0, "", 256,
     "Couleur de la Première Forme/Courbe (Modifier)"},
    {0, Label, 4, 640, 304, 0, 0, NoSheet, 0, 0, "B :", 0, nullptr},
    {33, TextField, 4, 672, 304, 64, 24, SlotField, 0, 0, "", 256,
     "Couleur de la Seconde Forme/Courbe (Modifier)"},
    {9, Button, 4, 620, 400, 160, 32, SlotButtonLarge, 0, 0, "Tracer", 0,
     "Tracer le Résultat du Dernier Apprentissage"},
    {7, Button, 4, 620, 0, 160, 32, SlotButtonLarge, 0, 0, "Améliorer", 0,
     "Continuer l'Apprentissage"},
    {0, Label, 4, 8, 470, 0, 0, NoSheet, 0, kHeading, "Conserver le Réseau ?", 0, nullptr},
    {0, Label, 4, 128, 508, 0, 0, NoSheet, 0, 0, "Nom du Réseau:", 0, nullptr},
    {34, TextField, 4, kScreenWidth / 2 - 128, 508, 256, 24, SlotField, 0, 0, "", 256,
     "Veuillez entrer le nom du réseau pour le Sauvegarder"},
    {10, Button, 4, kScreenWidth / 2 - 160, kScreenHeight - 60, 160, 32, SlotButtonLarge, 0, 0,
     "Sauvegarder", 0, "Sauvegarder l'intégralité du Réseau"},
    {11, Button, 4, kScreenWidth / 2, 0, 160, 32, SlotButtonLarge, 0, 0, "Détruire", 0,
     "Détruire le Réseau. Attention, il sera définitivement perdu"},
};
static_assert(sizeof kNetworkRows / sizeof kNetworkRows[0] == 20, "indices 47 to 66");

// Index 68, centred horizontally on its image and lifted 30 pixels above the centre.
constexpr ElementRow kPreviewRow = {
    28, Image, 4, 0, 0, 400, 400, OwnPreviewCopy, 0, 0, nullptr, 0, nullptr};

void place_network_element(App& app, GuiElement& e) {
    const GuiElement& before = previous_element(app);
    switch (e.id) {
    case 7: e.dest.y = static_cast<int16_t>(before.dest.y + before.src.h + 4); break;
    case 11: e.dest.y = before.dest.y; break;
    default: break;
    }
}

}  // namespace

int add_network_page(App& app) {
    for (const ElementRow& row : kNetworkRows) {
        GuiElement* e = add_element(app, row);
        if (!e) return 0;
        place_network_element(app, *e);
    }
    return 1;
}

int add_preview(App& app) {
    GuiElement* e = add_element(app, kPreviewRow);
    if (!e) return 0;
    e->dest.x = static_cast<int16_t>((kScreenWidth - e->image->w) / 2);
    e->dest.y = static_cast<int16_t>((kScreenHeight - e->image->h) / 2 - 30);
    return 1;
}

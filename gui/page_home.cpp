// Pages 0 and 2 (background, title, menu bar, status line) and page 1, the home page.
#include "app/app.h"
#include "app/shell.h"
#include "gui/catalogue.h"

namespace {

constexpr int32_t kCentred = StyleCentred;
constexpr int32_t kHeading = StyleLarge | StyleAccent;

// Indices 0 to 5. "Réseau" starts where "Créer" ends; the row's y is copied along the menu bar;
// "Quitter [ESC]" and the home icon are placed from their sheets' widths.
constexpr ElementRow kMenuBarRows[] = {
    {0, Image, 0, 0, 0, 0, 0, SlotBackground, 1, 0, nullptr, 0, nullptr},
    {2, Button, 0, kScreenWidth / 2 - 80, 0, 160, 24, NoSheet, 1, StyleAccent,
     "Varentis 1.0bêta", 0, nullptr},
    {3, Button, 2, 4, 28, 160, 32, SlotButtonLarge, 1, 0, "Créer", 0,
     "Créer / Charger un Réseau de Neurones"},
    {4, Button, 2, 0, 0, 160, 32, SlotButtonLarge, 0, 0, "Réseau", 0,
     "Voir et Travailler avec le Réseau Chargé"},
    {6, Button, 2, 0, 0, 160, 32, SlotButtonLarge, 1, 0, "Quitter [ESC]", 0,
     "Quitter le Programme (raccourci = Échap)"},
    {2, Button, 2, 0, 0, 48, 32, OwnHomeIcon, 1, 0, nullptr, 0, "Aide / Présentation"},
};
static_assert(sizeof kMenuBarRows / sizeof kMenuBarRows[0] == 6, "indices 0 to 5");

// Indices 6 to 11, all without id.
constexpr ElementRow kHomeRows[] = {
    {0, Label, 1, 8, 72, 0, 0, NoSheet, 1, kHeading, "Varentis", 0, nullptr},
    {0, Label, 1, kScreenWidth / 2, 104, 0, 0, NoSheet, 1, kCentred,
     "Ce programme utilise le principe des réseaux de neurones pour modéliser un \n"
     "système en deux dimensions constitué de points pouvant représenter des courbes\n"
     "ou bien des formes (identifiées par une couleur spécifique).\n"
     "\n"
     "Il permet ainsi d'apprendre à un réseau de neurones un système de points définis\n"
     "par des fonctions mathématiques, ou bien placés de manière personnalisée. À l'aide de\n"
     "calculs lors de la phase d'apprentissage, le réseau va pouvoir reproduire avec plus\n"
     "ou moins de fidélité ce système.",
     1024, nullptr},
    {0, Label, 1, 32, 300, 0, 0, NoSheet, 1, StyleAccent, "> Indication d'Utilisation", 0,
     nullptr},
    {0, Label, 1, 64, 332, 0, 0, NoSheet, 1, 0,
     "- Pour créer un réseau de neurones, allez dans le menu Créer, et Remplissez les champs.\n"
     "- Obtenez une description des champs en les survolant.\n"
     "- Le menu Créer permet également de charger des réseaux de neurones.\n"
     "- Lorsqu'un réseau est crée/chargé, vous pouvez accéder au menu Réseau.\n"
     "- Le menu Réseau donne des indications sur le réseau actuel (résultat, statistiques).\n"
     "- Vous pouvez également modifier et poursuivre un Apprentissage.\n"
     "- Le menu Réseau permet de sauvegarder le Réseau, sous forme de fichier \".vrt\".\n",
     1024, nullptr},
    {0, Label, 1, 300, kScreenHeight - 64, 0, 0, NoSheet, 1, StyleAccent,
     "Varentis 1.0bêta - atelier de réseaux de neurones", 0, nullptr},
    {0, Label, 1, 500, kScreenHeight - 48, 0, 0, NoSheet, 1, 0, "Aucune adresse web", 0,
     nullptr},
};
static_assert(sizeof kHomeRows / sizeof kHomeRows[0] == 6, "indices 6 to 11");

// Index 67.
constexpr ElementRow kStatusLineRow = {
    1, Label, 0, 4, kScreenHeight - 24, 0, 0, NoSheet, 0, 0, "", 256, nullptr};

// Puts a menu bar element after "Créer" on the same row: "Réseau" where the element before
// ends, "Quitter [ESC]" and the home icon measured from the right edge by their sheets' widths.
void place_on_menu_row(App& app, GuiElement& e) {
    const GuiElement& before = previous_element(app);
    e.dest.y = before.dest.y;
    switch (e.id) {
    case 4: e.dest.x = static_cast<int16_t>(before.dest.x + before.src.w); break;
    case 6: e.dest.x = static_cast<int16_t>(kScreenWidth - e.image->w - 2); break;
    case 2: e.dest.x = static_cast<int16_t>(kScreenWidth - e.image->w - 162); break;
    default: break;
    }
}

}  // namespace

int add_menu_bar(App& app) {
    for (const ElementRow& row : kMenuBarRows) {
        GuiElement* e = add_element(app, row);
        if (!e) return 0;
        if (e->page == 2 && e->id != 3) place_on_menu_row(app, *e);
    }
    return 1;
}

int add_home_page(App& app) {
    for (const ElementRow& row : kHomeRows) {
        if (!add_element(app, row)) return 0;
    }
    return 1;
}

int add_status_line(App& app) { return add_element(app, kStatusLineRow) != nullptr; }

// Pages 0 and 2 (background, title, menu bar, status line) and page 1, the home page.
#include "gui/catalogue.h"
#include "gui/element_ids.h"

namespace {
// Describes as constant rows the background, the menu bar, the home page's texts and the status
// line. The numbers in the trailing comments run on from table to table, and render_gui draws in
// array order, so the background has to stay first or it would cover what precedes it. The status
// line has a table of its own because its number, 67, falls among the rows of other pages.
constexpr int32_t kHeading = StyleLarge | StyleAccent;
}  // namespace

// PlaceAfterPrevious continues from the previous row's right edge, 4 + 160 = 164.
// PlaceFromRightEdge measures x as the gap to the right of the element: 800 - 160 - 2 = 638 and
// 800 - 48 - 162 = 590, so the icon ends exactly where the quit button starts. Changing that
// button's width or gap means changing the 162 as well.
const ElementRow kMenuBarRows[] = {
    {0, Image, BasePage, 0, 0, 0, 0, SlotBackground, 1, 0, nullptr, 0, nullptr},  // 0: 0, 0
    {kHomeId, Button, BasePage, kScreenWidth / 2 - 80, 0, 160, 24, NoSheet, 1, StyleAccent,
     "Varentis 1.0bêta", 0, nullptr},  // 1: 320, 0
    {kCreationMenuId, Button, MenuBarPage, 4, 28, 160, 32, SlotButtonLarge, 1, 0, "Créer", 0,
     "Créer / Charger un Réseau de Neurones"},  // 2: 4, 28
    {kNetworkMenuId, Button, MenuBarPage, 0, 0, 160, 32, SlotButtonLarge, 0, 0, "Réseau", 0,
     "Voir et Travailler avec le Réseau Chargé", PlaceAfterPrevious},  // 3: 164, 28
    {kQuitMenuId, Button, MenuBarPage, 2, 0, 160, 32, SlotButtonLarge, 1, 0, "Quitter [ESC]", 0,
     "Quitter le Programme (raccourci = Échap)", PlaceFromRightEdge},  // 4: 638, 28
    {kHomeId, Button, MenuBarPage, 162, 0, 48, 32, OwnHomeIcon, 1, 0, nullptr, 0, "Aide / Présentation",
     PlaceFromRightEdge},  // 5: 590, 28
};

// Labels have no size, so nothing keeps them apart but their y values. draw_label steps 24 pixels
// per line, blank ones included: the eight centred lines end at 104 + 8 * 24 = 296, just above the
// heading at 300, so a ninth would run into it.
const ElementRow kHomeRows[] = {
    {0, Label, HomePage, 8, 72, 0, 0, NoSheet, 1, kHeading, "Varentis", 0, nullptr},  // 6
    {0, Label, HomePage, kScreenWidth / 2, 104, 0, 0, NoSheet, 1, StyleCentred,
     "Ce programme utilise le principe des réseaux de neurones pour modéliser un \n"
     "système en deux dimensions constitué de points pouvant représenter des courbes\n"
     "ou bien des formes (identifiées par une couleur spécifique).\n"
     "\n"
     "Il permet ainsi d'apprendre à un réseau de neurones un système de points définis\n"
     "par des fonctions mathématiques, ou bien placés de manière personnalisée. À l'aide de\n"
     "calculs lors de la phase d'apprentissage, le réseau va pouvoir reproduire avec plus\n"
     "ou moins de fidélité ce système.",
     1024, nullptr},  // 7: 400, 104
    {0, Label, HomePage, 32, 300, 0, 0, NoSheet, 1, StyleAccent, "> Indication d'Utilisation", 0,
     nullptr},  // 8
    {0, Label, HomePage, 64, 332, 0, 0, NoSheet, 1, 0,
     "- Pour créer un réseau de neurones, allez dans le menu Créer, et Remplissez les champs.\n"
     "- Obtenez une description des champs en les survolant.\n"
     "- Le menu Créer permet également de charger des réseaux de neurones.\n"
     "- Lorsqu'un réseau est crée/chargé, vous pouvez accéder au menu Réseau.\n"
     "- Le menu Réseau donne des indications sur le réseau actuel (résultat, statistiques).\n"
     "- Vous pouvez également modifier et poursuivre un Apprentissage.\n"
     "- Le menu Réseau permet de sauvegarder le Réseau, sous forme de fichier \".vrt\".\n",
     1024, nullptr},  // 9
    {0, Label, HomePage, 300, kScreenHeight - 64, 0, 0, NoSheet, 1, StyleAccent,
     "Varentis 1.0bêta - atelier de réseaux de neurones", 0, nullptr},  // 10: 300, 536
    {0, Label, HomePage, 500, kScreenHeight - 48, 0, 0, NoSheet, 1, 0, "Aucune adresse web", 0,
     nullptr},  // 11: 500, 552
};

// At 600 - 24 = 576 there is room for exactly one small-font line; text after a newline would
// start at 600, below the screen.
const ElementRow kStatusLineRows[] = {
    {kStatusLineId, Label, BasePage, 4, kScreenHeight - 24, 0, 0, NoSheet, 0, 0, "", 256, nullptr},  // 67: 4, 576
};

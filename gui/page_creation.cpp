// Page 3, the creation form, with its sub-pages 8 (spiral settings), 9 ("Dessiner") and
// 6 (the shape list).
#include "gui/catalogue.h"
#include "gui/element_ids.h"

namespace {
// Combines two independent bits, 1 and 4, giving 5; further style bits can be added with the same
// operator.
constexpr int32_t kHeading = StyleLarge | StyleAccent;
// Works out at 400, as the positions noted beside the rows show. It serves two purposes: the x of
// the StyleCentred hints, and the left edge of the right-hand column, where "Seuil:" starts at 400
// and its field at 400 + 64 = 464. Changing the screen width therefore moves that column, while
// the fields written with plain numbers stay put.
constexpr int16_t kCentre = kScreenWidth / 2;
}  // namespace

// Order matters: a row's position gives its element index, and some rows are placed from earlier
// ones. The shape switch is at 256, 344 and 24 high, so "Dessiner" gets y 344 + 32 = 376 and the
// first list item y 344 + 24 = 368. "Personnalisée" must directly follow that item to land at 368
// + 24 = 392. All rows start hidden. Editable fields use "" rather than null, since null would
// give them no buffer; 256 bytes hold 255 characters. The shape switch has 32 bytes because
// "Spirale" alone would leave too little room for the longer caption.
const ElementRow kCreationRows[] = {
    {0, Label, CreationPage, 8, 72, 0, 0, NoSheet, 0, kHeading, "Créer un Réseau", 0, nullptr},  // 12
    {0, Label, CreationPage, 96, 104, 0, 0, NoSheet, 0, StyleAccent, "> Charger un Réseau existant:", 0,
     nullptr},  // 13
    {0, Label, CreationPage, 128, 128, 0, 0, NoSheet, 0, 0, "Nom du Réseau:", 0, nullptr},  // 14
    {kLoadNameId, TextField, CreationPage, 256, 128, 256, 24, SlotField, 0, 0, "", 256,
     "Le Nom du Réseau permet de le Sauvegarder pour pouvoir le Charger"},  // 15
    {kLoadButtonId, Button, CreationPage, 512, 128, 128, 24, SlotButtonSmall, 0, 0, "Charger", 0,
     "Charge un réseau pré-existant (préciser le nom)"},  // 16
    {0, Label, CreationPage, 96, 160, 0, 0, NoSheet, 0, StyleAccent,
     "> Configuration des Couches du Réseau:", 0, nullptr},  // 17
    {kLayersFieldId, TextField, CreationPage, 256, 184, 256, 24, SlotField, 0, 0, "", 256,
     "Un Réseau est composé de neurones organisés en Couches."},  // 18
    {0, Label, CreationPage, kCentre, 208, 0, 0, NoSheet, 0, StyleCentred,
     "(Entrez le nombre de neurones composant chaque couche, et séparez par des espaces)", 0,
     nullptr},  // 19
    {0, Label, CreationPage, 96, 240, 0, 0, NoSheet, 0, StyleAccent, "> Configuration de l'Apprentissage:",
     0, nullptr},  // 20
    {0, Label, CreationPage, 128, 264, 0, 0, NoSheet, 0, 0, "Facteur Epsilon:", 0, nullptr},  // 21
    {kEpsilonFieldId, TextField, CreationPage, 256, 264, 128, 24, SlotField, 0, 0, "", 256,
     "Le Facteur d'Apprentissage Epsilon détermine le degré de correction des Poids"},  // 22
    {0, Label, CreationPage, kCentre, 264, 0, 0, NoSheet, 0, 0, "Seuil:", 0, nullptr},  // 23
    {kThresholdFieldId, TextField, CreationPage, kCentre + 64, 264, 128, 24, SlotField, 0, 0, "", 256,
     "Le Seuil d'Apprentissage détermine l'erreur maximale tolérée et limite la durée du "
     "processus"},  // 24: 464, 264
    {0, Label, CreationPage, 96, 296, 0, 0, NoSheet, 0, StyleAccent, "> Configuration des Points:", 0,
     nullptr},  // 25
    {0, Label, CreationPage, 128, 320, 0, 0, NoSheet, 0, 0, "Coordonnées Cartésiennes", 0, nullptr},  // 26
    {kCoordSwitchId, Switch, CreationPage, 340, 320, 48, 24, SlotToggle, 0, 0, nullptr, 0, nullptr},  // 27
    {0, Label, CreationPage, 392, 320, 0, 0, NoSheet, 0, 0, "Coordonnées Polaires", 0, nullptr},  // 28
    {0, Label, CreationPage, 128, 344, 0, 0, NoSheet, 0, 0, "Forme:", 0, nullptr},  // 29
    {kShapeSwitchId, Switch, CreationPage, 256, 344, 160, 24, SlotSwitch, 0, 0, "Spirale", 32,
     "Choisissez la Forme à apprendre:"},  // 30
    {0, Label, SpiralSettingsPage, 424, 344, 0, 0, NoSheet, 0, 0, "Nb de Points:", 0, nullptr},  // 31
    {kPointCountFieldId, TextField, SpiralSettingsPage, 552, 344, 128, 24, SlotField, 0, 0, "", 256,
     "Nombre de points constituant les spirales (total)"},  // 32
    {0, Label, SpiralSettingsPage, 128, 376, 0, 0, NoSheet, 0, 0, "Phase:", 0, nullptr},  // 33
    {kPhaseFieldId, TextField, SpiralSettingsPage, 256, 376, 128, 24, SlotField, 0, 0, "", 256,
     "Angle de Départ de la Génération des 2 Spirales (en Radians)"},  // 34
    {0, Label, SpiralSettingsPage, kCentre, 376, 0, 0, NoSheet, 0, 0, "Offset:", 0, nullptr},  // 35
    {kOffsetFieldId, TextField, SpiralSettingsPage, kCentre + 64, 376, 128, 24, SlotField, 0, 0, "", 256,
     "Nombre de points de départ à ignorer"},  // 36: 464, 376
    {0, Label, CreationPage, 96, 408, 0, 0, NoSheet, 0, StyleAccent, "> Configuration de l'Apparence:", 0,
     nullptr},  // 37
    {0, Label, CreationPage, 128, 432, 0, 0, NoSheet, 0, 0, "Couleur A:", 0, nullptr},  // 38
    {kColourAFieldId, TextField, CreationPage, 256, 432, 64, 24, SlotField, 0, 0, "", 256,
     "Couleur de la Première Forme/Courbe"},  // 39
    {0, Label, CreationPage, kCentre, 432, 0, 0, NoSheet, 0, 0, "Couleur B:", 0, nullptr},  // 40
    {kColourBFieldId, TextField, CreationPage, kCentre + 128, 432, 64, 24, SlotField, 0, 0, "", 256,
     "Couleur de la Seconde Forme/Courbe"},  // 41: 528, 432
    {0, Label, CreationPage, kCentre, 456, 0, 0, NoSheet, 0, StyleCentred,
     "(Entrez la couleur sous sa forme hexadécimale RRGGBB [avec R,G,B de 0 à 9 et de A à F])", 0,
     nullptr},  // 42
    {kLearnId, Button, CreationPage, 0, 488, 160, 32, SlotButtonLarge, 0, 0, "Apprendre", 0,
     "Lancer l'Apprentissage du Réseau", PlaceCentredOnSheet},  // 43: 320, 488
    {kDrawButtonId, Button, DrawButtonPage, 0, 32, 128, 24, SlotButtonSmall, 0, 0, "Dessiner", 0,
     "Dessinez à la souris vos propres Formes", PlaceCentredBelowAnchor, kShapeSwitchId},  // 44: 336, 376
    {kSpiralItemId, Button, ShapeListPage, 0, 0, 128, 24, SlotListItem, 0, StyleDark, "Spirale", 0, "Double Spirale",
     PlaceUnderAnchor, kShapeSwitchId},  // 45: 256, 368
    {kCustomItemId, Button, ShapeListPage, 0, 0, 128, 24, SlotListItem, 0, StyleDark, "Personnalisée", 0,
     "Dessiner une Forme Personnalisée", PlaceUnderPrevious},  // 46: 256, 392
};

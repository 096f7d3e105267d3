// Page 3, the creation form, with its sub-pages 8 (spiral settings), 9 ("Dessiner") and
// 6 (the shape list, drawn over the spiral settings while open).
#include "workshop/screens/screens.h"

namespace {
// The two styles are flags joined with |, so the section headings below can take StyleAccent
// alone.
constexpr int32_t kHeading = StyleLarge | StyleAccent;
}  // namespace

// The page given to a row decides what it appears with, and some rows share the same place.
// "Dessiner" spans x 336 to 464 at y 376, across the phase field (256 to 384) and the offset
// caption, so DrawButtonPage and SpiralSettingsPage must not be open together. Widths are tight
// too: the load name field ends at 256 + 256 = 512, where its button starts, and the test share
// field ends at 720 + 64 = 784 of the 800 pixels. The load name field carries ActionLoad like
// "Charger"; the other fields carry ActionLearn like "Apprendre".
constexpr ElementRow kCreationRows[] = {
    label(IdCreationHeading, CreationPage, 8, 72, kHeading, "Créer un Réseau"),
    label(IdLoadHeading, CreationPage, 96, 104, StyleAccent, "> Charger un Réseau existant:"),
    label(IdLoadNameCaption, CreationPage, 128, 128, 0, "Nom du Réseau:"),
    field(IdLoadName, CreationPage, 256, 128, 256,
          "Le Nom du Réseau permet de le Sauvegarder pour pouvoir le Charger", ActionLoad),
    button(IdLoadButton, ActionLoad, CreationPage, 512, 128, 128, 24, SlotButtonSmall, "Charger",
           "Charge un réseau pré-existant (préciser le nom)"),
    label(IdLayersHeading, CreationPage, 96, 160, StyleAccent, "> Configuration des Couches du Réseau:"),
    field(IdLayers, CreationPage, 256, 184, 256, "Un Réseau est composé de neurones organisés en Couches.",
          ActionLearn),
    label(IdLayersHint, CreationPage, 400, 208, StyleCentred,
          "(Entrez le nombre de neurones composant chaque couche, et séparez par des espaces)"),
    label(IdLearningHeading, CreationPage, 96, 240, StyleAccent, "> Configuration de l'Apprentissage:"),
    label(IdEpsilonCaption, CreationPage, 128, 264, 0, "Facteur Epsilon:"),
    field(IdEpsilon, CreationPage, 256, 264, 128,
          "Le Facteur d'Apprentissage Epsilon détermine le degré de correction des Poids", ActionLearn),
    label(IdThresholdCaption, CreationPage, 400, 264, 0, "Seuil:"),
    field(IdThreshold, CreationPage, 464, 264, 128,
          "Le Seuil d'Apprentissage détermine l'erreur maximale tolérée et limite la durée du "
          "processus", ActionLearn),
    label(IdPointsHeading, CreationPage, 96, 296, StyleAccent, "> Configuration des Points:"),
    label(IdCartesianCaption, CreationPage, 128, 320, 0, "Coordonnées Cartésiennes"),
    toggle(IdCoordSwitch, ActionChooseCoding, CreationPage, 340, 320, 48, SlotToggle, nullptr,
           "Codage des points: les Coordonnées Cartésiennes ne peuvent apprendre les spirales sans "
           "biais, les Polaires le peuvent"),
    label(IdPolarCaption, CreationPage, 392, 320, 0, "Coordonnées Polaires"),
    label(IdShapeCaption, CreationPage, 128, 344, 0, "Forme:"),
    toggle(IdShapeSwitch, ActionNone, CreationPage, 256, 344, 160, SlotSwitch, kSpiralCaption,
           "Choisissez la Forme à apprendre:"),
    label(IdPointCountCaption, SpiralSettingsPage, 424, 344, 0, "Nb de Points:"),
    field(IdPointCount, SpiralSettingsPage, 552, 344, 128, "Nombre de points constituant les spirales (total)",
          ActionLearn),
    label(IdPhaseCaption, SpiralSettingsPage, 128, 376, 0, "Phase:"),
    field(IdPhase, SpiralSettingsPage, 256, 376, 128, "Angle de Départ de la Génération des 2 Spirales (en Radians)",
          ActionLearn),
    label(IdOffsetCaption, SpiralSettingsPage, 400, 376, 0, "Offset:"),
    field(IdOffset, SpiralSettingsPage, 464, 376, 128, "Nombre de points de départ à ignorer", ActionLearn),
    label(IdTestShareCaption, SpiralSettingsPage, 608, 376, 0, "Points de test:"),
    field(IdTestShare, SpiralSettingsPage, 720, 376, 64,
          "Pourcentage des points tenus à l'écart de l'Apprentissage pour le juger (0 à 90)", ActionLearn),
    label(IdLookHeading, CreationPage, 96, 408, StyleAccent, "> Configuration de l'Apparence:"),
    label(IdColourACaption, CreationPage, 128, 432, 0, "Couleur A:"),
    field(IdColourA, CreationPage, 256, 432, 64, "Couleur de la Première Forme/Courbe", ActionLearn),
    label(IdColourBCaption, CreationPage, 400, 432, 0, "Couleur B:"),
    field(IdColourB, CreationPage, 528, 432, 64, "Couleur de la Seconde Forme/Courbe", ActionLearn),
    label(IdColourHint, CreationPage, 400, 456, StyleCentred,
          "(Entrez la couleur sous sa forme hexadécimale RRGGBB [avec R,G,B de 0 à 9 et de A à F])"),
    button(IdLearn, ActionLearn, CreationPage, 320, 488, 160, 32, SlotButtonLarge, "Apprendre",
           "Lancer l'Apprentissage du Réseau"),
    button(IdDrawButton, ActionDrawingPage, DrawButtonPage, 336, 376, 128, 24, SlotButtonSmall,
           "Dessiner", "Dessinez à la souris vos propres Formes"),
    list_item(IdSpiralItem, ActionChooseSpirals, ShapeListPage, 256, 368, kSpiralCaption, "Double Spirale"),
    list_item(IdCustomItem, ActionChooseCustom, ShapeListPage, 256, 392, kCustomCaption,
              "Dessiner une Forme Personnalisée"),
};
// The order that counts is that of VARENTIS_CREATION_IDS in ids.h, not that of the numbers:
// IdLoadNameCaption (51) is followed by IdLoadName (14) and IdLoadButton (8). A row added, removed
// or moved here needs the same change in that list, or the build stops at this line. A new id also
// needs a number that no other element has, which id_numbers_distinct checks across all the
// screens.
static_assert(rows_follow(kCreationRows, kCreationIds), "one row per id, in their order");

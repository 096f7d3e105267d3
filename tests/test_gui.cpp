// The GUI toolkit: the catalogue of elements, lookup, pages, the status line, the per-element
// update and the renderer, on real SDL surfaces with the real resources.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/element.h"
#include "gui/update.h"
#include "tests/gui_fixture.h"

namespace {

constexpr int32_t L = StyleLarge, D = StyleDark, A = StyleAccent, C = StyleCentred;

const char* const kPresentation =
    "Ce programme utilise le principe des réseaux de neurones pour modéliser un \n"
    "système en deux dimensions constitué de points pouvant représenter des courbes\n"
    "ou bien des formes (identifiées par une couleur spécifique).\n"
    "\n"
    "Il permet ainsi d'apprendre à un réseau de neurones un système de points définis\n"
    "par des fonctions mathématiques, ou bien placés de manière personnalisée. À l'aide de\n"
    "calculs lors de la phase d'apprentissage, le réseau va pouvoir reproduire avec plus\n"
    "ou moins de fidélité ce système.";

const char* const kUsage =
    "- Pour créer un réseau de neurones, allez dans le menu Créer, et Remplissez les champs.\n"
    "- Obtenez une description des champs en les survolant.\n"
    "- Le menu Créer permet également de charger des réseaux de neurones.\n"
    "- Lorsqu'un réseau est crée/chargé, vous pouvez accéder au menu Réseau.\n"
    "- Le menu Réseau donne des indications sur le réseau actuel (résultat, statistiques).\n"
    "- Vous pouvez également modifier et poursuivre un Apprentissage.\n"
    "- Le menu Réseau permet de sauvegarder le Réseau, sous forme de fichier \".vrt\".\n";

struct Row {
    int32_t index, id;
    ElementKind kind;
    int32_t page, x, y, w, h, visible, style;
    const char* text;     // null: no text
    int32_t capacity;     // 0: the text's length plus its terminator
    const char* tooltip;  // null: none
};

// The catalogue of every screen, in index order.
const Row kCatalogue[] = {
    {0, IdBackground, Image, 0, 0, 0, 0, 0, 1, 0, nullptr, 0, nullptr},
    {1, IdTitle, Button, 0, 320, 0, 160, 24, 1, A, "Varentis 1.0bêta", 0, nullptr},
    {2, 3, Button, 2, 4, 28, 160, 32, 1, 0, "Créer", 0, "Créer / Charger un Réseau de Neurones"},
    {3, 4, Button, 2, 164, 28, 160, 32, 0, 0, "Réseau", 0,
     "Voir et Travailler avec le Réseau Chargé"},
    {4, 6, Button, 2, 638, 28, 160, 32, 1, 0, "Quitter [ESC]", 0,
     "Quitter le Programme (raccourci = Échap)"},
    {5, 2, Button, 2, 590, 28, 48, 32, 1, 0, nullptr, 0, "Aide / Présentation"},
    {6, IdHomeHeading, Label, 1, 8, 72, 0, 0, 1, L | A, "Varentis", 0, nullptr},
    {7, IdPresentation, Label, 1, 400, 104, 0, 0, 1, C, kPresentation, 1024, nullptr},
    {8, IdUsageHeading, Label, 1, 32, 300, 0, 0, 1, A, "> Indication d'Utilisation", 0, nullptr},
    {9, IdUsage, Label, 1, 64, 332, 0, 0, 1, 0, kUsage, 1024, nullptr},
    {10, IdVersionLine, Label, 1, 300, 536, 0, 0, 1, A, "Varentis 1.0bêta - atelier de réseaux de neurones",
     0, nullptr},
    {11, IdWebAddress, Label, 1, 500, 552, 0, 0, 1, 0, "Aucune adresse web", 0, nullptr},
    {12, IdCreationHeading, Label, 3, 8, 72, 0, 0, 0, L | A, "Créer un Réseau", 0, nullptr},
    {13, IdLoadHeading, Label, 3, 96, 104, 0, 0, 0, A, "> Charger un Réseau existant:", 0, nullptr},
    {14, IdLoadNameCaption, Label, 3, 128, 128, 0, 0, 0, 0, "Nom du Réseau:", 0, nullptr},
    {15, 14, TextField, 3, 256, 128, 256, 24, 0, 0, "", 256,
     "Le Nom du Réseau permet de le Sauvegarder pour pouvoir le Charger"},
    {16, 8, Button, 3, 512, 128, 128, 24, 0, 0, "Charger", 0,
     "Charge un réseau pré-existant (préciser le nom)"},
    {17, IdLayersHeading, Label, 3, 96, 160, 0, 0, 0, A, "> Configuration des Couches du Réseau:", 0, nullptr},
    {18, 15, TextField, 3, 256, 184, 256, 24, 0, 0, "", 256,
     "Un Réseau est composé de neurones organisés en Couches."},
    {19, IdLayersHint, Label, 3, 400, 208, 0, 0, 0, C,
     "(Entrez le nombre de neurones composant chaque couche, et séparez par des espaces)", 0,
     nullptr},
    {20, IdLearningHeading, Label, 3, 96, 240, 0, 0, 0, A, "> Configuration de l'Apprentissage:", 0, nullptr},
    {21, IdEpsilonCaption, Label, 3, 128, 264, 0, 0, 0, 0, "Facteur Epsilon:", 0, nullptr},
    {22, 16, TextField, 3, 256, 264, 128, 24, 0, 0, "", 256,
     "Le Facteur d'Apprentissage Epsilon détermine le degré de correction des Poids"},
    {23, IdThresholdCaption, Label, 3, 400, 264, 0, 0, 0, 0, "Seuil:", 0, nullptr},
    {24, 17, TextField, 3, 464, 264, 128, 24, 0, 0, "", 256,
     "Le Seuil d'Apprentissage détermine l'erreur maximale tolérée et limite la durée du "
     "processus"},
    {25, IdPointsHeading, Label, 3, 96, 296, 0, 0, 0, A, "> Configuration des Points:", 0, nullptr},
    {26, IdCartesianCaption, Label, 3, 128, 320, 0, 0, 0, 0, "Coordonnées Cartésiennes", 0, nullptr},
    {27, 18, Switch, 3, 340, 320, 48, 24, 0, 0, nullptr, 0, nullptr},
    {28, IdPolarCaption, Label, 3, 392, 320, 0, 0, 0, 0, "Coordonnées Polaires", 0, nullptr},
    {29, IdShapeCaption, Label, 3, 128, 344, 0, 0, 0, 0, "Forme:", 0, nullptr},
    {30, 19, Switch, 3, 256, 344, 160, 24, 0, 0, "Spirale", 32, "Choisissez la Forme à apprendre:"},
    {31, IdPointCountCaption, Label, 8, 424, 344, 0, 0, 0, 0, "Nb de Points:", 0, nullptr},
    {32, 20, TextField, 8, 552, 344, 128, 24, 0, 0, "", 256,
     "Nombre de points constituant les spirales (total)"},
    {33, IdPhaseCaption, Label, 8, 128, 376, 0, 0, 0, 0, "Phase:", 0, nullptr},
    {34, 22, TextField, 8, 256, 376, 128, 24, 0, 0, "", 256,
     "Angle de Départ de la Génération des 2 Spirales (en Radians)"},
    {35, IdOffsetCaption, Label, 8, 400, 376, 0, 0, 0, 0, "Offset:", 0, nullptr},
    {36, 21, TextField, 8, 464, 376, 128, 24, 0, 0, "", 256, "Nombre de points de départ à ignorer"},
    {37, IdLookHeading, Label, 3, 96, 408, 0, 0, 0, A, "> Configuration de l'Apparence:", 0, nullptr},
    {38, IdColourACaption, Label, 3, 128, 432, 0, 0, 0, 0, "Couleur A:", 0, nullptr},
    {39, 24, TextField, 3, 256, 432, 64, 24, 0, 0, "", 256, "Couleur de la Première Forme/Courbe"},
    {40, IdColourBCaption, Label, 3, 400, 432, 0, 0, 0, 0, "Couleur B:", 0, nullptr},
    {41, 25, TextField, 3, 528, 432, 64, 24, 0, 0, "", 256, "Couleur de la Seconde Forme/Courbe"},
    {42, IdColourHint, Label, 3, 400, 456, 0, 0, 0, C,
     "(Entrez la couleur sous sa forme hexadécimale RRGGBB [avec R,G,B de 0 à 9 et de A à F])", 0,
     nullptr},
    {43, 26, Button, 3, 320, 488, 160, 32, 0, 0, "Apprendre", 0, "Lancer l'Apprentissage du Réseau"},
    {44, 23, Button, 9, 336, 376, 128, 24, 0, 0, "Dessiner", 0,
     "Dessinez à la souris vos propres Formes"},
    {45, 12, Button, 6, 256, 368, 128, 24, 0, D, "Spirale", 0, "Double Spirale"},
    {46, 13, Button, 6, 256, 392, 128, 24, 0, D, "Personnalisée", 0,
     "Dessiner une Forme Personnalisée"},
    {47, IdNetworkHeading, Label, 4, 8, 72, 0, 0, 0, L | A, "Réseau", 0, nullptr},
    {48, 29, Label, 4, 8, 104, 0, 0, 0, 0, "Aucune Statistiques", 512, nullptr},
    {49, IdTrainingHeading, Label, 4, 608, 72, 0, 0, 0, L | A, "Apprentissage", 0, nullptr},
    {50, IdLiveEpsilonCaption, Label, 4, 620, 104, 0, 0, 0, 0, "Facteur Epsilon:", 0, nullptr},
    {51, 30, TextField, 4, 620, 128, 160, 24, 0, 0, "", 256,
     "Le Facteur d'Apprentissage Epsilon détermine le degré de correction des Poids (Modifier)"},
    {52, IdLiveThresholdCaption, Label, 4, 620, 160, 0, 0, 0, 0, "Seuil:", 0, nullptr},
    {53, 31, TextField, 4, 620, 184, 160, 24, 0, 0, "", 256,
     "Le Seuil d'Apprentissage est l'erreur maximale tolérée et limite la durée du processus "
     "(Modifier)"},
    {54, IdAppearanceHeading, Label, 4, 608, 208, 0, 0, 0, L | A, "Apparence", 0, nullptr},
    {55, IdColoursHeading, Label, 4, 608, 240, 0, 0, 0, A, "> Couleurs (en Héxa):", 0, nullptr},
    {56, IdLiveColourACaption, Label, 4, 640, 272, 0, 0, 0, 0, "A :", 0, nullptr},
    {57, 32, TextField, 4, 672, 272, 64, 24, 0, 0, "", 256,
     "Couleur de la Première Forme/Courbe (Modifier)"},
    {58, IdLiveColourBCaption, Label, 4, 640, 304, 0, 0, 0, 0, "B :", 0, nullptr},
    {59, 33, TextField, 4, 672, 304, 64, 24, 0, 0, "", 256,
     "Couleur de la Seconde Forme/Courbe (Modifier)"},
    {60, 9, Button, 4, 620, 400, 160, 32, 0, 0, "Tracer", 0,
     "Tracer le Résultat du Dernier Apprentissage"},
    {61, 7, Button, 4, 620, 436, 160, 32, 0, 0, "Améliorer", 0, "Continuer l'Apprentissage"},
    {62, IdKeepHeading, Label, 4, 8, 470, 0, 0, 0, L | A, "Conserver le Réseau ?", 0, nullptr},
    {63, IdSaveNameCaption, Label, 4, 128, 508, 0, 0, 0, 0, "Nom du Réseau:", 0, nullptr},
    {64, 34, TextField, 4, 272, 508, 256, 24, 0, 0, "", 256,
     "Veuillez entrer le nom du réseau pour le Sauvegarder"},
    {65, 10, Button, 4, 240, 540, 160, 32, 0, 0, "Sauvegarder", 0,
     "Sauvegarder l'intégralité du Réseau"},
    {66, 11, Button, 4, 400, 540, 160, 32, 0, 0, "Détruire", 0,
     "Détruire le Réseau. Attention, il sera définitivement perdu"},
    {67, 1, Label, 0, 4, 576, 0, 0, 0, 0, "", 256, nullptr},
    {68, 28, Image, 4, 200, 70, 400, 400, 0, 0, nullptr, 0, nullptr},
    {69, IdDrawingHeading, Label, 5, 8, 72, 0, 0, 0, L | A, "Dessiner", 0, nullptr},
    {70, 35, Image, 5, 200, 70, 400, 400, 0, 0, nullptr, 0, nullptr},
    {71, 36, Switch, 5, 20, 110, 160, 24, 0, 0, "Forme A", 32, "Choisissez la Forme à Dessiner:"},
    {72, 39, Button, 5, 20, 142, 160, 32, 0, 0, "Annuler", 0, "Annuler le dernier placement"},
    {73, 40, Button, 5, 20, 174, 160, 32, 0, 0, "Effacer", 0, "Effacer le Dessin"},
    {74, 37, Button, 7, 20, 134, 128, 24, 0, D, "Forme A", 0, "Placer des points de la Forme A"},
    {75, 38, Button, 7, 20, 158, 128, 24, 0, D, "Forme B", 0, "Placer des points de la Forme B"},
    {76, IdBackToCreation, Button, 5, 620, 432, 160, 32, 0, 0, "Retour", 0, "Retourner au Menu Créer"},
    {77, IdNeuronsButton, Button, 4, 620, 472, 160, 32, 0, 0, "Neurones", 0, "Voir ce que chaque Neurone caché a appris"},
    {78, IdNeuronsHeading, Label, 10, 8, 72, 0, 0, 0, L | A, "Neurones", 0, nullptr},
    {79, IdNeuronTile1, Image, 10, 16, 112, 96, 96, 0, 0, nullptr, 0, nullptr},
    {80, IdNeuronTile2, Image, 10, 128, 112, 96, 96, 0, 0, nullptr, 0, nullptr},
    {81, IdNeuronTile3, Image, 10, 240, 112, 96, 96, 0, 0, nullptr, 0, nullptr},
    {82, IdNeuronTile4, Image, 10, 352, 112, 96, 96, 0, 0, nullptr, 0, nullptr},
    {83, IdNeuronTile5, Image, 10, 464, 112, 96, 96, 0, 0, nullptr, 0, nullptr},
    {84, IdNeuronTile6, Image, 10, 16, 240, 96, 96, 0, 0, nullptr, 0, nullptr},
    {85, IdNeuronTile7, Image, 10, 128, 240, 96, 96, 0, 0, nullptr, 0, nullptr},
    {86, IdNeuronTile8, Image, 10, 240, 240, 96, 96, 0, 0, nullptr, 0, nullptr},
    {87, IdNeuronTile9, Image, 10, 352, 240, 96, 96, 0, 0, nullptr, 0, nullptr},
    {88, IdNeuronTile10, Image, 10, 464, 240, 96, 96, 0, 0, nullptr, 0, nullptr},
    {89, IdNeuronTile11, Image, 10, 16, 368, 96, 96, 0, 0, nullptr, 0, nullptr},
    {90, IdNeuronTile12, Image, 10, 128, 368, 96, 96, 0, 0, nullptr, 0, nullptr},
    {91, IdNeuronTile13, Image, 10, 240, 368, 96, 96, 0, 0, nullptr, 0, nullptr},
    {92, IdNeuronTile14, Image, 10, 352, 368, 96, 96, 0, 0, nullptr, 0, nullptr},
    {93, IdNeuronTile15, Image, 10, 464, 368, 96, 96, 0, 0, nullptr, 0, nullptr},
    {94, IdNeuronCaption1, Label, 10, 64, 210, 0, 0, 0, C, "", 32, nullptr},
    {95, IdNeuronCaption2, Label, 10, 176, 210, 0, 0, 0, C, "", 32, nullptr},
    {96, IdNeuronCaption3, Label, 10, 288, 210, 0, 0, 0, C, "", 32, nullptr},
    {97, IdNeuronCaption4, Label, 10, 400, 210, 0, 0, 0, C, "", 32, nullptr},
    {98, IdNeuronCaption5, Label, 10, 512, 210, 0, 0, 0, C, "", 32, nullptr},
    {99, IdNeuronCaption6, Label, 10, 64, 338, 0, 0, 0, C, "", 32, nullptr},
    {100, IdNeuronCaption7, Label, 10, 176, 338, 0, 0, 0, C, "", 32, nullptr},
    {101, IdNeuronCaption8, Label, 10, 288, 338, 0, 0, 0, C, "", 32, nullptr},
    {102, IdNeuronCaption9, Label, 10, 400, 338, 0, 0, 0, C, "", 32, nullptr},
    {103, IdNeuronCaption10, Label, 10, 512, 338, 0, 0, 0, C, "", 32, nullptr},
    {104, IdNeuronCaption11, Label, 10, 64, 466, 0, 0, 0, C, "", 32, nullptr},
    {105, IdNeuronCaption12, Label, 10, 176, 466, 0, 0, 0, C, "", 32, nullptr},
    {106, IdNeuronCaption13, Label, 10, 288, 466, 0, 0, 0, C, "", 32, nullptr},
    {107, IdNeuronCaption14, Label, 10, 400, 466, 0, 0, 0, C, "", 32, nullptr},
    {108, IdNeuronCaption15, Label, 10, 512, 466, 0, 0, 0, C, "", 32, nullptr},
    {109, IdNeuronsHint, Label, 10, 16, 504, 0, 0, 0, 0, "Chaque carte montre la sortie d'un neurone caché sur tout le plan.\n"
     "« Neurone 2.5 » : le 5e neurone de la couche cachée 2.", 0, nullptr},
    {110, IdNeuronsMapCaption, Label, 10, 608, 80, 0, 0, 0, A, "> Carte du Réseau :", 0, nullptr},
    {111, IdNeuronsMap, Image, 10, 620, 104, 160, 160, 0, 0, nullptr, 0, nullptr},
    {112, IdScaleCaption, Label, 10, 608, 280, 0, 0, 0, A, "> Sortie d'un Neurone :", 0, nullptr},
    {113, IdScaleBar, Image, 10, 620, 308, 160, 16, 0, 0, nullptr, 0, nullptr},
    {114, IdScaleMinus, Label, 10, 620, 328, 0, 0, 0, 0, "-1", 0, nullptr},
    {115, IdScaleZero, Label, 10, 700, 328, 0, 0, 0, C, "0", 0, nullptr},
    {116, IdScalePlus, Label, 10, 765, 328, 0, 0, 0, 0, "+1", 0, nullptr},
    {117, IdNeuronsPageLine, Label, 10, 620, 364, 0, 0, 0, 0, "", 32, nullptr},
    {118, IdPreviousNeurons, Button, 10, 620, 400, 160, 32, 0, 0, "Précédent", 0, "Voir les Neurones précédents"},
    {119, IdNextNeurons, Button, 10, 620, 436, 160, 32, 0, 0, "Suivant", 0, "Voir les Neurones suivants"},
    {120, IdNeuronsBack, Button, 10, 620, 472, 160, 32, 0, 0, "Retour", 0, "Retourner au Réseau (raccourci = Échap)"},
    {121, IdCurvePlot, Image, 4, 608, 336, 184, 58, 0, 0, nullptr, 0,
     "Erreur des apprentissages de ce réseau, depuis sa création ou son chargement"},
};

// Sheet expected behind each element index: a shared slot, or -1 for none or an own image.
int32_t expected_slot(const Row& r) {
    switch (r.index) {
    case 0: return SlotBackground;
    case 5: case 68: case 70: return -1;
    default: break;
    }
    if (r.kind == TextField) return SlotField;
    if (r.index == 27) return SlotToggle;
    if (r.kind == Switch) return SlotSwitch;
    if (r.kind != Button || r.index == 1) return -1;
    if (r.style & D) return SlotListItem;
    return r.w == 128 ? SlotButtonSmall : SlotButtonLarge;
}

// Pixels of the rectangle that differ between two screen copies.
int count_changed(SDL_Surface* a, SDL_Surface* b, int x0, int y0, int w, int h) {
    int changed = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (!same_colour(colour_at(a, x, y), colour_at(b, x, y))) ++changed;
    return changed;
}

// Pixels of the rectangle of the screen equal to colour and unlike the reference copy.
int count_drawn(SDL_Surface* screen, SDL_Surface* reference, SDL_Color colour, int x0, int y0,
                int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            SDL_Color c = colour_at(screen, x, y);
            if (same_colour(c, colour) && !same_colour(c, colour_at(reference, x, y))) ++n;
        }
    return n;
}

// Rows of the rectangle where screen and reference differ, top to bottom.
std::vector<int> changed_rows(SDL_Surface* screen, SDL_Surface* reference, int x0, int y0, int w,
                              int h) {
    std::vector<int> rows;
    for (int y = y0; y < y0 + h; ++y)
        if (count_changed(screen, reference, x0, y, w, 1) > 0) rows.push_back(y);
    return rows;
}

SDL_Surface* copy_of(SDL_Surface* s) {
    return SDL_ConvertSurface(s, s->format, SDL_SWSURFACE);
}

constexpr SDL_Color kOrange = {255, 128, 0, 0};
constexpr SDL_Color kWhite = {255, 255, 255, 0};
constexpr SDL_Color kBlack = {0, 0, 0, 0};

}  // namespace

TEST_F(GuiTest, CatalogueHoldsEveryElementOfEveryScreen) {
    ASSERT_EQ(app.gui.element_count, kElementCount);
    ASSERT_EQ(sizeof kCatalogue / sizeof kCatalogue[0], static_cast<size_t>(kElementCount));
    for (const Row& r : kCatalogue) {
        const GuiElement& e = app.gui.elements[r.index];
        const std::string where = "element " + std::to_string(r.index);
        EXPECT_EQ(e.id, r.id) << where;
        EXPECT_EQ(e.kind, r.kind) << where;
        EXPECT_EQ(e.page, r.page) << where;
        EXPECT_EQ(e.dest.x, r.x) << where;
        EXPECT_EQ(e.dest.y, r.y) << where;
        EXPECT_EQ(e.src.x, 0) << where;
        EXPECT_EQ(e.src.y, 0) << where;
        EXPECT_EQ(e.src.w, r.w) << where;
        EXPECT_EQ(e.src.h, r.h) << where;
        EXPECT_EQ(e.visible, r.visible) << where;
        EXPECT_EQ(e.style, r.style) << where;
        EXPECT_EQ(e.state, Idle) << where;
        if (r.text) {
            ASSERT_NE(e.text, nullptr) << where;
            EXPECT_STREQ(e.text, r.text) << where;
            const int32_t capacity = r.capacity ? r.capacity : int32_t(strlen(r.text)) + 1;
            EXPECT_EQ(e.text_capacity, capacity) << where;
        } else {
            EXPECT_EQ(e.text, nullptr) << where;
        }
        if (r.tooltip) {
            ASSERT_NE(e.tooltip, nullptr) << where;
            EXPECT_STREQ(e.tooltip, r.tooltip) << where;
        } else {
            EXPECT_EQ(e.tooltip, nullptr) << where;
        }
        const int32_t slot = expected_slot(r);
        if (slot >= 0) {
            EXPECT_EQ(e.image, app.gui.images[slot]) << where;
        }
        if (r.kind == Label || r.index == 1) {
            EXPECT_EQ(e.image, nullptr) << where;
        }
        // The home icon, and every image but the background: the preview, the drawing area and
        // the pictures of the page of neurons.
        const int32_t own_image = (r.index == 5 || (r.kind == Image && r.index != 0)) ? OwnsImage : 0;
        EXPECT_EQ(e.owns, own_image | (r.text ? OwnsText : 0)) << where;
    }
}

TEST_F(GuiTest, ElementsThatOwnTheirImage) {
    ASSERT_EQ(app.gui.image_count, ImageSlotCount);
    for (int32_t i = 0; i < app.gui.image_count; ++i) ASSERT_NE(app.gui.images[i], nullptr) << i;
    const SDL_PixelFormat* display = app.gui.screen->format;

    const GuiElement& home = app.gui.elements[5];
    ASSERT_NE(home.image, nullptr);
    EXPECT_EQ(home.image->w, 48);
    EXPECT_EQ(home.image->h, 96);  // three rows of 48 x 32

    const GuiElement& preview = by_id(28);
    ASSERT_NE(preview.image, nullptr);
    EXPECT_EQ(preview.image->w, 400);
    EXPECT_EQ(preview.image->format->BitsPerPixel, display->BitsPerPixel);
    EXPECT_EQ(preview.image->format->Rmask, display->Rmask);

    const GuiElement& canvas = by_id(35);
    ASSERT_NE(canvas.image, nullptr);
    EXPECT_EQ(canvas.image->w, 400);
    EXPECT_EQ(canvas.image->h, 400);
    EXPECT_EQ(canvas.image->format->BitsPerPixel, 32);

    // bouton1.png keeps its alpha channel; the other sheets are in the display format.
    EXPECT_NE(app.gui.images[SlotButtonLarge]->format->Amask, 0u);
    EXPECT_EQ(app.gui.images[SlotButtonSmall]->format->Rmask, display->Rmask);
    EXPECT_EQ(app.gui.images[SlotBackground]->w, kScreenWidth);
}

// What activating each element asks the dispatcher for; every element not listed asks nothing.
TEST_F(GuiTest, EveryElementCarriesItsAction) {
    struct Case {
        int32_t id;
        Action action;
    };
    const Case cases[] = {
        {IdTitle, ActionHomePage},          {IdHelpIcon, ActionHomePage},
        {IdCreateMenu, ActionCreationPage}, {IdBackToCreation, ActionCreationPage},
        {IdNetworkMenu, ActionNetworkPage}, {IdDrawButton, ActionDrawingPage},
        {IdQuitMenu, ActionQuit},           {IdImprove, ActionImprove},
        {IdLoadButton, ActionLoad},         {IdLoadName, ActionLoad},
        {IdTrace, ActionTrace},             {IdSave, ActionSave},
        {IdDestroy, ActionDestroy},         {IdSpiralItem, ActionChooseSpirals},
        {IdCustomItem, ActionChooseCustom}, {IdCoordSwitch, ActionChooseCoding},
        {IdLearn, ActionLearn},             {IdClassAItem, ActionChooseClassA},
        {IdClassBItem, ActionChooseClassB}, {IdUndoPoint, ActionUndoPoint},
        {IdClearPoints, ActionClearPoints}, {IdNeuronsButton, ActionNeuronsPage},
        {IdNeuronsBack, ActionNetworkPage}, {IdPreviousNeurons, ActionPreviousNeurons},
        {IdNextNeurons, ActionNextNeurons},
    };
    for (int32_t i = 0; i < app.gui.element_count; ++i) {
        const GuiElement& e = app.gui.elements[i];
        Action expected = ActionNone;
        for (const Case& c : cases) {
            if (c.id == e.id) expected = c.action;
        }
        EXPECT_EQ(e.action, expected) << "element " << i << ", " << element_id_name(e.id);
    }
}

TEST_F(GuiTest, FindElementFindsTheOneHolderOfAnId) {
    for (int32_t i = 0; i < app.gui.element_count; ++i) {
        for (int32_t j = i + 1; j < app.gui.element_count; ++j) {
            EXPECT_NE(app.gui.elements[i].id, app.gui.elements[j].id) << "elements " << i << " and " << j;
        }
    }
    struct Case { int32_t id, index; };
    const Case cases[] = {{2, 5},  {IdTitle, 1}, {3, 2}, {IdBackToCreation, 76}, {1, 67}, {19, 30},
                          {40, 73}, {0, -1},     {5, -1}, {27, -1},             {ElementIdCount, -1}};
    for (const Case& c : cases) EXPECT_EQ(find_element(app.gui, c.id), c.index) << "id " << c.id;
    App empty{};
    EXPECT_EQ(find_element(empty.gui, 1), -1);
}

TEST_F(GuiTest, ShowPageWithAndWithoutHidingTheOthers) {
    show_page(app.gui, 3, 1, 1);
    for (int32_t i = 0; i < app.gui.element_count; ++i) {
        const GuiElement& e = app.gui.elements[i];
        const Row& r = kCatalogue[i];
        if (e.page == 3) EXPECT_EQ(e.visible, 1) << i;
        else if (e.page == 0 || e.page == 2) EXPECT_EQ(e.visible, r.visible) << i;
        else EXPECT_EQ(e.visible, 0) << i;
    }
    show_page(app.gui, 6, 1, 0);
    EXPECT_EQ(by_id(12).visible, 1);
    EXPECT_EQ(by_id(13).visible, 1);
    EXPECT_EQ(by_id(15).visible, 1) << "page 3 left alone";
    show_page(app.gui, 6, 0, 0);
    EXPECT_EQ(by_id(12).visible, 0);
    EXPECT_EQ(by_id(15).visible, 1);

    // The status line's countdown survives a page change: page 0 is never hidden.
    set_status(app.gui, "message", 0);
    show_page(app.gui, 1, 1, 1);
    EXPECT_EQ(app.gui.status_frames, kStatusFrames);
    EXPECT_EQ(app.gui.elements[6].visible, 1);
}

TEST_F(GuiTest, SetStatusShowsTheMessageOrangeOrWhite) {
    GuiElement& status = by_id(1);
    EXPECT_STREQ(status.text, "");
    EXPECT_EQ(status.visible, 0);

    set_status(app.gui, "Impossible de Charger le Réseau", 1);
    EXPECT_STREQ(status.text, "Impossible de Charger le Réseau");
    EXPECT_EQ(app.gui.status_frames, 150);
    EXPECT_TRUE(status.style & StyleAccent);

    set_status(app.gui, "Réseau Chargé avec succès", 0);
    EXPECT_STREQ(status.text, "Réseau Chargé avec succès");
    EXPECT_FALSE(status.style & StyleAccent);

    const std::string long_message(400, 'm');
    set_status(app.gui, long_message.c_str(), 0);
    EXPECT_EQ(strlen(status.text), 255u);
}

TEST(StatusLine, MissingStatusLineIsReportedOnStandardOutput) {
    GuiElement only{};
    only.id = 2;
    App app{};
    app.gui.elements = &only;
    app.gui.element_count = 1;
    app.gui.status_line = -1;
    app.gui.no_status_line = kScreens.messages.no_status_line;
    testing::internal::CaptureStdout();
    set_status(app.gui, "perdu", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Erreur lors de l'obtention d'un element du GUI\n");
    EXPECT_EQ(only.visible, 0);
}

TEST_F(GuiTest, StatusMessageCountsDownAndYieldsToATooltip) {
    GuiElement& status = by_id(1);
    // Nothing under the pointer: the message is drawn in 149 frames.
    point_at(0, 300);
    set_status(app.gui, "Réseau détruit", 0);
    int drawn = 0;
    for (int i = 0; i < 200; ++i) {
        frame();
        if (status.visible) ++drawn;
    }
    EXPECT_EQ(drawn, 149);
    EXPECT_STREQ(status.text, "Réseau détruit");

    // Pointer resting on "Créer": 148 frames of message, then its tooltip.
    point_at(10, 40);
    set_status(app.gui, "Réseau détruit", 1);
    for (int i = 1; i <= 148; ++i) {
        frame();
        ASSERT_STREQ(status.text, "Réseau détruit") << "frame " << i;
    }
    frame();
    EXPECT_STREQ(status.text, "Créer / Charger un Réseau de Neurones");
    EXPECT_FALSE(status.style & StyleAccent) << "tooltips are white";
    EXPECT_GT(status.visible, 0);

    // The tooltip goes within two frames of leaving the button.
    point_at(0, 300);
    frame();
    frame();
    EXPECT_EQ(status.visible, 0);
}

TEST_F(GuiTest, FocusedFieldShowsItsTooltipUntilThePointerFindsAnother) {
    show_page(app.gui, 3, 1, 1);
    GuiElement& status = by_id(1);
    GuiElement& layers = by_id(15);
    app.gui.focused = &layers;
    point_at(0, 300);
    frame();
    frame();
    EXPECT_EQ(layers.state, Active);
    EXPECT_STREQ(status.text, "Un Réseau est composé de neurones organisés en Couches.");
    EXPECT_GT(status.visible, 0);

    point_at(520, 130);  // "Charger"
    frame();
    frame();
    EXPECT_STREQ(status.text, "Charge un réseau pré-existant (préciser le nom)");
}

TEST_F(GuiTest, HiddenElementTakesHoverButShowsNoTooltip) {
    GuiElement& learn = by_id(26);  // on the hidden creation page
    point_at(330, 500);
    frame();
    frame();
    EXPECT_EQ(learn.state, Hover);
    EXPECT_EQ(by_id(1).visible, 0);
}

TEST_F(GuiTest, SwitchThatIsOnStaysOnAndOnlyFocusedNonSwitchesTurnActive) {
    show_page(app.gui, 3, 1, 1);
    GuiElement& coords = by_id(18);
    coords.state = Active;
    point_at(0, 300);
    update_element(app.gui, find_element(app.gui, 18));
    EXPECT_EQ(coords.state, Active);

    GuiElement& shape = by_id(19);
    app.gui.focused = &shape;  // a switch keeps the state the press gave it
    update_element(app.gui, find_element(app.gui, 19));
    EXPECT_EQ(shape.state, Idle);
}

TEST_F(GuiTest, TitleIsOrangeAndTurnsWhiteUnderThePointer) {
    GuiElement& title = app.gui.elements[1];
    SDL_Surface* background = app.gui.images[SlotBackground];
    point_at(0, 300);
    frame();
    EXPECT_GT(count_drawn(app.gui.screen, background, kOrange, 320, 0, 160, 24), 10);
    EXPECT_EQ(count_drawn(app.gui.screen, background, kWhite, 320, 0, 160, 24), 0);

    point_at(400, 10);
    frame();
    EXPECT_EQ(title.state, Hover);
    EXPECT_GT(count_drawn(app.gui.screen, background, kWhite, 320, 0, 160, 24), 10);
    EXPECT_EQ(count_drawn(app.gui.screen, background, kOrange, 320, 0, 160, 24), 0);
}

TEST_F(GuiTest, TextFieldCaretBlinksEveryHalfSecondWhileFocused) {
    show_page(app.gui, 3, 1, 1);
    GuiElement& name = by_id(14);
    point_at(0, 300);
    auto render_in_half = [&](Uint32 parity) {
        // Waits for the wanted half-second, early enough in it to render before it ends.
        while ((SDL_GetTicks() / 500) % 2 != parity || SDL_GetTicks() % 500 > 300) SDL_Delay(5);
        frame();
        return copy_of(app.gui.screen);
    };
    app.gui.focused = &name;
    SDL_Surface* hidden = render_in_half(0);
    SDL_Surface* shown = render_in_half(1);
    app.gui.focused = nullptr;
    SDL_Surface* unfocused = render_in_half(1);

    const int x = name.dest.x, y = name.dest.y;
    EXPECT_GT(count_drawn(shown, hidden, kBlack, x, y, 40, 24), 3) << "caret drawn";
    EXPECT_EQ(count_changed(shown, hidden, 0, 0, x, kScreenHeight - 30), 0) << "only the field";
    EXPECT_EQ(count_changed(unfocused, hidden, x, y, name.src.w, 24), 0) << "no caret unfocused";
    const std::vector<int> rows = changed_rows(shown, hidden, x, y, 40, 24);
    ASSERT_FALSE(rows.empty());
    EXPECT_GT(rows.front(), y + 12) << "an underscore sits low in the field";
    SDL_FreeSurface(hidden);
    SDL_FreeSurface(shown);
    SDL_FreeSurface(unfocused);
}

TEST_F(GuiTest, LongFieldTextShowsItsEndAgainstTheRightEdge) {
    show_page(app.gui, 4, 1, 1);
    GuiElement& name = by_id(34);  // 256 x 24 at (272, 508), nothing drawn right of it
    point_at(0, 300);
    frame();
    SDL_Surface* empty = copy_of(app.gui.screen);
    const int x = name.dest.x, y = name.dest.y, w = name.src.w;
    auto drawn_columns = [&](int from, int to, int top, int height) {
        std::vector<int> columns;
        for (int cx = from; cx < to; ++cx)
            if (count_changed(app.gui.screen, empty, cx, top, 1, height) > 0) columns.push_back(cx);
        return columns;
    };

    write_text(name, "%s", "court");
    frame();
    std::vector<int> columns = drawn_columns(x, x + w, y, 24);
    ASSERT_FALSE(columns.empty());
    EXPECT_GE(columns.front(), x + 2);
    EXPECT_LE(columns.front(), x + 4) << "a short text starts 2 pixels in";

    // Tall letters first, then dots: only the dots of the end may show at the right.
    const std::string long_text = std::string(30, 'M') + std::string(40, '.');
    write_text(name, "%s", long_text.c_str());
    frame();
    EXPECT_TRUE(drawn_columns(x + w, x + w + 40, y, 24).empty()) << "nothing past the field";
    columns = drawn_columns(x, x + w, y, 24);
    ASSERT_FALSE(columns.empty());
    EXPECT_GT(columns.back(), x + w - 16) << "the end of the text is in view";
    EXPECT_TRUE(drawn_columns(x + w - 60, x + w, y + 2, 10).empty()) << "the right shows dots";
    EXPECT_FALSE(drawn_columns(x, x + 60, y + 2, 10).empty()) << "the left shows letters";
    SDL_FreeSurface(empty);
}

TEST_F(GuiTest, LabelLinesAreOneLineHeightApartEmptyOnesIncluded) {
    struct Case { int32_t index; const char* text; int gap; };
    const Case cases[] = {
        {9, "I\n\nI", 48},  // 18-point label: an empty line between two lines
        {9, "I\nI", 24},
        {6, "I\nI", 32},    // large label
    };
    point_at(0, 300);
    for (const Case& c : cases) {
        GuiElement& label = app.gui.elements[c.index];
        write_text(label, "%s", "");
        frame();
        SDL_Surface* blank = copy_of(app.gui.screen);
        write_text(label, "%s", c.text);
        frame();
        const std::vector<int> rows = changed_rows(app.gui.screen, blank, label.dest.x,
                                                   label.dest.y, 40, 3 * c.gap);
        ASSERT_FALSE(rows.empty()) << c.text;
        int second_top = -1;
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i] != rows[i - 1] + 1) second_top = rows[i];
        EXPECT_EQ(second_top - rows.front(), c.gap) << "label " << c.index << " " << c.text;
        SDL_FreeSurface(blank);
    }
}

TEST_F(GuiTest, ButtonSpriteRowFollowsTheStateAndThePressedCaptionDrops) {
    // A sheet of three flat rows, so that the drawn row tells which one was picked.
    GuiElement& create = app.gui.elements[2];  // "Créer", 160 x 32 at (4, 28)
    SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 96, 32, 0, 0, 0, 0);
    const SDL_Color rows[] = {{200, 0, 0, 0}, {0, 200, 0, 0}, {0, 0, 200, 0}};
    for (int r = 0; r < 3; ++r) {
        SDL_Rect band = {0, static_cast<Sint16>(r * 32), 160, 32};
        SDL_FillRect(sheet, &band, SDL_MapRGB(sheet->format, rows[r].r, rows[r].g, rows[r].b));
    }
    SDL_Surface* shared = create.image;
    create.image = sheet;

    struct Case { ElementState state; int16_t mx, my; bool focused; };
    const Case cases[] = {{Idle, 0, 300, false}, {Hover, 10, 40, false}, {Active, 0, 300, true}};
    int caption_top[3] = {};
    for (const Case& c : cases) {
        point_at(c.mx, c.my);
        app.gui.focused = c.focused ? &create : nullptr;
        frame();
        ASSERT_EQ(create.state, c.state);
        EXPECT_TRUE(same_colour(colour_at(app.gui.screen, 5, 29), rows[c.state])) << "state " << c.state;
        EXPECT_TRUE(same_colour(colour_at(app.gui.screen, 162, 58), rows[c.state])) << "state " << c.state;
        caption_top[c.state] = -1;
        for (int y = 28; y < 60 && caption_top[c.state] < 0; ++y)
            for (int x = 4; x < 164; ++x)
                if (!same_colour(colour_at(app.gui.screen, x, y), rows[c.state])) {
                    caption_top[c.state] = y;
                    break;
                }
    }
    EXPECT_GT(caption_top[Idle], 28);
    EXPECT_EQ(caption_top[Hover], caption_top[Idle]);
    EXPECT_EQ(caption_top[Active], caption_top[Idle] + 2);

    create.image = shared;
    SDL_FreeSurface(sheet);
}

TEST_F(GuiTest, CentredLabelLinesAreCentredOnTheirX) {
    GuiElement& presentation = app.gui.elements[7];
    point_at(0, 300);
    write_text(presentation, "%s", "");
    frame();
    SDL_Surface* blank = copy_of(app.gui.screen);
    write_text(presentation, "%s", "MMMM");
    frame();
    int left = -1, right = -1;
    for (int x = 0; x < kScreenWidth; ++x)
        if (count_changed(app.gui.screen, blank, x, 104, 1, 24) > 0) {
            if (left < 0) left = x;
            right = x;
        }
    ASSERT_GE(left, 0);
    EXPECT_NEAR((left + right) / 2.0, 400.0, 3.0);
    SDL_FreeSurface(blank);
}

TEST_F(GuiTest, ImagesLookAsSDLBlitsThem) {
    // The renderer copies opaque images of the screen's format row by row; each must look as
    // SDL's blit draws it, also where it is cut by the screen's edge (SDL draws those) and for
    // every row of a sprite sheet. A sheet of three bands in the screen's format, of colours
    // that change along x and y, so that a row or column off by one shows.
    SDL_PixelFormat* f = app.gui.screen->format;
    SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 128, 72, 32, f->Rmask, f->Gmask, f->Bmask, 0);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 128; ++x) {
            SDL_Rect dot = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
            SDL_FillRect(sheet, &dot, SDL_MapRGB(sheet->format, x * 2, y * 3, (x + y) % 256));
        }
    struct Case {
        int16_t x, y;
        ElementState state;   // sprite row 0, 1 or 2 of 24 pixels
    };
    // Inside the screen; across its right edge; across its bottom edge; above and left of it.
    const Case cases[] = {{300, 200, Idle}, {730, 100, Active}, {40, 590, Idle}, {-50, -10, Active}};
    std::vector<GuiElement> own(2);
    own[0] = app.gui.elements[0];   // the window's background
    own[1].kind = Button;
    own[1].image = sheet;
    own[1].src = {0, 0, 128, 24};
    own[1].visible = 1;
    GuiElement* shared = app.gui.elements;
    const int32_t shared_count = app.gui.element_count;
    app.gui.elements = own.data();
    app.gui.element_count = 2;
    SDL_Surface* expected = SDL_CreateRGBSurface(SDL_SWSURFACE, kScreenWidth, kScreenHeight, 32, f->Rmask,
                                                 f->Gmask, f->Bmask, 0);
    for (const Case& c : cases) {
        own[1].dest = {c.x, c.y, 0, 0};
        app.gui.focused = c.state == Active ? &own[1] : nullptr;
        point_at(0, 0);
        frame();
        ASSERT_EQ(own[1].state, c.state);
        SDL_Rect at = {0, 0, 0, 0};
        SDL_BlitSurface(own[0].image, nullptr, expected, &at);
        SDL_Rect part = {0, static_cast<Sint16>(c.state * 24), 128, 24};
        at = {c.x, c.y, 0, 0};
        SDL_BlitSurface(sheet, &part, expected, &at);
        EXPECT_EQ(count_changed(app.gui.screen, expected, 0, 0, kScreenWidth, kScreenHeight), 0)
            << "sprite at (" << c.x << ", " << c.y << ")";
    }
    app.gui.elements = shared;
    app.gui.element_count = shared_count;
    app.gui.focused = nullptr;
    SDL_FreeSurface(expected);
    SDL_FreeSurface(sheet);
}

// Page 1, the home page.
#include "workshop/screens/screens.h"

namespace {
// Same flags and same position (8, 72) as the title of the creation page, so the title does not
// jump when the page changes.
constexpr int32_t kHeading = StyleLarge | StyleAccent;
}  // namespace

// Line breaks in the long texts are written by hand, and the rows below stand at fixed heights.
// The presentation has 8 lines, one of them blank, between y 104 and the next heading at 300,
// which leaves 196 / 8 = 24 whole pixels a line. A line added there means moving what follows. The
// centred text has x 400, the middle of the 800-pixel window.
constexpr ElementRow kHomeRows[] = {
    label(IdHomeHeading, HomePage, 8, 72, kHeading, "Varentis"),
    label(IdPresentation, HomePage, 400, 104, StyleCentred,
          "Ce programme utilise le principe des réseaux de neurones pour modéliser un \n"
          "système en deux dimensions constitué de points pouvant représenter des courbes\n"
          "ou bien des formes (identifiées par une couleur spécifique).\n"
          "\n"
          "Il permet ainsi d'apprendre à un réseau de neurones un système de points définis\n"
          "par des fonctions mathématiques, ou bien placés de manière personnalisée. À l'aide de\n"
          "calculs lors de la phase d'apprentissage, le réseau va pouvoir reproduire avec plus\n"
          "ou moins de fidélité ce système.",
          1024),
    label(IdUsageHeading, HomePage, 32, 300, StyleAccent, "> Indication d'Utilisation"),
    label(IdUsage, HomePage, 64, 332, 0,
          "- Pour créer un réseau de neurones, allez dans le menu Créer, et Remplissez les champs.\n"
          "- Obtenez une description des champs en les survolant.\n"
          "- Le menu Créer permet également de charger des réseaux de neurones.\n"
          "- Lorsqu'un réseau est crée/chargé, vous pouvez accéder au menu Réseau.\n"
          "- Le menu Réseau donne des indications sur le réseau actuel (résultat, statistiques).\n"
          "- Vous pouvez également modifier et poursuivre un Apprentissage.\n"
          "- Le menu Réseau permet de sauvegarder le Réseau, sous forme de fichier \".vrt\".\n",
          1024),
    label(IdVersionLine, HomePage, 300, 536, StyleAccent,
          "Varentis 1.0bêta - atelier de réseaux de neurones"),
    label(IdWebAddress, HomePage, 500, 552, 0, "Aucune adresse web"),
};
// A row added here needs its id at the same place in VARENTIS_HOME_IDS, or the build stops.
static_assert(rows_follow(kHomeRows, kHomeIds), "one row per id, in their order");

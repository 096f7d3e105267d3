// Page 4, the network page: summary, preview, live settings and the save row.
#include "gui/catalogue.h"

namespace {
constexpr int32_t kHeading = StyleLarge | StyleAccent;
}  // namespace

const ElementRow kNetworkRows[] = {
    {0, Label, 4, 8, 72, 0, 0, NoSheet, 0, kHeading, "Réseau", 0, nullptr},  // 47
    {29, Label, 4, 8, 104, 0, 0, NoSheet, 0, 0, "Aucune Statistiques", 512, nullptr},  // 48
    {0, Label, 4, 608, 72, 0, 0, NoSheet, 0, kHeading, "Apprentissage", 0, nullptr},  // 49
    {0, Label, 4, 620, 104, 0, 0, NoSheet, 0, 0, "Facteur Epsilon:", 0, nullptr},  // 50
    {30, TextField, 4, 620, 128, 160, 24, SlotField, 0, 0, "", 256,
     "Le Facteur d'Apprentissage Epsilon détermine le degré de correction des Poids "
     "(Modifier)"},  // 51
    {0, Label, 4, 620, 160, 0, 0, NoSheet, 0, 0, "Seuil:", 0, nullptr},  // 52
    {31, TextField, 4, 620, 184, 160, 24, SlotField, 0, 0, "", 256,
     "Le Seuil d'Apprentissage est l'erreur maximale tolérée et limite la durée du processus "
     "(Modifier)"},  // 53
    {0, Label, 4, 608, 208, 0, 0, NoSheet, 0, kHeading, "Apparence", 0, nullptr},  // 54
    {0, Label, 4, 608, 240, 0, 0, NoSheet, 0, StyleAccent, "> Couleurs (en Héxa):", 0,
     nullptr},  // 55
    {0, Label, 4, 640, 272, 0, 0, NoSheet, 0, 0, "A :", 0, nullptr},  // 56
    {32, TextField, 4, 672, 272, 64, 24, SlotField, 0, 0, "", 256,
     "Couleur de la Première Forme/Courbe (Modifier)"},  // 57
    {0, Label, 4, 640, 304, 0, 0, NoSheet, 0, 0, "B :", 0, nullptr},  // 58
    {33, TextField, 4, 672, 304, 64, 24, SlotField, 0, 0, "", 256,
     "Couleur de la Seconde Forme/Courbe (Modifier)"},  // 59
    {9, Button, 4, 620, 400, 160, 32, SlotButtonLarge, 0, 0, "Tracer", 0,
     "Tracer le Résultat du Dernier Apprentissage"},  // 60
    {7, Button, 4, 620, 4, 160, 32, SlotButtonLarge, 0, 0, "Améliorer", 0,
     "Continuer l'Apprentissage", PlaceUnderPrevious},  // 61: 620, 436
    {0, Label, 4, 8, 470, 0, 0, NoSheet, 0, kHeading, "Conserver le Réseau ?", 0, nullptr},  // 62
    {0, Label, 4, 128, 508, 0, 0, NoSheet, 0, 0, "Nom du Réseau:", 0, nullptr},  // 63
    {34, TextField, 4, kScreenWidth / 2 - 128, 508, 256, 24, SlotField, 0, 0, "", 256,
     "Veuillez entrer le nom du réseau pour le Sauvegarder"},  // 64: 272, 508
    {10, Button, 4, kScreenWidth / 2 - 160, kScreenHeight - 60, 160, 32, SlotButtonLarge, 0, 0,
     "Sauvegarder", 0, "Sauvegarder l'intégralité du Réseau"},  // 65: 240, 540
    {11, Button, 4, kScreenWidth / 2, 0, 160, 32, SlotButtonLarge, 0, 0, "Détruire", 0,
     "Détruire le Réseau. Attention, il sera définitivement perdu",
     PlaceBelowPrevious},  // 66: 400, 540
};

const ElementRow kPreviewRows[] = {
    {28, Image, 4, 0, 30, 400, 400, OwnPreviewCopy, 0, 0, nullptr, 0, nullptr,
     PlaceCentredOnImage},  // 68: 200, 70
};

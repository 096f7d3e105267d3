// Page 4, the network page: summary, preview, live settings and the save row.
#include "gui/catalogue.h"
#include "gui/element_ids.h"

namespace {
// Describes the network page as constant rows: statistics on the left, the preview in the middle,
// settings and actions on the right, saving and destroying along the bottom. Nearly all rows have
// fixed coordinates, so moving one leaves its neighbours where they are. The preview sits in a
// second table because its number, 68, comes after the status line's 67.
constexpr int32_t kHeading = StyleLarge | StyleAccent;
}  // namespace

// The statistics label is not clipped to a width: from x 8 its lines have 192 pixels before the
// preview at 200, which is drawn later and would cover the excess. Downwards, fifteen lines of 24
// pixels fit, 104 + 360 = 464, before the heading at 470. PlaceUnderPrevious adds y to the
// previous bottom edge, 400 + 32 + 4 = 436, while PlaceBelowPrevious with y 0 shares the previous
// top, putting the destroy button at 540, flush with the save button's right edge, 240 + 160 =
// 400.
const ElementRow kNetworkRows[] = {
    {0, Label, NetworkPage, 8, 72, 0, 0, NoSheet, 0, kHeading, "Réseau", 0, nullptr},  // 47
    {kStatisticsId, Label, NetworkPage, 8, 104, 0, 0, NoSheet, 0, 0, "Aucune Statistiques", 512, nullptr},  // 48
    {0, Label, NetworkPage, 608, 72, 0, 0, NoSheet, 0, kHeading, "Apprentissage", 0, nullptr},  // 49
    {0, Label, NetworkPage, 620, 104, 0, 0, NoSheet, 0, 0, "Facteur Epsilon:", 0, nullptr},  // 50
    {kLiveEpsilonId, TextField, NetworkPage, 620, 128, 160, 24, SlotField, 0, 0, "", 256,
     "Le Facteur d'Apprentissage Epsilon détermine le degré de correction des Poids "
     "(Modifier)"},  // 51
    {0, Label, NetworkPage, 620, 160, 0, 0, NoSheet, 0, 0, "Seuil:", 0, nullptr},  // 52
    {kLiveThresholdId, TextField, NetworkPage, 620, 184, 160, 24, SlotField, 0, 0, "", 256,
     "Le Seuil d'Apprentissage est l'erreur maximale tolérée et limite la durée du processus "
     "(Modifier)"},  // 53
    {0, Label, NetworkPage, 608, 208, 0, 0, NoSheet, 0, kHeading, "Apparence", 0, nullptr},  // 54
    {0, Label, NetworkPage, 608, 240, 0, 0, NoSheet, 0, StyleAccent, "> Couleurs (en Héxa):", 0,
     nullptr},  // 55
    {0, Label, NetworkPage, 640, 272, 0, 0, NoSheet, 0, 0, "A :", 0, nullptr},  // 56
    {kLiveColourAId, TextField, NetworkPage, 672, 272, 64, 24, SlotField, 0, 0, "", 256,
     "Couleur de la Première Forme/Courbe (Modifier)"},  // 57
    {0, Label, NetworkPage, 640, 304, 0, 0, NoSheet, 0, 0, "B :", 0, nullptr},  // 58
    {kLiveColourBId, TextField, NetworkPage, 672, 304, 64, 24, SlotField, 0, 0, "", 256,
     "Couleur de la Seconde Forme/Courbe (Modifier)"},  // 59
    {kTraceId, Button, NetworkPage, 620, 400, 160, 32, SlotButtonLarge, 0, 0, "Tracer", 0,
     "Tracer le Résultat du Dernier Apprentissage"},  // 60
    {kImproveId, Button, NetworkPage, 620, 4, 160, 32, SlotButtonLarge, 0, 0, "Améliorer", 0,
     "Continuer l'Apprentissage", PlaceUnderPrevious},  // 61: 620, 436
    {0, Label, NetworkPage, 8, 470, 0, 0, NoSheet, 0, kHeading, "Conserver le Réseau ?", 0, nullptr},  // 62
    {0, Label, NetworkPage, 128, 508, 0, 0, NoSheet, 0, 0, "Nom du Réseau:", 0, nullptr},  // 63
    {kSaveNameId, TextField, NetworkPage, kScreenWidth / 2 - 128, 508, 256, 24, SlotField, 0, 0, "", 256,
     "Veuillez entrer le nom du réseau pour le Sauvegarder"},  // 64: 272, 508
    {kSaveButtonId, Button, NetworkPage, kScreenWidth / 2 - 160, kScreenHeight - 60, 160, 32, SlotButtonLarge, 0, 0,
     "Sauvegarder", 0, "Sauvegarder l'intégralité du Réseau"},  // 65: 240, 540
    {kDestroyId, Button, NetworkPage, kScreenWidth / 2, 0, 160, 32, SlotButtonLarge, 0, 0, "Détruire", 0,
     "Détruire le Réseau. Attention, il sera définitivement perdu",
     PlaceBelowPrevious},  // 66: 400, 540
};

// Centring gives (800 - 400) / 2 = 200 across and (600 - 400) / 2 = 100 down, and the 30 is taken
// off the latter, giving 70. The image then ends at 470, where the heading of the save row begins.
const ElementRow kPreviewRows[] = {
    {kPreviewId, Image, NetworkPage, 0, 30, 400, 400, OwnPreviewCopy, 0, 0, nullptr, 0, nullptr,
     PlaceCentredOnImage},  // 68: 200, 70
};

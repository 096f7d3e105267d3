// Page 4, the network page: summary, preview, live settings and the save row.
#include "workshop/screens/screens.h"

namespace {
// Gives the three blocks of this page, training, appearance and keeping the network, the same look
// as the page title.
constexpr int32_t kHeading = StyleLarge | StyleAccent;
}  // namespace

constexpr ElementRow kNetworkRows[] = {
    label(IdNetworkHeading, NetworkPage, 8, 72, kHeading, "Réseau"),
    label(IdStatistics, NetworkPage, 8, 104, 0, "Aucune Statistiques", 512),
    label(IdTrainingHeading, NetworkPage, 608, 72, kHeading, "Apprentissage"),
    label(IdLiveEpsilonCaption, NetworkPage, 620, 104, 0, "Facteur Epsilon:"),
    field(IdLiveEpsilon, NetworkPage, 620, 128, 160,
          "Le Facteur d'Apprentissage Epsilon détermine le degré de correction des Poids "
          "(Modifier)"),
    label(IdLiveThresholdCaption, NetworkPage, 620, 160, 0, "Seuil:"),
    field(IdLiveThreshold, NetworkPage, 620, 184, 160,
          "Le Seuil d'Apprentissage est l'erreur maximale tolérée et limite la durée du processus "
          "(Modifier)"),
    label(IdAppearanceHeading, NetworkPage, 608, 208, kHeading, "Apparence"),
    label(IdColoursHeading, NetworkPage, 608, 240, StyleAccent, "> Couleurs (en Héxa):"),
    label(IdLiveColourACaption, NetworkPage, 640, 272, 0, "A :"),
    field(IdLiveColourA, NetworkPage, 672, 272, 64, "Couleur de la Première Forme/Courbe (Modifier)"),
    label(IdLiveColourBCaption, NetworkPage, 640, 304, 0, "B :"),
    field(IdLiveColourB, NetworkPage, 672, 304, 64, "Couleur de la Seconde Forme/Courbe (Modifier)"),
    button(IdTrace, ActionTrace, NetworkPage, 620, 400, 160, 32, SlotButtonLarge, "Tracer",
           "Tracer le Résultat du Dernier Apprentissage"),
    button(IdImprove, ActionImprove, NetworkPage, 620, 436, 160, 32, SlotButtonLarge, "Améliorer",
           "Continuer l'Apprentissage"),
    label(IdKeepHeading, NetworkPage, 8, 470, kHeading, "Conserver le Réseau ?"),
    label(IdSaveNameCaption, NetworkPage, 128, 508, 0, "Nom du Réseau:"),
    field(IdSaveName, NetworkPage, 272, 508, 256, "Veuillez entrer le nom du réseau pour le Sauvegarder",
          ActionSave),
    button(IdSave, ActionSave, NetworkPage, 240, 540, 160, 32, SlotButtonLarge, "Sauvegarder",
           "Sauvegarder l'intégralité du Réseau"),
    button(IdDestroy, ActionDestroy, NetworkPage, 400, 540, 160, 32, SlotButtonLarge, "Détruire",
           "Détruire le Réseau. Attention, il sera définitivement perdu"),
    // Under "Neurones": shown for a network with a test set.
    hidden(row(IdClassedAsTable, ActionNone, Image, NetworkPage, 608, 506, 184, 70, OwnCanvas, 0, 0, nullptr, 0,
               "Points d'Apprentissage et de test de chaque Forme, selon la Forme où le Réseau les classe")),
};
static_assert(rows_follow(kNetworkRows, kNetworkIds), "one row per id, in their order");

// After the status line, so that the preview covers a long summary line.
constexpr ElementRow kPreviewRows[] = {
    with_own_file(row(IdPreview, ActionNone, Image, NetworkPage, 200, 70, 400, 400, NoImage, 0, 0,
                      nullptr, 0, nullptr),
                  "apercu.png", true),
};
static_assert(rows_follow(kPreviewRows, kPreviewIds), "one row per id, in their order");

// Last of all: the curve of the network's trainings, in the right column under the colours.
constexpr ElementRow kCurvePlotRows[] = {
    row(IdCurvePlot, ActionNone, Image, NetworkPage, 608, 336, 184, 58, OwnCanvas, 0, 0, nullptr, 0,
        "Erreur des apprentissages de ce réseau, depuis sa création ou son chargement"),
};
static_assert(rows_follow(kCurvePlotRows, kCurvePlotIds), "one row per id, in their order");

// Last, so that the elements before keep their places: the latest training's result, three
// lines left of "Sauvegarder" and above the status line (under "Neurones" the table of classes
// shows).
constexpr ElementRow kTrainingResultRows[] = {
    label(IdTrainingResult, NetworkPage, 8, 530, StyleTiny, "", 128),
};
static_assert(rows_follow(kTrainingResultRows, kTrainingResultIds), "one row per id, in their order");

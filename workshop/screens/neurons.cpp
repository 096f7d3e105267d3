// Page 10, the page of neurons: a tile per hidden neuron with its caption, a page of tiles at a
// time, beside the network's own map and the colour scale of the tiles.
#include "workshop/screens/screens.h"

namespace {

constexpr int32_t kHeading = StyleLarge | StyleAccent;
constexpr int kTileSide = 96;      // pixels, the companion's tile
// Fifteen tiles make three rows of five. The last column ends at 16 + 4 * 112 + 96 = 560, short of
// the right column, which starts at 608; a sixth column would run into it.
constexpr int kTileColumns = 5;
constexpr int kTileLeft = 16, kTileTop = 112;
constexpr int kTilePitchX = 112;   // room for the widest caption between two tiles
// The third row's tiles end at 112 + 2 * 128 + 96 = 464 and their captions start at 466, so a
// larger pitch soon pushes them into the hint at 504.
constexpr int kTilePitchY = 128;   // a tile, its caption, a gap

// The remainder is taken before the multiplication: slot 12 is in column 2, so x = 16 + 2 * 112 =
// 240.
constexpr int tile_x(int slot) { return kTileLeft + slot % kTileColumns * kTilePitchX; }
// Integer division drops the remainder before the multiplication: slot 12 gives row 2, so y = 112
// + 2 * 128 = 368. Multiplying first would slant the rows.
constexpr int tile_y(int slot) { return kTileTop + slot / kTileColumns * kTilePitchY; }

constexpr ElementRow tile(ElementId id) {
    // Counts from the first tile's id, so the tile ids must have consecutive numbers; a gap would
    // move the later tiles, and rows_follow, which compares ids only, would not notice.
    const int slot = id - IdNeuronTile1;
    return row(id, ActionNone, Image, NeuronsPage, tile_x(slot), tile_y(slot), kTileSide, kTileSide, OwnCanvas,
               0, 0, nullptr, 0, nullptr);
}

// Centred under its tile.
constexpr ElementRow tile_caption(ElementId id) {
    const int slot = id - IdNeuronCaption1;
    // The x given is the middle of the text, hence the half tile: slot 0 gets x = 64, y = 210. The
    // capacity of 32 is needed because the initial text is empty.
    return label(id, NeuronsPage, tile_x(slot) + kTileSide / 2, tile_y(slot) + kTileSide + 2, StyleCentred, "",
                 32);
}

}  // namespace

// After every other element, so that adding them moved no element's index.
constexpr ElementRow kNeuronsButtonRows[] = {
    button(IdNeuronsButton, ActionNeuronsPage, NetworkPage, 620, 472, 160, 32, SlotButtonLarge, "Neurones",
           "Voir ce que chaque Neurone caché a appris"),
};
static_assert(rows_follow(kNeuronsButtonRows, kNeuronsButtonIds), "one row per id, in their order");

// The zero mark sits at the middle of the scale bar, 620 + 160 / 2 = 700, so moving or resizing
// the bar means moving its marks too.
constexpr ElementRow kNeuronsRows[] = {
    label(IdNeuronsHeading, NeuronsPage, 8, 72, kHeading, "Neurones"),
    tile(IdNeuronTile1), tile(IdNeuronTile2), tile(IdNeuronTile3), tile(IdNeuronTile4),
    tile(IdNeuronTile5), tile(IdNeuronTile6), tile(IdNeuronTile7), tile(IdNeuronTile8),
    tile(IdNeuronTile9), tile(IdNeuronTile10), tile(IdNeuronTile11), tile(IdNeuronTile12),
    tile(IdNeuronTile13), tile(IdNeuronTile14), tile(IdNeuronTile15),
    tile_caption(IdNeuronCaption1), tile_caption(IdNeuronCaption2), tile_caption(IdNeuronCaption3),
    tile_caption(IdNeuronCaption4), tile_caption(IdNeuronCaption5), tile_caption(IdNeuronCaption6),
    tile_caption(IdNeuronCaption7), tile_caption(IdNeuronCaption8), tile_caption(IdNeuronCaption9),
    tile_caption(IdNeuronCaption10), tile_caption(IdNeuronCaption11), tile_caption(IdNeuronCaption12),
    tile_caption(IdNeuronCaption13), tile_caption(IdNeuronCaption14), tile_caption(IdNeuronCaption15),
    label(IdNeuronsHint, NeuronsPage, 16, 504, 0,
          "Chaque carte montre la sortie d'un neurone caché sur tout le plan.\n"
          "« Neurone 2.5 » : le 5e neurone de la couche cachée 2."),
    label(IdNeuronsMapCaption, NeuronsPage, 608, 80, StyleAccent, "> Carte du Réseau :"),
    row(IdNeuronsMap, ActionNone, Image, NeuronsPage, 620, 104, 160, 160, OwnCanvas, 0, 0, nullptr, 0, nullptr),
    label(IdScaleCaption, NeuronsPage, 608, 280, StyleAccent, "> Sortie d'un Neurone :"),
    row(IdScaleBar, ActionNone, Image, NeuronsPage, 620, 308, 160, 16, OwnCanvas, 0, 0, nullptr, 0, nullptr),
    label(IdScaleMinus, NeuronsPage, 620, 328, 0, "-1"),
    label(IdScaleZero, NeuronsPage, 700, 328, StyleCentred, "0"),
    label(IdScalePlus, NeuronsPage, 765, 328, 0, "+1"),
    label(IdNeuronsPageLine, NeuronsPage, 620, 364, 0, "", 32),
    button(IdPreviousNeurons, ActionPreviousNeurons, NeuronsPage, 620, 400, 160, 32, SlotButtonLarge, "Précédent",
           "Voir les Neurones précédents"),
    button(IdNextNeurons, ActionNextNeurons, NeuronsPage, 620, 436, 160, 32, SlotButtonLarge, "Suivant",
           "Voir les Neurones suivants"),
    button(IdNeuronsBack, ActionNetworkPage, NeuronsPage, 620, 472, 160, 32, SlotButtonLarge, "Retour",
           "Retourner au Réseau (raccourci = Échap)"),
};
static_assert(rows_follow(kNeuronsRows, kNeuronsIds), "one row per id, in their order");

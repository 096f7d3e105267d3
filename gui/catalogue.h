// The rows of the element catalogue, one table per group of pages, shared by gui/build.cpp and
// the gui/page_*.cpp files that hold the tables.
#ifndef VARENTIS_GUI_CATALOGUE_H
#define VARENTIS_GUI_CATALOGUE_H

#include <cstdint>

#include "gui/build.h"
#include "gui/element.h"

// Image sources of elements that own their image, numbered after the shared slots of ImageSlot.
// [own-sheet]
enum OwnSheet : int32_t {
    NoSheet = ImageSlotCount,  // no image
    OwnHomeIcon,               // "home.png", as loaded (keeps its alpha channel)
    OwnPreviewCopy,            // a converted copy of "apercu.png"
    OwnDrawingCanvas,          // a new 400 x 400, 32-bit hardware surface, default masks
    OwnSheetCount
};

// [placement] How the position of a row is completed when its element is created. "Previous"
// is the element created just before it; "anchor" is the built element whose id is the row's
// anchor, looked up while only the elements created so far are counted.
enum Placement : int32_t {
    PlaceFixed,                // x, y as written
    PlaceAfterPrevious,        // x where the previous ends; the previous's y
    PlaceFromRightEdge,        // x = screen width - sheet width - x; the previous's y
    PlaceCentredOnSheet,       // x centred on the screen by the sheet's width; y as written
    PlaceCentredBelowAnchor,   // x centred by the sheet's width; y = anchor's y + y
    PlaceUnderAnchor,          // the anchor's x; y = anchor's y + anchor's height
    PlaceUnderPrevious,        // the previous's x; y = previous's y + previous's height + y
    PlaceBelowPrevious,        // x as written; y = previous's y + y
    PlaceCentredOnImage,       // centred on the screen by the image's size, then lifted by y
    PlacementCount
};

// One row of the catalogue: what a new element gets.
struct ElementRow {
    int32_t id;
    ElementKind kind;
    int32_t page;
    int16_t x, y;           // dest in window pixels, or the operands of place
    uint16_t w, h;          // src size and hit box; 0 x 0 for labels and the background
    int32_t sheet;          // an ImageSlot or an OwnSheet
    int32_t visible;        // at start
    int32_t style;          // StyleBits
    const char* text;       // null when the element has no text
    int32_t capacity;       // bytes of the text buffer; 0: the text's length plus the terminator
    const char* tooltip;    // null when none
    Placement place = PlaceFixed;
    int32_t anchor = 0;     // id of the anchor element
};

// The groups in index order; a definition with another number of rows does not compile.
extern const ElementRow kMenuBarRows[6];     // indices 0 to 5: background, title, menu bar
extern const ElementRow kHomeRows[6];        // 6 to 11: the home page
extern const ElementRow kCreationRows[35];   // 12 to 46: the creation page and its sub-pages
extern const ElementRow kNetworkRows[20];    // 47 to 66: the network page
extern const ElementRow kStatusLineRows[1];  // 67: the status line
extern const ElementRow kPreviewRows[1];     // 68: the preview of the network page
extern const ElementRow kDrawingRows[8];     // 69 to 76: the drawing page and its class list

#endif

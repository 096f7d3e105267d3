// The program's screens: the rows the toolkit builds them from (one file per page beside this
// one), with the ids, actions, pages and image sheets of ids.h.
#ifndef VARENTIS_WORKSHOP_SCREENS_SCREENS_H
#define VARENTIS_WORKSHOP_SCREENS_SCREENS_H

#include <cstdint>

#include "gui/build.h"
#include "workshop/screens/ids.h"

// The captions of the choice switches and their list items.
constexpr const char* kSpiralCaption = "Spirale";
constexpr const char* kCustomCaption = "Personnalisée";
constexpr const char* kClassACaption = "Forme A";
constexpr const char* kClassBCaption = "Forme B";

// Elements of all screens.
constexpr int32_t kElementCount = 122;

// Everything the toolkit builds the screens from.
extern const GuiSetup kScreens;

// The rows of each page, in element order (a definition with another number of rows does not
// compile).
extern const ElementRow kMenuBarRows[6];     // background, title, menu bar
extern const ElementRow kHomeRows[6];        // the home page
extern const ElementRow kCreationRows[35];   // the creation page and its sub-pages
extern const ElementRow kNetworkRows[20];    // the network page
extern const ElementRow kStatusLineRows[1];  // the status line
extern const ElementRow kPreviewRows[1];     // the preview of the network page
extern const ElementRow kDrawingRows[8];     // the drawing page and its class list
extern const ElementRow kNeuronsButtonRows[1];  // "Neurones" on the network page
extern const ElementRow kNeuronsRows[43];    // the page of neurons
extern const ElementRow kCurvePlotRows[1];   // the network page's curve of its trainings

// The name of an element id ("IdLearn"), or null for a number no element has.
const char* element_id_name(int32_t id);

// Small builders of rows, all positions final. Elements of the base, home and menu bar pages
// are shown at start, the others hidden; hidden() hides one more.
constexpr bool shown_at_start(int32_t page) {
    return page == BasePage || page == HomePage || page == MenuBarPage;
}

constexpr ElementRow row(ElementId id, Action action, ElementKind kind, Page page, int x, int y,
                         int w, int h, ImageFrom from, int32_t sheet, int32_t style,
                         const char* text, int32_t capacity, const char* tooltip) {
    return ElementRow{id, action, kind, page, static_cast<int16_t>(x), static_cast<int16_t>(y),
                      static_cast<uint16_t>(w), static_cast<uint16_t>(h), from, sheet,
                      ImageFile{nullptr, false}, shown_at_start(page), style, text, capacity,
                      tooltip};
}

constexpr ElementRow hidden(ElementRow r) {
    r.visible = false;
    return r;
}

// A text of one or more lines; capacity 0 holds just the text.
constexpr ElementRow label(ElementId id, Page page, int x, int y, int32_t style, const char* text,
                           int32_t capacity = 0) {
    return row(id, ActionNone, Label, page, x, y, 0, 0, NoImage, 0, style, text, capacity, nullptr);
}

// A one-line text field, 24 pixels high, empty, of 256 bytes.
constexpr ElementRow field(ElementId id, Page page, int x, int y, int w, const char* tooltip,
                           Action action = ActionNone) {
    return row(id, action, TextField, page, x, y, w, 24, SharedSheet, SlotField, 0, "", 256, tooltip);
}

// A push button on a sprite sheet (NoImage with sheet 0: a text alone).
constexpr ElementRow button(ElementId id, Action action, Page page, int x, int y, int w, int h,
                            ImageSlot sheet, const char* text, const char* tooltip) {
    return row(id, action, Button, page, x, y, w, h, SharedSheet, sheet, 0, text, 0, tooltip);
}

// An item of a choice list: a 128 x 24 button with dark text.
constexpr ElementRow list_item(ElementId id, Action action, Page page, int x, int y,
                               const char* text, const char* tooltip) {
    return row(id, action, Button, page, x, y, 128, 24, SharedSheet, SlotListItem, StyleDark, text,
               0, tooltip);
}

// A switch, 24 pixels high, whose caption (when it has one) has a 32-byte buffer.
constexpr ElementRow toggle(ElementId id, Action action, Page page, int x, int y, int w,
                            ImageSlot sheet, const char* caption, const char* tooltip) {
    return row(id, action, Switch, page, x, y, w, 24, SharedSheet, sheet, 0, caption,
               caption ? 32 : 0, tooltip);
}

// An element whose image is a file of its own.
constexpr ElementRow with_own_file(ElementRow r, const char* name, bool convert) {
    r.from = OwnFile;
    r.file = ImageFile{name, convert};
    return r;
}

#endif

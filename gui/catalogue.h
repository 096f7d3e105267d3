// The rows of the element catalogue and the builders of its pages, shared by gui/build.cpp and
// the gui/page_*.cpp files only.
#ifndef VARENTIS_GUI_CATALOGUE_H
#define VARENTIS_GUI_CATALOGUE_H

#include <cstdint>

#include "gui/build.h"
#include "gui/element.h"

struct App;

// Image sources of elements that own their image, numbered after the shared slots of ImageSlot.
// [own-sheet]
enum OwnSheet : int32_t {
    NoSheet = ImageSlotCount,  // no image
    OwnHomeIcon,               // "home.png", as loaded (keeps its alpha channel)
    OwnPreviewCopy,            // a converted copy of "apercu.png"
    OwnDrawingCanvas,          // a new 400 x 400, 32-bit hardware surface, default masks
    OwnSheetCount
};

// One row of the catalogue: what a new element gets. Positions that depend on a sheet or on
// another element are set by the page's builder right after the element is created.
struct ElementRow {
    int32_t id;
    ElementKind kind;
    int32_t page;
    int16_t x, y;           // dest, window pixels
    uint16_t w, h;          // src size and hit box; 0 x 0 for labels and the background
    int32_t sheet;          // an ImageSlot or an OwnSheet
    int32_t visible;        // at start
    int32_t style;          // StyleBits
    const char* text;       // null when the element has no text
    int32_t capacity;       // bytes of the text buffer; 0: the text's length plus the terminator
    const char* tooltip;    // null when none
};

// Creates the element of row at index app.element_count, then counts it in element_count, so
// that lookups made during the build see the finished elements only. Returns the new element,
// or null after printing why its own image could not be had.
GuiElement* add_element(App& app, const ElementRow& row);

// The element with id among those built so far; the catalogue guarantees it exists.
GuiElement& built_element(App& app, int32_t id);

// The element created just before the newest one.
GuiElement& previous_element(App& app);

// Puts e directly under above: same x, y just past its height.
void place_under(GuiElement& e, const GuiElement& above);

// Each creates its elements in index order; 1 on success, 0 after printing a failure.
int add_menu_bar(App& app);        // indices 0 to 5: background, title, menu bar
int add_home_page(App& app);       // 6 to 11
int add_creation_page(App& app);   // 12 to 46
int add_network_page(App& app);    // 47 to 66
int add_status_line(App& app);     // 67
int add_preview(App& app);         // 68
int add_drawing_page(App& app);    // 69 to 76

#endif

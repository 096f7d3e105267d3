// Builds the elements from rows, and the fonts and image sheets they use, from what the
// application describes; releases them again.
#ifndef VARENTIS_GUI_BUILD_H
#define VARENTIS_GUI_BUILD_H

#include <cstdint>

#include "gui/element.h"

// An image file of the resource folder; convert: changed to the display format on loading,
// otherwise used as loaded, its alpha channel kept.
struct ImageFile {
    const char* name;
    bool convert;
};

// [image-from] Where the image of a new element comes from.
enum ImageFrom : int32_t {
    NoImage,
    SharedSheet,  // the sheet loaded at index sheet of GuiSetup::sheets, shared
    OwnFile,      // file, loaded for this element alone and owned by it
    OwnCanvas,    // a new w x h, 32-bit hardware surface with default masks, owned
    ImageFromCount
};

// One row of the screens: what a new element gets. Positions are final window pixels.
struct ElementRow {
    int32_t id;
    int32_t action;         // copied into the element
    ElementKind kind;
    int32_t page;
    int16_t x, y;           // dest
    uint16_t w, h;          // src size and hit box; 0 x 0 for labels and whole images
    ImageFrom from;
    int32_t sheet;          // SharedSheet: index into GuiSetup::sheets
    ImageFile file;         // OwnFile
    bool visible;           // at start
    int32_t style;          // StyleBits
    const char* text;       // null when the element has no text
    int32_t capacity;       // bytes of the text buffer; 0: the text's length plus the terminator
    const char* tooltip;    // null when none
};

// A run of rows in element order.
struct RowSpan {
    const ElementRow* rows;
    int32_t count;
};

// Messages printed on standard output when building fails or the status line is missing; each
// holds one "%s" for the library's error text (font_failure: the font's path first).
struct GuiMessages {
    const char* font_failure;    // "%s" path, "%s" error
    const char* canvas_failure;  // "%s" error
    const char* no_status_line;  // no "%s"
};

// Everything the application gives the toolkit to build its screens.
constexpr int kTinyFontPoints = 11;   // the font of the figures of small plots (StyleTiny)

struct GuiSetup {
    const char* folder;          // resource folder, ending in "/"
    const char* font_file;
    int small_points, large_points;   // the tiny font is kTinyFontPoints
    const ImageFile* sheets;     // loaded in order into gui.images
    int32_t sheet_count;
    const RowSpan* spans;        // every row, in element order
    int32_t span_count;
    int32_t status_line_id;      // the element set_status writes into
    uint32_t fixed_pages;        // bit p: page p stays up when another is switched to
    GuiMessages messages;
};

// Rows over all spans of setup.
int32_t row_count(const GuiSetup& setup);

// Resets the pointer and focus, opens the fonts, loads the sheets and creates every element in
// row order. Returns true on success. Returns false after printing on standard output
// "IMG_Load: %s\n" for an image that cannot be loaded, or a message of setup.messages; the Gui
// then holds what was had so far. gui.screen must be set.
bool build_gui(Gui& gui, const GuiSetup& setup);

// Releases the fonts, the sheets, then each element's owned image, owned text and tooltip, and
// the arrays; also after a failed build_gui.
void destroy_gui(Gui& gui);

#endif

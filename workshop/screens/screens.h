// The program's screens: the rows the toolkit builds them from (one file per page beside this
// one), with the ids, actions, pages and image sheets of ids.h.
#ifndef VARENTIS_WORKSHOP_SCREENS_SCREENS_H
#define VARENTIS_WORKSHOP_SCREENS_SCREENS_H

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "gui/build.h"
#include "workshop/screens/ids.h"

// The captions of the choice switches and their list items.
constexpr const char* kSpiralCaption = "Spirale";
constexpr const char* kCustomCaption = "Personnalisée";
constexpr const char* kClassACaption = "Forme A";
constexpr const char* kClassBCaption = "Forme B";
constexpr const char* kTestACaption = "Test A";
constexpr const char* kTestBCaption = "Test B";

// Everything the toolkit builds the screens from.
extern const GuiSetup kScreens;

// The ids of each run of rows, in element order (ids.h).
#define VARENTIS_ID_ONLY(name, number) name,
constexpr ElementId kMenuBarIds[] = {VARENTIS_MENU_BAR_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kHomeIds[] = {VARENTIS_HOME_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kCreationIds[] = {VARENTIS_CREATION_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kNetworkIds[] = {VARENTIS_NETWORK_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kStatusLineIds[] = {VARENTIS_STATUS_LINE_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kPreviewIds[] = {VARENTIS_PREVIEW_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kDrawingIds[] = {VARENTIS_DRAWING_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kNeuronsButtonIds[] = {VARENTIS_NEURONS_BUTTON_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kNeuronsIds[] = {VARENTIS_NEURONS_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kCurvePlotIds[] = {VARENTIS_CURVE_PLOT_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kSavedListIds[] = {VARENTIS_SAVED_LIST_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kPointCountIds[] = {VARENTIS_POINT_COUNT_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kTrainingResultIds[] = {VARENTIS_TRAINING_RESULT_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kJournalIds[] = {VARENTIS_JOURNAL_IDS(VARENTIS_ID_ONLY)};
constexpr ElementId kLessonsIds[] = {VARENTIS_LESSONS_IDS(VARENTIS_ID_ONLY)};
#undef VARENTIS_ID_ONLY

// The rows of each run, one per id of the run. Each page file defines its rows constexpr and
// checks them with rows_follow, so that a row missing, added or out of the ids' order does not
// compile.
extern const ElementRow kMenuBarRows[std::size(kMenuBarIds)];            // background, title, menu bar
extern const ElementRow kHomeRows[std::size(kHomeIds)];                  // the home page
extern const ElementRow kCreationRows[std::size(kCreationIds)];          // the creation page and its sub-pages
extern const ElementRow kNetworkRows[std::size(kNetworkIds)];            // the network page
extern const ElementRow kStatusLineRows[std::size(kStatusLineIds)];      // the status line
extern const ElementRow kPreviewRows[std::size(kPreviewIds)];            // the preview of the network page
extern const ElementRow kDrawingRows[std::size(kDrawingIds)];            // the drawing page and its class list
extern const ElementRow kNeuronsButtonRows[std::size(kNeuronsButtonIds)];  // "Neurones" on the network page
extern const ElementRow kNeuronsRows[std::size(kNeuronsIds)];            // the page of neurons
extern const ElementRow kCurvePlotRows[std::size(kCurvePlotIds)];        // the network page's curve of its trainings
extern const ElementRow kSavedListRows[std::size(kSavedListIds)];      // the list of the saved networks
extern const ElementRow kPointCountRows[std::size(kPointCountIds)];      // the drawing page's count of points
extern const ElementRow kTrainingResultRows[std::size(kTrainingResultIds)];  // the network page's latest result
extern const ElementRow kJournalRows[std::size(kJournalIds)];    // the page "Journal" and its button
extern const ElementRow kLessonsRows[std::size(kLessonsIds)];            // "Leçons" and its page

// Whether the rows carry ids, in that order.
template <size_t N>
constexpr bool rows_follow(const ElementRow (&rows)[N], const ElementId (&ids)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (rows[i].id != ids[i]) return false;
    }
    return true;
}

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

#include "gui/build.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cassert>
#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "gui/catalogue.h"

namespace {

constexpr const char* kResourceFolder = "ressources/";
constexpr const char* kFontFile = "redensek.ttf";
constexpr int kSmallPoints = 18;
constexpr int kLargePoints = 32;
constexpr int kCanvasSize = 400;  // drawing area, pixels per side

struct SheetFile {
    const char* name;
    int32_t convert;  // 1: converted to the display format; 0: used as loaded, alpha kept
};

// [image-slot]
constexpr SheetFile kSheetFiles[] = {
    {"background.png", 1},  // SlotBackground
    {"bouton1.png", 0},     // SlotButtonLarge
    {"bouton2.png", 1},     // SlotListItem
    {"bouton3.png", 1},     // SlotButtonSmall
    {"switch1.png", 1},     // SlotSwitch
    {"saisie.png", 1},      // SlotField
    {"switchab.png", 1},    // SlotToggle
    {"apercu.png", 1},      // SlotBlankPreview
};
static_assert(sizeof kSheetFiles / sizeof kSheetFiles[0] == ImageSlotCount, "one file per slot");
static_assert(kImageCount == ImageSlotCount, "every slot is loaded");

void resource_path(char* path, size_t capacity, const char* name) {
    snprintf(path, capacity, "%s%s", kResourceFolder, name);
}

// Loads "ressources/<name>", converted to the display format when convert is 1. Prints
// "IMG_Load: <error>" and returns null when the file cannot be had.
SDL_Surface* load_image(const char* name, int32_t convert) {
    char path[256];
    resource_path(path, sizeof path, name);
    SDL_Surface* loaded = IMG_Load(path);
    if (loaded && convert) {
        SDL_Surface* converted = SDL_DisplayFormat(loaded);
        SDL_FreeSurface(loaded);
        loaded = converted;
    }
    if (!loaded) printf("IMG_Load: %s\n", IMG_GetError());
    return loaded;
}

void reset_run_state(App& app) {
    app.running = 1;
    app.focused = nullptr;
    app.mouse_x = 0;
    app.mouse_y = 0;
    app.mouse_held = 0;
    app.dead_key = 0;
    app.network_present = 0;
    app.placed_count = 0;
    app.placed_points = nullptr;
    app.escape_held = 0;
    app.escape_ignored_until = 0;
}

int open_fonts(App& app) {
    char path[256];
    resource_path(path, sizeof path, kFontFile);
    app.font_small = TTF_OpenFont(path, kSmallPoints);
    app.font_large = TTF_OpenFont(path, kLargePoints);
    if (app.font_small && app.font_large) return 1;
    printf("Impossible d'ouvrir la police %s : %s\n", path, TTF_GetError());
    return 0;
}

int load_sheets(App& app) {
    for (int32_t slot = 0; slot < ImageSlotCount; ++slot) {
        app.images[slot] = load_image(kSheetFiles[slot].name, kSheetFiles[slot].convert);
        if (!app.images[slot]) return 0;
    }
    return 1;
}

// The image of a new element: a shared sheet, none, or one of its own (null after a message).
SDL_Surface* element_image(App& app, int32_t sheet) {
    if (sheet >= 0 && sheet < ImageSlotCount) return app.images[sheet];
    switch (static_cast<OwnSheet>(sheet)) {
    case OwnHomeIcon: return load_image("home.png", 0);
    case OwnPreviewCopy: return load_image("apercu.png", 1);
    case OwnDrawingCanvas: {
        SDL_Surface* canvas =
            SDL_CreateRGBSurface(SDL_HWSURFACE, kCanvasSize, kCanvasSize, 32, 0, 0, 0, 0);
        if (!canvas) printf("Impossible de créer la surface de dessin : %s\n", SDL_GetError());
        return canvas;
    }
    case NoSheet:
    case OwnSheetCount: break;
    }
    return nullptr;
}

char* copy_text(const char* text) {
    size_t size = strlen(text) + 1;
    char* copy = new char[size];
    memcpy(copy, text, size);
    return copy;
}

// Creates the element of row at index app.element_count, then counts it in element_count, so
// that lookups made during the build see the finished elements only. Returns the new element,
// or null after printing why its own image could not be had.
GuiElement* add_element(App& app, const ElementRow& row) {
    assert(app.element_count < kElementCount);
    GuiElement& e = app.elements[app.element_count];
    e = GuiElement{};
    e.image = element_image(app, row.sheet);
    if (row.sheet > NoSheet) {
        if (!e.image) return nullptr;
        e.owns |= OwnsImage;
    }
    if (row.text) {
        e.text_capacity =
            row.capacity > 0 ? row.capacity : static_cast<int32_t>(strlen(row.text)) + 1;
        e.text = new char[e.text_capacity];
        write_text(e, "%s", row.text);
        e.owns |= OwnsText;
    }
    if (row.tooltip) e.tooltip = copy_text(row.tooltip);
    e.kind = row.kind;
    e.dest.x = row.x;
    e.dest.y = row.y;
    e.src.w = row.w;
    e.src.h = row.h;
    e.state = Idle;
    e.visible = row.visible;
    e.style = row.style;
    e.id = row.id;
    e.page = row.page;
    ++app.element_count;
    return &e;
}

int16_t to_pixel(int value) { return static_cast<int16_t>(value); }

// The built element that row is placed from; the catalogue creates it first.
const GuiElement& anchor_of(const App& app, const ElementRow& row) {
    int32_t index = find_element(app, row.anchor);
    assert(index >= 0);
    return app.elements[index];
}

// Completes the position of the newest element e by its row's placement.
void place_element(App& app, GuiElement& e, const ElementRow& row) {
    if (row.place == PlaceFixed) return;
    const GuiElement& previous = app.elements[app.element_count - 2];
    const int sheet_w = e.image ? e.image->w : 0;
    switch (row.place) {
    case PlaceFixed: break;
    case PlaceAfterPrevious:
        e.dest.x = to_pixel(previous.dest.x + previous.src.w);
        e.dest.y = previous.dest.y;
        break;
    case PlaceFromRightEdge:
        e.dest.x = to_pixel(kScreenWidth - sheet_w - row.x);
        e.dest.y = previous.dest.y;
        break;
    case PlaceCentredOnSheet: e.dest.x = to_pixel((kScreenWidth - sheet_w) / 2); break;
    case PlaceCentredBelowAnchor:
        e.dest.x = to_pixel((kScreenWidth - sheet_w) / 2);
        e.dest.y = to_pixel(anchor_of(app, row).dest.y + row.y);
        break;
    case PlaceUnderAnchor: {
        const GuiElement& anchor = anchor_of(app, row);
        e.dest.x = anchor.dest.x;
        e.dest.y = to_pixel(anchor.dest.y + anchor.src.h);
        break;
    }
    case PlaceUnderPrevious:
        e.dest.x = previous.dest.x;
        e.dest.y = to_pixel(previous.dest.y + previous.src.h + row.y);
        break;
    case PlaceBelowPrevious: e.dest.y = to_pixel(previous.dest.y + row.y); break;
    case PlaceCentredOnImage:
        e.dest.x = to_pixel((kScreenWidth - e.image->w) / 2);
        e.dest.y = to_pixel((kScreenHeight - e.image->h) / 2 - row.y);
        break;
    case PlacementCount: break;
    }
}

struct RowGroup {
    const ElementRow* rows;
    int32_t count;
};

template <size_t N>
constexpr RowGroup group(const ElementRow (&rows)[N]) {
    return {rows, static_cast<int32_t>(N)};
}

// In index order.
constexpr RowGroup kRowGroups[] = {
    group(kMenuBarRows),    group(kHomeRows),    group(kCreationRows), group(kNetworkRows),
    group(kStatusLineRows), group(kPreviewRows), group(kDrawingRows),
};

constexpr int32_t row_total() {
    int32_t total = 0;
    for (const RowGroup& g : kRowGroups) total += g.count;
    return total;
}
static_assert(row_total() == kElementCount, "the groups hold every element");

int add_elements(App& app) {
    for (const RowGroup& group : kRowGroups) {
        for (int32_t i = 0; i < group.count; ++i) {
            GuiElement* e = add_element(app, group.rows[i]);
            if (!e) return 0;
            place_element(app, *e, group.rows[i]);
        }
    }
    return 1;
}

}  // namespace

// On a failure the App keeps what was had so far, so that destroy_gui can still release it.
int build_gui(App& app) {
    reset_run_state(app);
    if (!open_fonts(app)) return 0;
    app.elements = new GuiElement[kElementCount]();
    app.element_count = 0;
    app.images = new SDL_Surface*[kImageCount]();
    app.image_count = kImageCount;
    if (!load_sheets(app)) return 0;
    if (!add_elements(app)) return 0;
    assert(app.element_count == kElementCount);
    app.element_count = kElementCount;
    return 1;
}

void destroy_gui(App& app) {
    if (app.font_small) TTF_CloseFont(app.font_small);
    if (app.font_large) TTF_CloseFont(app.font_large);
    app.font_small = nullptr;
    app.font_large = nullptr;
    for (int32_t i = 0; i < app.image_count; ++i) SDL_FreeSurface(app.images[i]);
    delete[] app.images;
    app.images = nullptr;
    app.image_count = 0;
    for (int32_t i = 0; i < app.element_count; ++i) {
        GuiElement& e = app.elements[i];
        if (e.owns & OwnsImage) SDL_FreeSurface(e.image);
        if (e.owns & OwnsText) delete[] e.text;
        delete[] e.tooltip;
    }
    delete[] app.elements;
    app.elements = nullptr;
    app.element_count = 0;
    app.focused = nullptr;
}

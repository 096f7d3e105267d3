#include "gui/build.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

namespace {

// Loads folder + file, converted to the display format when asked. Prints "IMG_Load: <error>"
// and returns null when the file cannot be had.
SDL_Surface* load_image(const char* folder, const ImageFile& file) {
    char path[256];
    // A path of 256 bytes or more is cut here, and the load then fails on the shortened name.
    snprintf(path, sizeof path, "%s%s", folder, file.name);
    SDL_Surface* loaded = IMG_Load(path);
    if (loaded && file.convert) {
        // The loaded surface is freed whether or not the conversion succeeds. A failed conversion
        // leaves null, so it is reported below like a failed load, SDL_image sharing SDL's error
        // text.
        SDL_Surface* converted = SDL_DisplayFormat(loaded);
        SDL_FreeSurface(loaded);
        loaded = converted;
    }
    if (!loaded) printf("IMG_Load: %s\n", IMG_GetError());
    return loaded;
}

void reset_pointer(Gui& gui) {
    gui.focused = nullptr;
    gui.cursor_tail = 0;
    gui.mouse_x = 0;
    gui.mouse_y = 0;
    gui.mouse_held = false;
    gui.status_line = -1;
    gui.status_frames = 0;
}

bool open_fonts(Gui& gui, const GuiSetup& setup) {
    char path[256];
    snprintf(path, sizeof path, "%s%s", setup.folder, setup.font_file);
    gui.font_small = TTF_OpenFont(path, setup.small_points);
    gui.font_large = TTF_OpenFont(path, setup.large_points);
    gui.font_tiny = TTF_OpenFont(path, kTinyFontPoints);
    if (gui.font_small && gui.font_large && gui.font_tiny) return true;
    printf(setup.messages.font_failure, path, TTF_GetError());
    return false;
}

bool load_sheets(Gui& gui, const GuiSetup& setup) {
    for (int32_t i = 0; i < setup.sheet_count; ++i) {
        gui.images[i] = load_image(setup.folder, setup.sheets[i]);
        // Later slots stay null from the array's initialisation, and SDL_FreeSurface accepts null.
        if (!gui.images[i]) return false;
    }
    return true;
}

// The image of a new element: a shared sheet, none, or one of its own (null after a message).
SDL_Surface* element_image(const Gui& gui, const GuiSetup& setup, const ElementRow& row) {
    switch (row.from) {
    // The sheet stays the property of gui.images; add_element sets no OwnsImage bit for it, which
    // prevents a double free.
    case SharedSheet: return gui.images[row.sheet];
    case OwnFile: return load_image(setup.folder, row.file);
    case OwnCanvas: {
        SDL_Surface* canvas = SDL_CreateRGBSurface(SDL_HWSURFACE, row.w, row.h, 32, 0, 0, 0, 0);
        if (!canvas) printf(setup.messages.canvas_failure, SDL_GetError());
        return canvas;
    }
    case NoImage:
    case ImageFromCount: break;
    }
    return nullptr;
}

char* copy_text(const char* text) {
    size_t size = strlen(text) + 1;
    char* copy = new char[size];
    memcpy(copy, text, size);
    return copy;
}

// Creates the element of row at index gui.element_count, then counts it. Returns false after
// printing why its own image could not be had.
bool add_element(Gui& gui, const GuiSetup& setup, const ElementRow& row) {
    // The element is counted last. The one failure comes before any text or tooltip is allocated,
    // so an uncounted element has nothing to release.
    GuiElement& e = gui.elements[gui.element_count];
    e = GuiElement{};
    e.image = element_image(gui, setup, row);
    if (row.from == OwnFile || row.from == OwnCanvas) {
        if (!e.image) return false;
        e.owns |= OwnsImage;
    }
    if (row.text) {
        // With capacity 0, "Charger" gets 7 + 1 = 8 bytes. A row whose text will change needs an
        // explicit capacity, since the buffer never grows; a starting text longer than that is cut
        // by write_text.
        e.text_capacity =
            row.capacity > 0 ? row.capacity : static_cast<int32_t>(strlen(row.text)) + 1;
        e.text = new char[e.text_capacity];
        write_text(e, "%s", row.text);
        e.owns |= OwnsText;
    }
    // No owns bit is needed: the tooltip is a private copy or null, and delete[] takes both.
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
    e.action = row.action;
    e.page = row.page;
    ++gui.element_count;
    return true;
}

bool add_elements(Gui& gui, const GuiSetup& setup) {
    for (int32_t s = 0; s < setup.span_count; ++s) {
        const RowSpan& span = setup.spans[s];
        for (int32_t i = 0; i < span.count; ++i) {
            if (!add_element(gui, setup, span.rows[i])) return false;
        }
    }
    return true;
}

}  // namespace

// Sizes the element array, so it must count the same rows that add_elements walks.
int32_t row_count(const GuiSetup& setup) {
    int32_t total = 0;
    for (int32_t s = 0; s < setup.span_count; ++s) total += setup.spans[s].count;
    return total;
}

// On a failure the Gui keeps what was had so far, so that destroy_gui can still release it.
bool build_gui(Gui& gui, const GuiSetup& setup) {
    // The arrays and counts are set only after the fonts open, so destroy_gui after a font failure
    // relies on the Gui having started zeroed.
    reset_pointer(gui);
    gui.fixed_pages = setup.fixed_pages;
    gui.no_status_line = setup.messages.no_status_line;
    if (!open_fonts(gui, setup)) return false;
    gui.elements = new GuiElement[row_count(setup)]();
    gui.element_count = 0;
    gui.images = new SDL_Surface*[setup.sheet_count]();
    // Set to the full count before loading, which is fine for cleanup because unloaded slots are
    // null.
    gui.image_count = setup.sheet_count;
    if (!load_sheets(gui, setup) || !add_elements(gui, setup)) return false;
    // A missing id gives -1 and the build still succeeds.
    gui.status_line = find_element(gui, setup.status_line_id);
    return true;
}

void destroy_gui(Gui& gui) {
    if (gui.font_small) TTF_CloseFont(gui.font_small);
    if (gui.font_large) TTF_CloseFont(gui.font_large);
    if (gui.font_tiny) TTF_CloseFont(gui.font_tiny);
    gui.font_small = nullptr;
    gui.font_large = nullptr;
    gui.font_tiny = nullptr;
    for (int32_t i = 0; i < gui.image_count; ++i) SDL_FreeSurface(gui.images[i]);
    delete[] gui.images;
    gui.images = nullptr;
    gui.image_count = 0;
    for (int32_t i = 0; i < gui.element_count; ++i) {
        GuiElement& e = gui.elements[i];
        if (e.owns & OwnsImage) SDL_FreeSurface(e.image);
        if (e.owns & OwnsText) delete[] e.text;
        delete[] e.tooltip;
    }
    delete[] gui.elements;
    gui.elements = nullptr;
    gui.element_count = 0;
    gui.focused = nullptr;
    gui.status_line = -1;
}

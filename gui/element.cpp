#include "gui/element.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "text/utf8.h"

bool element_contains(const GuiElement& element, int32_t x, int32_t y) {
    // The right and bottom edges are excluded: at x 512 and width 128, 639 is inside and 640 is
    // not. A 0 x 0 element contains no point.
    return element.dest.x <= x && x < element.dest.x + element.src.w && element.dest.y <= y &&
           y < element.dest.y + element.src.h;
}

int32_t find_element(const Gui& gui, int32_t id) {
    for (int32_t i = 0; i < gui.element_count; ++i) {
        // The first match wins, so id 0, which many labels share, cannot pick out a particular
        // one.
        if (gui.elements[i].id == id) return i;
    }
    return -1;
}

const GuiElement& element_with_id(const Gui& gui, int32_t id) {
    const int32_t index = find_element(gui, id);
    // The check disappears when NDEBUG is defined, so callers must pass an id that exists.
    assert(index >= 0);
    return gui.elements[index];
}

GuiElement& element_with_id(Gui& gui, int32_t id) {
    const int32_t index = find_element(gui, id);
    assert(index >= 0);
    return gui.elements[index];
}

void show_page(Gui& gui, int32_t page, bool value, bool hide_others) {
    for (int32_t i = 0; i < gui.element_count; ++i) {
        GuiElement& e = gui.elements[i];
        if (e.page == page) {
            e.visible = value;
        } else if (hide_others && !(gui.fixed_pages & (1u << e.page))) {
            e.visible = false;
        }
    }
}

void set_status(Gui& gui, const char* message, bool highlight) {
    if (gui.status_line < 0) {
        printf("%s\n", gui.no_status_line ? gui.no_status_line : "");
        return;
    }
    GuiElement& status = gui.elements[gui.status_line];
    write_text(status, "%s", message);
    if (highlight) {
        status.style |= StyleAccent;
    } else {
        status.style &= ~StyleAccent;
    }
    // A new message restarts the full count, even while an earlier one is still showing.
    gui.status_frames = kStatusFrames;
    status.visible = true;
}

void write_text(GuiElement& element, const char* format, ...) {
    if (!element.text || element.text_capacity < 1) return;
    va_list args;
    va_start(args, format);
    const int written = vsnprintf(element.text, static_cast<size_t>(element.text_capacity), format, args);
    va_end(args);
    // A text cut at the capacity loses the bytes of a character that did not fit whole.
    if (written >= element.text_capacity) {
        element.text[whole_characters_length(element.text, strlen(element.text))] = '\0';
    }
}

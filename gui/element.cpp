#include "gui/element.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>

#include "app/app.h"
#include "gui/element_ids.h"

int32_t element_contains(const GuiElement& element, int32_t x, int32_t y) {
    return element.dest.x <= x && x < element.dest.x + element.src.w && element.dest.y <= y &&
           y < element.dest.y + element.src.h;
}

int32_t find_element(const App& app, int32_t id) {
    int32_t found = -1;
    for (int32_t i = 0; i < app.element_count; ++i) {
        if (app.elements[i].id == id) found = i;
    }
    return found;
}

const GuiElement& element_with_id(const App& app, int32_t id) {
    const int32_t index = find_element(app, id);
    assert(index >= 0);
    return app.elements[index];
}

GuiElement& element_with_id(App& app, int32_t id) {
    const int32_t index = find_element(app, id);
    assert(index >= 0);
    return app.elements[index];
}

void show_page(App& app, int32_t page, int32_t value, int32_t hide_others) {
    for (int32_t i = 0; i < app.element_count; ++i) {
        GuiElement& e = app.elements[i];
        if (e.page == page) {
            e.visible = value;
        } else if (hide_others && e.page != BasePage && e.page != MenuBarPage) {
            e.visible = 0;
        }
    }
}

void set_status(App& app, const char* message, int32_t highlight) {
    int32_t index = find_element(app, kStatusLineId);
    if (index < 0) {
        printf("Erreur lors de l'obtention d'un element du GUI\n");
        return;
    }
    GuiElement& status = app.elements[index];
    write_text(status, "%s", message);
    if (highlight) {
        status.style |= StyleAccent;
    } else {
        status.style &= ~StyleAccent;
    }
    status.visible = kStatusFrames;
}

void write_text(GuiElement& element, const char* format, ...) {
    if (!element.text || element.text_capacity < 1) return;
    va_list args;
    va_start(args, format);
    vsnprintf(element.text, static_cast<size_t>(element.text_capacity), format, args);
    va_end(args);
}

// The GUI element record, the toolkit's own record, lookup by id, pages and the status line.
#ifndef VARENTIS_GUI_ELEMENT_H
#define VARENTIS_GUI_ELEMENT_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstddef>
#include <cstdint>

#include "gui/window_scale.h"

// [element-kind]
enum ElementKind : int32_t { Image, Label, Button, Switch, TextField, ElementKindCount };

// Active: a button being pressed, any focused element, a switch that is on,
// the selected item of a choice list.
enum ElementState : int32_t { Idle, Hover, Active, ElementStateCount };

enum StyleBits : int32_t { StyleLarge = 1, StyleDark = 2, StyleAccent = 4, StyleCentred = 8, StyleTiny = 16 };
enum OwnsBits : int32_t { OwnsImage = 1, OwnsText = 2 };

struct GuiElement {
    ElementKind kind;
    SDL_Surface* image;      // picture, sprite sheet (rows Idle, Hover, Active) or field background
    char* text;              // UTF-8, zero-terminated, or null
    int32_t text_capacity;   // bytes of text, terminator included
    char* tooltip;           // UTF-8, or null; always owned
    SDL_Rect dest;           // x, y: top-left corner on the screen
    SDL_Rect src;            // part of image drawn; w, h are the element's size and hit box
    ElementState state;
    bool visible;
    int32_t style;           // StyleBits
    int32_t id;              // unique; the application's name of the element
    int32_t action;          // what activating it asks of the application; 0 for nothing
    int32_t page;
    int32_t owns;            // OwnsBits
};

// Everything the toolkit draws and reacts with, owned by the application for the whole run:
// build_gui fills it, destroy_gui empties it.
struct Gui {
    SDL_Surface* screen;          // what is drawn on: the window's surface, or one window enlarges
    SDL_Surface* window;          // the window's surface when larger than screen, else null
    SDL_Surface** images;         // shared image sheets, image_count of them
    int32_t image_count;
    TTF_Font* font_small;
    TTF_Font* font_large;
    TTF_Font* font_tiny;          // kTinyFontPoints, for the figures of small plots
    int32_t element_count;
    GuiElement* elements;         // build order = drawing, hit-test and Tab order
    GuiElement* focused;          // one entry of elements, or null
    size_t cursor_tail;           // bytes of the focused text field's text after its cursor:
                                  // 0 at the end (text/utf8.h, cursor_offset)
    int16_t mouse_x, mouse_y;     // last pointer position of a motion event
    bool mouse_held;              // from a left press to the next left release
    int32_t status_line;          // index of the status line in elements, -1 when none
    int32_t status_frames;        // frames the status line's message still shows
    uint32_t fixed_pages;         // bit p set: page p stays up when another page is switched to
    const char* no_status_line;   // printed by set_status when there is no status line
    WindowScaling scaling;        // the window's scale: set when the window opens
};

// Frames a message stays in the status line.
constexpr int32_t kStatusFrames = 150;

// Whether (x, y) lies in the element's box: dest.x <= x < dest.x + src.w, and the same for y
// with src.h; visibility is not looked at.
bool element_contains(const GuiElement& element, int32_t x, int32_t y);

// Index in gui.elements of the element whose id is id, or -1 when none has it.
int32_t find_element(const Gui& gui, int32_t id);

// The element find_element finds, for ids the screens always hold; asking for an id that no
// element has is a programmer's mistake.
GuiElement& element_with_id(Gui& gui, int32_t id);
const GuiElement& element_with_id(const Gui& gui, int32_t id);

// Sets visible := value on every element of page; when hide_others is set also hides every
// element of every other page except the fixed pages (gui.fixed_pages).
void show_page(Gui& gui, int32_t page, bool value, bool hide_others);

// Shows message in the status line for kStatusFrames frames, orange when highlight is set,
// white otherwise.
void set_status(Gui& gui, const char* message, bool highlight);

// Replaces the element's text with the printf-style result, cut to text_capacity between two
// characters (a character that does not fit whole is left out).
void write_text(GuiElement& element, const char* format, ...) __attribute__((format(printf, 2, 3)));

#endif

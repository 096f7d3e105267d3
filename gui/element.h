// The GUI element record, lookup by id, pages and the status line.
#ifndef VARENTIS_GUI_ELEMENT_H
#define VARENTIS_GUI_ELEMENT_H

#include <SDL.h>
#include <cstdint>

struct App;

// [element-kind]
enum ElementKind : int32_t { Image, Label, Button, Switch, TextField, ElementKindCount };

// Active: a button being pressed, any focused element, a switch that is on,
// the selected item of a choice list.
enum ElementState : int32_t { Idle, Hover, Active, ElementStateCount };

enum StyleBits : int32_t { StyleLarge = 1, StyleDark = 2, StyleAccent = 4, StyleCentred = 8 };
enum OwnsBits : int32_t { OwnsImage = 1, OwnsText = 2 };

struct GuiElement {
    ElementKind kind;
    SDL_Surface* image;      // picture, sprite sheet (rows Idle, Hover, Active) or field background
    char* text;              // Latin-1, zero-terminated, or null
    int32_t text_capacity;   // bytes of text, terminator included
    char* tooltip;           // Latin-1, or null; always owned
    SDL_Rect dest;           // x, y: top-left corner on the screen
    SDL_Rect src;            // part of image drawn; w, h are the element's size and hit box
    ElementState state;
    int32_t visible;         // 0 hidden; the status line keeps a frame countdown here
    int32_t style;           // StyleBits
    int32_t id;              // 0 when nothing looks the element up; ids need not be unique
    int32_t page;
    int32_t owns;            // OwnsBits
};

// The window the elements are laid out on, pixels.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Frames a message stays in the status line.
constexpr int32_t kStatusFrames = 150;

// 1 when (x, y) lies in the element's box: dest.x <= x < dest.x + src.w, and the same for y
// with src.h; visibility is not looked at. 0 otherwise.
int32_t element_contains(const GuiElement& element, int32_t x, int32_t y);

// Index in app.elements of the last element whose id is id, or -1 when none has it.
int32_t find_element(const App& app, int32_t id);

// The element find_element finds, for ids the catalogue always holds; asking for an id that no
// element has is a programmer's mistake.
GuiElement& element_with_id(App& app, int32_t id);
const GuiElement& element_with_id(const App& app, int32_t id);

// Sets visible := value on every element of page; when hide_others is non-zero also hides
// every element of every other page except pages 0 and 2.
void show_page(App& app, int32_t page, int32_t value, int32_t hide_others);

// Shows message in the status line (id 1) for kStatusFrames frames, orange when highlight
// is non-zero, white otherwise.
void set_status(App& app, const char* message, int32_t highlight);

// Replaces the element's text with the printf-style result, cut to text_capacity.
void write_text(GuiElement& element, const char* format, ...) __attribute__((format(printf, 2, 3)));

#endif

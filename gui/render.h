// Draws one frame of every visible element.
#ifndef VARENTIS_GUI_RENDER_H
#define VARENTIS_GUI_RENDER_H

#include <SDL.h>

#include <cstddef>
#include <cstdint>

struct Gui;

// Draws every visible element in array order onto gui.screen, as its record says; changes
// nothing but pixels (and the sprite row a button's state picks). Does not flip the screen.
void render_gui(Gui& gui);

// Draws one line of text (UTF-8) onto gui.screen at (x, y), in the font and colour that style
// gives a label (StyleLarge, StyleDark, StyleAccent), for pictures that the application paints
// beside the elements. Returns the line's width in pixels, 0 when it cannot be rendered.
int draw_text_line(Gui& gui, const char* text, int x, int y, int32_t style);

// draw_text_line onto another surface (an element's canvas). StyleTiny gives the tiny font.
int draw_text_on(const Gui& gui, SDL_Surface* surface, const char* text, int x, int y, int32_t style);

// The height in pixels of a line of the style's font.
int text_line_height(const Gui& gui, int32_t style);

// The pixels from one line of a label of that style to the next.
int label_line_height(int32_t style);

// The width in pixels of the line draw_text_line would draw, 0 when it cannot be measured.
int text_line_width(const Gui& gui, const char* text, int32_t style);

// Copies into out (capacity bytes) text as a line of the style's font at most width pixels wide:
// the whole text when it fits, otherwise its longest start of whole characters followed by "…"
// that does (within capacity too); "…" alone when none does.
void fit_text_to_width(const Gui& gui, const char* text, int32_t style, int width, char* out, size_t capacity);

#endif

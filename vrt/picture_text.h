// Text in the companion's pictures: the program's own font, found as the program finds it or as
// installed with the command, rendered with SDL_ttf onto software surfaces (no video needed).
#ifndef VARENTIS_VRT_PICTURE_TEXT_H
#define VARENTIS_VRT_PICTURE_TEXT_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>

// The font file, relative to a working folder, as the program reads it.
constexpr const char* kWorkingFolderFont = "ressources/redensek.ttf";

// Starts SDL_ttf and opens the font at point_size: the file at path when path is given; else the
// first readable of kWorkingFolderFont in the working folder, the font installed with this
// command (share/varentis/ressources/redensek.ttf beside the bin/ folder that holds the
// command) and the font package's own file, whose path the build knows. Returns the font, or null after printing why on err (SDL_ttf then
// stopped again).
TTF_Font* open_picture_font(const char* path, int32_t point_size, FILE* err);

// Closes the font and stops SDL_ttf.
void close_picture_font(TTF_Font* font);

// [text-anchor] Which point of the text's box lies at the given position.
enum TextAnchor : int32_t {
    AnchorTopLeft,
    AnchorTopCentre,
    AnchorTopRight,
    AnchorMiddleRight,
    AnchorBottomCentre,
    AnchorBottomRight,
    TextAnchorCount
};

// Renders text (UTF-8) anti-aliased in colour and blends it onto surface with its anchor at
// (x, y) pixels; text that falls outside the surface is cut. Returns the text's width in pixels
// (0 for an empty text or when it cannot be rendered).
int32_t draw_picture_text(SDL_Surface* surface, TTF_Font* font, const char* text, int32_t x,
                          int32_t y, TextAnchor anchor, SDL_Color colour);

#endif

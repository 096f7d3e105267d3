#include "gui/render.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gui/element.h"
#include "text/utf8.h"

namespace {

constexpr SDL_Color kWhite = {255, 255, 255, 0};
constexpr SDL_Color kBlack = {0, 0, 0, 0};
constexpr SDL_Color kOrange = {255, 128, 0, 0};

// [text-tone] The StyleDark and StyleAccent bits of a style, as one index; accent wins.
enum TextTone : int32_t { TonePlain, ToneDark, ToneAccent, ToneAccentDark, TextToneCount };
static_assert(StyleDark == 2 && StyleAccent == 4, "tone_of reads bits 1 and 2");

// [text-tone]
constexpr SDL_Color kToneColours[] = {
    kWhite,   // TonePlain
    kBlack,   // ToneDark
    kOrange,  // ToneAccent
    kOrange,  // ToneAccentDark
};
static_assert(sizeof kToneColours / sizeof kToneColours[0] == TextToneCount, "one per tone");

TextTone tone_of(int32_t style) {
    return static_cast<TextTone>((style & (StyleDark | StyleAccent)) >> 1);
}

constexpr int kLineHeightSmall = 24;  // pixels between two label lines, 18-point font
constexpr int kLineHeightTiny = 14;   // the same in the tiny font (StyleTiny)
constexpr int kLineHeightLarge = 32;  // the same with StyleLarge
constexpr size_t kLineCapacity = 256; // a label line holds at most 255 bytes, whole characters
constexpr Uint32 kCaretHalfPeriodMs = 500;
constexpr int kSwitchCaptionOffset = 16;  // caption x past the switch's x, pixels
constexpr int kPressedCaptionDrop = 2;    // caption y drop of a pressed sprite, pixels

TTF_Font* font_for(const Gui& gui, int32_t style) {
    if (style & StyleTiny) return gui.font_tiny;
    return (style & StyleLarge) ? gui.font_large : gui.font_small;
}

// The one place where a text of the program (UTF-8) becomes pixels; null when the font library
// cannot render it. SDL_ttf's UTF-8 call gives the pixels that its Latin-1 call gave the same
// text in Latin-1 (tests/test_utf8.cpp compares the two).
SDL_Surface* render_line(TTF_Font* font, const char* text, SDL_Color colour) {
    return TTF_RenderUTF8_Blended(font, text, colour);
}

// Draws part (all when null) of the rendered text at (x, y) and releases it.
void blit_text(SDL_Surface* rendered, SDL_Surface* screen, int x, int y, SDL_Rect* part) {
    SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(rendered, part, screen, &at);
    SDL_FreeSurface(rendered);
}

// Whether part of image can be copied row by row to (x, y) on the screen: both of one pixel
// format, the image opaque (no alpha, no colour key), part inside the image and the copy inside
// the screen's clip rectangle.
bool copies_as_rows(const SDL_Surface* image, const SDL_Rect& part, const SDL_Surface* screen, int x, int y) {
    const SDL_PixelFormat* a = image->format;
    const SDL_PixelFormat* b = screen->format;
    if ((image->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) || a->BitsPerPixel != b->BitsPerPixel ||
        a->BytesPerPixel != b->BytesPerPixel || a->Rmask != b->Rmask || a->Gmask != b->Gmask ||
        a->Bmask != b->Bmask || a->palette || b->palette) {
        return false;
    }
    const SDL_Rect& clip = screen->clip_rect;
    return part.x >= 0 && part.y >= 0 && part.x + part.w <= image->w && part.y + part.h <= image->h &&
           x >= clip.x && y >= clip.y && x + part.w <= clip.x + clip.w && y + part.h <= clip.y + clip.h;
}

// Draws part of image with its top-left corner at (x, y). An opaque image of the screen's
// format is copied row by row: SDL copies it with stores that bypass the cache, so every text
// blended over it afterwards reads the screen back from memory (measured: the full-window
// background took half of an idle frame that way).
void blit_image(SDL_Surface* image, SDL_Rect part, SDL_Surface* screen, int x, int y) {
    if (!copies_as_rows(image, part, screen, x, y) || SDL_MUSTLOCK(screen) || SDL_MUSTLOCK(image)) {
        SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(image, &part, screen, &at);
        return;
    }
    const size_t bytes = static_cast<size_t>(part.w) * image->format->BytesPerPixel;
    const Uint8* from = static_cast<const Uint8*>(image->pixels) + part.y * image->pitch +
                        part.x * image->format->BytesPerPixel;
    Uint8* to = static_cast<Uint8*>(screen->pixels) + y * screen->pitch + x * screen->format->BytesPerPixel;
    for (int row = 0; row < part.h; ++row, from += image->pitch, to += screen->pitch) memcpy(to, from, bytes);
}

// Draws the src part of the element's image at its dest.
void blit_sprite(const GuiElement& e, SDL_Surface* screen) { blit_image(e.image, e.src, screen, e.dest.x, e.dest.y); }

void draw_label(Gui& gui, const GuiElement& e, SDL_Color colour) {
    if (!e.text) return;
    TTF_Font* font = font_for(gui, e.style);
    const int line_height = label_line_height(e.style);
    int y = e.dest.y;
    for (const char* p = e.text; *p;) {
        const char* end = strchr(p, '\n');
        if (!end) end = p + strlen(p);
        char line[kLineCapacity];
        const size_t bytes = std::min(static_cast<size_t>(end - p), kLineCapacity - 1);
        const size_t length = whole_characters_length(p, bytes);
        memcpy(line, p, length);
        line[length] = '\0';
        SDL_Surface* rendered = length > 0 ? render_line(font, line, colour) : nullptr;
        if (rendered) {
            int x = (e.style & StyleCentred) ? e.dest.x - rendered->w / 2 : e.dest.x;
            blit_text(rendered, gui.screen, x, y, nullptr);
        }
        y += line_height;
        p = *end ? end + 1 : end;
    }
}

// The pixels of a focused field's text before its cursor, 0 when they cannot be measured.
int cursor_x(const Gui& gui, const char* text) {
    char before[kLineCapacity];
    const size_t bytes = std::min(cursor_offset(text, gui.cursor_tail), kLineCapacity - 1);
    memcpy(before, text, bytes);
    before[bytes] = '\0';
    int w = 0, h = 0;
    return TTF_SizeUTF8(gui.font_small, before, &w, &h) == 0 ? w : 0;
}

// The text and a blank, 2 pixels in; during odd half-seconds a focused field's caret "_" at
// its cursor. Of a text too wide for the field the clip shows the end, caret included, unless
// the cursor lies left of that part: then the part starts at the cursor.
void draw_text_field(Gui& gui, const GuiElement& e) {
    const char* text = e.text ? e.text : "";
    const bool focused = e.state == Active;
    const bool caret_on = focused && (SDL_GetTicks() / kCaretHalfPeriodMs) % 2 == 1;
    char shown[kLineCapacity + 1];
    snprintf(shown, sizeof shown, "%s ", text);
    SDL_Surface* rendered = render_line(gui.font_small, shown, kBlack);
    if (e.image) blit_sprite(e, gui.screen);
    if (!rendered) return;
    const int caret_at = focused ? cursor_x(gui, text) : 0;
    const int caret_width = focused ? text_line_width(gui, "_", 0) : 0;
    const int right = std::max(rendered->w, caret_at + caret_width);
    int first = std::max(0, right + 2 - e.src.w);
    if (focused) first = std::min(first, caret_at);
    SDL_Rect clip = e.src;
    clip.x = static_cast<Sint16>(first);
    const int x = e.dest.x + 2;
    const int y = e.dest.y + (e.src.h - rendered->h) / 2;
    blit_text(rendered, gui.screen, x, y, &clip);
    if (!caret_on) return;
    SDL_Surface* caret = render_line(gui.font_small, "_", kBlack);
    if (caret) blit_text(caret, gui.screen, x + caret_at - first, y, nullptr);
}

// Sprite row by state, then the caption: centred on a button, 16 pixels in on a switch.
void draw_sprite_button(Gui& gui, GuiElement& e, SDL_Color colour) {
    SDL_Surface* caption = nullptr;
    if (e.text) {
        if (!e.image && e.state == Hover) colour = (e.style & StyleAccent) ? kWhite : kOrange;
        caption = render_line(font_for(gui, e.style), e.text, colour);
    }
    int drop = 0;
    if (e.image) {
        e.src.y = static_cast<Sint16>(e.state * e.src.h);
        if (e.state == Active) drop = kPressedCaptionDrop;
        blit_sprite(e, gui.screen);
    }
    if (!caption) return;
    int x = e.kind == Switch ? e.dest.x + kSwitchCaptionOffset
                             : e.dest.x + (e.src.w - caption->w) / 2;
    int y = e.dest.y + (e.src.h - caption->h) / 2 + drop;
    blit_text(caption, gui.screen, x, y, nullptr);
}

void draw_image(Gui& gui, const GuiElement& e) {
    if (!e.image) return;
    if (e.src.w && e.src.h) {
        blit_sprite(e, gui.screen);
        return;
    }
    const SDL_Rect whole = {0, 0, static_cast<Uint16>(e.image->w), static_cast<Uint16>(e.image->h)};
    blit_image(e.image, whole, gui.screen, e.dest.x, e.dest.y);
}

void draw_element(Gui& gui, GuiElement& e, SDL_Color colour) {
    switch (e.kind) {
    case Image: draw_image(gui, e); break;
    case Label: draw_label(gui, e, colour); break;
    case Button:
    case Switch: draw_sprite_button(gui, e, colour); break;
    case TextField: draw_text_field(gui, e); break;
    case ElementKindCount: break;
    }
}

}  // namespace

int draw_text_line(Gui& gui, const char* text, int x, int y, int32_t style) {
    return draw_text_on(gui, gui.screen, text, x, y, style);
}

int draw_text_on(const Gui& gui, SDL_Surface* surface, const char* text, int x, int y, int32_t style) {
    SDL_Surface* rendered =
        text[0] ? render_line(font_for(gui, style), text, kToneColours[tone_of(style)]) : nullptr;
    if (!rendered) return 0;
    const int width = rendered->w;
    blit_text(rendered, surface, x, y, nullptr);
    return width;
}

int label_line_height(int32_t style) {
    if (style & StyleLarge) return kLineHeightLarge;
    return (style & StyleTiny) ? kLineHeightTiny : kLineHeightSmall;
}

int text_line_height(const Gui& gui, int32_t style) { return TTF_FontHeight(font_for(gui, style)); }

int text_line_width(const Gui& gui, const char* text, int32_t style) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font_for(gui, style), text, &w, &h) == 0 ? w : 0;
}

void fit_text_to_width(const Gui& gui, const char* text, int32_t style, int width, char* out, size_t capacity) {
    constexpr const char kEllipsis[] = "…";
    if (capacity == 0) return;
    size_t length = whole_characters_length(text, std::min(strlen(text), capacity - 1));
    memcpy(out, text, length);
    out[length] = '\0';
    if (length == strlen(text) && text_line_width(gui, out, style) <= width) return;
    while (length > 0) {
        length = last_character_start(out, length);
        if (length + sizeof kEllipsis > capacity) continue;
        memcpy(out + length, kEllipsis, sizeof kEllipsis);
        if (text_line_width(gui, out, style) <= width) return;
    }
    snprintf(out, capacity, "%s", sizeof kEllipsis <= capacity ? kEllipsis : "");
}

// Texts that the font library cannot render are skipped; the rest of the element is drawn.
void render_gui(Gui& gui) {
    for (int32_t i = 0; i < gui.element_count; ++i) {
        GuiElement& e = gui.elements[i];
        if (!e.visible) continue;
        draw_element(gui, e, kToneColours[tone_of(e.style)]);
    }
}

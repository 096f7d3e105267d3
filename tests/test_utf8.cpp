// Every text of the program is UTF-8, from its literals to the screen: reading and writing it a
// character at a time, cutting it only between characters, and drawing it with the pixels that
// the font library gives the same text in Latin-1.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net/network.h"
#include "sets/spirals.h"
#include "tests/gui_fixture.h"
#include "text/utf8.h"
#include "view/summary.h"

namespace {

TEST(Utf8, LiteralsAreUtf8Bytes) {
    struct Case { const char* literal; size_t length; size_t at; const char* bytes; };
    const Case cases[] = {
        {"Créer", 6, 2, "\xC3\xA9"},
        {"Échap", 6, 0, "\xC3\x89"},
        {"À l'aide", 9, 0, "\xC3\x80"},
        {"¨", 2, 0, "\xC2\xA8"},
        {"Varentis 1.0bêta", 17, 13, "\xC3\xAA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strlen(c.literal), c.length) << c.literal;
        EXPECT_EQ(std::string(c.literal + c.at, 2), c.bytes) << c.literal;
    }
}

TEST(Utf8, CodePointsReadAndWritten) {
    struct Case { const char* bytes; uint32_t code_point; };
    const Case cases[] = {
        {"a", 'a'}, {"\x7F", 0x7F}, {"\xC2\x80", 0x80}, {"é", 0xE9}, {"ÿ", 0xFF},
        {"\xDF\xBF", 0x7FF}, {"\xE0\xA0\x80", 0x800}, {"€", 0x20AC}, {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000}, {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const Case& c : cases) {
        size_t i = 0;
        EXPECT_EQ(next_code_point(c.bytes, i), c.code_point) << c.bytes;
        EXPECT_EQ(i, strlen(c.bytes)) << c.bytes;
        char out[kMaxUtf8Bytes];
        const size_t n = put_code_point(c.code_point, out);
        EXPECT_EQ(std::string(out, n), c.bytes) << std::hex << c.code_point;
    }
    char out[kMaxUtf8Bytes];
    EXPECT_EQ(put_code_point(0xD800, out), 0u) << "a surrogate";
    EXPECT_EQ(put_code_point(0x110000, out), 0u) << "beyond U+10FFFF";
}

// A byte that starts no well-formed sequence reads as 0 and is passed alone, so that what
// follows it is read as it is.
TEST(Utf8, MalformedBytesReadAsZeroOneByteAtATime) {
    struct Case { const char* bytes; const char* name; };
    const Case cases[] = {
        {"\x80z", "a continuation byte alone"}, {"\xC3z", "a pair cut short by a letter"},
        {"\xC3", "a pair cut short by the end"}, {"\xE2\x82z", "a triple cut short"},
        {"\xC0\xAFz", "an overlong slash"}, {"\xF5\x80\x80\x80z", "a lead byte beyond U+10FFFF"},
    };
    for (const Case& c : cases) {
        size_t i = 0;
        EXPECT_EQ(next_code_point(c.bytes, i), 0u) << c.name;
        EXPECT_EQ(i, 1u) << c.name;
    }
}

// Cutting a text at a byte count: never inside a character. The characters counted are those
// begun within the length.
TEST(Utf8, TextsAreCutBetweenCharacters) {
    struct Case { const char* text; size_t length, whole, last_start, characters; };
    const Case cases[] = {
        {"", 0, 0, 0, 0},
        {"abc", 3, 3, 2, 3},
        {"abé", 4, 4, 2, 3},
        {"abé", 3, 2, 2, 3},     // the first byte of é only: a character begun
        {"a€", 4, 4, 1, 2},
        {"a€", 3, 1, 1, 2},      // two of its three bytes
        {"a€", 2, 1, 1, 2},
        {"é", 1, 0, 0, 1},
        {"é", 0, 0, 0, 0},
        {"ééé", 6, 6, 4, 3},
        {"ééé", 5, 4, 4, 3},
        {"a\xF0\x9F\x99\x82", 5, 5, 1, 2},
        {"a\xF0\x9F\x99\x82", 4, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.length));
        EXPECT_EQ(whole_characters_length(c.text, c.length), c.whole);
        EXPECT_EQ(last_character_start(c.text, c.length), c.last_start);
        EXPECT_EQ(count_characters(c.text, c.length), c.characters);
    }
}

class ScreenText : public GuiTest {
protected:
    // The pixels of the screen's rectangle, row by row.
    std::string pixels(const SDL_Rect& r) {
        std::string bytes;
        SDL_LockSurface(app.gui.screen);
        const int bpp = app.gui.screen->format->BytesPerPixel;
        for (int y = r.y; y < r.y + r.h; ++y) {
            const char* row = static_cast<const char*>(app.gui.screen->pixels) + y * app.gui.screen->pitch;
            bytes.append(row + r.x * bpp, static_cast<size_t>(r.w * bpp));
        }
        SDL_UnlockSurface(app.gui.screen);
        return bytes;
    }

    // Blends latin1 onto the screen at (x, y) through the font library's Latin-1 call, as
    // the renderer drew every text before its texts were UTF-8; returns its width.
    int draw_latin1(TTF_Font* font, const char* latin1, int x, int y) {
        SDL_Surface* rendered = TTF_RenderText_Blended(font, latin1, SDL_Color{255, 255, 255, 0});
        EXPECT_NE(rendered, nullptr) << TTF_GetError();
        if (!rendered) return 0;
        const int width = rendered->w;
        SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(rendered, nullptr, app.gui.screen, &at);
        SDL_FreeSurface(rendered);
        return width;
    }
};

// The "Détruire" button as render_gui draws it, against its sprite with the caption's Latin-1
// rendering centred on it; "Personnalisée" as draw_text_line draws it, against its Latin-1
// rendering at the same place. Byte for byte, and of the same width.
TEST_F(ScreenText, AccentedTextsDrawThePixelsOfTheirLatin1Rendering) {
    show_page(app.gui, NetworkPage, true, true);
    GuiElement& destroy = by_id(IdDestroy);
    ASSERT_STREQ(destroy.text, "Détruire");
    const SDL_Rect box = {destroy.dest.x, destroy.dest.y, destroy.src.w, destroy.src.h};
    render_gui(app.gui);
    const std::string drawn = pixels(box);
    write_text(destroy, "%s", "");
    render_gui(app.gui);
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeText(app.gui.font_small, "D\xE9truire", &w, &h), 0);
    draw_latin1(app.gui.font_small, "D\xE9truire", box.x + (box.w - w) / 2, box.y + (box.h - h) / 2);
    EXPECT_EQ(drawn, pixels(box)) << "the caption's pixels differ from its Latin-1 rendering";

    SDL_FillRect(app.gui.screen, nullptr, 0);
    const int width = draw_text_line(app.gui, "Personnalisée", 10, 10, 0);
    const SDL_Rect line = {0, 0, 300, 60};
    const std::string line_drawn = pixels(line);
    SDL_FillRect(app.gui.screen, nullptr, 0);
    EXPECT_EQ(draw_latin1(app.gui.font_small, "Personnalis\xE9" "e", 10, 10), width);
    EXPECT_EQ(line_drawn, pixels(line)) << "the line's pixels differ from its Latin-1 rendering";
    EXPECT_EQ(text_line_width(app.gui, "Personnalisée", 0), width);
    EXPECT_GT(width, text_line_width(app.gui, "Personnalise", 0)) << "the accented letter is drawn";
}

// write_text cuts a text that does not fit its element before the character that would not
// fit whole: a buffer of 5 bytes holds "abé" (4 bytes) but of "abcé" only "abc".
TEST_F(ScreenText, ElementTextsAreCutBetweenCharacters) {
    GuiElement& status = by_id(IdStatusLine);
    const int32_t capacity = status.text_capacity;
    status.text_capacity = 5;
    struct Case { const char* written; const char* kept; };
    const Case cases[] = {{"abé", "abé"}, {"abcé", "abc"}, {"a€z", "a€"}, {"ab€", "ab"}, {"abcdé", "abcd"}};
    for (const Case& c : cases) {
        write_text(status, "%s", c.written);
        EXPECT_STREQ(status.text, c.kept) << c.written;
    }
    status.text_capacity = capacity;
}

// The summary cut at every capacity is the start of the whole summary, ending between two
// characters.
TEST(Utf8, SummaryCutAtAnyCapacityKeepsWholeCharacters) {
    Network n{};
    ASSERT_TRUE(build_network(n, "3", 1.0));
    ASSERT_TRUE(generate_spirals(n, 20, 0, Cartesian));
    char whole[512];
    write_network_summary(n, whole, sizeof whole);
    ASSERT_NE(strstr(whole, "Cartésiennes"), nullptr) << whole;
    for (size_t capacity = 1; capacity <= strlen(whole) + 1; ++capacity) {
        char cut[512];
        write_network_summary(n, cut, capacity);
        const size_t length = strlen(cut);
        EXPECT_EQ(std::string(whole, length), cut) << "capacity " << capacity;
        EXPECT_EQ(whole_characters_length(cut, length), length) << "capacity " << capacity << ": " << cut;
        EXPECT_GE(length + kMaxUtf8Bytes, capacity) << "capacity " << capacity;
    }
    release_network(n);
}

}  // namespace

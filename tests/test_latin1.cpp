// The texts of the interface reach SDL_ttf as Latin-1 bytes.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Latin1, LiteralsAreLatin1Bytes) {
    struct Case { const char* literal; size_t length; size_t at; unsigned char byte; };
    const Case cases[] = {
        {"Créer", 5, 2, 0xE9},
        {"Échap", 5, 0, 0xC9},
        {"À l'aide", 8, 0, 0xC0},
        {"¨", 1, 0, 0xA8},
        {"Varentis 1.0bêta", 16, 13, 0xEA},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strlen(c.literal), c.length) << c.literal;
        EXPECT_EQ(static_cast<unsigned char>(c.literal[c.at]), c.byte) << c.literal;
    }
}

// Measured with the interface font, "Créer" is as wide as its Latin-1 bytes and not as wide as
// its UTF-8 bytes read one by one ("CrÃ©er").
TEST(Latin1, FontMeasuresTheLiteralAsLatin1) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(VARENTIS_TESTWORK_DIR "/ressources/redensek.ttf", 18);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    auto width = [font](const char* text) {
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeText(font, text, &w, &h), 0) << TTF_GetError();
        return w;
    };
    const int literal = width("Créer");
    EXPECT_EQ(literal, width("Cr\xE9" "er"));
    EXPECT_NE(literal, width("Cr\xC3\xA9" "er"));
    EXPECT_GT(literal, width("Crer")) << "the accented letter is drawn";
    TTF_CloseFont(font);
    TTF_Quit();
}

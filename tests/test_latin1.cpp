// The texts of the interface reach SDL_ttf as Latin-1 bytes.
#include <gtest/gtest.h>

#include <cstring>

TEST(Latin1, LiteralsAreLatin1Bytes) {
    const char* create = "Créer";
    ASSERT_EQ(strlen(create), 5u);
    EXPECT_EQ(static_cast<unsigned char>(create[2]), 0xE9);
    const char* angle = "Échap";
    EXPECT_EQ(static_cast<unsigned char>(angle[0]), 0xC9);
}

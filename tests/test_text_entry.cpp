// Editing of a UTF-8 text field a character at a time, within the field's capacity, and
// dead-key composition.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/text_entry.h"
#include "text/utf8.h"

namespace {

constexpr unsigned char kCircumflex = '^';
constexpr unsigned char kDiaeresis = 0xA8;
constexpr unsigned char kTilde = '~';
constexpr char kGuard = 0x55;  // the bytes past a field's capacity, which typing never writes

// A field of capacity bytes inside a larger buffer whose bytes past the capacity are guards.
struct Field {
    explicit Field(size_t capacity_bytes, const std::string& start = "")
        : capacity(capacity_bytes), buffer(capacity_bytes + 8, kGuard) {
        memcpy(buffer.data(), start.c_str(), start.size() + 1);
    }

    // keys: one code point of Latin-1 per byte, as the shell hands them over.
    void type(const std::string& keys) {
        for (char c : keys) append_char(buffer.data(), capacity, static_cast<unsigned char>(c), dead_key);
    }

    std::string text() const { return buffer.data(); }
    bool guards_intact() const {
        for (size_t i = capacity; i < buffer.size(); ++i) {
            if (buffer[i] != kGuard) return false;
        }
        return true;
    }

    size_t capacity;
    std::vector<char> buffer;
    unsigned char dead_key = 0;
};

}  // namespace

TEST(TextEntry, ComposesTheLettersOfTheTableAndNothingElse) {
    struct Case { unsigned char letter, dead_key, expected; };
    const Case cases[] = {
        {'A', kCircumflex, 0xC2}, {'A', kDiaeresis, 0xC4}, {'E', kCircumflex, 0xCA},
        {'E', kDiaeresis, 0xCB},  {'I', kCircumflex, 0xCE}, {'I', kDiaeresis, 0xCF},
        {'O', kCircumflex, 0xD4}, {'O', kDiaeresis, 0xD6},  {'U', kCircumflex, 0xDB},
        {'U', kDiaeresis, 0xDC},  {'a', kCircumflex, 0xE2}, {'a', kDiaeresis, 0xE4},
        {'e', kCircumflex, 0xEA}, {'e', kDiaeresis, 0xEB},  {'i', kCircumflex, 0xEE},
        {'i', kDiaeresis, 0xEF},  {'o', kCircumflex, 0xF4}, {'o', kDiaeresis, 0xF6},
        {'u', kCircumflex, 0xFB}, {'u', kDiaeresis, 0xFC},  {'y', kDiaeresis, 0xFF},
        {'N', kTilde, 0xD1},      {'n', kTilde, 0xF1},
        // pairs without a composition
        {'y', kCircumflex, 0},    {'Y', kDiaeresis, 0},     {'a', kTilde, 0},
        {'N', kCircumflex, 0},    {' ', kCircumflex, 0},    {kCircumflex, kCircumflex, 0},
        {kTilde, kDiaeresis, 0},  {'e', 'x', 0},            {'e', 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compose_dead_key(c.letter, c.dead_key), c.expected)
            << "letter " << int(c.letter) << " after " << int(c.dead_key);
    }
}

// Keys typed into a field of a given capacity (terminator included), from an empty text or a
// given start: the UTF-8 text it then holds, whole characters only, and the dead key pending.
TEST(TextEntry, TypingSequences) {
    struct Case {
        const char* name;
        size_t capacity;
        std::string start;
        std::string keys;      // code points of Latin-1, one per byte
        std::string expected;  // UTF-8
        unsigned char pending;
    };
    const Case cases[] = {
        {"plain letters", 256, "", "abc", "abc", 0},
        {"accented letters typed directly", 256, "", "Cr\xE9" "er \xC0 l'\xFF", "Créer À l'ÿ", 0},
        {"circumflex then e", 256, "", "^e", "ê", 0},
        {"circumflex twice", 256, "", "^^", "^^", 0},
        {"tilde then a", 256, "", "~a", "~a", 0},
        {"circumflex then space", 256, "", "^ ", "^ ", 0},
        {"diaeresis then y", 256, "", "\xA8y", "ÿ", 0},
        {"diaeresis then x: the diaeresis is a character of two bytes", 256, "", "\xA8x", "¨x", 0},
        {"circumflex then y", 256, "", "^y", "^y", 0},
        {"tilde then N", 256, "", "~N", "Ñ", 0},
        {"dead key left pending", 256, "", "ab~", "ab", kTilde},
        {"after a text of three-byte characters", 256, "€€", "^o", "€€ô", 0},
        // A field of 4 bytes holds 3 bytes of text.
        {"full field takes no letter", 4, "", "abcd", "abc", 0},
        {"no half of an accented letter", 4, "", "ab\xE9", "ab", 0},
        {"an accented letter that fits, then none", 4, "", "a\xE9x", "aé", 0},
        {"a composed letter that does not fit keeps the dead key", 4, "ab", "^e", "ab", kCircumflex},
        {"a failed composition keeps only the dead key", 4, "ab", "^x", "ab^", 0},
        {"a failed composition takes both when they fit", 4, "a", "^x", "a^x", 0},
        {"a full field takes no dead key", 4, "abc", "^", "abc", 0},
        {"a diaeresis that does not fit stays pending", 4, "ab", "\xA8x", "ab", kDiaeresis},
        {"one byte of room", 2, "", "\xE9z", "z", 0},
        {"no room at all", 1, "", "a\xE9^e", "", 0},
        {"a full field of accented letters", 7, "", "\xE9\xE9\xE9\xE9", "ééé", 0},
    };
    for (const Case& c : cases) {
        Field f(c.capacity, c.start);
        f.type(c.keys);
        EXPECT_EQ(f.text(), c.expected) << c.name;
        EXPECT_EQ(f.dead_key, c.pending) << c.name;
        EXPECT_TRUE(f.guards_intact()) << c.name << ": written past the capacity";
    }
}

// The texts a field shows, and what is left after one Backspace: always whole characters.
TEST(TextEntry, BackspaceRemovesOneWholeCharacter) {
    struct Case { std::string before, after; };
    const Case cases[] = {
        {"", ""},      {"a", ""},      {"ab", "a"},     {"é", ""},     {"aé", "a"},
        {"éa", "é"},   {"ÿÿ", "ÿ"},    {"a€", "a"},     {"€", ""},     {"a\xF0\x9F\x99\x82", "a"},
    };
    for (const Case& c : cases) {
        Field f(256, c.before);
        delete_last_char(f.buffer.data());
        EXPECT_EQ(f.text(), c.after) << "\"" << c.before << "\"";
    }
}

TEST(TextEntry, BackspaceLeavesThePendingDeadKey) {
    Field f(256);
    f.type("ab^");
    delete_last_char(f.buffer.data());
    EXPECT_EQ(f.text(), "a");
    EXPECT_EQ(f.dead_key, kCircumflex);
    f.type("o");
    EXPECT_EQ(f.text(), "aô");
    delete_last_char(f.buffer.data());
    EXPECT_EQ(f.text(), "a");
}

// Random keys and Backspaces into fields of 1 to 9 bytes: the text is always well-formed UTF-8
// of Latin-1 letters, shorter than the capacity, and nothing is written past it.
TEST(TextEntry, RandomTypingKeepsWholeCharactersWithinTheCapacity) {
    const std::string keys = "ae yN^~\xA8\xE9\xFF\b";  // \b: Backspace
    std::mt19937 random(7);
    for (size_t capacity = 1; capacity <= 9; ++capacity) {
        Field f(capacity);
        for (int press = 0; press < 2000; ++press) {
            const char key = keys[random() % keys.size()];
            if (key == '\b') {
                delete_last_char(f.buffer.data());
            } else {
                f.type(std::string(1, key));
            }
            const std::string text = f.text();
            ASSERT_LT(text.size(), capacity) << "capacity " << capacity;
            for (size_t i = 0; i < text.size();) {
                const uint32_t code_point = next_code_point(text.c_str(), i);
                ASSERT_TRUE(code_point >= 0x20 && code_point <= 0xFF)
                    << "capacity " << capacity << ": not a whole Latin-1 letter in \"" << text << "\"";
            }
            ASSERT_TRUE(f.guards_intact()) << "capacity " << capacity;
        }
    }
}

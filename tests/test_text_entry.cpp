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
        for (char c : keys) insert_char(buffer.data(), capacity, tail, static_cast<unsigned char>(c), dead_key);
    }

    void backspace() { delete_char_before(buffer.data(), tail); }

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
    size_t tail = 0;  // the cursor at the end
};

}  // namespace

TEST(TextEntry, ComposesTheLettersOfTheTableAndNothingElse) {
    struct Case { unsigned char letter, dead_key, expected; };
    // An expected 0 means that the pair has no composition. Latin-1 has ÿ at 0xFF but no capital
    // Ÿ, so 'y' and 'Y' differ after a diaeresis.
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
        // Converted to int so that a failure prints codes, not raw characters.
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
        f.backspace();
        EXPECT_EQ(f.text(), c.after) << "\"" << c.before << "\"";
    }
}

TEST(TextEntry, BackspaceLeavesThePendingDeadKey) {
    Field f(256);
    f.type("ab^");
    f.backspace();
    EXPECT_EQ(f.text(), "a");
    EXPECT_EQ(f.dead_key, kCircumflex);
    f.type("o");
    EXPECT_EQ(f.text(), "aô");
    f.backspace();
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
                f.backspace();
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

namespace {

// A key of a cursor test: one of the editing keys by name, or else Latin-1 characters typed.
void press(Field& f, const std::string& key) {
    const struct { const char* name; CursorMove move; } moves[] = {
        {"Left", CursorLeft}, {"Right", CursorRight}, {"Home", CursorHome}, {"End", CursorEnd}};
    for (const auto& m : moves) {
        if (key == m.name) return move_cursor(f.buffer.data(), m.move, f.tail);
    }
    if (key == "Backspace") return f.backspace();
    if (key == "Delete") return delete_char_after(f.buffer.data(), f.tail);
    f.type(key);
}

// The text with "|" where the cursor is.
std::string with_cursor(const Field& f) {
    std::string text = f.text();
    return text.insert(cursor_offset(text.c_str(), f.tail), "|");
}

}  // namespace

// Keys pressed in a field whose cursor starts at the end (or where start_tail puts it): the
// text and where the cursor ends ("|"), whole UTF-8 characters at a time.
TEST(TextEntry, EditingAtTheCursor) {
    struct Case {
        const char* name;
        size_t capacity;
        std::string start;
        std::vector<std::string> keys;
        std::string expected;  // UTF-8, "|" at the cursor
        size_t start_tail = 0;
    };
    const Case cases[] = {
        {"typing goes between characters", 256, "abc", {"Left", "Left", "x"}, "ax|bc"},
        {"Home then an accented letter", 256, "abc", {"Home", "\xE9"}, "é|abc"},
        {"End after Home", 256, "abc", {"Home", "End", "d"}, "abcd|"},
        {"Left steps over a two-byte letter", 256, "aéb", {"Left", "Left"}, "a|éb"},
        {"Right steps over a two-byte letter", 256, "aéb", {"Home", "Right", "Right"}, "aé|b"},
        {"Delete removes the letter after the cursor", 256, "aéb", {"Left", "Left", "Delete"}, "a|b"},
        {"Backspace removes the letter before the cursor", 256, "aéb", {"Left", "Backspace"}, "a|b"},
        {"four-byte characters are whole too", 256, "a\xF0\x9F\x99\x82" "b", {"Left", "Left", "Delete"}, "a|b"},
        {"Left at the start stays", 256, "ab", {"Home", "Left", "Left"}, "|ab"},
        {"Right at the end stays", 256, "ab", {"Right"}, "ab|"},
        {"Backspace at the start removes nothing", 256, "ab", {"Home", "Backspace"}, "|ab"},
        {"Delete at the end removes nothing", 256, "ab", {"Delete"}, "ab|"},
        {"Delete until the end", 256, "abc", {"Home", "Right", "Delete", "Delete", "Delete"}, "a|"},
        {"a dead key composes at the cursor", 256, "ab", {"Left", "^", "e"}, "aê|b"},
        {"a failed composition inserts both", 256, "ab", {"Home", "~", "x"}, "~x|ab"},
        {"a pending dead key follows the cursor", 256, "ab", {"^", "Home", "e"}, "ê|ab"},
        {"a full field takes nothing in the middle", 4, "abc", {"Left", "x"}, "ab|c"},
        {"no half of a letter in the middle", 5, "abc", {"Home", "\xE9"}, "|abc"},
        {"a letter that just fits in the middle", 6, "abc", {"Home", "\xE9"}, "é|abc"},
        {"a cursor past the start of a shortened text is at its start", 256, "ab", {"x"}, "x|ab", 10},
        {"a cursor inside a letter goes back to its start", 256, "aé", {"x"}, "ax|é", 1},
    };
    for (const Case& c : cases) {
        Field f(c.capacity, c.start);
        f.tail = c.start_tail;
        for (const std::string& key : c.keys) press(f, key);
        EXPECT_EQ(with_cursor(f), c.expected) << c.name;
        EXPECT_TRUE(f.guards_intact()) << c.name << ": written past the capacity";
    }
}

// Random keys, cursor moves, Backspaces and Deletes into fields of 1 to 9 bytes: the text stays
// well-formed UTF-8 within the capacity and the cursor on the start of a character.
TEST(TextEntry, RandomEditingKeepsTheCursorBetweenWholeCharacters) {
    const std::vector<std::string> keys = {"a", "^", "e", "\xE9", "\xFF", "Left", "Right", "Home",
                                           "End", "Backspace", "Delete"};
    std::mt19937 random(11);
    for (size_t capacity = 1; capacity <= 9; ++capacity) {
        Field f(capacity);
        for (int press_count = 0; press_count < 2000; ++press_count) {
            press(f, keys[random() % keys.size()]);
            const std::string text = f.text();
            ASSERT_LT(text.size(), capacity) << "capacity " << capacity;
            ASSERT_LE(f.tail, text.size()) << "capacity " << capacity;
            const size_t at = text.size() - f.tail;
            ASSERT_EQ(cursor_offset(text.c_str(), f.tail), at) << "a cursor inside \"" << text << "\"";
            for (size_t i = 0; i < text.size();) {
                ASSERT_NE(next_code_point(text.c_str(), i), 0u) << "not whole: \"" << text << "\"";
            }
            ASSERT_TRUE(f.guards_intact()) << "capacity " << capacity;
        }
    }
}

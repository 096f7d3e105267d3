// Byte-by-byte editing of a text field and dead-key composition.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/text_entry.h"

namespace {

// Checks how typed bytes become field text, working on a bare buffer with no window or event. A
// dead key is held outside the text until the next byte arrives, then either merges with it into
// one accented Latin-1 byte or is written out before it. `Field` pairs the buffer with that
// pending byte, and its `type` passes both through append_char for one byte after another, so each
// result depends on the bytes before it. The later tests look at the end of the buffer, where a
// pair may not fit, and at deletion.
constexpr unsigned char kCircumflex = '^';
constexpr unsigned char kDiaeresis = 0xA8;
constexpr unsigned char kTilde = '~';

struct Field {
    // The zero fill ends the text wherever a test stops writing, which the memset calls below rely
    // on.
    char text[256] = {};
    unsigned char dead_key = 0;

    void type(const std::string& keys) {
        for (char c : keys) append_char(text, static_cast<unsigned char>(c), dead_key);
    }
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

TEST(TextEntry, TypingSequences) {
    struct Case {
        const char* name;
        std::string keys;
        std::string expected;
        unsigned char pending;
    };
    // A failed pair writes both bytes and leaves nothing pending: the second '^' of "^^" does not
    // wait for another letter. In "ab~" the tilde is missing from the text because no byte has
    // followed it.
    const Case cases[] = {
        {"plain letters", "abc", "abc", 0},
        {"circumflex then e", "^e", "\xEA", 0},
        {"circumflex twice", "^^", "^^", 0},
        {"tilde then a", "~a", "~a", 0},
        {"circumflex then space", "^ ", "^ ", 0},
        {"diaeresis then y", "\xA8y", "\xFF", 0},
        {"circumflex then y", "^y", "^y", 0},
        {"tilde then N", "~N", "\xD1", 0},
        {"dead key left pending", "ab~", "ab", kTilde},
        {"accented literal typed directly", "Créer", "Créer", 0},
    };
    for (const Case& c : cases) {
        Field f;
        f.type(c.keys);
        EXPECT_EQ(std::string(f.text), c.expected) << c.name;
        EXPECT_EQ(f.dead_key, c.pending) << c.name;
    }
}

TEST(TextEntry, TheLastTwoBytesOfTheBuffer) {
    struct Case {
        const char* name;
        size_t length;        // characters already in the field
        std::string keys;
        std::string tail;     // expected end of the text
        size_t final_length;
        unsigned char pending;
    };
    // A field stops at 254 characters. From 253, "^x" has room for one byte, so '^' goes in and
    // 'x' is lost; from 252 both fit. At 254 a new dead key is not even kept pending.
    const Case cases[] = {
        {"253 + composed letter", 253, "^e", "\xEA", 254, 0},
        {"253 + failed composition keeps only the dead key", 253, "^x", "x^", 254, 0},
        {"253 + plain letter", 253, "z", "xz", 254, 0},
        {"254: a letter is refused", 254, "z", "xx", 254, 0},
        {"254: a dead key leaves no trace", 254, "^", "xx", 254, 0},
        {"252 + failed composition takes both", 252, "^x", "^x", 254, 0},
    };
    for (const Case& c : cases) {
        Field f;
        memset(f.text, 'x', c.length);
        f.type(c.keys);
        const std::string text(f.text);
        EXPECT_EQ(text.size(), c.final_length) << c.name;
        EXPECT_EQ(text.substr(text.size() - c.tail.size()), c.tail) << c.name;
        EXPECT_EQ(f.dead_key, c.pending) << c.name;
        EXPECT_EQ(f.text[255], '\0') << c.name;
    }
}

TEST(TextEntry, FullFieldKeepsAPendingDeadKey) {
    Field f;
    // Set by hand, because typing '^' into a full field would leave nothing pending.
    f.dead_key = kCircumflex;
    memset(f.text, 'x', 254);
    f.type("e");
    EXPECT_EQ(strlen(f.text), 254u);
    EXPECT_EQ(f.dead_key, kCircumflex);
}

TEST(TextEntry, BackspaceRemovesOneByteAndLeavesTheDeadKey) {
    Field f;
    // On an empty text there is no byte to remove, and the call must leave it empty.
    delete_last_char(f.text);
    EXPECT_STREQ(f.text, "");

    f.type("ab^");
    // Removes the 'b', not the waiting '^', which then composes with 'o' into 0xF4.
    delete_last_char(f.text);
    EXPECT_STREQ(f.text, "a");
    EXPECT_EQ(f.dead_key, kCircumflex);
    f.type("o");
    EXPECT_STREQ(f.text, "a\xF4");

    delete_last_char(f.text);
    delete_last_char(f.text);
    // One call more than the two bytes left in the text, so it meets an empty field again.
    delete_last_char(f.text);
    EXPECT_STREQ(f.text, "");
}

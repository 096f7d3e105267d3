// The settings file: record gathering, key matching, value reading and the defaults; the
// window's scale from the file and VARENTIS_SCALE.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/app.h"
#include "app/config.h"
#include "tests/scratch_folder.h"

namespace {

Config defaults() {
    Config c{};
    set_config_defaults(c);
    return c;
}

// The braces fill Config by position, so the arguments follow the order of its fields; a field
// added or moved there has to be moved here too.
Config with(int32_t dessin, int32_t apprentissage, int32_t boucle, double poids, int32_t apercu,
            const char* echelle = "1") {
    Config c{dessin, apprentissage, boucle, poids, apercu, {}};
    // snprintf cuts a word that is too long and always ends it with a zero, as the expected words
    // of the cases need.
    snprintf(c.echelle, sizeof c.echelle, "%s", echelle);
    return c;
}

// Reads body as the whole content of a settings file over the defaults; whole tells whether
// it was read to its end, notices gets the lines of the values refused.
Config read_body(const std::string& body, bool* whole = nullptr, std::string* notices = nullptr) {
    Config c = defaults();
    FILE* file = tmpfile();
    EXPECT_NE(file, nullptr);
    // EXPECT does not leave the function, so without this return the calls below would be given a
    // null file.
    if (!file) return c;
    fwrite(body.data(), 1, body.size(), file);
    // Goes back to the start, and is also what C requires between writing to a stream and reading
    // from it.
    rewind(file);
    std::string said;
    // The lines about refused values are collected in a string instead of being printed, so a test
    // can compare them.
    const bool read = read_config_stream(c, file, said);
    fclose(file);
    if (whole) *whole = read;
    if (notices) *notices = said;
    return c;
}

// Compares field by field, so that a failure names the field as well as the case given in where.
void expect_config(const Config& expected, const Config& got, const std::string& where) {
    EXPECT_EQ(expected.dessin_ms, got.dessin_ms) << where;
    EXPECT_EQ(expected.apprentissage_ms, got.apprentissage_ms) << where;
    EXPECT_EQ(expected.pts_boucle, got.pts_boucle) << where;
    EXPECT_DOUBLE_EQ(expected.interval_poids, got.interval_poids) << where;
    EXPECT_EQ(expected.apercu_resolution, got.apercu_resolution) << where;
    EXPECT_STREQ(expected.echelle, got.echelle) << where;
}

}  // namespace

TEST(Config, DefaultsLetAHeldButtonLayATrail) {
    expect_config(with(50, 500, 100, 1.0, 8), defaults(), "defaults");
}

// A file is a row of records ended by semicolons, with line breaks dropped wherever they stand. A
// record counts if it begins with a known key directly followed by the equals sign; a value that
// cannot be read leaves the one before it.
TEST(Config, FileBodies) {
    // The key and its sign take 11 bytes, so 11 + 244 + 1 = 256.
    const std::string key = "pts_boucle=";
    // key + blanks + "7" makes a record of exactly 256 bytes, and one of 257 with one blank more.
    const std::string at_capacity = key + std::string(244, ' ') + "7";
    // One blank more pushes the 7 to byte 257, where it is dropped. Blanks alone are left as the
    // value, so the default of 100 stays.
    const std::string past_capacity = key + std::string(245, ' ') + "7";
    // Long files are read in pieces of a few kilobytes: a key cut by a line break where a piece
    // ends, after a record of 5,000 bytes.
    const std::string long_file = std::string(5000, 'x') + ";" + std::string(3189, ';') +
                                  "dessin_\r\nms=9;apercu_resolution=2";
    struct Case {
        const char* name;
        std::string body;
        Config expected;
    };
    // The expected values are whole configurations, so a case also fails if it disturbs a key it
    // does not mention. In the long file 5000 + 1 + 3189 = 8190 bytes come before the key, so
    // offset 8192, a multiple of 4096, falls inside its name. In the case after an overlong
    // record, what passes byte 256 is thrown away up to the semicolon, and the next record is read
    // normally.
    const Case cases[] = {
        {"empty file", "", defaults()},
        {"only line breaks", "\n\r\n\n", defaults()},
        {"only empty records", ";;\n;", defaults()},
        {"example of a valid body",
         "apprentissage_ms=250;pts_boucle=50;interval_poids=0.5;apercu_resolution=4;",
         with(50, 250, 50, 0.5, 4)},
        {"every key, one per line", "dessin_ms=10;\r\napprentissage_ms=20;\r\npts_boucle=30;\r\n"
         "interval_poids=0.25;\r\napercu_resolution=2;\r\n", with(10, 20, 30, 0.25, 2)},
        {"last value wins", "pts_boucle=50;pts_boucle=70", with(50, 500, 70, 1.0, 8)},
        {"unreadable value keeps the last good one", "pts_boucle=50;pts_boucle=x",
         with(50, 500, 50, 1.0, 8)},
        {"empty value keeps the default", "dessin_ms=;apercu_resolution=", defaults()},
        {"space before the key", " pts_boucle=5", defaults()},
        {"space between key and =", "pts_boucle =5", defaults()},
        {"blank and sign after =", "interval_poids= -0.25;pts_boucle=+42",
         with(50, 500, 42, -0.25, 8)},
        {"negative time", "apprentissage_ms=-1", with(50, -1, 100, 1.0, 8)},
        {"letters after interval_poids=", "interval_poids=abc", defaults()},
        {"comment after the digits", "dessin_ms=120 ms entre deux points;",
         with(120, 500, 100, 1.0, 8)},
        {"hexadecimal reads as its leading zero", "pts_boucle=0x10", with(50, 500, 0, 1.0, 8)},
        {"no separator: one record, line breaks dropped", "pts_boucle=12\ndessin_ms=30\n",
         with(50, 500, 12, 1.0, 8)},
        {"line break inside a key", "pts_bou\r\ncle=7;", with(50, 500, 7, 1.0, 8)},
        {"key in the middle of a record", "x pts_boucle=3;", defaults()},
        {"record of exactly 256 bytes", at_capacity, with(50, 500, 7, 1.0, 8)},
        {"record of 257 bytes loses its last byte", past_capacity, defaults()},
        {"record after an overlong one", past_capacity + "9999;dessin_ms=9",
         with(9, 500, 100, 1.0, 8)},
        {"records across the pieces of a long file", long_file, with(9, 500, 100, 1.0, 2)},
        {"the scale", "echelle=2", with(50, 500, 100, 1.0, 8, "2")},
        {"the scale is a word, read as it stands", "echelle=auto;echelle=plein ", with(50, 500, 100, 1.0, 8, "plein ")},
        {"an empty scale keeps the last", "echelle=1,5;echelle=", with(50, 500, 100, 1.0, 8, "1,5")},
        {"a scale's word keeps 15 bytes", "echelle=0123456789abcdefgh", with(50, 500, 100, 1.0, 8, "0123456789abcde")},
        {"number beyond 32 bits is clamped", "dessin_ms=99999999999;apprentissage_ms=-99999999999",
         with(INT32_MAX, INT32_MIN, 100, 1.0, 8)},
    };
    // Each body is read over fresh defaults, so no case depends on the one before.
    for (const Case& c : cases) expect_config(c.expected, read_body(c.body), c.name);
}

// pts_boucle at its bound is taken; past it the value is refused with a line, and the value set
// before stays: a cycle of 2^31 samples would hold the window for minutes between two looks at
// the keyboard.
TEST(Config, ACycleSizePastItsBoundIsRefusedWithALine) {
    struct Case {
        const char* body;
        int32_t cycle;
        const char* notice;
    };
    // The cases keep pointers into these two strings, which therefore have to be named variables
    // that live as long as the table.
    const std::string at_bound = "pts_boucle=" + std::to_string(kMaxCycleSize);
    const std::string past_bound = "pts_boucle=" + std::to_string(kMaxCycleSize + 1);
    // The number is first clamped to 32 bits and then compared with the bound: 99999999999 is
    // reported as 2147483647. The value kept is the last good one, 50 if the file set it before,
    // otherwise the default of 100. In the last case no value is expected for the other key, as
    // the check below looks at the cycle alone.
    const Case cases[] = {
        {at_bound.c_str(), kMaxCycleSize, ""},
        {past_bound.c_str(), 100, "pts_boucle=10000001 in varentis.conf is above 10000000, keeping 100\n"},
        {"pts_boucle=50;pts_boucle=2147483647", 50,
         "pts_boucle=2147483647 in varentis.conf is above 10000000, keeping 50\n"},
        {"pts_boucle=99999999999;dessin_ms=7", 100,
         "pts_boucle=2147483647 in varentis.conf is above 10000000, keeping 100\n"},
    };
    for (const Case& c : cases) {
        std::string notices;
        const Config read = read_body(c.body, nullptr, &notices);
        EXPECT_EQ(read.pts_boucle, c.cycle) << c.body;
        EXPECT_EQ(notices, c.notice) << c.body;
    }
}

// The file is read up to kMaxConfigBytes; a longer one is refused whole.
TEST(Config, AFileLongerThanItsBoundIsRefused) {
    // The record has 14 bytes, so the padding brings the first body to exactly the bound and the
    // second to one byte more. Semicolons make empty records, which change nothing.
    const std::string record = "pts_boucle=64;";
    struct Case {
        std::string body;
        bool whole;
    };
    const Case cases[] = {
        {record + std::string(kMaxConfigBytes - record.size(), ';'), true},
        {record + std::string(kMaxConfigBytes - record.size() + 1, ';'), false},
        {record + std::string(10 * kMaxConfigBytes, ' '), false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so a result that was never written would
        // fail.
        bool whole = !c.whole;
        const Config read = read_body(c.body, &whole);
        EXPECT_EQ(whole, c.whole) << c.body.size() << " bytes";
        // The values left by a refused stream are not looked at here; that the defaults come back
        // is checked through read_config in the next test.
        if (c.whole) {
            EXPECT_EQ(read.pts_boucle, 64) << c.body.size() << " bytes";
        }
    }
}

// Through read_config: special files and a file past the bound leave the defaults with one line
// on standard output, at once (a FIFO without writer would hold a blocking open for ever).
TEST(Config, ASettingsFileThatIsNotARegularFileOrTooLongIsRefusedAtOnce) {
    // The settings file is opened by its bare name, so the test has to move into a folder of its
    // own, and a varentis.conf of the folder it was started from plays no part.
    ScratchFolder folder(ScratchLayout{false, {}, false});
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.path.c_str()), 0);
    struct Case {
        const char* name;
        // Puts the entry in the current folder and tells whether that worked, so a failed setup is
        // not taken for a failure of the reading.
        std::function<bool()> lay;
        const char* line;
    };
    // Begins with a valid record: if the part read before the bound was met were kept, the cycle
    // would be 64 instead of 100.
    const std::string long_body = "pts_boucle=64;" + std::string(kMaxConfigBytes, ';');
    // A link is judged by what it leads to: one to a device is refused with the line, while one
    // that leads nowhere counts as no file at all and is passed over in silence.
    const Case cases[] = {
        {"FIFO", [] { return mkfifo("varentis.conf", 0600) == 0; },
         "varentis.conf n'est pas un fichier, réglages par défaut\n"},
        {"link to /dev/zero", [] { return symlink("/dev/zero", "varentis.conf") == 0; },
         "varentis.conf n'est pas un fichier, réglages par défaut\n"},
        {"folder", [] { return mkdir("varentis.conf", 0700) == 0; },
         "varentis.conf n'est pas un fichier, réglages par défaut\n"},
        {"dangling link", [] { return symlink("nulle-part", "varentis.conf") == 0; }, ""},
        {"longer than the bound", [&] { return write_file("varentis.conf", long_body); },
         "varentis.conf dépasse 65536 octets, réglages par défaut\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.lay()) << c.name;
        App app{};
        // All five numbers differ from the defaults, so finding the defaults afterwards proves
        // that read_config set them again.
        app.config = with(1, 2, 3, 4.0, 5);
        alarm(30);  // a blocked open fails the test rather than hanging it
        testing::internal::CaptureStdout();
        read_config(app.config);
        const std::string output = testing::internal::GetCapturedStdout();
        // Cancels the alarm, which would otherwise end the whole test program during a later test.
        alarm(0);
        expect_config(defaults(), app.config, c.name);
        EXPECT_EQ(output, c.line) << c.name;
        // The next case needs the name free, since mkfifo, symlink and mkdir fail on an existing
        // one. For a link this removes the link and not what it points to.
        ASSERT_EQ(system("rm -rf varentis.conf"), 0);
    }
    // The working folder belongs to the whole process, so later tests depend on its being put
    // back.
    EXPECT_EQ(chdir(previous), 0);
}

// One App goes through all the reads: first without a file, then with one, then with each value of
// the variable.
TEST(Config, ReadsTheFileOfTheWorkingFolderOrKeepsTheDefaults) {
    ScratchFolder folder(ScratchLayout{false, {}, false});
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.path.c_str()), 0);

    App app{};
    app.config = with(1, 2, 3, 4.0, 5);
    // A missing file is no error: the defaults replace the values set just above.
    read_config(app.config);
    expect_config(defaults(), app.config, "no varentis.conf");

    FILE* file = fopen("varentis.conf", "wb");
    ASSERT_NE(file, nullptr);
    fputs("pts_boucle=64;\n", file);
    fclose(file);
    read_config(app.config);
    expect_config(with(50, 500, 64, 1.0, 8), app.config, "varentis.conf present");

    // VARENTIS_SCALE, when set, wins over the file's scale.
    file = fopen("varentis.conf", "wb");
    ASSERT_NE(file, nullptr);
    fputs("echelle=2;", file);
    fclose(file);
    struct ScaleCase {
        const char* variable;  // null: unset
        const char* scale;
    };
    // An empty variable counts as unset and leaves the file's 2. Any other text wins as it stands,
    // even "x", as nothing at this stage checks that the word is a usable scale.
    const ScaleCase scale_cases[] = {{nullptr, "2"}, {"", "2"}, {"1", "1"}, {"auto", "auto"}, {"x", "x"}};
    for (const ScaleCase& c : scale_cases) {
        if (c.variable) {
            setenv("VARENTIS_SCALE", c.variable, 1);
        } else {
            unsetenv("VARENTIS_SCALE");
        }
        read_config(app.config);
        EXPECT_STREQ(app.config.echelle, c.scale) << "VARENTIS_SCALE " << (c.variable ? c.variable : "unset");
    }
    // The environment is shared by the whole process; a value left here would change the scale in
    // the tests that follow.
    unsetenv("VARENTIS_SCALE");

    EXPECT_EQ(chdir(previous), 0);
}

// The same rule without files or environment: choose_scale is given the variable's text and a
// buffer that already holds the file's word, and replaces that word in place.
TEST(Config, TheVariableReplacesTheFilesScaleWordWhenSet) {
    struct Case {
        const char* variable;  // VARENTIS_SCALE, null when unset
        const char* setting;   // the file's echelle
        const char* word;
    };
    // The last word shows the cut: "auto-" and ten digits make 15 bytes, which with the final zero
    // fill the buffer.
    const Case cases[] = {
        {nullptr, "2", "2"},
        {"", "plein", "plein"},
        {"1.5", "2", "1.5"},
        {"deux", "1", "deux"},
        {"auto-0123456789abcdef", "1", "auto-0123456789"},
    };
    for (const Case& c : cases) {
        char word[kScaleWordCapacity];
        snprintf(word, sizeof word, "%s", c.setting);
        choose_scale(c.variable, word);
        EXPECT_STREQ(word, c.word) << "VARENTIS_SCALE " << (c.variable ? c.variable : "unset") << ", echelle "
                                   << c.setting;
    }
}

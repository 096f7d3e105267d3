// The companion command varentis-vrt, run in-process on files the program's own writer made.
#include <gtest/gtest.h>
#include <dirent.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/shell.h"
#include "files/replace_file.h"
#include "gui/build.h"
#include "gui/element.h"
#include "net/network.h"
#include "sets/network_file.h"
#include "net/kernel.h"
#include "net/propagate.h"
#include "sets/custom_set.h"
#include "sets/spirals.h"
#include "tests/companion_fixture.h"
#include "tests/gui_fixture.h"
#include "text/utf8.h"
#include "vrt/accuracy_command.h"
#include "vrt/companion.h"
#include "vrt/map_command.h"
#include "vrt/points_csv.h"
#include "vrt/terminal_text.h"
#include "view/preview.h"
#include "workshop/save_network.h"

namespace {

// The spiral network of the summary's worked example: (2, 10, 10, 2), 194 points, 12,340 ms.
void make_spiral_network(Network& network, CoordMode mode) {
    // The two hidden layers of 10 give 2 x 10 + 10 x 10 + 10 x 2 = 140 weights, the count the info
    // test expects. An ASSERT that fails in this helper returns from the helper alone, so the
    // calling test goes on with a network that is only partly set up.
    ASSERT_TRUE(build_network(network, "10 10", 1.0));
    network.coord_mode = mode;
    network.epsilon = 0.01;
    network.threshold = 0.1;
    // The phase is not among the arguments of generate_spirals, so it has to stand in the network
    // before the points are generated.
    network.phase = 0.0;
    const uint8_t colours[2][4] = {{0x20, 0xC0, 0x40, 0}, {0xE0, 0x10, 0x90, 0}};
    memcpy(network.colours, colours, sizeof colours);
    // The coding is given twice, as coord_mode above and as an argument here. Both must come from
    // the same mode, or the stored coding would not match the samples.
    ASSERT_TRUE(generate_spirals(network, 194, 0, mode));
    // Counted in milliseconds: the info test expects this value to be printed as 12.34 s.
    network.time_spent = 12340;
}

// Three points of class 0 and two of class 1, the counts the info test expects. They lie inside
// the unit square and well apart: on a map 400 pixels wide, marks 7 pixels wide neither overlap
// nor reach the border, so the marks test can look at the colours of each one separately.
const std::vector<PlacedPoint> kSomePoints = {
    {0.25, 0.75, 0}, {0.5, 0.5, 1}, {0.9, 0.1, 0}, {0.1, 0.3, 1}, {0.6, 0.8, 0},
};


// ---- points files

// A stream that reads text back.
FILE* stream_of(const std::string& text) {
    FILE* stream = tmpfile();
    // The length is passed explicitly, so a zero byte inside the text reaches the stream instead
    // of ending it.
    fwrite(text.data(), 1, text.size(), stream);
    // C requires a repositioning between writing to an update stream and reading from it. It also
    // puts the reader at the first byte.
    rewind(stream);
    return stream;
}

// One points file: what it holds, the --columns it is read with, and what the read must give.
struct CsvCase {
    const char* name;
    // A std::string and not a plain pointer, because the zero byte case needs its length: its 13
    // bytes include the zero, which would otherwise cut the text after "1,2".
    std::string text;
    const char* columns;             // --columns, or null for the plain layout
    long line;                       // -1 when accepted; else the line at fault (0: the whole file)
    std::vector<PlacedPoint> points; // x, y as written, the class mapped
    const char* classes;             // describe_classes of the read, when accepted
};

// Fits the rows that have one point labelled exactly "A" and one labelled "B". A row with
// lower-case or numeric labels needs its own text, since the labels are shown as the file spells
// them.
const char* const kAB11 = "classes: A is \"A\" (1 point), B is \"B\" (1 point)";

// The rows fix how labels become classes. A, a and any spelling of 0 are class 0; B, b and any
// spelling of 1 are class 1. With other pairs the first label met is A, as dog is before cat, but
// -1 is A beside 1 even when 1 comes first. The spelling shown is the first one met: 0.0 followed
// by 0 is reported as "0.0" with 2 points. A third distinct label is refused at its own line.
const CsvCase kCsvCases[] = {
    {"comma, header, blank lines, both class words", "x,y,class\n\n1.5,-2,A\n  \n3,4e1,B\n-0,0,b\n0,0,a\n", nullptr, -1, {{1.5, -2, 0}, {3, 40, 1}, {0, 0, 1}, {0, 0, 0}}, "classes: A is \"A\" (2 points), B is \"B\" (2 points)"},
    {"CRLF lines, spaces around fields, no final line break", "1, 2 ,B\r\n 3 ,4,\tA\r\n5,6,a", nullptr, -1, {{1, 2, 1}, {3, 4, 0}, {5, 6, 0}}, "classes: A is \"A\" (2 points), B is \"B\" (1 point)"},
    {"CR line ends only", "0,0,A\r4,4,B\r2.5,-1,B\r", nullptr, -1, {{0, 0, 0}, {4, 4, 1}, {2.5, -1, 1}}, "classes: A is \"A\" (1 point), B is \"B\" (2 points)"},
    {"LF, CR and CRLF mixed", "0,0,A\r\n1,1,B\r2,2,A\n3,3,B", nullptr, -1, {{0, 0, 0}, {1, 1, 1}, {2, 2, 0}, {3, 3, 1}}, "classes: A is \"A\" (2 points), B is \"B\" (2 points)"},
    {"a CR-only file counts its lines", "0,0,A\r1,1\r", nullptr, 2, {}, nullptr},
    {"a byte-order mark without header", "\xEF\xBB\xBF" "0,0,A\n4,4,B\n2.5,-1,B\n", nullptr, -1, {{0, 0, 0}, {4, 4, 1}, {2.5, -1, 1}}, "classes: A is \"A\" (1 point), B is \"B\" (2 points)"},
    {"a byte-order mark and a header", "\xEF\xBB\xBFx,y,class\n0,0,A\n1,1,B\n", nullptr, -1, {{0, 0, 0}, {1, 1, 1}}, kAB11},
    {"semicolons and decimal commas", "x;y;classe\n0,5;1,25;A\n-1,5;2;B\n", nullptr, -1, {{0.5, 1.25, 0}, {-1.5, 2, 1}}, kAB11},
    {"tabs", "0.5\t1.25\tA\n2\t3\tB\n", nullptr, -1, {{0.5, 1.25, 0}, {2, 3, 1}}, kAB11},
    {"tabs and decimal commas", "0,5\t-1\tB\n2\t3,75\tA\n", nullptr, -1, {{0.5, -1, 1}, {2, 3.75, 0}}, kAB11},
    {"runs of spaces", "  0.5   1.25  A\n2 3\t B  \n", nullptr, -1, {{0.5, 1.25, 0}, {2, 3, 1}}, kAB11},
    {"spaces and decimal commas", "0,5 1,25 A\n2 -3,5 B\n", nullptr, -1, {{0.5, 1.25, 0}, {2, -3.5, 1}}, kAB11},
    {"quoted fields and header", "\"x\",\"y\",\"class\"\n\"0.5\", \"1\" ,\"B\"\n2,3,\"A\"\n", nullptr, -1, {{0.5, 1, 1}, {2, 3, 0}}, kAB11},
    {"quoted decimal commas between semicolons", "\"0,5\";\"1\";\"A\"\n\"2\";\"3,5\";\"B\"\n", nullptr, -1, {{0.5, 1, 0}, {2, 3.5, 1}}, kAB11},
    {"a quote inside a quoted label", "1,2,\"say \"\"yes\"\"\"\n3,4,no\n", nullptr, -1, {{1, 2, 0}, {3, 4, 1}}, "classes: A is \"say \"yes\"\" (1 point), B is \"no\" (1 point)"},
    {"classes 0.0 and 1.0", "1,2,1.0\n3,4,0.0\n5,6,0\n", nullptr, -1, {{1, 2, 1}, {3, 4, 0}, {5, 6, 0}}, "classes: A is \"0.0\" (2 points), B is \"1.0\" (1 point)"},
    {"classes as numpy's savetxt writes them", "1.0e+00 2.0e+00 1.000000000000000000e+00\n3 4 0.000000000000000000e+00\n", nullptr, -1, {{1, 2, 1}, {3, 4, 0}}, "classes: A is \"0.000000000000000000e+00\" (1 point), B is \"1.000000000000000000e+00\" (1 point)"},
    {"classes -1 and 1", "1,2,1\n3,4,-1\n", nullptr, -1, {{1, 2, 1}, {3, 4, 0}}, "classes: A is \"-1\" (1 point), B is \"1\" (1 point)"},
    {"any two labels, the first met is A", "1,2,dog\n3,4,cat\n5,6,dog\n", nullptr, -1, {{1, 2, 0}, {3, 4, 1}, {5, 6, 0}}, "classes: A is \"dog\" (2 points), B is \"cat\" (1 point)"},
    {"B met before A is still B", "1,2,B\n3,4,A\n", nullptr, -1, {{1, 2, 1}, {3, 4, 0}}, kAB11},
    {"one class only", "1,2,7\n3,4,7.0\n", nullptr, -1, {{1, 2, 0}, {3, 4, 0}}, "classes: A is \"7\" (2 points)"},
    {"one class that names B", "1,2,1\n3,4,1\n", nullptr, -1, {{1, 2, 1}, {3, 4, 1}}, "classes: B is \"1\" (2 points)"},
    {"a single point", "0.5,0.5,B\n", nullptr, -1, {{0.5, 0.5, 1}}, "classes: B is \"B\" (1 point)"},
    {"a third class", "1,2,A\n1,2,B\n\n3,4,C\n", nullptr, 4, {}, nullptr},
    {"a third numeric class", "1,2,0\n1,2,1\n3,4,2\n", nullptr, 3, {}, nullptr},
    {"A and 0, B and 1 are one class each", "1,2,A\n3,4,1\n5,6,0.0\n7,8,b\n", nullptr, -1, {{1, 2, 0}, {3, 4, 1}, {5, 6, 0}, {7, 8, 1}}, "classes: A is \"A\" (2 points), B is \"1\" (2 points)"},
    {"--columns by number, an index first", "0,1.5,2.5,0\n1,3,4,1\n", "2,3,4", -1, {{1.5, 2.5, 0}, {3, 4, 1}}, "classes: A is \"0\" (1 point), B is \"1\" (1 point)"},
    {"--columns by name, the index's header empty", ",x,y,label\n0,1,2,b\n1,3,4,a\n", "x,y,label", -1, {{1, 2, 1}, {3, 4, 0}}, "classes: A is \"a\" (1 point), B is \"b\" (1 point)"},
    {"--columns by name in another order", "label;feature;Y;X\nA;9;2;1\nB;9;4;3\n", "x,y,label", -1, {{1, 2, 0}, {3, 4, 1}}, kAB11},
    {"--columns naming no column of the header", "x,y,label\n1,2,A\n", "x,y,class", 1, {}, nullptr},
    {"--columns past a line's fields", "1,2,3,A\n1,2,3\n", "1,2,4", 2, {}, nullptr},
    {"extra fields without --columns", "1,2,A,7\n", nullptr, 1, {}, nullptr},
    {"a header only after a point is a bad line", "1,2,A\nx,y,class\n", nullptr, 2, {}, nullptr},
    {"two fields", "x,y,c\n1,2,A\n1,2\n", nullptr, 3, {}, nullptr},
    {"a word for y", "\n1,y,A\n", nullptr, 2, {}, nullptr},
    {"a number with trailing text", "1,2cm,A\n", nullptr, 1, {}, nullptr},
    {"a faulty first number is no header", "-x,2,A\n", nullptr, 1, {}, nullptr},
    {"not a number", "1,nan,A\n", nullptr, 1, {}, nullptr},
    {"not a number on the first line is no header", "nan,0.5,A\n1,1,B\n", nullptr, 1, {}, nullptr},
    {"an infinity on the first line is no header", "-Inf;0;A\n1;1;B\n", nullptr, 1, {}, nullptr},
    {"NaN on the first line after a header", "x,y,c\nNaN,0,A\n", nullptr, 2, {}, nullptr},
    {"subnormal numbers are numbers", "1e-320,2,A\n3,-4.9e-324,B\n", nullptr, -1, {{1e-320, 2, 0}, {3, -4.9e-324, 1}}, kAB11},
    {"an infinite coordinate", "1,2,A\ninf,2,B\n", nullptr, 2, {}, nullptr},
    {"a coordinate beyond the doubles", "1e999,2,A\n", nullptr, 1, {}, nullptr},
    {"an empty class", "1,2,\n", nullptr, 1, {}, nullptr},
    {"a quote not closed", "1,2,A\n1,\"2,B\n", nullptr, 2, {}, nullptr},
    {"text after a closing quote", "1,\"2\"x,B\n", nullptr, 1, {}, nullptr},
    {"a zero byte", std::string("1,2,A\n1,2\0,B\n", 13), nullptr, 2, {}, nullptr},
    {"no point at all", "x,y,class\n\n", nullptr, 0, {}, nullptr},
    {"a byte-order mark alone", "\xEF\xBB\xBF", nullptr, 0, {}, nullptr},
    {"an empty file", "", nullptr, 0, {}, nullptr},
};

// Runs each row through read_points_csv and compares either the line at fault or the classes and
// points read. The row's name is put in the trace, since one loop serves all rows.
TEST(CompanionPoints, FilesAsPeopleHaveThemAreReadOrRefusedWithTheirLine) {
    for (const CsvCase& c : kCsvCases) {
        SCOPED_TRACE(c.name);
        // Taken afresh for each row, so a --columns choice made by one row does not carry over to
        // the next.
        CsvColumns columns = default_columns();
        if (c.columns) {
            ASSERT_EQ(read_columns_option(c.columns, columns), 1);
        }
        FILE* stream = stream_of(c.text);
        std::vector<PlacedPoint> points;
        PointsReport report;
        // Starts empty, so the check for a non-empty message below proves that this very read
        // wrote one.
        char error[160] = "";
        long line = -1;
        const int32_t accepted = read_points_csv(stream, columns, points, report, error, sizeof error, line);
        fclose(stream);
        EXPECT_EQ(accepted, c.line < 0) << error;
        if (c.line >= 0) {
            EXPECT_EQ(line, c.line) << error;
            EXPECT_STRNE(error, "");
            // Nothing is claimed about the points or the report after a refused read, so they are
            // not looked at.
            continue;
        }
        EXPECT_EQ(describe_classes(report), c.classes);
        // Must be fatal: the loop below uses the same index in both lists, and a read that gave
        // too many points would run past the end of the expected ones.
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t p = 0; p < points.size(); ++p) {
            // Exact equality, not a tolerance: the file's text and the row's literal must both
            // become the nearest double, down to -4.9e-324. A negative zero passes as 0, since the
            // two compare equal; the "-0,0,b" line relies on this.
            EXPECT_EQ(points[p].x, c.points[p].x) << "point " << p;
            EXPECT_EQ(points[p].y, c.points[p].y) << "point " << p;
            EXPECT_EQ(points[p].point_class, c.points[p].point_class) << "point " << p;
        }
    }
}

// Checks the bounds of the option: exactly three entries, none of them empty, each one a column
// number from 1 to 1000 or a name. "1000,1,2" passes while "0,1,2" and "1001,1,2" do not, and
// numbers and names may be mixed.
TEST(CompanionPoints, TheColumnsOptionTakesThreeNumbersOrNames) {
    const struct {
        const char* text;
        int32_t accepted;
    } cases[] = {{"2,3,4", 1}, {"x, y ,label", 1}, {"1,Y,3", 1}, {"1000,1,2", 1}, {"1,2", 0}, {"1,2,3,4", 0},
                 {"0,1,2", 0}, {"1001,1,2", 0}, {"-1,2,3", 0}, {"1,,3", 0}, {"", 0}};
    for (const auto& c : cases) {
        CsvColumns columns = default_columns();
        EXPECT_EQ(read_columns_option(c.text, columns), c.accepted) << c.text;
    }
    CsvColumns columns = default_columns();
    // Blanks around an entry are dropped and each entry goes to its own place: " x" is stored as
    // the name "x" at index 0, " 3 " as the number 3 at index 1.
    ASSERT_EQ(read_columns_option(" x, 3 ,label", columns), 1);
    EXPECT_EQ(columns.names[0], "x");
    EXPECT_EQ(columns.numbers[1], 3);
    EXPECT_EQ(columns.names[2], "label");
}

TEST(CompanionPoints, OverlongLineIsRefusedAndTheNextLineCounted) {
    // The second line is kMaxCsvLineBytes blanks followed by the 5 bytes of "1,2,A", so 5 bytes
    // over the limit. Its content would be a valid point, which leaves the length as the one
    // reason to refuse it.
    FILE* stream = stream_of("1,2,A\n" + std::string(kMaxCsvLineBytes, ' ') + "1,2,A\n3,4,B\n");
    std::vector<PlacedPoint> points;
    PointsReport report;
    char error[128];
    long line = 0;
    EXPECT_EQ(read_points_csv(stream, default_columns(), points, report, error, sizeof error, line), 0);
    EXPECT_EQ(line, 2);
    fclose(stream);

    // Exactly at the limit the line is still read.
    stream = stream_of("1,2,A\n" + std::string(kMaxCsvLineBytes - 5, ' ') + "1,2,A\n");
    // Here the line is kMaxCsvLineBytes - 5 blanks plus 5 bytes, exactly the limit, so the line
    // break is not counted in the length.
    EXPECT_EQ(read_points_csv(stream, default_columns(), points, report, error, sizeof error, line), 1) << error;
    // The same vector served the refused read, whose first line was a good point. Exactly 2 points
    // here means that nothing from that read is left in the list.
    EXPECT_EQ(points.size(), 2u);
    fclose(stream);
}

// The longer side is scaled to 1 and the shorter one is centred. In the first row x spans 4 and y
// spans 2, so both are divided by 4: y then takes 0.5 of the height, from 0.25 to 0.75. A side of
// length 0 has no scale of its own and lands on 0.5, so a single point or coinciding points end in
// the middle.
TEST(CompanionPoints, FittingKeepsProportionsAndCentresTheShorterSide) {
    struct FitCase {
        const char* name;
        std::vector<PlacedPoint> in;
        std::vector<PlacedPoint> out;
    } cases[] = {
        {"wider than high", {{-2, 1, 0}, {2, 3, 1}, {0, 2, 0}}, {{0, 0.25, 0}, {1, 0.75, 1}, {0.5, 0.5, 0}}},
        {"higher than wide", {{10, 0, 1}, {11, 4, 0}}, {{0.375, 0, 1}, {0.625, 1, 0}}},
        {"a vertical line", {{7, 1, 0}, {7, 3, 1}}, {{0.5, 0, 0}, {0.5, 1, 1}}},
        {"one point", {{-5, 8, 1}}, {{0.5, 0.5, 1}}},
        {"points that coincide", {{3, 3, 0}, {3, 3, 1}}, {{0.5, 0.5, 0}, {0.5, 0.5, 1}}},
    };
    // A non-const reference, because fit_unit_square changes the points in place.
    for (FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(fit_unit_square(c.in), 1);
        for (size_t p = 0; p < c.in.size(); ++p) {
            // Compares within 4 units in the last place, which leaves room for the rounding of the
            // scaling and the centring.
            EXPECT_DOUBLE_EQ(c.in[p].x, c.out[p].x) << "point " << p;
            EXPECT_DOUBLE_EQ(c.in[p].y, c.out[p].y) << "point " << p;
            EXPECT_EQ(c.in[p].point_class, c.out[p].point_class) << "point " << p;
        }
    }

    // Both coordinates are finite, but their distance of 2e308 is above the largest double, about
    // 1.8e308, and becomes infinite. The fit must then refuse and leave the points as they were,
    // which the last check confirms on the first one.
    std::vector<PlacedPoint> apart = {{-1e308, 0, 0}, {1e308, 0, 1}};
    EXPECT_EQ(fit_unit_square(apart), 0);
    EXPECT_EQ(apart[0].x, -1e308);
}

// ---- new

TEST_F(Companion, NewWritesWhatTheProgramReadsAsThePlacedPoints) {
    const std::string csv = scratch("points.csv");
    write_text_file(csv, "x,y,class\n-2,1,A\n2,3,B\n0,2,0\n1,1.5,1\n");
    // The same four points as in the file, with the last two labels already mapped: 0 is class A
    // and 1 is class B. Fitting them here gives (0, 0.25), (1, 0.75), (0.5, 0.5) and (0.75,
    // 0.375), the places the command has to arrive at by itself.
    std::vector<PlacedPoint> fitted = {{-2, 1, 0}, {2, 3, 1}, {0, 2, 0}, {1, 1.5, 1}};
    ASSERT_EQ(fit_unit_square(fitted), 1);

    for (CoordMode mode : {Cartesian, Polar}) {
        SCOPED_TRACE(mode == Polar ? "polar" : "cartesian");
        const std::string name = mode == Polar ? "vrt-test-new-polar" : "vrt-test-new-cartesian";
        // The output lies in neu/ and ends in .vrt because read_network_file is later given the
        // bare name, without folder or ending.
        std::vector<std::string> words = {"new", "--points", csv, "--layers", "20 20",
                                          "--epsilon", "0.2", "--threshold", "0.125",
                                          "--colours", "102030", "a0B0c0", "neu/" + name + ".vrt"};
        if (mode == Polar) words.insert(words.begin() + 1, "--polar");
        const RunResult run = run_vrt(words);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, "");

        // Read back by the program's own reader, as "Charger" does.
        Network read{};
        ASSERT_EQ(read_network_file(read, name.c_str(), 1.0), NetworkReadOk);
        // The layers asked for are the hidden ones; the 2 inputs and 2 outputs are added to them,
        // so "20 20" gives 4 layers with the hidden sizes at indexes 1 and 2.
        EXPECT_EQ(read.layer_count, 4);
        EXPECT_EQ(read.layer_sizes[1], 20);
        EXPECT_EQ(read.layer_sizes[2], 20);
        EXPECT_EQ(read.coord_mode, mode);
        EXPECT_EQ(read.shape, Custom);
        EXPECT_EQ(read.epsilon, 0.2);
        EXPECT_EQ(read.threshold, 0.125);
        EXPECT_EQ(read.time_spent, 0);
        const uint8_t colours[2][3] = {{0x10, 0x20, 0x30}, {0xA0, 0xB0, 0xC0}};
        // Compares the red, green and blue bytes and leaves any further byte of a colour out. The
        // command was given "a0B0c0", so hexadecimal digits of either case are covered.
        for (int c = 0; c < 2; ++c) EXPECT_EQ(memcmp(read.colours[c], colours[c], 3), 0) << "colour " << c;

        // The samples are exactly those hand-placed points at the fitted places would give.
        Network expected{};
        make_custom_network(expected, mode, fitted);
        ASSERT_EQ(read.point_count, expected.point_count);
        for (int32_t p = 0; p < read.point_count; ++p) {
            for (int v = 0; v < 2; ++v) {
                EXPECT_EQ(sample_inputs(read, p)[v], sample_inputs(expected, p)[v]) << "sample " << p;
                EXPECT_EQ(sample_targets(read, p)[v], sample_targets(expected, p)[v]) << "sample " << p;
            }
        }
        // Two networks were filled in this turn of the loop, one read and one built, and each
        // needs its own release before the next turn starts with new ones.
        release_network(expected);
        release_network(read);
    }
}

// The two commands give the same options in a different order and with the output name in a
// different place. Equal bytes therefore show that the seed fixes the weights, that the order of
// the words has no effect, and that nothing specific to a run, such as the output path, gets into
// the file.
TEST_F(Companion, NewTakesTheFormDefaultsAndASeedRepeatsTheWeights) {
    const std::string csv = scratch("defaults.csv");
    write_text_file(csv, "0,0,A\n1,1,B\n");
    const std::string first = scratch("first.vrt");
    const std::string second = scratch("second.vrt");
    ASSERT_EQ(run_vrt({"new", "--seed", "7", "--points", csv, "--layers", "3", first}).code, 0);
    ASSERT_EQ(run_vrt({"new", "--points", csv, second, "--layers", "3", "--seed", "7"}).code, 0);
    const std::string bytes = read_text_file(first);
    EXPECT_EQ(bytes, read_text_file(second));

    Network read{};
    // Decoded from the bytes already in memory, since the file lies in the scratch folder and not
    // under a name in neu/.
    ASSERT_TRUE(decode_network(read, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1.0));
    EXPECT_EQ(read.coord_mode, Cartesian);
    EXPECT_EQ(read.epsilon, 0.01);
    EXPECT_EQ(read.threshold, 0.05);
    const uint8_t colours[2][3] = {{0xFF, 0x80, 0x00}, {0x00, 0x80, 0xFF}};
    for (int c = 0; c < 2; ++c) EXPECT_EQ(memcmp(read.colours[c], colours[c], 3), 0) << "colour " << c;
    release_network(read);

    struct stat status;
    ASSERT_EQ(stat(first.c_str(), &status), 0);
    // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the file must have mode 0644. A file first made by mkstemp has mode 0600 and would
    // fail here unless its mode is widened.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

// ---- exit codes

TEST_F(Companion, ExitCodesTellUsageFromInput) {
    // Code 2 is for a command line that is wrong in itself, code 1 for a correct one whose files
    // cannot be read or written. The help and version requests end with 0.
    const std::string csv = scratch("codes.csv");
    write_text_file(csv, "0,0,A\n1,1,B\n");
    const std::string bad_csv = scratch("codes-bad.csv");
    write_text_file(bad_csv, "0,0,A\n1,1,B\n2,2,Z\n");
    const std::string out = scratch("codes.vrt");
    const std::string missing = "vrt-test-no-such-file";

    // Several rows of code 2 name files such as a.vrt that this test does not make. They still
    // expect 2 and not 1, so the options and the number of names have to be checked before a file
    // is opened.
    struct CodeCase {
        std::vector<std::string> words;
        int code;
    } cases[] = {
        {{"--help"}, 0},
        {{"help"}, 0},
        {{"map", "--help"}, 0},
        {{"--version"}, 0},
        {{}, 2},
        {{"train"}, 2},
        {{"--train"}, 2},
        {{"-t"}, 2},
        {{"new", "--points", csv, out}, 2},
        {{"new", "--layers", "4", out}, 2},
        {{"new", "--points", csv, "--layers", "4"}, 2},
        {{"new", "--points", csv, "--layers", "4", out, "extra.vrt"}, 2},
        {{"new", "--points", csv, "--layers", "4 x", out}, 2},
        {{"new", "--points", csv, "--layers", "0", out}, 2},
        {{"new", "--points", csv, "--layers", "4", "--epsilon", "fast", out}, 2},
        {{"new", "--points", csv, "--layers", "4", "--threshold", "-1", out}, 2},
        {{"new", "--points", csv, "--layers", "4", "--colours", "FF8000", out}, 2},
        {{"new", "--points", csv, "--layers", "4", "--colours", "FF800", "0080FF", out}, 2},
        {{"new", "--points", csv, "--layers", "4", "--seed", "-3", out}, 2},
        {{"new", "--points", csv, "--layers", "4", "--speed", out}, 2},
        {{"new", "--points", csv, "--layers"}, 2},
        {{"info"}, 2},
        {{"info", "a.vrt", "b.vrt"}, 2},
        {{"info", "--all", "a.vrt"}, 2},
        {{"map", "a.vrt"}, 2},
        {{"map", "a.vrt", "b.png", "--size", "0"}, 2},
        {{"map", "a.vrt", "b.png", "--size", "4097"}, 2},
        {{"accuracy"}, 2},
        {{"new", "--spirals", "0", "--layers", "4", out}, 2},
        {{"new", "--spirals", "1000001", "--layers", "4", out}, 2},
        {{"new", "--spirals", "20", "--points", csv, "--layers", "4", out}, 2},
        {{"new", "--points", csv, "--phase", "1", "--layers", "4", out}, 2},
        {{"new", "--spirals", "20", "--phase", "x", "--layers", "4", out}, 2},
        {{"new", "--spirals", "20", "--offset", "1.5", "--layers", "4", out}, 2},
        {{"train", "a.vrt", "b.vrt"}, 2},
        {{"train", "a.vrt", "--seconds", "0"}, 2},
        {{"train", "a.vrt", "--samples", "0"}, 2},
        {{"train", "a.vrt", "--cycle", "0"}, 2},
        {{"train", "a.vrt", "--epsilon", "-1"}, 2},
        {{"train", "a.vrt", "--out", ""}, 2},
        {{"neurons", "a.vrt"}, 2},
        {{"neurons", "a.vrt", "b.png", "--size", "1025"}, 2},
        {{"train", missing}, 1},
        {{"neurons", missing, scratch("codes.png")}, 1},
        {{"new", "--points", missing, "--layers", "4", out}, 1},
        {{"new", "--points", bad_csv, "--layers", "4", out}, 1},
        {{"new", "--points", csv, "--layers", "4", "vrt-test-no-such-folder/out.vrt"}, 1},
        {{"info", missing}, 1},
        {{"info", csv}, 1},
        {{"info", "neu"}, 1},
        {{"map", missing, scratch("codes.png")}, 1},
        {{"accuracy", missing}, 1},
    };
    for (const CodeCase& c : cases) {
        std::string line;
        // Each word is put between quotes, so that an empty word, or one with a blank inside such
        // as '4 x', can be recognised in a failure message.
        for (const std::string& w : c.words) line += "'" + w + "' ";
        SCOPED_TRACE(line);
        const RunResult run = run_vrt(c.words);
        EXPECT_EQ(run.code, c.code) << run.err;
        // Looking at the first word is valid here, because the row without words expects code 2
        // and takes the other branch.
        if (c.code == 0) {
            const char* expected = c.words[0] == "--version" ? "varentis-vrt " : "Usage: varentis-vrt";
            EXPECT_EQ(run.out.compare(0, strlen(expected), expected), 0) << run.out;
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.out, "");
            // 14 is the length of "varentis-vrt: ", the prefix that opens a message on standard
            // error.
            EXPECT_EQ(run.err.compare(0, 14, "varentis-vrt: "), 0) << run.err;
        }
        // A wrong command line is told in one line, the hint to --help included.
        if (c.code == 2) {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
        // All rows that name this output share one path and are expected to fail, so the path must
        // stay free after each run. A file left by one row would also fail the rows after it.
        EXPECT_EQ(access(out.c_str(), F_OK), -1) << "a refused command left its output";
    }
}

// The help text is made from the commands' option tables: each command's part names every
// option of its table on a line of its own, in the table's order, and no line is wider than a
// terminal of 80 columns (the text is UTF-8, a character a column).
TEST(CompanionHelp, EachCommandListsItsOptionsWithinEightyColumns) {
    const std::string help = help_text();
    // The condition itself moves end to the next line break, and the step starts the next line
    // after it. The width is counted in characters and not in bytes, so an accented letter stored
    // as two bytes takes one column.
    for (size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(count_characters(help.c_str() + start, end - start), 80u) << help.substr(start, end - start);
    }
    for (int32_t c = 0; c < kCommandEntryCount; ++c) {
        const CommandEntry& command = *kCommandEntries[c];
        SCOPED_TRACE(command.word);
        // The line break, the two blanks of indent and the blank after the word tie the match to
        // the head of a command's part. The same word inside a sentence or as the start of a
        // longer word is passed over.
        size_t at = help.find(std::string("\n  ") + command.word + " ");
        ASSERT_NE(at, std::string::npos);
        // The limit of this command's part: the head of the next command or, for the last one, the
        // first blank line after its own head.
        const size_t next = c + 1 < kCommandEntryCount
                                ? help.find(std::string("\n  ") + kCommandEntries[c + 1]->word + " ")
                                : help.find("\n\n", at + 1);
        for (int32_t o = 0; o < command.option_count; ++o) {
            // The search goes on from the previous option, so an option listed out of the table's
            // order is not found. A missing one gives npos, the largest size_t, which fails the
            // comparison with next, and the options after it fail with it. An option that takes
            // values must be followed by a blank, so that a longer name with the same beginning is
            // not accepted for it.
            at = help.find(std::string("\n      ") + command.options[o].name + (*command.options[o].values ? " " : ""), at);
            EXPECT_LT(at, next) << command.options[o].name;
        }
    }
}

// The help's texts (UTF-8) reach a terminal in its locale's encoding: unchanged in UTF-8, spelt
// in ASCII where the locale has nothing more, one '?' for a character it cannot spell and for a
// byte that is no character.
TEST(CompanionHelp, TextsReachTheTerminalInItsEncoding) {
    struct Case { const char* locale; const char* text; const char* shown; };
    // In the second row 0xC3 opens a two-byte character, but z cannot continue it: the byte
    // becomes one '?' and the z is kept. In the C locale the é is one '?' although it is two bytes
    // long, and the euro sign is spelt as EUR.
    const Case cases[] = {
        {"C.UTF-8", "Améliorer 5 €", "Améliorer 5 €"},
        {"C.UTF-8", "a\xC3z \xE9", "a?z ?"},
        {"C", "Améliorer 5 €", "Am?liorer 5 EUR"},
    };
    // Copied into a string because the text setlocale returns may be overwritten by the next call,
    // and the loop calls it again. The locale belongs to the whole process, so it is put back for
    // the tests that run after this one.
    const std::string before = setlocale(LC_ALL, nullptr);
    for (const Case& c : cases) {
        ASSERT_NE(setlocale(LC_ALL, c.locale), nullptr) << c.locale;
        EXPECT_EQ(utf8_to_terminal(c.text), c.shown) << c.locale << ": " << c.text;
    }
    setlocale(LC_ALL, before.c_str());
}

TEST_F(Companion, NamesAfterDoubleDashAreFilesEvenWithDashes) {
    const std::string csv = scratch("dashes.csv");
    write_text_file(csv, "0,0,A\n1,1,B\n");
    const std::string out = "--vrt-test-dashed.vrt";
    const RunResult run = run_vrt({"new", "--points", csv, "--layers", "2", "--", out});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run_vrt({"info", "--", out}).code, 0);
    // Without the double dash the same name is taken for an unknown option, so this is a usage
    // error although the file exists by now.
    EXPECT_EQ(run_vrt({"info", out}).code, 2);
}

// ---- info

TEST_F(Companion, InfoTellsTheSetItsCodingAndThePointsOfEachClassInEnglish) {
    Network spirals{};
    make_spiral_network(spirals, Cartesian);
    const std::string spiral_path = save(spirals, "vrt-test-info");
    // The network can go as soon as it is saved, since the command works from the file alone.
    release_network(spirals);
    Network custom{};
    make_custom_network(custom, Polar, kSomePoints);
    // 5 ms is 0.005 s, which the two decimals of the time print as 0.01 s.
    custom.time_spent = 5;
    custom.epsilon = 1e-7;  // what six decimals would show as 0
    const std::string custom_path = save(custom, "vrt-test-info-custom");
    release_network(custom);

    // The weights shown follow from the layers, without biases: 2 x 10 + 10 x 10 + 10 x 2 = 140
    // for the first file and 2 x 5 + 5 x 2 = 20 for the second. The lines on offset and phase
    // belong to the spirals and are missing for points of their own. An epsilon too small for six
    // decimals changes to exponent form.
    const struct {
        std::string path;
        const char* expected;
    } cases[] = {
        {spiral_path,
         "Hidden layers: 10 10\nHidden neurons: 20\nCoding: cartesian\n"
         "Training set: the two spirals, 194 points (97 of class A, 97 of class B)\nOffset: 0\nPhase: 0.000000\n"
         "Epsilon: 0.010000\nThreshold: 0.100000\nTime spent: 12.34 s\nWeights: 140\nFile size: 1196 bytes\n"
         "Format: VRTS\n"},
        {custom_path,
         "Hidden layers: 5\nHidden neurons: 5\nCoding: polar\n"
         "Training set: points of its own, 5 points (3 of class A, 2 of class B)\n"
         "Epsilon: 1e-07\nThreshold: 0.100000\nTime spent: 0.01 s\nWeights: 20\nFile size: 380 bytes\n"
         "Format: VRTS\n"},
    };
    for (const auto& c : cases) {
        const RunResult run = run_vrt({"info", c.path});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.err, "");
    }
}

// ---- accuracy

TEST_F(Companion, AccuracyCountsLargerOutputsAndMeasuresWithoutLearning) {
    // No hidden layer and the identity weights: output j = tanh(input j).
    Network network{};
    ASSERT_TRUE(build_network(network, "", 1.0));
    const double identity[4] = {1, 0, 0, 1};
    set_weight_list(network, identity);
    network.epsilon = 5.0;   // a learning pass would move the weights far
    network.threshold = 0.05;
    // As tanh is increasing, the larger input gives the larger output. The first two points are
    // thus right, the third has x > y but is of class 1, and the fourth has equal outputs, which
    // do not count as correct: 2 of 4.
    const std::vector<PlacedPoint> points = {{0.9, 0.1, 0}, {0.2, 0.8, 1}, {0.7, 0.3, 1}, {0.4, 0.4, 0}};
    ASSERT_TRUE(build_custom_set(network, points.data(), 4, Cartesian));
    const std::string path = save(network, "vrt-test-accuracy");

    // The error figure of one sample: the largest |(t - o)(1 - o^2)| of the two outputs; its
    // squared error: the mean of (t - o)^2 over them.
    double expected_sum = 0.0, expected_squares = 0.0;
    for (const PlacedPoint& p : points) {
        // The target is 1 at the output of the point's own class and 0 at the other one.
        const double target[2] = {p.point_class == 0 ? 1.0 : 0.0, p.point_class == 0 ? 0.0 : 1.0};
        const double input[2] = {p.x, p.y};
        double largest = 0.0;
        for (int j = 0; j < 2; ++j) {
            const double o = tanh(input[j]);
            // For the first point, o is tanh(0.9) = 0.716 at output 0, which gives 0.284 x 0.487 =
            // 0.138. Output 1 gives about 0.099, so 0.138 is the figure added for this sample.
            largest = std::max(largest, fabs((target[j] - o) * (1.0 - o * o)));
            // Halved because the figure is the mean over the two outputs; the division by the 4
            // samples comes in the checks.
            expected_squares += (target[j] - o) * (target[j] - o) / 2.0;
        }
        expected_sum += largest;
    }

    const AccuracyFigures figures = measure_accuracy(network);
    EXPECT_EQ(figures.sample_count, 4);
    EXPECT_EQ(figures.correct_count, 2);   // the third favours A, the fourth is a tie
    EXPECT_NEAR(figures.mean_error, expected_sum / 4, 1e-12);
    EXPECT_NEAR(figures.mean_squared_error, expected_squares / 4, 1e-12);
    // Compared byte by byte: with an epsilon of 5 even one correction of the weights would show
    // here.
    EXPECT_EQ(memcmp(weight_list(network).data(), identity, sizeof identity), 0);
    EXPECT_EQ(network.epsilon, 5.0);
    release_network(network);

    const RunResult run = run_vrt({"accuracy", path});
    ASSERT_EQ(run.code, 0) << run.err;
    char expected[160];
    // The command read the network from its file, so its figures must survive saving and loading.
    // %f rounds them to six decimals, while the figures measured directly were compared within
    // 1e-12.
    snprintf(expected, sizeof expected,
             "Accuracy: 50.00%% (2 of 4 samples)\nMean error: %f (threshold 0.050000)\nMean squared error: %f\n",
             expected_sum / 4, expected_squares / 4);
    EXPECT_EQ(run.out, expected);
}

// ---- map

// Runs the map command words (the picture's path last) and compares the picture with surface.
void expect_map_is(SDL_Surface* surface, const std::vector<std::string>& words) {
    const RunResult run = run_vrt(words);
    // A fatal failure here ends this helper and not the test that called it. It still keeps the
    // lines below from comparing a picture that was not written, or from reading pixels past a
    // picture of another size.
    ASSERT_EQ(run.code, 0) << run.err;
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_EQ(read_png_rgb(words.back(), width, height, rgb), 1);
    ASSERT_EQ(width, static_cast<png_uint_32>(surface->w));
    ASSERT_EQ(height, static_cast<png_uint_32>(surface->h));
    EXPECT_EQ(count_differences(surface, rgb), 0);
}

TEST_F(Companion, MapIsThePreviewOfTheNetworkPagePixelForPixel) {
    App app{};
    set_config_defaults(app.config);
    ASSERT_TRUE(start_video(app, kScreenWidth, kScreenHeight));
    ASSERT_TRUE(open_screens(app));
    // The element's own surface is used and not one made here, so the size and pixel format are
    // those the program draws its preview with.
    const int32_t preview = find_element(app.gui, 28);
    ASSERT_GE(preview, 0);
    SDL_Surface* surface = app.gui.elements[preview].image;
    ASSERT_EQ(surface->w, 400);
    ASSERT_EQ(surface->h, 400);

    for (CoordMode mode : {Cartesian, Polar}) {
        for (int spiral = 0; spiral < 2; ++spiral) {
            SCOPED_TRACE(std::string(mode == Polar ? "polar " : "cartesian ") + (spiral ? "spirals" : "custom"));
            Network network{};
            if (spiral) make_spiral_network(network, mode);
            if (!spiral) make_custom_network(network, mode, kSomePoints);
            const std::string path = save(network, "vrt-test-map");
            // Drawn from the network in memory, whereas the command draws from the saved file.
            // Equal pixels therefore also show that saving kept what the picture depends on.
            draw_preview(network, surface, 1);
            release_network(network);

            expect_map_is(surface, {"map", path, scratch("map.png")});
        }
    }
    // The gui is taken down before the video it was made in. The surface belongs to one of its
    // elements, so it is not passed to SDL_FreeSurface as the surfaces made by the next two tests
    // are.
    destroy_gui(app.gui);
    stop_video(app.gui);
}

TEST_F(Companion, MapSizeIsTheSideOfThePicture) {
    Network network{};
    make_custom_network(network, Polar, kSomePoints);
    const std::string path = save(network, "vrt-test-size");
    // 57 is odd and does not divide 400, so a step or a size fixed for the 400 pixel preview would
    // show up as differing pixels.
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 57, 57, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(surface, nullptr);
    draw_preview(network, surface, 1);
    release_network(network);

    expect_map_is(surface, {"map", "--size", "57", path, scratch("size.png")});
    SDL_FreeSurface(surface);
}

TEST_F(Companion, MapMarksClassesInTheirColoursWithADarkOutline) {
    Network network{};
    make_custom_network(network, Cartesian, kSomePoints);
    const std::string path = save(network, "vrt-test-marks");
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 400, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(surface, nullptr);
    // The rows come first and the marks second, because the marks lie over the map: rows drawn
    // afterwards would cover them.
    draw_preview_rows(kernel_table(), network, surface, 1, 0, preview_row_count(surface, 1));
    const int32_t side = class_mark_side(400);
    EXPECT_EQ(side, 7);
    mark_preview_classes(network, surface, side);
    expect_map_is(surface, {"map", path, "--marks", "class", scratch("marks.png")});

    // Each sample's mark: its class's colour inside, dark grey at its corners.
    for (const PlacedPoint& p : kSomePoints) {
        // Rows of the picture run downwards while y runs upwards, hence 1 - y. The point (0.25,
        // 0.75) lands on pixel (100, 100).
        const int x = static_cast<int>(400 * p.x), y = static_cast<int>(400 * (1.0 - p.y));
        const SDL_Color inside = colour_at(surface, x, y);
        const uint8_t* expected = network.colours[p.point_class];
        EXPECT_EQ(inside.r, expected[0]);
        EXPECT_EQ(inside.g, expected[1]);
        EXPECT_EQ(inside.b, expected[2]);
        // With a side of 7 the half is 3, so the corner of the mark centred on (100, 100) is pixel
        // (97, 97).
        const SDL_Color corner = colour_at(surface, x - side / 2, y - side / 2);
        EXPECT_EQ(corner.r, 0x20);
        EXPECT_EQ(corner.b, 0x20);
    }
    release_network(network);
    SDL_FreeSurface(surface);
    // An unknown kind of mark is an error of the command line, so the code is 2 although the
    // network file is good.
    EXPECT_EQ(run_vrt({"map", path, scratch("marks.png"), "--marks", "blue"}).code, 2);
}

TEST_F(Companion, NewTellsTheClassesWarnsOfOneClassAndReadsDecimalCommas) {
    // The three rows use a semicolon, a comma and a blank as separator. The last two are accepted
    // with code 0, so points of one class, or a single point, lead to a warning and not to a
    // refusal.
    const struct {
        const char* text;
        const char* out;   // the line of the classes
        const char* err;   // the warning, or ""
    } cases[] = {
        {"0;0;-1\n1;1;1\n", "classes: A is \"-1\" (1 point), B is \"1\" (1 point)", ""},
        {"0,0,B\n1,1,B\n", "classes: B is \"B\" (2 points)", "every point is of class B"},
        {"0.5 0.5 A\n", "classes: A is \"A\" (1 point)", "a single point"},
    };
    const std::string csv = scratch("mapping.csv");
    const std::string out = scratch("mapping.vrt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write_text_file(csv, c.text);
        // Both numbers carry a decimal comma: "0,25" must read as 0.25 and "1,5e-1" as 0.15. Each
        // row writes to the same output, so each run after the first also replaces an existing
        // file.
        const RunResult run = run_vrt({"new", "--points", csv, "--layers", "3", "--epsilon", "0,25", "--threshold",
                                       "1,5e-1", out});
        ASSERT_EQ(run.code, 0) << run.err;
        // Compares just the beginning of the output. The 2 counts the colon and the blank between
        // the file's name and the line of the classes.
        EXPECT_EQ(run.out.compare(0, csv.size() + 2 + strlen(c.out), csv + ": " + c.out), 0) << run.out;
        if (*c.err) {
            EXPECT_NE(run.err.find(std::string("warning: ") + csv + ": " + c.err), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.err, "");
        }
        Network read{};
        const std::string bytes = read_text_file(out);
        ASSERT_TRUE(decode_network(read, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1.0));
        EXPECT_EQ(read.epsilon, 0.25);
        EXPECT_EQ(read.threshold, 0.15);
        release_network(read);
    }
}

// ---- writing outputs

// Every file the companion takes or writes by name, and the runs an attacker or a busy classroom
// makes: a FIFO, a device, a folder or a dangling link where a file is wanted, a network whose
// error is NaN, an output that cannot be written, labels holding escape sequences, a sheet too
// large for memory, subnormal and NaN coordinates. Each answers at once (run_vrt's alarm fails
// a run that waits) with its code and its reason, and leaves the files it was given as they were.
TEST_F(Companion, HostileFilesAndRunsAreAnsweredAtOnceWithTheirReason) {
    Network network{};
    make_custom_network(network, Cartesian, kSomePoints);
    const std::string good = save(network, "vrt-test-good");
    // One weight that is not a number is enough, as it makes every sum it enters not a number as
    // well. It is set after the good file is saved, so the two files differ in this weight alone.
    layer_weights(network, 1)[0] = std::nan("");
    const std::string not_a_number = save(network, "vrt-test-nan");
    release_network(network);
    // Kept to prove at the end that no run wrote into the files it was given.
    const std::string good_bytes = read_text_file(good);
    const std::string nan_bytes = read_text_file(not_a_number);

    struct Special {
        const char* name;
        std::function<bool(const std::string&)> lay;
        const char* as_input;   // the reason for a file to read
        const char* as_output;  // the reason for a file to write; null when it is replaced
    };
    const Special specials[] = {
        {"FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }, "not a regular file",
         "not a regular file"},
        {"link to /dev/null", [](const std::string& p) { return symlink("/dev/null", p.c_str()) == 0; },
         "not a regular file", "not a regular file"},
        {"folder", [](const std::string& p) { return mkdir(p.c_str(), 0755) == 0; }, "not a regular file",
         "Is a directory"},
        {"dangling link", [](const std::string& p) { return symlink("nowhere", p.c_str()) == 0; },
         "No such file or directory", nullptr},
    };
    for (const Special& k : specials) {
        SCOPED_TRACE(k.name);
        // One path serves all four kinds in turn, so it has to be free again before the next kind
        // is laid.
        const std::string path = scratch("special");
        ASSERT_TRUE(k.lay(path));
        const std::vector<std::vector<std::string>> reading = {
            {"info", path}, {"accuracy", path}, {"map", path, scratch("m.png")},
            {"neurons", path, scratch("n.png")}, {"train", path, "--samples", "100"},
            {"new", "--points", path, "--layers", "3", scratch("n.vrt")}};
        for (const std::vector<std::string>& words : reading) {
            const RunResult run = run_vrt(words);
            EXPECT_EQ(run.code, 1) << words[0];
            EXPECT_NE(run.err.find(path + ": " + k.as_input), std::string::npos) << words[0] << ": " << run.err;
        }
        // Tested apart from the list above because a font's message puts its own words between the
        // path and the reason.
        const RunResult font = run_vrt({"neurons", good, scratch("n.png"), "--font", path});
        EXPECT_EQ(font.code, 1);
        EXPECT_NE(font.err.find(path + ": not a font that can be read: " + k.as_input), std::string::npos) << font.err;
        const std::vector<std::vector<std::string>> writing = {
            {"train", good, "--samples", "100", "--out", path},
            {"train", good, "--samples", "100", "--curve", path, "--out", scratch("trained.vrt")},
            {"map", good, path}};
        for (const std::vector<std::string>& words : writing) {
            const RunResult run = run_vrt(words);
            if (!k.as_output) {
                // A dangling link is replaced, so the run goes through. For train both 0 and 3 are
                // accepted, because 100 samples may or may not be enough to reach the threshold.
                // The path then holds a regular file, so it is removed and the link laid again for
                // the next command.
                EXPECT_TRUE(run.code == 0 || run.code == 3) << words[0] << ": " << run.err;
                ASSERT_EQ(remove(path.c_str()), 0);
                ASSERT_TRUE(k.lay(path));
                continue;
            }
            EXPECT_EQ(run.code, 1) << words[0];
            EXPECT_NE(run.err.find(path + ": " + k.as_output), std::string::npos) << words[0] << ": " << run.err;
            // The word belongs to the report of a training run. Its absence shows that the output
            // was refused before time was spent on training.
            EXPECT_EQ(run.err.find("reached"), std::string::npos) << "no training before the refusal";
        }
        EXPECT_EQ(read_text_file(good), good_bytes);
        // Works for the folder too: on POSIX, remove deletes an empty directory as well as a file.
        ASSERT_EQ(remove(path.c_str()), 0);
    }

    const std::string csv = scratch("hostile.csv");
    const std::string out = scratch("hostile.vrt");
    const std::string wide = scratch("wide.vrt");
    // One layer of 10 and thirteen layers of 1. The two sheet rows use this same file: tiles of
    // 1024 go past the memory bound while tiles of 64 fit, so the refusal depends on the size of
    // the sheet and not on the network.
    ASSERT_EQ(run_vrt({"new", "--spirals", "10", "--layers", "10 1 1 1 1 1 1 1 1 1 1 1 1 1", wide}).code, 0);
    struct Case {
        const char* name;
        const char* points;  // the points file written first, or null
        std::vector<std::string> words;
        int code;
        const char* said;      // in standard error, or standard output for new
        const char* not_said;  // in neither
    };
    // Besides 0, 1 and 2, train ends with 3 when its samples run out before the threshold and with
    // 4 when the error is not a number. The rows with a billion samples expect an output to be
    // refused before training, as the run would otherwise go on until the alarm. "2000 2000" makes
    // 4000 + 4000000 + 4000 = 4008000 weights, just over the limit.
    const Case cases[] = {
        {"a NaN error", nullptr, {"train", not_a_number, "--samples", "1000"}, 4,
         "the error is not a number; nothing written", "Threshold reached"},
        {"a NaN error before the threshold", nullptr, {"train", not_a_number, "--threshold", "1e9"}, 4,
         "the error is not a number", "Threshold reached"},
        {"layers separated by commas", nullptr, {"new", "--spirals", "10", "--layers", "10,10", out}, 2,
         "--layers: separate the layers with spaces ('10,10')", "points"},
        {"a layer of 0 neurons", nullptr, {"new", "--spirals", "10", "--layers", "4 0", out}, 2,
         "--layers: a layer cannot have 0 neurons ('0')", "points"},
        {"too many weights", nullptr, {"new", "--spirals", "10", "--layers", "2000 2000", out}, 2,
         "--layers: more than 4000000 weights", "points"},
        {"a threshold of 2", nullptr, {"train", good, "--threshold", "2", "--out", scratch("t2.vrt")}, 0,
         "warning: a threshold of 2 or more is met by the first cycle", "epsilon 0"},
        {"epsilon 0", nullptr, {"train", good, "--epsilon", "0", "--samples", "100", "--out", scratch("e0.vrt")}, 3,
         "warning: epsilon 0 changes no weight", "threshold of 2"},
        {"an output folder that is missing", nullptr,
         {"train", good, "--samples", "1000000000", "--out", scratch("none/out.vrt")}, 1,
         "No such file or directory; nothing done", "samples"},
        {"a curve in a missing folder", nullptr,
         {"train", good, "--samples", "1000000000", "--curve", scratch("none/c.png")}, 1,
         "No such file or directory; nothing done", "samples"},
        {"labels holding escape sequences", "0,0,\x1B[1mA\x07\n1,1,\x1B[2J\xC2\x9B\n", {"new", "--points", csv, "--layers", "3", out}, 0,
         "A is \"\\x1B[1mA\\x07\" (1 point), B is \"\\x1B[2J\\xC2\\x9B\"", "\x1B"},
        {"a third label holding escapes", "0,0,A\n1,1,B\n2,2,\x1B[31mC\n", {"new", "--points", csv, "--layers", "3", out}, 1,
         "a third class '\\x1B[31mC'", "\x1B"},
        {"a sheet beyond the memory bound", nullptr, {"neurons", wide, scratch("wide.png"), "--size", "1024"}, 1,
         "the sheet would be 10318 x 16222 pixels and take 1118 MB, more than the bound of 256 MB", nullptr},
        {"the same sheet of small tiles", nullptr, {"neurons", wide, scratch("wide.png"), "--size", "64"}, 0, "", nullptr},
        {"subnormal coordinates", "1e-320,0,A\n1,1,B\n", {"new", "--points", csv, "--layers", "3", out}, 0,
         "classes: A is", nullptr},
        {"a NaN first line", "nan,0.5,A\n1,1,B\n", {"new", "--points", csv, "--layers", "3", out}, 1,
         "hostile.csv:1: x and y must be finite numbers", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.points) write_text_file(csv, c.points);
        const RunResult run = run_vrt(c.words);
        EXPECT_EQ(run.code, c.code) << run.err;
        // Both streams are searched together, because new reports its classes on standard output
        // while warnings and refusals go to standard error. Joining them also lets the unwanted
        // text be ruled out in both at once.
        EXPECT_NE((run.err + run.out).find(c.said), std::string::npos) << run.err << run.out;
        if (c.not_said) {
            EXPECT_EQ((run.err + run.out).find(c.not_said), std::string::npos) << run.err << run.out;
        }
    }
    EXPECT_EQ(read_text_file(not_a_number), nan_bytes) << "a NaN run writes nothing";
    EXPECT_EQ(read_text_file(good), good_bytes);
}

TEST_F(Companion, OutputsReplaceTheNameNotWhatItPointsTo) {
    Network network{};
    make_custom_network(network, Cartesian, kSomePoints);
    const std::string path = save(network, "vrt-test-replace");
    release_network(network);

    // A folder of its own, so that no other test's files are seen in it.
    const std::string folder = scratch("replace");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);

    // A link at the output name is replaced by the picture; the file it pointed to stays.
    const std::string target = scratch("replace/kept.txt");
    write_text_file(target, "keep me");
    const std::string link = scratch("replace/link.png");
    // The link's target is relative and is resolved from the folder the link lies in, so it points
    // to the file just written there.
    ASSERT_EQ(symlink("kept.txt", link.c_str()), 0);
    ASSERT_EQ(run_vrt({"map", path, link}).code, 0);
    EXPECT_EQ(read_text_file(target), "keep me");
    struct stat status;
    // lstat looks at the name itself. stat would follow a link that was still there and report the
    // regular file behind it, and the check would pass wrongly.
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));

    // An output that cannot take the file's place is refused and nothing is left behind.
    const std::string inner = scratch("replace/folder.png");
    // A regular file cannot be renamed over a folder, so this run must fail when its output is put
    // in place, and the message has to name that output.
    ASSERT_EQ(mkdir(inner.c_str(), 0755), 0);
    const RunResult run = run_vrt({"map", path, inner});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(inner), std::string::npos) << run.err;
    DIR* listing = opendir(folder.c_str());
    ASSERT_NE(listing, nullptr);
    for (const dirent* entry = readdir(listing); entry; entry = readdir(listing)) {
        // A name that starts with the temporary prefix would be a half-made output the failed run
        // did not remove. The folder belongs to this test alone, so such a name could come only
        // from the two runs above.
        EXPECT_NE(strncmp(entry->d_name, kTemporaryPrefix, strlen(kTemporaryPrefix)), 0) << "left behind: " << entry->d_name;
    }
    closedir(listing);
}

}  // namespace

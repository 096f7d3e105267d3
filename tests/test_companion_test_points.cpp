// The companion and points held out of training: new with a test share or a test file, the
// figures of accuracy, info and train on both sets, the curve kept in the file, export, and the
// test points ringed on the map; damaged version 2 files refused with their reason.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "net/kernel.h"
#include "net/learning_curve.h"
#include "net/measure.h"
#include "net/network.h"
#include "sets/custom_set.h"
#include "sets/network_file.h"
#include "sets/network_recipe.h"
#include "tests/companion_fixture.h"
#include "tests/gui_fixture.h"
#include "view/preview.h"
#include "vrt/learning_curve.h"
#include "vrt/map_command.h"
#include "vrt/terminal_text.h"
#include "vrt/training_run.h"

namespace {

// The network of a file, with what the read found.
void read_network(const std::string& path, Network& network, FileDetails& details) {
    // The ASSERT leaves this helper alone and the calling test goes on, so a file that cannot be
    // decoded also shows as failed figures in the caller.
    const std::string text = read_text_file(path);
    ASSERT_TRUE(decode_network(network, reinterpret_cast<const uint8_t*>(text.data()), text.size(), 1.0,
                               FileBounds{}, &details))
        << path;
}

// Placed points of which points 1 and 3 are test points.
const std::vector<PlacedPoint> kMarkedPoints = {
    {0.2, 0.7, 0}, {0.8, 0.3, 1, true}, {0.4, 0.1, 1}, {0.6, 0.9, 0, true}, {0.1, 0.4, 0}, {0.9, 0.6, 1}};

// Each case runs the command and reads its file back, so the counts checked are those a later
// command would find. The second half compares a whole file with make_network's, then checks where
// the points of a test file land.
TEST_F(Companion, NewHoldsOutTheShareOrTheTestFileAsTheRecipeDoes) {
    // cat comes first here and so becomes class A; the test file begins with dog, which would swap
    // the classes if its labels were numbered apart.
    write_text_file(scratch("train.csv"), "x;y;kind\n0;0;cat\n4;4;dog\n2;1;cat\n1;3;dog\n");
    write_text_file(scratch("test.csv"), "9,1,dog\n3,3,dog\n-2,0,cat\n");  // the labels met the other way
    write_text_file(scratch("plain.csv"), "0,0,A\n1,0,B\n0,1,A\n1,1,B\n");
    const std::string out = scratch("made.vrt");
    struct Case {
        const char* what;
        std::vector<std::string> words;
        int32_t training, tests;
    };
    // The share is rounded to whole points: 30 % of 194 is 58.2, so 58 are held out and 136 remain
    // for training. With a test file nothing is taken from the training file, whose 4 points all
    // stay.
    const Case cases[] = {
        {"spirals, 30 %", {"--spirals", "194", "--polar", "--test-share", "30"}, 136, 58},
        {"spirals, 0 %: no test set", {"--spirals", "50", "--test-share", "0"}, 50, 0},
        {"a points file, 50 %", {"--points", scratch("plain.csv"), "--test-share", "50"}, 2, 2},
        {"a points file and a test file", {"--points", scratch("train.csv"), "--test", scratch("test.csv")}, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> words = {"new", "--layers", "4", "--seed", "9", out};
        // The case's words go in just after "new", which keeps the output path as the last word.
        words.insert(words.begin() + 1, c.words.begin(), c.words.end());
        const RunResult run = run_vrt(words);
        ASSERT_EQ(run.code, 0) << run.err;
        Network made{};
        FileDetails details;
        read_network(out, made, details);
        EXPECT_EQ(made.point_count, c.training);
        EXPECT_EQ(made.test_count, c.tests);
        // A network without test points keeps the older format; holding out even one point calls
        // for version 2.
        EXPECT_EQ(details.format, c.tests ? FormatVersion2 : FormatVrts);
        const std::string held_out = c.tests ? "; " + std::to_string(c.tests) + " test points held out" : "";
        // Layers 2, 4 and 2 without bias give 2 * 4 + 4 * 2 = 16 weights. The line break is part
        // of the text looked for, so in the case without a test set the line must end right after
        // "weights".
        EXPECT_NE(run.out.find("16 weights" + held_out + "\n"), std::string::npos) << run.out;
    }

    // The spirals' share is the recipe's: the same file as the creation form's.
    NetworkRecipe recipe;
    // The files are compared byte for byte, so each field here has to equal what the command uses,
    // including epsilon and threshold, which its words leave to their defaults.
    recipe.layers = "4";
    recipe.has_seed = true;
    recipe.seed = 9;
    recipe.point_count = 194;
    recipe.mode = Polar;
    recipe.test_percent = 30;
    recipe.epsilon = 0.01;
    recipe.threshold = 0.05;
    Network expected{};
    ASSERT_EQ(make_network(recipe, expected), MakeOk);
    // This writes over the file left by the last case of the loop.
    ASSERT_EQ(run_vrt({"new", "--spirals", "194", "--polar", "--test-share", "30", "--layers", "4", "--seed", "9", out})
                  .code, 0);
    std::vector<uint8_t> bytes;
    encode_network(expected, bytes);
    // Equal bytes mean the same points, the same choice of held out points and the same first
    // weights, so the order in which random numbers are drawn counts too.
    EXPECT_EQ(read_text_file(out), std::string(bytes.begin(), bytes.end()));

    // The test file's labels keep the classes of the training file's, both fitted together:
    // x from -2 to 9, y from 0 to 4 (the box 11 wide, y centred).
    Network both{};
    FileDetails details;
    ASSERT_EQ(run_vrt({"new", "--points", scratch("train.csv"), "--test", scratch("test.csv"), "--layers", "",
                       "--seed", "1", out}).code, 0);
    read_network(out, both, details);
    ASSERT_EQ(both.test_count, 3);
    // Each row is x, y and class. The box is 11 on a side and y spans 4, so (11 - 4) / 2 = 3.5 is
    // added below: (9, 1) becomes ((9 + 2) / 11, (1 + 3.5) / 11) = (1, 0.409). Fitted to the
    // training points alone, whose x runs from 0 to 4, this point would fall outside the square.
    const double expected_tests[3][3] = {{11.0 / 11, (1 + 3.5) / 11, 1}, {5.0 / 11, (3 + 3.5) / 11, 1},
                                          {0.0, 3.5 / 11, 0}};
    for (int32_t t = 0; t < 3; ++t) {
        EXPECT_NEAR(test_inputs(both, t)[0], expected_tests[t][0], 1e-12) << "test point " << t;
        EXPECT_NEAR(test_inputs(both, t)[1], expected_tests[t][1], 1e-12) << "test point " << t;
        // dog is class 1 and cat class 0, as numbered by the training file.
        EXPECT_EQ(is_class_a(test_targets(both, t)), expected_tests[t][2] == 0) << "test point " << t;
    }
    // One role for each point, 1 for a test point: the four of the training file come first, then
    // the three of the test file.
    EXPECT_EQ(both.roles, (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 1}));
}

// Words that do not go together or a value out of range end with code 2, an input file that cannot
// be read with code 1. In each case the message must name the cause and no network may be written.
TEST_F(Companion, NewRefusesTestOptionsItCannotHonour) {
    write_text_file(scratch("p.csv"), "0,0,A\n1,1,B\n");
    const struct {
        std::vector<std::string> words;
        int code;
        const char* said;
    } cases[] = {
        {{"--spirals", "20", "--test", scratch("p.csv")}, 2, "--test goes with --points"},
        {{"--spirals", "20", "--test-share", "91"}, 2, "--test-share wants a whole number from 0 to 90: 91"},
        {{"--spirals", "20", "--test-share", "1.5"}, 2, "--test-share wants"},
        {{"--points", scratch("p.csv"), "--test", scratch("none.csv")}, 1, "none.csv"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"new", "--layers", "3", scratch("refused.vrt")};
        words.insert(words.begin() + 1, c.words.begin(), c.words.end());
        const RunResult run = run_vrt(words);
        EXPECT_EQ(run.code, c.code) << c.said;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // The output path is the same in all the cases, so it is looked at after each run to tie a
        // written file to the case that wrote it.
        EXPECT_EQ(read_text_file(scratch("refused.vrt")), "") << "nothing written";
    }
}

// The expected text is built from the same measures in-process, so the test fixes the wording, the
// layout and which set each figure belongs to rather than the figures themselves.
TEST_F(Companion, AccuracyAndInfoReportTheTestSetApartAndInfoItsSections) {
    Network network{};
    make_custom_network(network, Cartesian, kMarkedPoints);
    const std::string path = save(network, "vrt-test-held");
    // Without a second argument the measure is of the training points; TestPoint asks for the held
    // out ones.
    const AccuracyFigures training = measure_accuracy(network);
    const AccuracyFigures test = measure_accuracy(network, TestPoint);
    std::vector<uint8_t> bytes;
    encode_network(network, bytes);

    const RunResult accuracy = run_vrt({"accuracy", path});
    ASSERT_EQ(accuracy.code, 0) << accuracy.err;
    char expected[512];
    // The percentages come from the counts: with 4 training points each correct one is worth 100 /
    // 4 = 25 %, with 2 test points 50 %. Three correct training points give 75.00%.
    snprintf(expected, sizeof expected,
             "Accuracy: %.2f%% (%d of 4 samples)\nMean error: %f (threshold 0.100000)\nMean squared error: %f\n"
             "Test accuracy: %.2f%% (%d of 2 samples)\nTest mean error: %f\nTest mean squared error: %f\n",
             25.0 * training.correct_count, training.correct_count, training.mean_error,
             training.mean_squared_error, 50.0 * test.correct_count, test.correct_count, test.mean_error,
             test.mean_squared_error);
    // The whole output is compared, so a line added to the command has to be added here as well.
    EXPECT_EQ(accuracy.out, expected);

    const RunResult info = run_vrt({"info", path});
    ASSERT_EQ(info.code, 0) << info.err;
    // What surrounds the network's own bytes: a file header of 16, two section headers of 12, the
    // checksum of 4 at the end, and the content of TEST, 4 bytes plus one role for each of the 6
    // points. A change to the layout of the file has to be followed here.
    const size_t network_bytes = bytes.size() - 16 - 12 - 12 - 4 - (4 + 6);
    const std::string sections = "Format: version 2, 2 sections\nSection NETW: the network, " +
                                 std::to_string(network_bytes) + " bytes, must be understood\n" +
                                 "Section TEST: the roles of the points, 10 bytes, must be understood\n";
    // Points 0 and 4 are the training points of class A, 2 and 5 those of class B; of the test
    // points, 1 is of class B and 3 of class A.
    EXPECT_NE(info.out.find("Training set: points of its own, 4 points (2 of class A, 2 of class B)\n"
                            "Test set: 2 points held out of training (1 of class A, 1 of class B)\n"),
              std::string::npos)
        << info.out;
    // The sections must be the last lines. The difference of the sizes below is unsigned, so a
    // shorter output would wrap it round and make substr throw; the ASSERT ends the test first.
    ASSERT_GE(info.out.size(), sections.size());
    EXPECT_EQ(info.out.substr(info.out.size() - sections.size()), sections);

    // A section of a later version, which may be skipped, is listed with its tag made printable.
    std::vector<uint8_t> later(bytes.begin(), bytes.end() - 4);
    // Four bytes of tag, the value 1 that marks a section as one to skip when unknown, the length
    // 2, then the two bytes of content. The tag is the terminal sequence that clears the screen,
    // so it must be listed as \x1B[2J and not sent as it is.
    const uint8_t section[] = {0x1B, '[', '2', 'J', 1, 0, 0, 0, 2, 0, 0, 0, 7, 7};
    // The old checksum was left off the copy, so the new section follows the last one directly and
    // the checksum can be put back at the end.
    later.insert(later.end(), section, section + sizeof section);
    later[12] = 3;  // the section count
    // The size in the header counts the whole file, with the 4 bytes of checksum still to come. It
    // is stored low byte first, and two bytes are enough as long as the file stays below 65536.
    later[8] = static_cast<uint8_t>(later.size() + 4);
    later[9] = static_cast<uint8_t>((later.size() + 4) >> 8);
    // Computed last, since it covers the header with its new size and section count. Changing a
    // byte after this would have the file refused for its checksum instead of listed.
    const uint32_t checksum = file_checksum(later.data(), later.size());
    for (int b = 0; b < 4; ++b) later.push_back(static_cast<uint8_t>(checksum >> (8 * b)));
    write_text_file(scratch("later.vrt"), std::string(later.begin(), later.end()));
    const RunResult listed = run_vrt({"info", scratch("later.vrt")});
    ASSERT_EQ(listed.code, 0) << listed.err;
    EXPECT_NE(listed.out.find("Format: version 2, 3 sections\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("Section \\x1B[2J: unknown, 2 bytes, may be skipped\n"), std::string::npos) << listed.out;
}

// One flipped bit must stop all the commands that read a network in the same way: code 1, the same
// single line on the error output, and the file left as it was.
TEST_F(Companion, ADamagedVersion2FileIsRefusedWithItsReasonByEveryCommand) {
    Network network{};
    make_custom_network(network, Polar, kMarkedPoints);
    std::vector<uint8_t> bytes;
    encode_network(network, bytes);
    // The file header and the first section header take 16 + 12 = 28 bytes, so byte 40 lies in the
    // content of the first section. Flipping one bit always changes the byte, whatever its value.
    bytes[40] ^= 1;  // in the network section: the checksum no longer matches
    const std::string path = scratch("abime.vrt");
    write_text_file(path, std::string(bytes.begin(), bytes.end()));
    // The reason has accented letters, so it goes through utf8_to_terminal to be compared in the
    // form in which the terminal receives it.
    const std::string said =
        "varentis-vrt: " + path + ": " + utf8_to_terminal("damaged network file: somme de contrôle fausse") + "\n";
    const std::vector<std::vector<std::string>> commands = {
        {"info", path}, {"accuracy", path}, {"train", path, "--samples", "10"}, {"map", path, scratch("m.png")},
        {"neurons", path, scratch("n.png")}, {"export", path, "--points", scratch("p.csv")}};
    for (const std::vector<std::string>& words : commands) {
        SCOPED_TRACE(words[0]);
        const RunResult run = run_vrt(words);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, said);
        // This matters most for train, which writes its result over the file it was given.
        EXPECT_EQ(read_text_file(path), std::string(bytes.begin(), bytes.end()));
    }
}

// The pixels of the picture at path that have exactly the colour rgb.
int64_t pixels_of(const std::string& path, uint32_t rgb) {
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> pixels;
    // -1 sets an unreadable picture apart from one without the colour: it fails both a check for
    // more than 0 and a check for exactly 0.
    if (!read_png_rgb(path, width, height, pixels)) return -1;
    int64_t count = 0;
    for (size_t p = 0; p + 2 < pixels.size(); p += 3) {
        // rgb is 0xRRGGBB and the shift is done before the mask: 0x204060 is compared as 0x20,
        // 0x40, 0x60.
        count += pixels[p] == (rgb >> 16 & 0xFF) && pixels[p + 1] == (rgb >> 8 & 0xFF) && pixels[p + 2] == (rgb & 0xFF);
    }
    return count;
}

// The weights trained by the command must equal those of a network that never had test points,
// which shows that the held out points influence neither the steps nor the random order of the
// samples.
TEST_F(Companion, TrainLearnsTheTrainingPointsAloneAndKeepsTheCurveInTheFile) {
    Network network{};
    make_custom_network(network, Cartesian, kMarkedPoints);
    // No mean error falls below 0, so training runs to its limit of samples and the command ends
    // with code 3.
    network.threshold = 0.0;  // trained to the sample limit
    const std::string path = save(network, "vrt-test-train-held");
    const RunResult first = run_vrt({"train", path, "--seed", "5", "--samples", "3000", "--cycle", "50", "--curve",
                                     scratch("curve.png")});
    ASSERT_EQ(first.code, 3) << first.err;
    EXPECT_NE(first.err.find("accuracy"), std::string::npos);
    EXPECT_NE(first.err.find("; on the test points mean squared error "), std::string::npos) << first.err;

    // The same training in-process of the training points alone, from the same seed.
    Network alone = network;
    // The samples, the roles and the count describe the same test set and have to be cleared
    // together.
    alone.test_samples.clear();
    alone.roles.clear();
    alone.test_count = 0;
    // Seeded right before the training: any random number drawn in between would shift the order
    // of the samples, and the weights would no longer be equal.
    srand(5);
    // The cycle of 50 and the limit of 3000 are those given to the command.
    const TrainPlan plan{50, 0.0, 3000, nullptr, nullptr};
    run_training(alone, plan);
    Network trained{};
    FileDetails details;
    read_network(path, trained, details);
    // Compared exactly: the same operations in the same order give the same doubles, and the file
    // must keep them without rounding.
    EXPECT_EQ(weight_list(trained), weight_list(alone));
    EXPECT_EQ(trained.test_samples, network.test_samples);
    ASSERT_TRUE(details.has_curve);
    const LearningCurve first_curve = details.curve;
    ASSERT_FALSE(first_curve.points.empty());
    EXPECT_EQ(first_curve.last.samples, 3000);
    EXPECT_FALSE(std::isnan(first_curve.points.back().test_squared_error));
    // The last point of the curve is measured on the final weights, so measuring the network read
    // back must give the very same number.
    EXPECT_EQ(first_curve.points.back().test_squared_error, measure_outputs(trained, TestPoint).mean_squared_error);
    EXPECT_GT(pixels_of(scratch("curve.png"), kCurveTest), 0) << "the test line";

    // A second training goes on along the same curve.
    ASSERT_EQ(run_vrt({"train", path, "--seed", "6", "--samples", "1000", "--cycle", "50"}).code, 3);
    Network again{};
    read_network(path, again, details);
    ASSERT_TRUE(details.has_curve);
    // The first point is still that of the first run, and the count of samples goes on from it:
    // 3000 + 1000 = 4000.
    EXPECT_EQ(details.curve.points.front().samples, first_curve.points.front().samples);
    EXPECT_EQ(details.curve.last.samples, 4000);

    // Without test points the file stays VRTS and the curve has no test line.
    Network plain{};
    ASSERT_TRUE(build_network(plain, "6", 1.0));
    const std::vector<PlacedPoint> points = {{0.2, 0.7, 0}, {0.8, 0.3, 1}};
    ASSERT_TRUE(build_custom_set(plain, points.data(), 2, Cartesian));
    // As above, so that the run ends at its 500 samples with code 3.
    plain.threshold = 0.0;
    const std::string plain_path = save(plain, "vrt-test-train-plain");
    ASSERT_EQ(run_vrt({"train", plain_path, "--samples", "500", "--curve", scratch("plain.png")}).code, 3);
    EXPECT_EQ(read_text_file(plain_path).substr(0, 4), "VRTS");
    // 0 and not -1, so the picture was written and could be read.
    EXPECT_EQ(pixels_of(scratch("plain.png"), kCurveTest), 0);
}

// The files are compared as whole texts: the number format, the line ends and the order of points
// and weights are what other programs will read.
TEST_F(Companion, ExportWritesEveryPointWithItsRoleAndEveryWeight) {
    Network network{};
    make_custom_network(network, Cartesian, kMarkedPoints);
    // Five hidden neurons give 2 * 5 + 5 * 2 = 20 weights. The values take in a sign, fractions, a
    // number that needs an exponent, and a NaN, which JSON cannot express and which is written as
    // null.
    double weights[20] = {1, -2, 0.5, 0.25, 3, -0.125, 1e-300, 2, -1, 0, NAN, 7};  // the rest 0
    set_weight_list(network, weights);
    const std::string path = save(network, "vrt-test-export");
    const RunResult run = run_vrt({"export", path, "--points", scratch("p.csv"), "--weights", scratch("w.json")});
    ASSERT_EQ(run.code, 0) << run.err;
    // The points come out in the order they were placed, test points 1 and 3 between the others,
    // although the network keeps the two sets apart. Seventeen significant digits let a double be
    // read back exactly, hence 0.20000000000000001.
    EXPECT_EQ(read_text_file(scratch("p.csv")),
              "x,y,class,role\r\n0.20000000000000001,0.69999999999999996,A,train\r\n"
              "0.80000000000000004,0.29999999999999999,B,test\r\n0.40000000000000002,0.10000000000000001,B,train\r\n"
              "0.59999999999999998,0.90000000000000002,A,test\r\n0.10000000000000001,0.40000000000000002,A,train\r\n"
              "0.90000000000000002,0.59999999999999998,B,train\r\n");
    // The flat list is cut into layers, then into one row for each receiving neuron: five rows of
    // 2 for the hidden layer, two rows of 5 for the output.
    EXPECT_EQ(read_text_file(scratch("w.json")),
              "{\n  \"layer_sizes\": [2, 5, 2],\n  \"coding\": \"cartesian\",\n  \"activation\": \"tanh\",\n"
              "  \"bias\": false,\n  \"weights\": [\n    [\n      [1, -2],\n      [0.5, 0.25],\n      [3, -0.125],\n"
              "      [1e-300, 2],\n      [-1, 0]\n    ],\n    [\n"
              "      [null, 7, 0, 0, 0],\n      [0, 0, 0, 0, 0]\n    ]\n  ]\n}\n");

    // A polar set's points are put back where the map shows them, as the drawing page does.
    Network polar{};
    make_custom_network(polar, Polar, kMarkedPoints);
    const std::string polar_path = save(polar, "vrt-test-export-polar");
    ASSERT_EQ(run_vrt({"export", polar_path, "--points", scratch("polar.csv")}).code, 0);
    const std::string text = read_text_file(scratch("polar.csv"));
    double x = 0, y = 0;
    // The header is skipped by its length and the first point alone is read, which is enough to
    // fix the scale and the centre.
    ASSERT_EQ(sscanf(text.c_str() + strlen("x,y,class,role\r\n"), "%lf,%lf", &x, &y), 2);
    // (0.2, 0.7) lies at (-0.3, 0.2) from the centre; the farthest points, at sqrt(0.17) from it,
    // reach the edge.
    EXPECT_NEAR(x, 0.5 + 0.5 * (-0.3 / std::sqrt(0.17)), 1e-12);
    // With sqrt(0.17) = 0.4123, x is 0.5 - 0.5 * 0.728 = 0.136 and y is 0.5 + 0.5 * 0.485 = 0.743.
    // The placed (0.2, 0.7) does not come back unchanged, since the set is stretched until its
    // farthest points touch the edge.
    EXPECT_NEAR(y, 0.5 + 0.5 * (0.2 / std::sqrt(0.17)), 1e-12);

    // Code 2 is for words that make no complete request, code 1 for a file that cannot be written,
    // here because its folder is missing.
    const struct {
        std::vector<std::string> words;
        int code;
    } refused[] = {
        {{"export", path}, 2},
        {{"export", "--points", scratch("x.csv")}, 2},
        {{"export", path, "--weights", ""}, 2},
        {{"export", path, "--points", "vrt-test-missing/p.csv"}, 1},
    };
    for (const auto& r : refused) EXPECT_EQ(run_vrt(r.words).code, r.code) << r.words.back();
}

// The same picture is made twice, by calling the drawing functions here and by the command, and
// must agree pixel for pixel; the rings are then examined on the surface drawn here.
TEST_F(Companion, MapMarksRingTheTestPointsWithTheMapInside) {
    Network network{};
    make_custom_network(network, Cartesian, kMarkedPoints);
    const double weights[20] = {0.3, -0.2, 0.1, 0.4, -0.5, 0.2, 0.6, -0.1, 0.2, 0.3,
                                0.7, -0.6, 0.5, -0.4, 0.3, -0.7, 0.6, -0.5, 0.4, -0.3};
    set_weight_list(network, weights);
    const std::string path = save(network, "vrt-test-rings");
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 400, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(surface, nullptr);
    draw_preview_rows(kernel_table(), network, surface, 1, 0, preview_row_count(surface, 1));
    // Converting to its own format copies the surface. The copy has to be taken before any mark is
    // drawn, as it serves below to tell what the map shows under a ring.
    SDL_Surface* map = SDL_ConvertSurface(surface, surface->format, SDL_SWSURFACE);
    mark_preview_classes(network, surface, class_mark_side(400));
    EXPECT_EQ(test_ring_side(400), 11);
    // An odd side leaves a middle pixel: 11 reaches 5 pixels to each side of the point.
    mark_preview_test_rings(network, surface, test_ring_side(400));

    const RunResult run = run_vrt({"map", path, "--marks", "class", scratch("rings.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_EQ(read_png_rgb(scratch("rings.png"), width, height, rgb), 1);
    EXPECT_EQ(count_differences(surface, rgb), 0);

    // Each test point: dark at the ring's corner, its class's colour on the ring (2 pixels), dark
    // again inside it, and the map within.
    const struct { double x, y; int32_t point_class; } tests[] = {{0.8, 0.3, 1}, {0.6, 0.9, 0}};
    for (const auto& t : tests) {
        // Rows count downwards while y goes up, hence 1 - y: the point (0.8, 0.3) is at column
        // 320, row 280.
        const int x = static_cast<int>(400 * t.x), y = static_cast<int>(400 * (1.0 - t.y));
        // From the middle outwards a ring has the map at 0 and 1, dark at 2, the class's colour at
        // 3 and 4, dark at 5: 1 + 2 + 1 + 3 + 1 + 2 + 1 = 11 pixels across. The offsets below pick
        // one pixel of each band and depend on this side.
        const SDL_Color corner = colour_at(surface, x - 5, y - 5), ring = colour_at(surface, x - 4, y);
        const SDL_Color inner = colour_at(surface, x, y + 2), inside = colour_at(surface, x + 1, y - 1);
        const SDL_Color under = colour_at(map, x + 1, y - 1);
        EXPECT_EQ(corner.r, 0x20);
        EXPECT_EQ(inner.r, 0x20);
        // The left side is read at 4 and the right at 3, so equal reds show both pixels of the
        // coloured band.
        EXPECT_EQ(colour_at(surface, x + 3, y).r, ring.r);
        EXPECT_EQ(ring.r, network.colours[t.point_class][0]);
        EXPECT_EQ(ring.b, network.colours[t.point_class][2]);
        // The middle must be the bare map; a class mark laid on a test point as on the training
        // points would show here.
        EXPECT_EQ(inside.r, under.r);
        EXPECT_EQ(inside.g, under.g);
        EXPECT_EQ(inside.b, under.b);
    }
    SDL_FreeSurface(map);
    SDL_FreeSurface(surface);
}

}  // namespace

// The texts of numbers and colours that fields show and read again (text/number_text.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "text/number_text.h"
#include "text/scan.h"

namespace {

// Six decimals where they hold the number exactly, else the shortest text that does; each text
// reads back as its number, bit for bit.
TEST(NumberText, RealsReadBackAsTheSameNumber) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.05, "0.050000"},         {0.1, "0.100000"},          {-0.5, "-0.500000"},
        {10.0, "10.000000"},        {1e9, "1000000000.000000"}, {0.0, "0.000000"},
        {1e-7, "1e-07"},            {1.0 / 3.0, "0.3333333333333333"},
        {0.1234565, "0.1234565"},   {1.0000000000000002, "1.0000000000000002"},
        {1e300, "1e+300"},          {-1.5e24, "-1.5e+24"},      {5e-324, "5e-324"},
    };
    for (const Case& c : cases) {
        char text[kNumberTextSize];
        format_real(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text);
        double read = 0.0;
        Scan scan;
        ASSERT_TRUE(scan_real(text, read, scan)) << text;
        EXPECT_EQ(*scan.end, '\0') << text;
        EXPECT_EQ(read, c.value) << text;
        EXPECT_EQ(std::signbit(read), std::signbit(c.value)) << text;
    }
    char text[kNumberTextSize];
    format_real(NAN, text, sizeof text);
    EXPECT_STREQ(text, "nan");
}

TEST(NumberText, ColoursAreSixUpperCaseDigits) {
    struct Case {
        uint32_t rgb;
        const char* text;
    };
    const Case cases[] = {{0xFF8000, "FF8000"}, {0x00000A, "00000A"}, {0x1ABCDEF, "ABCDEF"}};
    for (const Case& c : cases) {
        char text[kNumberTextSize];
        format_colour(c.rgb, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

}  // namespace

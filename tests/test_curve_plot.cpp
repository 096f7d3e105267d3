// The window's plot of a learning curve, read back in pixels: the line ends at the last cycle's
// error, a short training fills the width, and the figures fit the network page's small box in
// the shipped font.
#include <gtest/gtest.h>

#include <string>

#include "net/learning_curve.h"
#include "tests/gui_fixture.h"
#include "tests/surface_probe.h"
#include "workshop/training_panel.h"

namespace {

constexpr Uint32 kCurveWhite = 0xFFFFFF;
const SDL_Rect kNetworkPageBox = {0, 0, 184, 58};   // IdCurvePlot's canvas

// A curve of `cycles` cycles of 100 samples, each of error error_of(cycle).
template <class Error>
LearningCurve curve_of(int64_t cycles, Error error_of) {
    LearningCurve curve;
    for (int64_t c = 0; c < cycles; ++c) add_curve_cycle(curve, 100 * (c + 1), error_of(c));
    close_learning_curve(curve);
    return curve;
}

// The rows of column x (top to bottom) where the line is drawn; -1 when none.
std::pair<int, int> line_rows(const SDL_Surface* plot, int x) {
    int first = -1, last = -1;
    for (int y = 0; y < plot->h; ++y) {
        if (read_pixel(plot, x, y) != kCurveWhite) continue;
        if (first < 0) first = y;
        last = y;
    }
    return {first, last};
}

class CurvePlotTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        plot = SDL_CreateRGBSurface(SDL_SWSURFACE, 184, 58, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        ASSERT_NE(plot, nullptr);
    }
    void TearDown() override {
        SDL_FreeSurface(plot);
        GuiTest::TearDown();
    }
    SDL_Surface* plot = nullptr;
};

TEST_F(CurvePlotTest, TheLineEndsAtTheLastCyclesErrorOnOrUnderTheThresholdReached) {
    // 20,000 cycles, 109 a pixel column: the last column's mean is about 0.2, its last cycle 0.09.
    const double threshold = 0.1;
    const LearningCurve curve = curve_of(20000, [](int64_t c) { return c == 19999 ? 0.09 : 0.2 + 0.3 / (1 + c); });
    const CurveFrame frame = draw_curve_plot(app.gui, plot, curve, threshold, kNetworkPageBox);
    ASSERT_EQ(frame.right, 183);
    // The line runs down into the last column: its 2-pixel end is the lowest of its pixels there.
    const auto [first, last] = line_rows(plot, frame.right);
    ASSERT_GE(first, 0) << "no line in the last column";
    EXPECT_EQ(last, error_row(frame, 0.09) + 1);
    EXPECT_GE(last - 1, error_row(frame, threshold)) << "the line ends above the threshold line";
    const auto [before, before_last] = line_rows(plot, frame.right - 3);
    EXPECT_LE(before_last, error_row(frame, 0.2) + 1) << "the columns before keep their means";
    EXPECT_GE(before, 0);
}

TEST_F(CurvePlotTest, AShortTrainingFillsTheWidth) {
    const double errors[] = {0.5, 0.3, 0.2, 0.12, 0.08};
    const LearningCurve curve = curve_of(5, [&](int64_t c) { return errors[c]; });
    const CurveFrame frame = draw_curve_plot(app.gui, plot, curve, 0.1, kNetworkPageBox);
    EXPECT_EQ(line_rows(plot, frame.left + 1).first, error_row(frame, 0.5)) << "the first cycle at the left edge";
    EXPECT_EQ(line_rows(plot, frame.right).second, error_row(frame, 0.08) + 1) << "the last at the right edge";
    // The five cycles at a quarter of the width apart: the second one's error a quarter in.
    const auto [from, to] = line_rows(plot, frame.left + (frame.right - frame.left) / 4);
    EXPECT_LE(from, error_row(frame, 0.3));
    EXPECT_GE(to, error_row(frame, 0.3)) << "the second cycle is not a quarter of the width in";
    std::string missing;
    for (int x = frame.left + 1; x <= frame.right; ++x) {
        if (line_rows(plot, x).first < 0) missing += " " + std::to_string(x);
    }
    EXPECT_EQ(missing, "") << "columns without the line";

    // One cycle alone: a level line across.
    const LearningCurve one = curve_of(1, [](int64_t) { return 0.3; });
    const CurveFrame level = draw_curve_plot(app.gui, plot, one, 0.1, kNetworkPageBox);
    for (int x : {level.left + 1, 90, level.right})
        EXPECT_EQ(line_rows(plot, x).first, error_row(level, 0.3)) << "column " << x;
}

TEST_F(CurvePlotTest, TheFiguresFitTheNetworkPagesBoxInTheShippedFontApart) {
    struct Case {
        const char* name;
        int64_t cycles;
        double high, low;   // the first and last cycles' errors
        double threshold;
        const char* figures;   // their texts, "|" between
    };
    const Case cases[] = {
        {"a spiral", 3702, 0.9, 0.09, 0.1, "1|0.01|370.2 k|0.1"},
        {"small errors", 50, 0.004, 2e-6, 1e-6, "0.01|1e-07|5.0 k|1e-06"},
        {"large errors, no threshold", 12000000, 40.0, 3.0, 0.0, "100|1|1200.00 M"},
        {"threshold near the top", 20, 0.02, 0.011, 0.5, "1|0.01|2.0 k|0.5"},
    };
    for (const Case& c : cases) {
        const LearningCurve curve =
            curve_of(c.cycles, [&](int64_t i) { return c.high + (c.low - c.high) * i / (c.cycles - 1.0); });
        const CurveFrame frame = fit_plot_frame(curve, c.threshold, kNetworkPageBox);
        PlotFigure figures[kPlotFigureLimit];
        const int32_t count = place_plot_figures(app.gui, curve, c.threshold, frame, figures);
        std::string texts;
        for (int32_t i = 0; i < count; ++i) {
            const PlotFigure& f = figures[i];
            texts += (i ? "|" : "") + std::string(f.text);
            EXPECT_GT(f.w, 0) << c.name << ": " << f.text;
            EXPECT_TRUE(f.x >= 1 && f.y >= 0 && f.x + f.w <= kNetworkPageBox.w && f.y + f.h <= kNetworkPageBox.h)
                << c.name << ": " << f.text << " at " << f.x << ", " << f.y << ", " << f.w << " x " << f.h;
            for (int32_t j = 0; j < i; ++j) {
                const PlotFigure& g = figures[j];
                const bool apart = f.x + f.w <= g.x || g.x + g.w <= f.x || f.y + f.h <= g.y || g.y + g.h <= f.y;
                EXPECT_TRUE(apart) << c.name << ": " << f.text << " over " << g.text;
            }
        }
        EXPECT_EQ(texts, c.figures) << c.name;
    }

    // No cycle yet, after a load: one line says so, inside the box.
    PlotFigure figures[kPlotFigureLimit];
    const LearningCurve none;
    ASSERT_EQ(place_plot_figures(app.gui, none, 0.1, fit_plot_frame(none, 0.1, kNetworkPageBox), figures), 1);
    EXPECT_STREQ(figures[0].text, "Courbe au prochain apprentissage");
    EXPECT_GE(figures[0].x, 1);
    EXPECT_LE(figures[0].x + figures[0].w, kNetworkPageBox.w);
}

}  // namespace

#include "app/printing/profileprinter.h"

#include "app/chess/evalscore.h"
#include "app/chess/evaluationarr.h"
#include "app/printing/printmanager.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"
#include "framework/draw/tests/drawtesting.h"
#include "framework/draw/virtualdevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Evaluations in centipawns from ply 0 on; the marker kNone leaves a ply without a value.
constexpr int kNone = 1 << 20;

EvaluationArr Evaluations(std::initializer_list<int> centipawns) {
    EvaluationArr evaluations;
    int ply = 0;
    for (const int value : centipawns) {
        if (value != kNone) {
            EvalScore& entry = evaluations.GetEntry(ply);
            entry.kind = 0;
            entry.value = static_cast<std::int16_t>(value);
        }
        ++ply;
    }
    return evaluations;
}

struct RangeCase {
    const char* name;
    std::vector<int> centipawns;
    int range;
};

std::ostream& operator<<(std::ostream& out, const RangeCase& c) {
    return out << c.name;
}

class ProfileRange : public ::testing::TestWithParam<RangeCase> {};

// Twice the largest score plus a pawn, in whole pawns, between 200 and 1600.
TEST_P(ProfileRange, Centipawns) {
    EvaluationArr evaluations;
    for (std::size_t ply = 0; ply < GetParam().centipawns.size(); ++ply) {
        EvalScore& entry = evaluations.GetEntry(static_cast<int>(ply));
        entry.kind = 0;
        entry.value = static_cast<std::int16_t>(GetParam().centipawns[ply]);
    }
    EXPECT_EQ(ProfilePrinter::EvaluationRange(evaluations, 40), GetParam().range);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ProfileRange,
                         ::testing::Values(RangeCase{"NoValue", {}, 200},
                                           RangeCase{"ThirtyFiveCentipawns", {35}, 200},
                                           RangeCase{"ThreePawnsBlack", {10, -300}, 700},
                                           RangeCase{"TwentyFivePawns", {50, 2500}, 1600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileRange, MateTakesTheLargestRange) {
    EvaluationArr evaluations;
    evaluations.GetEntry(3).kind = 1;
    evaluations.GetEntry(3).value = 4;
    EXPECT_EQ(ProfilePrinter::EvaluationRange(evaluations, 10), 1600);
}

struct TimeRangeCase {
    const char* name;
    std::vector<std::int32_t> times;
    int range;
};

std::ostream& operator<<(std::ostream& out, const TimeRangeCase& c) {
    return out << c.name;
}

class ProfileTimes : public ::testing::TestWithParam<TimeRangeCase> {};

// The longest move raised to the next half second; no curves when no move took a second.
TEST_P(ProfileTimes, Hundredths) {
    EXPECT_EQ(ProfilePrinter::TimeRange(GetParam().times, 10), GetParam().range);
}

INSTANTIATE_TEST_SUITE_P(Times, ProfileTimes,
                         ::testing::Values(TimeRangeCase{"AllUnderASecond", {20, 99, 50}, 0},
                                           TimeRangeCase{"OneSecond", {100}, 150},
                                           TimeRangeCase{"TwelveSeconds", {300, 1234, 800}, 1250},
                                           TimeRangeCase{"NoClock", {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
    const char* name;
    int plies;
    int step;
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) {
    return out << c.name;
}

class ProfileLabels : public ::testing::TestWithParam<StepCase> {};

// Labels 100 pixels wide on a plot of 2000: every 2 moves for a short game, every 10 or more
// for a long one.
TEST_P(ProfileLabels, MoveStep) {
    EXPECT_EQ(ProfilePrinter::LabelStep(100, GetParam().plies, 2000), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Labels, ProfileLabels,
                         ::testing::Values(StepCase{"TenPlies", 10, 2},
                                           StepCase{"SeventyPlies", 70, 2},
                                           StepCase{"HundredThirtyPlies", 130, 5},
                                           StepCase{"TwoHundredPlies", 200, 10},
                                           StepCase{"SixHundredPlies", 600, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// Plies without a value and scores that round to height 0 leave gaps; scores past half the
// range stand at the full half height in the clamp colour.
TEST(ProfileBars, GapsAndClamp) {
    const EvaluationArr evaluations = Evaluations({30, kNone, -50, 0, 2500, -2500, 1});
    const auto bars = ProfilePrinter::Bars(evaluations, 7, 1600, 800, 10, 20.0);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0].ply, 0);
    EXPECT_EQ(bars[0].x, 30);
    EXPECT_EQ(bars[0].height, 15);
    EXPECT_EQ(ProfilePrinter::BarColor(bars[0]), ColorDarkGreen);
    EXPECT_EQ(bars[1].ply, 2);
    EXPECT_EQ(bars[1].height, -25);
    EXPECT_EQ(ProfilePrinter::BarColor(bars[1]), ColorRed);
    EXPECT_EQ(bars[2].ply, 4);
    EXPECT_EQ(bars[2].height, 400);
    EXPECT_TRUE(bars[2].clamped);
    EXPECT_EQ(ProfilePrinter::BarColor(bars[2]), ColorYellow);
    EXPECT_EQ(bars[3].height, -400);
    EXPECT_EQ(ProfilePrinter::BarColor(bars[3]), ColorYellow);
}

// Bars stand for the game's plies only: an evaluation stored past the last ply draws none.
TEST(ProfileBars, OnlyForThePliesOfTheGame) {
    const EvaluationArr evaluations = Evaluations({30, -40, 50});
    for (const int plies : {2, 3}) {
        const auto bars = ProfilePrinter::Bars(evaluations, plies, 1600, 800, 10, 20.0);
        ASSERT_EQ(int(bars.size()), plies);
        EXPECT_EQ(bars.back().ply, plies - 1);
    }
}

class PrintedProfiles : public printing_test::FakePrinterTest {
protected:
    void SetUp() override {
        printer = printing_test::FakePrinter(8.5, 11.0, printing_test::kHalfInch);
        printer.outputPath =
            (std::filesystem::temp_directory_path() /
             ("ardenix-profile-" + std::to_string(std::random_device{}()) + ".pdf"))
                .string();
        UsePrinter(printer);
        manager = std::make_unique<PrintManager>(settings);
        manager->SetupDefaultPrinter(PrinterSetupParams{});
    }
    // The PDF and the peers' text files of it.
    void TearDown() override {
        for (const char* suffix : {"", ".txt", ".info"})
            std::filesystem::remove(printer.outputPath + suffix);
        FakePrinterTest::TearDown();
    }
    std::string PdfText() { return printing_test::PdfText(printer.outputPath); }
    InstalledDrawGlobals drawGlobals; // the table behind the bars' named colours
    plat::PrinterSelection printer;
    std::unique_ptr<PrintManager> manager;
};

// A quiet game of quick moves: the range label "100cp", no seconds label.
TEST_F(PrintedProfiles, QuietQuickGame) {
    const EvaluationArr evaluations = Evaluations({20, 35, -10, 15, kNone, 30, 10, 0, 5, 25});
    const std::vector<std::int32_t> times(10, 40);
    EXPECT_EQ(manager->PrintProfile(evaluations, times, 10, 0), 0);
    EXPECT_EQ(printing_test::PdfPageCount(printer.outputPath), 1);
    const std::string text = PdfText();
    EXPECT_NE(text.find("100cp"), std::string::npos) << text;
    EXPECT_EQ(text.find("0s"), std::string::npos) << text;
}

// A decided game with moves of seconds: "800cp" and the seconds label of the longest move.
TEST_F(PrintedProfiles, DecidedGameWithTimes) {
    std::vector<std::int32_t> times;
    EvaluationArr evaluations;
    for (int ply = 0; ply < 60; ++ply) {
        evaluations.GetEntry(ply).kind = 0;
        evaluations.GetEntry(ply).value = static_cast<std::int16_t>(ply * 45);
        times.push_back(200 + 37 * (ply % 7));
    }
    EXPECT_EQ(manager->PrintProfile(evaluations, times, 60, 0), 0);
    EXPECT_EQ(manager->PageCount(), 1);
    const std::string text = PdfText();
    EXPECT_NE(text.find("800cp"), std::string::npos) << text;
    EXPECT_NE(text.find("4s"), std::string::npos) << text;

    // The picture: green bars while White's lead stays within the range, yellow ones from ply
    // 18 on where it passes 800cp, the scale strip's cyan band, and White's time curve in blue.
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    const printing_test::PdfPicture picture =
        printing_test::DrawPdfPage(printer.outputPath, 1, (shots / "printing-profile").string());
    ASSERT_GT(picture.width, 0);
    const auto colourTest = [&picture](auto channels) {
        return [&picture, channels](int x, int y) {
            const std::uint32_t c = picture.At(x, y);
            return channels(int(c >> 16), int((c >> 8) & 0xFF), int(c & 0xFF));
        };
    };
    const auto green =
        colourTest([](int r, int g, int b) { return r < 0x40 && g > 0x60 && b < 0x40; });
    const auto yellow =
        colourTest([](int r, int g, int b) { return r > 0xE0 && g > 0xE0 && b < 0x40; });
    const auto cyan = colourTest(
        [](int r, int g, int b) { return r > 0x60 && r < 0xA0 && g > 0xE0 && b > 0xE0; });
    const auto blue =
        colourTest([](int r, int g, int b) { return r < 0x40 && g < 0x40 && b > 0xC0; });
    const int w = picture.width;
    const int h = picture.height;
    EXPECT_GT(picture.Count(0, 0, w, h, green), 1000);
    EXPECT_GT(picture.Count(0, 0, w, h, yellow), 5000);
    EXPECT_GT(picture.Count(0, 0, w, h, cyan), 300);
    EXPECT_GT(picture.Count(0, 0, w, h, blue), 50);
    // The lead grows with the plies: the yellow bars stand right of the green ones.
    EXPECT_EQ(picture.Count(w / 2, 0, w, h, green), 0);
    EXPECT_EQ(picture.Count(0, 0, w / 4, h, yellow), 0);
}

// Each side has its own time curve: White's in blue, Black's in black, each point at the right
// edge of its ply's bar; the scale strip beside the plot has eight bands. White thinks three
// seconds a move and Black none, so White's curve runs high above the axis and Black's lies on
// it; no evaluation bar but the first ply's stands in the way.
TEST_F(PrintedProfiles, WhitesTimeCurveInBlueBlacksInBlack) {
    std::vector<std::int32_t> times;
    for (int ply = 0; ply < 20; ++ply)
        times.push_back(ply % 2 == 0 ? 300 : 0);
    // One bar, of three pawns, takes a range of 700 centipawns, whose band ends between lines.
    EXPECT_EQ(manager->PrintProfile(Evaluations({300}), times, 20, 0), 0);
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    const printing_test::PdfPicture picture = printing_test::DrawPdfPage(
        printer.outputPath, 1, (shots / "printing-profile-times").string());
    ASSERT_GT(picture.width, 0);
    const int w = picture.width;
    // The head's rule and the axis: the first and the last row inked over half the page's width.
    int rule = -1;
    int axis = -1;
    for (int y = 0; y < picture.height; ++y)
        if (picture.Count(0, y, w, y + 1, [&](int x, int row) { return picture.IsInk(x, row); }) >
            w / 2) {
            rule = rule < 0 ? y : rule;
            axis = y;
        }
    ASSERT_GT(axis, rule + 10);
    // Blue at the page's resolution: a thin line drawn in blue comes out pale, still bluish.
    const auto blue = [&picture](int x, int y) {
        const std::uint32_t c = picture.At(x, y);
        return int(c & 0xFF) > int(c >> 16) + 0x40;
    };
    EXPECT_GT(picture.Count(0, 0, w, axis - 4, blue), 100) << "White's curve above the axis";
    // White's last point (ply 18, at the right edge of the bar of ply 19) stands at the tick of
    // move 10; the ticks stand 4 plies apart.
    int curveEnd = -1;
    for (int x = 0; x < w; ++x)
        if (picture.Count(x, 0, x + 1, axis - 4, blue) > 0)
            curveEnd = x;
    int nearestTick = w;
    for (int x = 0; x < w; ++x)
        if ((picture.At(x, axis - 2) & 0xFF) < 0xE0 && std::abs(x - curveEnd) < nearestTick)
            nearestTick = std::abs(x - curveEnd);
    EXPECT_LE(nearestTick, 3) << "the curve ends at " << curveEnd;
    // The scale strip at the right edge: its frame, the seven lines between its eight bands and
    // the top of the range's band cross its middle column below the head as ten dark runs.
    int stripRight = -1;
    for (int x = 0; x < w; ++x)
        if ((picture.At(x, axis - 2) & 0xFF) < 0xE0)
            stripRight = x;
    int runs = 0;
    bool dark = false;
    for (int y = rule + 2; y < picture.height; ++y) {
        const bool now = ((picture.At(stripRight - 4, y) >> 8) & 0xFF) < 0xC0;
        runs += now && !dark ? 1 : 0;
        dark = now;
    }
    EXPECT_EQ(runs, 10);
    // Away from its start at the axis's left end, no blue lies on the axis.
    EXPECT_EQ(picture.Count(w / 4, axis - 2, w * 3 / 4, axis + 3, blue), 0)
        << "Black's curve on the axis";
}

// The time curves are drawn two pixels wide once an evaluation bar is five pixels wide, one pixel
// below. On a 100 dpi printer the plot is 731 pixels wide, so 140 plies give bars of 6 pixels,
// 206 plies bars of 5 (a step of 3.514 pixels) and 207 plies bars of 4 (3.498). White thinks three
// seconds a move and Black none: White's curve is a level blue line above the axis, drawn into a
// memory surface of the page, and is read across in the plot's middle column.
struct PenCase {
    const char* name;
    int plies;
    int curvePixels;
};

std::ostream& operator<<(std::ostream& out, const PenCase& c) {
    return out << c.name;
}

class ProfileCurvePen : public PrintedProfiles, public ::testing::WithParamInterface<PenCase> {
protected:
    void SetUp() override {
        printer = printing_test::FakePrinter(8.5, 11.0, printing_test::kHalfInch, 100);
        UsePrinter(printer);
        manager = std::make_unique<PrintManager>(settings);
        manager->SetupDefaultPrinter(PrinterSetupParams{});
    }
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 400;
    VirtualDevice surface{static_cast<plat::HDC>(nullptr)}; // of colours
};

TEST_P(ProfileCurvePen, WidthFollowsTheBars) {
    ASSERT_TRUE(surface.SetOutputSize(Size(kWidth, kHeight), true));
    surface.Erase(Color(), CRectangle(Point(0, 0), Size(kWidth + 1, kHeight + 1)));
    manager->AttachDevice(surface.GethDC());
    const int plies = GetParam().plies;
    std::vector<std::int32_t> times;
    for (int ply = 0; ply < plies; ++ply)
        times.push_back(ply % 2 == 0 ? 300 : 0);
    ASSERT_EQ(manager->PrintProfile(EvaluationArr(), times, plies, 0), 0);
    const int column = manager->Setup().contentLeft + manager->Setup().contentWidth / 2;
    int blue = 0;
    for (int y = 0; y < kHeight; ++y) {
        const Color c = surface.GetPixel(Point(column, y));
        blue += c.GetBlue() > 0xC000 && c.GetRed() < 0x4000 && c.GetGreen() < 0x4000 ? 1 : 0;
    }
    EXPECT_EQ(blue, GetParam().curvePixels);
}

INSTANTIATE_TEST_SUITE_P(Bars, ProfileCurvePen,
                         ::testing::Values(PenCase{"SixPixelBars", 140, 2},
                                           PenCase{"FivePixelBars", 206, 2},
                                           PenCase{"FourPixelBars", 207, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

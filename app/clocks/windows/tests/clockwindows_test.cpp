// The clock windows: time texts, the digital clock's displays and layout, the text clock, the
// analogue clock's hands, lamps and redraws, and their pictures (screenshots/clock_*.png).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

#include "app/clocks/windows/bmpchessclockwindow.h"
#include "app/clocks/windows/chessclockwindowfactory.h"
#include "app/clocks/windows/digitalchessclockwindow.h"
#include "app/clocks/windows/digits.h"
#include "app/clocks/windows/stringchessclockwindow.h"
#include "app/clocks/windows/tests/clockwindowfixture.h"
#include "framework/draw/brush.h"

namespace {

// Returns a std::string so that EXPECT_EQ compares characters; two plain character pointers would
// be compared by address.
std::string Text(const SString& text) {
    return text.GetStr();
}

// One row of the table below; a negative count of hundredths stands for a fallen flag.
struct TimeTextCase {
    const char* name;
    long hundredths;
    bool tenths;
    const char* text;
};

class ClockTimeTextTest : public ClockWindowTest,
                          public ::testing::WithParamInterface<TimeTextCase> {};

TEST_P(ClockTimeTextTest, FormatsByTenthsAndSign) {
    const TimeTextCase& c = GetParam();
    StringChessClockWindow clock(host.get());
    clock.SetShowTenths(c.tenths);
    // A negative count does not go through Sec100ToTime: it becomes Time(-1L), the value for which
    // the clock writes "Time".
    const Time time = c.hundredths < 0 ? Time(-1L) : Time::Sec100ToTime(c.hundredths);
    EXPECT_EQ(Text(clock.FormatClockTime(time)), c.text);
}

// 947 hundredths are 9.47 seconds and give "9.4", so tenths are cut and not rounded. 6100 are 61
// seconds, past the minute, and keep the long form even with tenths switched on. 1234567 are 12345
// whole seconds: 3 hours (10800), 25 minutes (1500) and 45 seconds.
INSTANTIATE_TEST_SUITE_P(Cases, ClockTimeTextTest,
                         ::testing::Values(TimeTextCase{"TenthsUnderAMinute", 947, true, "9.4"},
                                           TimeTextCase{"TenthsNotAtAMinute", 6100, true,
                                                        "0:01:01"},
                                           TimeTextCase{"NoTenths", 947, false, "0:00:09"},
                                           TimeTextCase{"Hours", 1234567, false, "3:25:45"},
                                           TimeTextCase{"ZeroWithTenths", 0, true, "0.0"},
                                           TimeTextCase{"ZeroWithoutTenths", 0, false, "0:00:00"},
                                           TimeTextCase{"FlagFallen", -1, true, "Time"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The steps share one clock and build on the colours and flags left by the step before, so their
// order matters.
TEST_F(ClockWindowTest, DigitalDisplaysShowTimesDifferencesAndOvertime) {
    DigitalChessClockWindow clock(host.get());
    clock.SetPosSizePixel(Point(0, 0), Size(300, 80));
    clock.Show();
    DigitsText& white = clock.GetDigits(DigitalChessClockWindow::kWhiteMain).Text();
    DigitsText& black = clock.GetDigits(DigitalChessClockWindow::kBlackMain).Text();

    // The flag chooses both sign and colour: true gives a minus in red, false a plus in green.
    clock.ShowBlackDifference(At(0, 1, 30), true);
    EXPECT_EQ(Text(black.GetText()), "-0:01:30");
    EXPECT_EQ(black.GetColor(), ColorRed);
    clock.ShowWhiteDifference(At(0, 0, 5), false);
    EXPECT_EQ(Text(white.GetText()), "+0:00:05");
    EXPECT_EQ(white.GetColor(), ColorGreen);

    // The same negative time reads differently by whiteOvertime: false holds the display at
    // 0:00:00 in yellow, true writes "Time" in red.
    clock.whiteOvertime = false;
    clock.ShowWhiteTime(Time(-1L));
    EXPECT_EQ(Text(white.GetText()), "0:00:00");
    EXPECT_EQ(white.GetColor(), ColorYellow);
    clock.whiteOvertime = true;
    clock.ShowWhiteTime(Time(-1L));
    EXPECT_EQ(Text(white.GetText()), "Time");
    EXPECT_EQ(white.GetColor(), ColorRed);
    // Showing a remaining time leaves countingDown true; the elapsed time shown further down turns
    // it false.
    EXPECT_TRUE(clock.countingDown);

    // Side 1 is Black. The call recolours both main displays at once and replaces the red that
    // White's fallen flag had left.
    clock.SetSideToMove(1);
    EXPECT_EQ(black.GetColor(), ChessClockWindow::kToMoveColor);
    EXPECT_EQ(white.GetColor(), ChessClockWindow::kIdleColor);
    clock.ShowBlackElapsed(At(0, 0, 42));
    EXPECT_EQ(Text(black.GetText()), "0:00:42");
    EXPECT_EQ(black.GetColor(), ChessClockWindow::kToMoveColor) << "the current colour stays";
    EXPECT_FALSE(clock.countingDown);

    // The text goes to the two main displays; Black's small display, which nothing in this test
    // has written to, must stay empty.
    clock.ShowTextBoth(SString("1-0"), ColorWhite);
    EXPECT_EQ(Text(white.GetText()), "1-0");
    EXPECT_EQ(Text(black.GetText()), "1-0");
    EXPECT_EQ(Text(clock.GetDigits(DigitalChessClockWindow::kBlackSmall).Text().GetText()), "");
}

TEST_F(ClockWindowTest, DigitsTextAnswersItsTextThroughTheWindowBase) {
    Digits digits(host.get());
    digits.SetText(SString("0:04:59"), 0);
    // Reading through a Window reference checks that code knowing just the base class gets the
    // digits' own text.
    Window& window = digits.Text();
    EXPECT_EQ(Text(window.GetText()), "0:04:59");
}

TEST_F(ClockWindowTest, DigitsKeepTenCharactersAndDrawNoLongerText) {
    Digits digits(host.get());
    digits.SetPosSizePixel(Point(0, 0), Size(160, 40));
    // Twelve characters go in and the first ten are kept, so the last two are dropped.
    digits.SetText(SString("123456789012"), 0);
    EXPECT_EQ(Text(digits.Text().GetText()), "1234567890");
    // Has the window painted before its pixels are read.
    digits.Text().Update();
    const Size size = digits.Text().GetOutputSizePixel();
    // The assertion ends the test at the first pixel that is not black, instead of reporting a
    // failure for each one.
    for (int y = 0; y < size.Height(); ++y)
        for (int x = 0; x < size.Width(); ++x)
            ASSERT_EQ(Pixel(digits.Text(), x, y), plat::RGB(0, 0, 0)) << x << "," << y;
    // Digit texts stand at the position of their length so that ticking digits stay put.
    const Point seven = digits.Text().TemplatePosition(7);
    // A text of seven characters, such as 0:04:59, starts further right than one of nine, so a
    // shorter time is moved in from the left edge.
    EXPECT_GT(seven.X(), 0);
    EXPECT_LT(digits.Text().TemplatePosition(9).X(), seven.X());
}

// One offered size and the size the clock must answer with, for either style.
struct FitCase {
    const char* name;
    bool analogue;
    Size offered;
    Size expected;
};

class ClockFitSizeTest : public ClockWindowTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ClockFitSizeTest, KeepsTheStylesProportions) {
    const FitCase& c = GetParam();
    // Type 1 makes the analogue clock and type 0 a digital one, so the proportions are tested
    // through the factory.
    std::unique_ptr<ChessClockWindow> clock =
        CreateChessClockWindow(host.get(), c.analogue ? 1 : 0, Texture(Color(ColorLightGray)));
    Size out;
    clock->FitSize(out, c.offered);
    EXPECT_EQ(out, c.expected);
}

// The digital clock is three times as wide as high: 900 x 500 is held to 200 of height and so 600
// of width, while 90 x 90 is raised to 100 of width, whose third is cut to 33. The analogue clock
// keeps 19 to 10: 190 x 300 is bound by its width and 500 x 100 by its height, both giving 190 x
// 100. An offer without width gets 30 x 10, which follows neither proportion.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockFitSizeTest,
    ::testing::Values(FitCase{"DigitalLarge", false, Size(900, 500), Size(600, 200)},
                      FitCase{"DigitalSmall", false, Size(90, 90), Size(100, 33)},
                      FitCase{"AnalogueLarge", true, Size(900, 500), Size(380, 200)},
                      FitCase{"AnalogueNarrow", true, Size(190, 300), Size(190, 100)},
                      FitCase{"AnalogueFlat", true, Size(500, 100), Size(190, 100)},
                      FitCase{"AnalogueEmpty", true, Size(0, 100), Size(30, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockWindowTest, ClockTypesChooseTheirStyle) {
    const Texture texture{Color(ColorLightGray)};
    // The factory returns an owning pointer to the base class, so the cast tells the style. The
    // temporary clock lives until the end of the whole expression, which keeps the cast pointer
    // valid while it is compared.
    for (int type : {0, 2, 3, 4})
        EXPECT_NE(dynamic_cast<DigitalChessClockWindow*>(
                      CreateChessClockWindow(host.get(), type, texture).get()),
                  nullptr)
            << type;
    EXPECT_NE(
        dynamic_cast<BMPChessClockWindow*>(CreateChessClockWindow(host.get(), 1, texture).get()),
        nullptr);
}

// The squares need 200 pixels of width or 42 of height, and 20 of height in any case.
TEST_F(ClockWindowTest, ColourSquaresShowFromTheirLimits) {
    // A size and whether the colour squares must be visible at it.
    struct Case {
        int width;
        int height;
        bool shown;
    };
    DigitalChessClockWindow clock(host.get());
    clock.Show();
    // The sizes stand one pixel to either side of a limit. 199 x 41 misses both, 199 x 42 passes
    // by height and 200 x 41 by width; at 19 of height even 400 of width does not help.
    for (const Case c : {Case{199, 41, false}, Case{199, 42, true}, Case{200, 41, true},
                         Case{200, 20, true}, Case{200, 19, false}, Case{400, 19, false}}) {
        // One clock runs through all sizes, so the squares must be able to come back after they
        // were hidden, and the other way round.
        clock.SetPosSizePixel(Point(0, 0), Size(c.width, c.height));
        EXPECT_EQ(clock.SquaresShown(), c.shown) << c.width << " x " << c.height;
    }
}

TEST_F(ClockWindowTest, ColourSquaresNeedRoomAndTheSetting) {
    DigitalChessClockWindow clock(host.get());
    clock.Show();
    clock.SetPosSizePixel(Point(0, 0), Size(150, 40));
    EXPECT_FALSE(clock.SquaresShown());
    clock.SetPosSizePixel(Point(0, 0), Size(150, 45));
    EXPECT_TRUE(clock.SquaresShown());
    chess.ClockSide = false;
    // The height of 46 gives the clock a change of size to lay out for and would still have room
    // for the squares, so the setting alone can hide them.
    clock.SetPosSizePixel(Point(0, 0), Size(150, 46));
    EXPECT_FALSE(clock.SquaresShown());
}

// Both main displays show in either clock type, the move-time displays only with type 2; the
// rows stand in the middle of the clock's height.
TEST_F(ClockWindowTest, TheDisplaysShowByClockTypeAndStandCentred) {
    using Digital = DigitalChessClockWindow;
    for (const int type : {0, 2}) {
        SCOPED_TRACE(type);
        // The type is set before the clock is made and laid out, as the layout depends on it.
        chess.ClockType = type;
        DigitalChessClockWindow clock(host.get());
        clock.Show();
        clock.SetPosSizePixel(Point(0, 0), Size(300, 100));
        for (const Digital::Display display : {Digital::kWhiteMain, Digital::kBlackMain})
            EXPECT_TRUE(clock.GetDigits(display).IsVisible()) << display;
        for (const Digital::Display display : {Digital::kWhiteSmall, Digital::kBlackSmall})
            EXPECT_EQ(clock.GetDigits(display).IsVisible(), type == 2) << display;
        const Digits& top = clock.GetDigits(Digital::kWhiteMain);
        // The lowest visible row is the move-time row with type 2 and the main row otherwise, so
        // the space below is measured from there.
        const Digits& bottom =
            clock.GetDigits(type == 2 ? Digital::kWhiteSmall : Digital::kWhiteMain);
        const int above = top.GetPosPixel().Y();
        // The clock is 100 pixels high, so this is the gap between the bottom row and the clock's
        // lower edge.
        const int below = 100 - (bottom.GetPosPixel().Y() + bottom.GetSizePixel().Height());
        // One pixel of difference is allowed because an odd remainder cannot be split evenly.
        EXPECT_LE(std::abs(above - below), 1) << above << " above, " << below << " below";
    }
}

// A move time of zero or less shows in the out-of-time colour, on either side.
TEST_F(ClockWindowTest, AMoveTimeFromZeroDownShowsOutOfTime) {
    using Digital = DigitalChessClockWindow;
    // The move-time displays are visible with this type alone.
    chess.ClockType = 2;
    DigitalChessClockWindow clock(host.get());
    clock.Show();
    clock.SetPosSizePixel(Point(0, 0), Size(300, 100));
    DigitsText& white = clock.GetDigits(Digital::kWhiteSmall).Text();
    DigitsText& black = clock.GetDigits(Digital::kBlackSmall).Text();
    // The starting colour is kept for comparison. It must not be the out-of-time colour already,
    // or the checks after it could not tell a change.
    const int before = white.GetColor();
    ASSERT_NE(before, ChessClockWindow::kOutOfTimeColor);
    // One hundredth is the smallest time above zero here and must leave both colours alone.
    clock.ShowWhiteMoveTime(At(0, 0, 0, 1));
    clock.ShowBlackMoveTime(At(0, 0, 0, 1));
    EXPECT_EQ(white.GetColor(), before);
    EXPECT_EQ(black.GetColor(), before);
    // White reaches zero first, which shows that Black's display does not change along with it.
    clock.ShowWhiteMoveTime(At(0, 0, 0));
    EXPECT_EQ(white.GetColor(), ChessClockWindow::kOutOfTimeColor);
    EXPECT_EQ(black.GetColor(), before);
    clock.ShowBlackMoveTime(At(0, 0, 0));
    EXPECT_EQ(black.GetColor(), ChessClockWindow::kOutOfTimeColor);
}

// A text that is no time ("Time", a result) stands in the middle of its display.
TEST_F(ClockWindowTest, DigitsCentreATextThatIsNoTime) {
    Digits digits(host.get());
    digits.SetPosSizePixel(Point(0, 0), Size(160, 40));
    digits.SetText(SString("Time"), ChessClockWindow::kOutOfTimeColor);
    digits.Text().Update();
    const Size size = digits.Text().GetOutputSizePixel();
    // The bounds start crossed, so if no pixel was drawn left stays above right and the assertion
    // after the loop fails.
    int left = size.Width();
    int right = -1;
    for (int y = 0; y < size.Height(); ++y)
        for (int x = 0; x < size.Width(); ++x)
            if (Pixel(digits.Text(), x, y) != plat::RGB(0, 0, 0)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_LT(left, right);
    // Compares the two margins: in a width of 160, drawn pixels from 50 to 109 leave 50 on the
    // left and 160 - 1 - 109 = 50 on the right. Up to two pixels of difference pass.
    EXPECT_LE(std::abs(left - (size.Width() - 1 - right)), 2) << left << " .. " << right;
}

TEST_F(ClockWindowTest, MoveTimeRowOnlyWithClockTypeTwo) {
    DigitalChessClockWindow clock(host.get());
    clock.Show();
    clock.SetPosSizePixel(Point(0, 0), Size(300, 100));
    // The fixture starts with type 0, so the move-time row is hidden at first.
    EXPECT_FALSE(clock.GetDigits(DigitalChessClockWindow::kWhiteSmall).IsVisible());
    chess.ClockType = 2;
    // The new type comes with a height one pixel larger, so that the existing clock has a new size
    // to lay out for.
    clock.SetPosSizePixel(Point(0, 0), Size(300, 101));
    EXPECT_TRUE(clock.GetDigits(DigitalChessClockWindow::kWhiteSmall).IsVisible());
    // A larger Y lies further down: the move time stands below the main time.
    EXPECT_GT(clock.GetDigits(DigitalChessClockWindow::kWhiteSmall).GetPosPixel().Y(),
              clock.GetDigits(DigitalChessClockWindow::kWhiteMain).GetPosPixel().Y());
}

TEST(ClockHandAngles, FiveMinutesLeftShowsElevenFiftyFive) {
    // 11:55 is 715 minutes of 6000 hundredths each. The hour hand turns half a degree a minute,
    // 357.5 degrees rounded to 358, and the minute hand six degrees a minute, 55 x 6 = 330.
    const HandAngles angles = ClockHandAngles(Time::Sec100ToTime((11 * 60 + 55) * 6000L));
    EXPECT_EQ(angles.hour, 358);
    EXPECT_EQ(angles.minute, 330);
    const HandAngles noon = ClockHandAngles(Time::Sec100ToTime(0));
    EXPECT_EQ(noon.hour, 0);
    EXPECT_EQ(noon.minute, 0);
}

TEST_F(ClockWindowTest, AnalogueClockShowsRemainingTimeBackwardsFromTwelve) {
    BMPChessClockWindow clock(host.get());
    clock.SetPosSizePixel(Point(0, 0), Size(380, 200));
    clock.SetBackground(Texture(Color(ColorLightGray)));
    clock.Show();
    // Remaining time is taken back from twelve: five minutes left stands as 11:55, the same angles
    // as in the test above.
    clock.ShowWhiteTime(At(0, 5, 0));
    EXPECT_EQ(clock.Hands(0).hour, 358);
    EXPECT_EQ(clock.Hands(0).minute, 330);
    // Elapsed time runs forwards from twelve: ninety minutes put the hour hand at 90 / 2 = 45
    // degrees and the minute hand at half a turn.
    clock.ShowBlackElapsed(At(1, 30, 0));
    EXPECT_EQ(clock.Hands(1).hour, 45);
    EXPECT_EQ(clock.Hands(1).minute, 180);
}

// The lamp of the side to move is yellow, the other green, for either side.
TEST_F(ClockWindowTest, AnalogueClockLightsTheLampOfTheSideToMove) {
    BMPChessClockWindow clock(host.get());
    clock.SetPosSizePixel(Point(0, 0), Size(380, 200));
    clock.SetBackground(Texture(Color(ColorLightGray)));
    clock.Show();
    // Both sides take their turn on the same clock, so the second pass also checks that the lamps
    // change places.
    for (const int side : {0, 1}) {
        clock.SetSideToMove(side);
        clock.Update();
        const Point moving = BMPChessClockWindow::LampCentre(side);
        const Point waiting = BMPChessClockWindow::LampCentre(1 - side);
        EXPECT_EQ(Pixel(clock, moving.X(), moving.Y()), plat::RGB(255, 255, 0)) << side;
        EXPECT_EQ(Pixel(clock, waiting.X(), waiting.Y()), plat::RGB(0, 255, 0)) << side;
    }
}

TEST_F(ClockWindowTest, AnalogueClockRedrawsOncePerSixSecondsAndAlwaysAtZero) {
    BMPChessClockWindow clock(host.get());
    clock.SetPosSizePixel(Point(0, 0), Size(380, 200));
    clock.SetBackground(Texture(Color(ColorLightGray)));
    clock.Show();
    const int before = clock.RedrawCount();
    // The two times are three seconds apart, less than one step of six seconds, and cost one
    // redraw between them.
    clock.ShowWhiteTime(At(1, 59, 57));
    clock.ShowWhiteTime(At(1, 59, 54));
    EXPECT_EQ(clock.RedrawCount(), before + 1);

    const int start = clock.RedrawCount();
    // Sixty calls go down from 1:59:53 to 1:58:54, one second at a time; a redraw for every six
    // seconds makes ten.
    for (int second = 1; second <= 60; ++second)
        clock.ShowWhiteTime(At(1, 59, 54) - At(0, 0, second));
    EXPECT_EQ(clock.RedrawCount() - start, 10);

    const int atZero = clock.RedrawCount();
    // Zero is exempt from the saving: even the second call, with an unchanged time, must redraw.
    clock.ShowBlackTime(At(0, 0, 0));
    clock.ShowBlackTime(At(0, 0, 0));
    EXPECT_EQ(clock.RedrawCount(), atZero + 2);
    clock.Update();
    const Point lamp = BMPChessClockWindow::LampCentre(1);
    // The lamp of the side at zero turns red, while the other side's lamp stays green.
    EXPECT_EQ(Pixel(clock, lamp.X(), lamp.Y()), plat::RGB(255, 0, 0));
    const Point other = BMPChessClockWindow::LampCentre(0);
    EXPECT_EQ(Pixel(clock, other.X(), other.Y()), plat::RGB(0, 255, 0));
    SaveScreenshot(clock, "clock_analogue.png");
}

TEST_F(ClockWindowTest, DigitalClockPictures) {
    for (int type : {0, 2}) {
        chess.ClockType = type;
        DigitalChessClockWindow clock(host.get());
        clock.SetBackground(Texture(Color(ColorLightGray)));
        // The second row of type 2 needs more height, so that picture is 100 pixels high and not
        // 60.
        clock.SetPosSizePixel(Point(0, 0), Size(300, type == 2 ? 100 : 60));
        clock.Show();
        clock.SetSideToMove(0);
        clock.ShowWhiteTime(At(0, 4, 47, 96));
        clock.ShowBlackTime(At(0, 5, 0, 30));
        clock.ShowWhiteMoveTime(At(0, 0, 12, 1));
        clock.ShowBlackMoveTime(At(0, 0, 0, 1));
        // Handles the waiting messages before the paint, so that the picture is taken of a settled
        // window.
        Pump();
        clock.Update();
        // The colour squares are windows of their own and are updated separately before their
        // pixels are read.
        clock.ColourSquare(0).Update();
        clock.ColourSquare(1).Update();
        EXPECT_EQ(Pixel(clock.ColourSquare(0), 2, 2), plat::RGB(255, 255, 255));
        EXPECT_EQ(Pixel(clock.ColourSquare(1), 2, 2), plat::RGB(0, 0, 0));
        SaveScreenshot(clock, type == 2 ? "clock_digital_type2.png" : "clock_digital_type0.png");
    }
}

// The red pixels in White's and Black's half of a text clock.
std::pair<int, int> RedInHalves(const StringChessClockWindow& clock, const Size& size) {
    // Counts pure red alone, so blended pixels at the edges of letters are left out. With a width
    // of 240, columns 0 to 119 count for White and 120 to 239 for Black.
    std::pair<int, int> red{0, 0};
    for (int y = 0; y < size.Height(); ++y)
        for (int x = 0; x < size.Width(); ++x)
            if (ClockWindowTest::Pixel(clock, x, y) == plat::RGB(255, 0, 0))
                ++(x < size.Width() / 2 ? red.first : red.second);
    return red;
}

// A time of zero is out of time, one hundredth is not, on either side.
TEST_F(ClockWindowTest, TheTextClockShowsOutOfTimeFromZero) {
    StringChessClockWindow clock(host.get());
    const Size size(240, 30);
    clock.SetPosSizePixel(Point(0, 0), size);
    clock.Show();
    clock.ShowWhiteTime(At(0, 0, 0, 1));
    clock.ShowBlackTime(At(0, 0, 0, 1));
    Pump();
    clock.Update();
    EXPECT_EQ(RedInHalves(clock, size), std::make_pair(0, 0));
    clock.ShowWhiteTime(At(0, 0, 0));
    Pump();
    clock.Update();
    auto [white, black] = RedInHalves(clock, size);
    // More than ten red pixels are asked for, so a stray one does not pass for drawn text.
    EXPECT_GT(white, 10);
    EXPECT_EQ(black, 0);
    // White goes back above zero while Black reaches it, so the red must leave one half and appear
    // in the other.
    clock.ShowWhiteTime(At(0, 0, 0, 1));
    clock.ShowBlackTime(At(0, 0, 0));
    Pump();
    clock.Update();
    // Assigns the new counts to the two variables made by the first call.
    std::tie(white, black) = RedInHalves(clock, size);
    EXPECT_EQ(white, 0);
    EXPECT_GT(black, 10);
}

TEST_F(ClockWindowTest, TextClockPicture) {
    StringChessClockWindow clock(host.get());
    clock.SetPosSizePixel(Point(0, 0), Size(240, 30));
    clock.Show();
    // Black is to move, so White's time is drawn in the idle colour.
    clock.SetSideToMove(1);
    clock.ShowWhiteTime(At(0, 2, 3));
    clock.ShowBlackTime(Time(-1L));
    EXPECT_EQ(Text(clock.WhiteText()), "0:02:03");
    EXPECT_EQ(Text(clock.BlackText()), "Time");
    Pump();
    clock.Update();
    int red = 0;
    int green = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 240; ++x) {
            const plat::COLORREF pixel = Pixel(clock, x, y);
            // Each comparison adds one or nothing. Column 120 is the middle of the 240 pixels, so
            // red is counted in Black's half and green in White's.
            red += x >= 120 && pixel == plat::RGB(255, 0, 0);
            green += x < 120 && pixel == plat::RGB(0, 128, 0);
        }
    EXPECT_GT(red, 10) << "Black's flag fell";
    EXPECT_GT(green, 10) << "White waits in the idle colour";
    SaveScreenshot(clock, "clock_text.png");
    // A difference replaces the "Time" of the fallen flag; it comes after the picture so as not to
    // show there.
    clock.ShowBlackDifference(At(0, 0, 7), false);
    EXPECT_EQ(Text(clock.BlackText()), "+0:00:07");
}

} // namespace

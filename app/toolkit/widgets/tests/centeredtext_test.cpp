// Centred and figurine texts: the vertical spread of the lines, the suggested font height,
// font fitting, equal fonts and texts, the held-button repeats, the fixed figurine label's
// lines, and a picture of all three in screenshots/centered_texts.png. The program runs under the
// hang watch, so a font fitting that never ends fails within seconds.
#include "app/toolkit/widgets/centeredtext.h"

#include "app/looks/chessmen/figurinefonts.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/figurinefixedtext.h"
#include "common/testing/hangwatch.h"
#include "framework/window/zwdata.h"
#include "framework/window/zwinit.h"
#include "platform/controls/commoncontrols.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A centred text whose texts measure 10 pixels a byte and 20 high, and which records where
// its lines are drawn.
class MeasuredCenteredText : public CenteredText {
public:
    explicit MeasuredCenteredText(Window* parent) : CenteredText(parent, false) {}
    Size MeasureText(const SString& text) override {
        return Size(10 * static_cast<int>(text.Len()), text.Len() > 0 ? 20 : 0);
    }
    void DrawTextAt(const Point& point, const SString& text) override {
        drawn.push_back(point);
        CenteredText::DrawTextAt(point, text);
    }
    void DrawGivenLines(const std::vector<SString>& given) {
        lines = given;
        drawn.clear();
        DrawLines();
    }
    std::vector<Point> drawn;
};

// Counts the calls of a link.
class CenteredClickCounter : public LinkHdl {
public:
    long OnClick(void*) {
        ++calls;
        return 0;
    }
    Link MakeLink() {
        return Link(this, static_cast<Link::Function>(&CenteredClickCounter::OnClick));
    }
    int calls = 0;
};

class CenteredTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(420, 320));
        host->Show();
        Pump();
    }
    void TearDown() override {
        host.reset();
        Pump();
        ZWExit();
    }
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    static Color PixelOf(Window& window, int x, int y) {
        const plat::HDC dc = plat::GetDC(window.GetHWND());
        const Color color(static_cast<unsigned long>(plat::GetPixel(dc, x, y)));
        plat::ReleaseDC(window.GetHWND(), dc);
        return color;
    }
    // Pixels of the window in [left, right) x [top, bottom) clearly darker than its
    // background.
    static int InkOf(Window& window, int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += PixelOf(window, x, y).Get8BitRed() < 128 ? 1 : 0;
        return count;
    }
    // Which of the window's first lines of the height hold ink.
    static std::vector<bool> InkedLines(Window& window, int width, int line, int lines) {
        std::vector<bool> inked;
        for (int k = 0; k < lines; ++k)
            inked.push_back(InkOf(window, 0, k * line, width, (k + 1) * line) > 0);
        return inked;
    }
    template <typename T>
    std::unique_ptr<T> Place(std::unique_ptr<T> window, int x, int y, int w, int h) {
        window->SetPosSizePixel(Point(x, y), Size(w, h));
        window->Show();
        Pump();
        return window;
    }

    std::unique_ptr<Window> host;
};

TEST_F(CenteredTextTest, ThreeLinesOf20In200PixelsStartAt58) {
    auto text = Place(std::make_unique<MeasuredCenteredText>(host.get()), 0, 0, 300, 200);
    text->DrawGivenLines({SString("abc"), SString("de"), SString("fgh")});
    ASSERT_EQ(text->drawn.size(), 3u);
    // top = 200 / 30; the gap of 63.3 is above the smallest gap of 12: the block is centred.
    EXPECT_EQ(text->drawn[0].Y(), 58);
    EXPECT_EQ(text->drawn[1].Y(), 90);
    EXPECT_EQ(text->drawn[2].Y(), 122);
    EXPECT_EQ(text->drawn[0].X(), 135);
    EXPECT_EQ(text->drawn[1].X(), 140);
    // One line sits in the middle; lines that do not fit run from the top with smaller gaps.
    text->DrawGivenLines({SString("abc")});
    EXPECT_EQ(text->drawn[0].Y(), 90);
    std::vector<SString> many(9, SString("x"));
    text->DrawGivenLines(many);
    EXPECT_EQ(text->drawn[0].Y(), 6);
    EXPECT_EQ(text->drawn[1].Y(), 26 + 1); // gap (200 - 180 - 13.3) / 8 = 0.83
}

TEST_F(CenteredTextTest, SuggestedFontHeightsFollowTheWrappedLines) {
    auto text = Place(std::make_unique<MeasuredCenteredText>(host.get()), 0, 0, 100, 70);
    text->ChangeText(SString("aaaaaa bbbbbb"));
    EXPECT_EQ(text->SuggestFontHeight(), 25); // two lines: 70 / 2.8
    text->ChangeText(SString("aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa"));
    EXPECT_EQ(text->SuggestFontHeight(), 8); // ten lines: the floor
    // A window no wider than its margins wraps into no line at all.
    auto narrow = Place(std::make_unique<MeasuredCenteredText>(host.get()), 120, 0, 10, 70);
    narrow->ChangeText(SString("aaaaaa"));
    EXPECT_EQ(narrow->SuggestFontHeight(), 20);
}

TEST_F(CenteredTextTest, TextThatFitsIsOneLineCentredVertically) {
    auto text = Place(std::make_unique<MeasuredCenteredText>(host.get()), 0, 0, 200, 100);
    text->ChangeText(SString("Level 3"));
    ASSERT_EQ(text->GetLines().size(), 1u);
    EXPECT_EQ(text->GetLines()[0], SString("Level 3"));
    ASSERT_FALSE(text->drawn.empty());
    EXPECT_EQ(text->drawn.back().Y(), 40); // (100 - 20) / 2
    EXPECT_EQ(text->drawn.back().X(), 65);
}

TEST_F(CenteredTextTest, LongTextsShrinkTheDeviceFontButNotTheRequestedOne) {
    auto text = Place(std::make_unique<CenteredText>(host.get(), false), 0, 0, 90, 40);
    Font requested = text->GetTextFont();
    const int requestedHeight = requested.GetHeight();
    text->ChangeText(SString("A long message that cannot fit into so small a window"));
    EXPECT_TRUE(text->IsFontShrunk());
    Font kept = text->GetTextFont();
    EXPECT_EQ(kept.GetHeight(), requestedHeight);
    EXPECT_LT(text->GetFont().GetHeight(), requestedHeight);
    EXPECT_GE(text->GetFont().GetHeight(), 4);
    EXPECT_FALSE(text->IsFontFixed());
}

TEST_F(CenteredTextTest, EqualFontsAndTextsChangeNothing) {
    auto text = Place(std::make_unique<CenteredText>(host.get(), true), 0, 0, 120, 40);
    text->ChangeText(SString("Same"));
    EXPECT_FALSE(text->IsLayoutDirty());
    text->ChangeText(SString("Same"));
    EXPECT_FALSE(text->IsLayoutDirty());
    text->ChangeTextFont(text->GetTextFont());
    EXPECT_FALSE(text->IsFontFixed());
    EXPECT_FALSE(text->IsLayoutDirty());
    text->ChangeTextFont(Font(SString("Times New Roman"), 15));
    EXPECT_TRUE(text->IsFontFixed());
}

TEST_F(CenteredTextTest, AHeldRightButtonRepeatsAfterOneSecondThenFiveTimesASecond) {
    TimerManager& timers = GetPZWData()->GetTimerManager();
    std::uint64_t now = 0;
    timers.SetClock([&now] { return now; });
    timers.SetPlatformTimer(
        {[](std::uint32_t) { return std::uintptr_t{1}; }, [](std::uintptr_t) {}});
    auto text = Place(std::make_unique<CenteredText>(host.get(), false), 0, 0, 100, 30);
    CenteredClickCounter left;
    CenteredClickCounter right;
    text->clickLink = left.MakeLink();
    text->rightClickLink = right.MakeLink();
    MouseEvent press(text.get(), Point(5, 5));
    press.SetButtonsAndKeys(MouseRight);
    text->MouseButtonDown(press);
    std::vector<int> callsAt;
    int seen = right.calls;
    callsAt.push_back(0);
    for (unsigned passed = 10; passed <= 1500; passed += 10) {
        now += 10;
        timers.Tick();
        Pump();
        if (right.calls != seen) {
            callsAt.push_back(static_cast<int>(passed));
            seen = right.calls;
        }
    }
    text->MouseButtonUp(press);
    EXPECT_EQ(callsAt, (std::vector<int>{0, 1000, 1200, 1400}));
    EXPECT_EQ(left.calls, 0);
    for (int i = 0; i < 50; ++i) {
        now += 10;
        timers.Tick();
    }
    EXPECT_EQ(right.calls, 4);
}

TEST_F(CenteredTextTest, FixedFigurineTextKeepsOneLineOrWrapsAtWordEnds) {
    auto single = Place(std::make_unique<FigurineFixedText>(host.get(), 0), 0, 0, 60, 80);
    single->ChangeTextFont(Font(SString("Arial"), 16));
    single->SetStyles(plat::DT_SINGLELINE);
    single->SetText(SString("1.e4 e5\n2.\xA4"
                            "f3 \xA4"
                            "c6 3.\xA5"
                            "b5"));
    Pump();
    const int line = single->GetLineHeight();
    EXPECT_GT(InkOf(*single, 0, 0, 60, line), 20);
    EXPECT_EQ(InkOf(*single, 0, line + 2, 60, 80), 0);

    auto wrapped = Place(std::make_unique<FigurineFixedText>(host.get(), 0), 100, 0, 60, 80);
    wrapped->ChangeTextFont(Font(SString("Arial"), 16));
    wrapped->SetText(SString("1.e4 e5 2.\xA4"
                             "f3 \xA4"
                             "c6"));
    Pump();
    EXPECT_GT(InkOf(*wrapped, 0, line, 60, 2 * line), 10); // a second line

    auto narrow = Place(std::make_unique<FigurineFixedText>(host.get(), 0), 200, 0, 19, 80);
    narrow->ChangeTextFont(Font(SString("Arial"), 16));
    narrow->SetText(SString("1.e4 e5 2.\xA4"
                            "f3"));
    Pump();
    EXPECT_EQ(InkOf(*narrow, 0, line + 2, 19, 80), 0); // never wrapped
}

TEST_F(CenteredTextTest, FixedFigurineTextStartsALineAtEachNewLine) {
    auto label = Place(std::make_unique<FigurineFixedText>(host.get(), 0), 0, 0, 400, 160);
    label->ChangeTextFont(Font(SString("Arial"), 16));
    label->SetText(SString("1.e4 e5\n2.\xA4"
                           "f3\n\n3.\xA5"
                           "b5"));
    Pump();
    const int line = label->GetLineHeight();
    ASSERT_GT(line, 0);
    EXPECT_EQ(InkedLines(*label, 400, line, 5),
              (std::vector<bool>{true, true, false, true, false}));
}

// A label wraps a text wider than itself from 20 pixels wide; a narrower one keeps one line.
TEST_F(CenteredTextTest, FixedFigurineTextWrapsFromTwentyPixelsWide) {
    for (int width : {19, 20}) {
        auto label = Place(std::make_unique<FigurineFixedText>(host.get(), 0), 0, 0, width, 80);
        label->ChangeTextFont(Font(SString("Arial"), 16));
        label->SetText(SString("e4 e5 d4"));
        Pump();
        const int line = label->GetLineHeight();
        EXPECT_EQ(InkedLines(*label, width, line, 2), (std::vector<bool>{true, width == 20}))
            << width;
    }
}

// A word goes to the next line only when it would pass the label's right edge: at exactly the
// width of "e4 e5 " the first two words share a line and "d4 d5" the next; one pixel narrower
// "e4", "e5" and "d4 d5" take a line each.
TEST_F(CenteredTextTest, FixedFigurineTextWrapsAWordOnlyWhenItWouldPassTheEdge) {
    for (int less : {0, 1}) {
        auto label = Place(std::make_unique<FigurineFixedText>(host.get(), 0), 0, 0, 100, 80);
        label->ChangeTextFont(Font(SString("Arial"), 16));
        FigurineFonts& fonts = label->GetFigurineFonts();
        const int width = fonts.MeasureText(SString("e4 ")).Width() +
                          fonts.MeasureText(SString("e5 ")).Width() - less;
        label->SetPosSizePixel(Point(0, 0), Size(width, 80));
        label->SetText(SString("e4 e5 d4 d5"));
        Pump();
        const int line = label->GetLineHeight();
        EXPECT_EQ(InkedLines(*label, width, line, 3), (std::vector<bool>{true, true, less == 1}))
            << "width " << width;
    }
}

// A new text font's colour reaches the figurine text: its ink is the font's colour and never
// the other one's.
TEST_F(CenteredTextTest, FigurineTextInksInTheColourOfANewFont) {
    const std::pair<Color, Color> cases[] = {{Color(ColorRed), Color(ColorBlue)},
                                             {Color(ColorBlue), Color(ColorRed)}};
    for (const auto& [colour, other] : cases) {
        auto moves = Place(std::make_unique<FigurineCenteredText>(host.get(), true), 0, 0, 200, 60);
        Font font(SString("Arial"), 24);
        font.ChangeColor(colour);
        moves->ChangeTextFont(font);
        moves->ChangeText(SString("e4 e5"));
        Pump();
        int own = 0;
        int others = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) {
                const Color pixel = PixelOf(*moves, x, y);
                own += pixel == colour ? 1 : 0;
                others += pixel == other ? 1 : 0;
            }
        EXPECT_GT(own, 0);
        EXPECT_EQ(others, 0);
    }
}

TEST_F(CenteredTextTest, Screenshot) {
    auto caption = Place(std::make_unique<CenteredText>(host.get(), true), 10, 10, 190, 120);
    caption->ChangeText(SString("Centred texts shrink their font until the whole message fits "
                                "into the window"));
    auto moves = Place(std::make_unique<FigurineCenteredText>(host.get(), true), 210, 10, 200, 120);
    moves->ChangeTextFont(Font(SString("Arial"), 24));
    moves->ChangeText(SString("\xA2 \xA3 \xA6 \xA5 \xA4 \xA7"));
    auto label = Place(std::make_unique<FigurineFixedText>(host.get(), 0), 10, 150, 400, 160);
    label->ChangeTextFont(Font(SString("Arial"), 18));
    label->SetText(SString("1.e4 e5 2.\xA4"
                           "f3 \xA4"
                           "c6 3.\xA5"
                           "b5 a6 4.\xA5"
                           "a4 \xA4"
                           "f6 5.O-O \xA5"
                           "e7 6.\xA6"
                           "e1 b5 7.\xA5"
                           "b3 d6 8.c3 O-O \xB1"));
    Pump();
    host->Update();
    Pump();
    // The figurines really draw: the king's box (the first glyph of the centred line) holds
    // ink, and the pieces sit in the middle of their window, left as much as right.
    FigurineFonts& table = moves->GetFigurineFonts();
    const Size line = table.MeasureText(SString("\xA2 \xA3 \xA6 \xA5 \xA4 \xA7"));
    const Size king = table.MeasureText(SString("\xA2"));
    const int left = (200 - line.Width()) / 2;
    const int top = (120 - line.Height()) / 2;
    EXPECT_GT(InkOf(*moves, left, top, left + king.Width(), top + line.Height()), 20);
    const int leftInk = InkOf(*moves, 0, 0, 100, 120);
    const int rightInk = InkOf(*moves, 100, 0, 200, 120);
    EXPECT_GT(leftInk, 60);
    EXPECT_GT(rightInk, 60);
    EXPECT_GT(InkOf(*caption, 0, 0, 190, 120), 100);
    EXPECT_GT(InkOf(*label, 0, 0, 400, 160), 200);
    std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
    const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/centered_texts.png";
    ASSERT_TRUE(plat::SaveWindowImage(host->GetHWND(), path));
}

// Polish and Russian keep the piece letters; the languages beside them and every other take
// the figurines, and so does a program without frame settings.
TEST(CenteredTextLanguage, PolishAndRussianKeepThePieceLetters) {
    FrameParams frame;
    FrameParams* const kept = GetFrameSettings();
    BindFrameSettings(&frame);
    for (const auto& [language, keeps] : std::vector<std::pair<std::int32_t, bool>>{{0, false},
                                                                                    {11, false},
                                                                                    {12, true},
                                                                                    {13, false},
                                                                                    {16, false},
                                                                                    {17, true},
                                                                                    {18, false}}) {
        frame.language = language;
        EXPECT_EQ(LanguageKeepsPieceLetters(), keeps) << "language " << language;
    }
    BindFrameSettings(nullptr);
    EXPECT_FALSE(LanguageKeepsPieceLetters());
    BindFrameSettings(kept);
}

} // namespace

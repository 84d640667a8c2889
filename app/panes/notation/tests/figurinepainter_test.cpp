// The notation's figurines at the size of move texts: each piece stands about as tall as the
// capital letters beside it (a pixel less at most) and is drawn filled, with clearly more ink
// than the letter of its piece, so that it reads at a glance; bold texts measured in the bold
// face, and the medal's disc.
#include "app/panes/notation/figurinepainter.h"

#include "app/panes/notation/notationicons.h"

#include "framework/draw/virtualdevice.h"
#include "framework/window/zwdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A white memory device of which the test reads the ink.
class InkCanvas : public VirtualDevice {
public:
    InkCanvas() : VirtualDevice(static_cast<plat::HDC>(nullptr)) {
        SetOutputSize(Size(kSide, kSide), false);
        Erase(Color(ColorWhite), CRectangle(0, 0, kSide, kSide));
    }
    static constexpr int kSide = 48;
    // Pixels clearly darker than white, and the rows from the first to the last that holds one.
    int Ink() {
        int ink = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                ink += Dark(x, y) ? 1 : 0;
        return ink;
    }
    int InkHeight() {
        int top = kSide;
        int bottom = -1;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (Dark(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom < top ? 0 : bottom - top + 1;
    }

    // Whether the pixel is still the white of the canvas.
    bool White(int x, int y) {
        const Color pixel = GetPixel(Point(x, y));
        return pixel.Get8BitRed() == 255 && pixel.Get8BitGreen() == 255 &&
               pixel.Get8BitBlue() == 255;
    }

private:
    bool Dark(int x, int y) { return GetPixel(Point(x, y)).Get8BitRed() < 128; }
};

class FigurinePainterTest : public ::testing::Test {
protected:
    void SetUp() override { previous = GetPZWData(), SetPZWData(&data); }
    void TearDown() override { SetPZWData(previous); }

    // Draws the text in the notation's font at its usual size; the canvas.
    static void Draw(InkCanvas& canvas, const char* text) {
        FigurinePainter painter(&canvas);
        painter.SetBaseFont(::Font(SString("Liberation Sans"), 15));
        painter.SelectFont(0);
        painter.DrawText(4, 4, SString(text), 0, static_cast<unsigned>(std::string(text).size()));
    }

    ZWData data;

private:
    ZWData* previous = nullptr;
};

TEST_F(FigurinePainterTest, FigurinesAreAsTallAsCapitalsAndDrawnFilled) {
    // King, queen, knight, bishop, rook: the figurine bytes beside their letters.
    const std::pair<const char*, const char*> pieces[] = {
        {"\xA2", "K"}, {"\xA3", "Q"}, {"\xA4", "N"}, {"\xA5", "B"}, {"\xA6", "R"}};
    int pieceInk = 0;
    int capitalInk = 0;
    for (const auto& [figurine, letter] : pieces) {
        SCOPED_TRACE(letter);
        InkCanvas piece;
        Draw(piece, figurine);
        InkCanvas capital;
        Draw(capital, letter);
        EXPECT_GE(piece.InkHeight(), capital.InkHeight() - 1) << "a small figurine";
        EXPECT_GE(piece.Ink(), capital.Ink()) << "a figurine fainter than its letter";
        pieceInk += piece.Ink();
        capitalInk += capital.Ink();
    }
    EXPECT_GE(4 * pieceInk, 5 * capitalInk) << "outlined figurines";
}

// A bold move text is measured in the bold face: wider than the same text plain.
TEST_F(FigurinePainterTest, ABoldTextIsMeasuredInTheBoldFace) {
    InkCanvas canvas;
    FigurinePainter painter(&canvas);
    painter.SetBaseFont(::Font(SString("Liberation Sans"), 15));
    painter.SelectFont(0);
    const SString text("Nxf3 Bb5");
    const int plain = painter.MeasureText(text, 0, text.Len(), false);
    const int bold = painter.MeasureText(text, 0, text.Len(), true);
    EXPECT_GT(plain, 0);
    EXPECT_GT(bold, plain);
    EXPECT_EQ(painter.MeasureText(text, 0, text.Len(), false), plain) << "the plain face back";
}

// A game with medals gets a gold disc inside its rectangle, a pixel in from its left and top
// edges; a game without medals gets none.
TEST_F(FigurinePainterTest, AMedalIsAGoldDiscInsideItsRectangle) {
    const NotationRect rect{10, 10, 30, 30};
    InkCanvas none;
    FigurinePainter(&none).DrawMedal(0, rect);
    InkCanvas medal;
    FigurinePainter(&medal).DrawMedal(1, rect);
    const int middle = (rect.top + rect.bottom - 2) / 2;
    for (int x = 0; x < InkCanvas::kSide; ++x)
        for (int y = 0; y < InkCanvas::kSide; ++y)
            ASSERT_TRUE(none.White(x, y)) << x << "," << y;
    EXPECT_FALSE(medal.White(middle, middle)) << "the disc's centre";
    EXPECT_TRUE(medal.White(rect.left, middle)) << "the rectangle's left edge stays free";
    EXPECT_TRUE(medal.White(middle, rect.top)) << "and its top edge";
    EXPECT_FALSE(medal.White(rect.left + 1, middle)) << "the rim a pixel in";
    EXPECT_FALSE(medal.White(middle, rect.top + 1));
}

// The notation's icons by number: the first and the last have their picture, a number outside
// them none.
TEST_F(FigurinePainterTest, IconsOutsideTheTableHaveNoSize) {
    InkCanvas canvas;
    FigurinePainter painter(&canvas);
    EXPECT_GT(painter.GetIconSize(0).width, 0);
    EXPECT_GT(painter.GetIconSize(NotationIcons::kCount - 1).width, 0);
    EXPECT_EQ(painter.GetIconSize(-1).width, 0);
    EXPECT_EQ(painter.GetIconSize(NotationIcons::kCount).width, 0);
}

} // namespace

// Title rows: the title font taken from the list font, text mode with one or two lines, and
// the screenshot of a list with a title, a cursor, a selection and a horizontal bar.
#include "app/toolkit/lists/colsplitter.h"
#include "app/toolkit/lists/listtitlewindow.h"
#include "app/toolkit/lists/tests/listtesthelpers.h"
#include "framework/window/scrollbar.h"

namespace {

// A title row in text mode only.
class TextTitle : public ColumnListTitleWindow {
public:
    explicit TextTitle(ListWindow& list) : ColumnListTitleWindow(list) {}
    void PaintColumns() override { ++columnPaints; }
    void LayoutColumns() override { ++layouts; }
    Font CurrentFont() { return GetFont(); }
    int columnPaints = 0;
    int layouts = 0;
};

using ListTitleTest = ListTest;

struct TitleFontCase {
    int listHeight;
    int titleHeight;
    int weight;
};

class TitleFontTest : public ListTest, public ::testing::WithParamInterface<TitleFontCase> {};

TEST_P(TitleFontTest, IsFourFifthsOfTheListFont) {
    auto list = MakeList(ListStyleRowCursor | ListStyleTitle, 10, 10);
    TextTitle title(*list);
    title.SetFont(Font(SString("DejaVu Sans"), GetParam().listHeight));
    Font font = title.CurrentFont();
    EXPECT_EQ(font.GetHeight(), GetParam().titleHeight);
    EXPECT_EQ(font.GetWeight(), GetParam().weight);
}

INSTANTIATE_TEST_SUITE_P(Heights, TitleFontTest,
                         ::testing::Values(TitleFontCase{9, 8, 400}, TitleFontCase{12, 9, 700},
                                           TitleFontCase{20, 16, 700}),
                         [](const auto& info) {
                             return "List" + std::to_string(info.param.listHeight);
                         });

TEST_F(ListTitleTest, TextModeDeclaresItsLines) {
    auto list = MakeList(ListStyleRowCursor | ListStyleTitle | ListStyleTallTitle, 10, 10);
    TextTitle title(*list);
    list->SetTitleWindow(&title);
    EXPECT_TRUE(title.IsColumnMode());
    title.SetTexts(SString("Games"), SString());
    EXPECT_FALSE(title.IsColumnMode());
    EXPECT_EQ(title.GetLineCount(), 1);
    EXPECT_EQ(title.layouts, 1);
    title.SetTexts(SString("Games"), SString("of 2026"));
    EXPECT_EQ(title.GetLineCount(), 2);
    list->Resize();
    EXPECT_EQ(title.GetOutputSizePixel().Height(), 2 * list->GetLineHeight() + 1);
    ListCallCounter changed;
    title.columnsChangedLink = changed.MakeLink();
    title.Refresh();
    EXPECT_EQ(changed.calls, 1);
    list->SetTitleWindow(nullptr);
}

TEST_F(ListTitleTest, ATwoLineTitleDrawsItsSecondLineBelowTheMiddle) {
    auto list = MakeList(ListStyleRowCursor | ListStyleTitle | ListStyleTallTitle, 10, 10);
    TextTitle title(*list);
    list->SetTitleWindow(&title);
    title.SetTexts(SString("Games"), SString("of 2026"));
    list->Resize();
    Pump();
    title.Paint(CRectangle());
    // The first line lies above the middle row; between it and the bottom's 3D line only the
    // second line draws.
    const Size size = title.GetOutputSizePixel();
    const int middle = size.Height() / 2;
    const Color ground = title.GetPixel(Point(size.Width() - 3, middle + 2));
    int ink = 0;
    for (int y = middle + 1; y < size.Height() - 3; ++y)
        for (int x = 0; x < size.Width() / 2; ++x)
            ink += title.GetPixel(Point(x, y)) == ground ? 0 : 1;
    EXPECT_GT(ink, 0);
    list->SetTitleWindow(nullptr);
}

// The first row from `from` down to `to` (exclusive) with a pixel other than the ground in
// the title's left half; -1 when there is none.
int FirstInkRow(Window& title, int from, int to, const Color& ground) {
    for (int y = from; y < to; ++y)
        for (int x = 0; x < title.GetOutputSizePixel().Width() / 2; ++x)
            if (title.GetPixel(Point(x, y)) != ground)
                return y;
    return -1;
}

// How far below the point a text is drawn at its first ink row lies, in the title's font.
int InkOffset(Window& title, const SString& text, const Color& ground) {
    title.Erase();
    title.DrawTextA(Point(4, 6), text, 0, text.Len());
    return FirstInkRow(title, 0, title.GetOutputSizePixel().Height(), ground) - 6;
}

struct TitleLinesCase {
    const char* name;
    const char* bottom;
    // The title's height: list lines and pixels beyond them.
    int lines;
    int extra;
};

class TitleLinesTest : public ListTest, public ::testing::WithParamInterface<TitleLinesCase> {};

// With h the height of a text line in the title's font and H the title's height, the top
// text is drawn at ((H - lines x h) / 2 - 1) and a bottom text at (H / 2 + 1): read from the
// first ink rows of both lines against the same texts drawn at a known place.
TEST_P(TitleLinesTest, DrawsItsLinesWhereTheLayoutPutsThem) {
    const TitleLinesCase& c = GetParam();
    auto list = MakeList(ListStyleRowCursor | ListStyleTitle | ListStyleTallTitle, 10, 10);
    TextTitle title(*list);
    list->SetTitleWindow(&title);
    const SString top("Games");
    const SString bottom(c.bottom);
    title.SetTexts(top, bottom);
    list->Resize();
    const int height = c.lines * list->GetLineHeight() + c.extra;
    title.SetPosSizePixel(Point(0, 0), Size(200, height));
    Pump();
    const Color ground = title.GetPixel(Point(195, 2));
    const int lineHeight = title.GetTextSize(SString("Test"), 0, 4).Height();
    const int topOffset = InkOffset(title, top, ground);
    ASSERT_GE(topOffset, 1);
    title.Erase();
    title.Paint(CRectangle());
    const int middle = height / 2;
    const int textLines = bottom.Len() > 0 ? 2 : 1;
    const int topY = (height - textLines * lineHeight) / 2 - 1;
    EXPECT_EQ(FirstInkRow(title, 0, middle, ground), topY + topOffset);
    if (textLines == 2) {
        // The top line's ink ends above the middle; the bottom line's starts below it.
        const int bottomOffset = InkOffset(title, bottom, ground);
        title.Erase();
        title.Paint(CRectangle());
        EXPECT_EQ(FirstInkRow(title, middle, height - 2, ground), middle + 1 + bottomOffset);
    }
    list->SetTitleWindow(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TitleLinesTest,
                         ::testing::Values(TitleLinesCase{"OneLineEvenHeight", "", 1, 1},
                                           TitleLinesCase{"OneLineOddHeight", "", 2, 1},
                                           TitleLinesCase{"TwoLinesOddHeight", "of 2026", 2, 1},
                                           TitleLinesCase{"TwoLinesEvenHeight", "of 2026", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListTitleTest, MeasuresItsFont) {
    auto list = MakeList(ListStyleRowCursor | ListStyleTitle, 10, 10);
    TextTitle title(*list);
    title.SetFont(Font(SString("DejaVu Sans"), 15));
    title.MeasureFont(title);
    EXPECT_GE(title.GetAverageCharWidth(), 1);
    EXPECT_EQ(title.GetTextIndent(), title.GetAverageCharWidth());
    EXPECT_GT(title.GetDigitWidth(), 0);
    EXPECT_GT(title.GetLetterWidth(), title.GetDigitWidth() / 2);
}

TEST_F(ListTitleTest, Screenshot) {
    auto list = MakeList(0x93, 200, 12);
    TextTitle title(*list);
    title.SetTexts(SString("Game list"), SString());
    list->SetTitleWindow(&title);
    list->SetPosSizePixel(Point(10, 10), Size(300, 13 * list->GetLineHeight() + 18 + 1));
    ColSplitter splitter(&title);
    splitter.SetPosSizePixel(Point(120, 0), Size(5, list->GetLineHeight()));
    splitter.Show();
    title.Show();
    list->ScrollBy(30, false);
    list->SetCursorRow(2);
    Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*list, 5), kShift);
    Mouse(*list, plat::WM_LBUTTONUP, 0, 10, RowY(*list, 5), kShift);
    EXPECT_TRUE(ShowsFreshPaint(*list));
    list->Invalidate();
    Pump();
    list->Update();
    title.Update();
    for (int row = 0; row < list->GetVisibleRows(); ++row)
        EXPECT_EQ(RowLooksInverted(*list, row), row >= 2 && row <= 5) << "row " << row;
    EXPECT_TRUE(list->GetHorizontalBar()->IsVisible());
    EXPECT_EQ(title.GetOutputSizePixel().Height(), list->GetLineHeight() + 1);
    EXPECT_EQ(list->GetBody()->GetPosPixel().Y(), list->GetLineHeight() + 1);
    SaveScreenshot(*host, "listwindow.png");
    list->SetTitleWindow(nullptr);
}

} // namespace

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

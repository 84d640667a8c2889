// List windows: line heights, layout, the vertical thumb and its drag, the wheel, GoToLine,
// automatic scrolling and the title colour.
#include "app/core/system/systeminfo.h"
#include "app/toolkit/lists/listtitlewindow.h"
#include "app/toolkit/lists/tests/listtesthelpers.h"
#include "framework/window/scrollbar.h"

namespace {

constexpr std::uint32_t kRowList = ListStyleMultiSelect | ListStyleRowCursor;

struct LineHeightCase {
    int fontHeight;
    int lineHeight;
};

class LineHeightTest : public ::testing::TestWithParam<LineHeightCase> {};

TEST_P(LineHeightTest, GrowsWithTheFont) {
    EXPECT_EQ(ListWindow::LineHeightOfFont(GetParam().fontHeight), GetParam().lineHeight);
}

INSTANTIATE_TEST_SUITE_P(FontHeights, LineHeightTest,
                         ::testing::Values(LineHeightCase{6, 7}, LineHeightCase{12, 13},
                                           LineHeightCase{13, 14}, LineHeightCase{17, 18},
                                           LineHeightCase{18, 20}, LineHeightCase{24, 26},
                                           LineHeightCase{30, 33}, LineHeightCase{0, 1}),
                         [](const auto& info) {
                             return "Font" + std::to_string(info.param.fontHeight);
                         });

TEST(ListTitleColor, IsFivePerCentDarkerAboveEightBits) {
    const Color white(255u << 8, 255u << 8, 255u << 8);
    EXPECT_EQ(ListWindow::TitleColorOf(white, 32), Color(242u << 8, 242u << 8, 242u << 8));
    EXPECT_EQ(ListWindow::TitleColorOf(white, 8), white);
    const Color mixed(100u << 8, 0, 20u << 8);
    EXPECT_EQ(ListWindow::TitleColorOf(mixed, 24), Color(95u << 8, 0, 19u << 8));
}

using ListWindowTest = ListTest;

TEST_F(ListWindowTest, LaysOutRowsBodyAndBars) {
    auto list = MakeList(kRowList | ListStyleHorizontalBar, 100, 20);
    const int lineHeight = list->GetLineHeight();
    EXPECT_EQ(lineHeight, ListWindow::LineHeightOfFont(list->GetBody()->GetFontMetric().ascent +
                                                       list->GetBody()->GetFontMetric().descent));
    EXPECT_EQ(list->GetVisibleRows(), 20);
    EXPECT_EQ(list->GetBodyWidth(), 240 - 18);
    EXPECT_EQ(list->GetBody()->GetOutputSizePixel(), Size(222, 20 * lineHeight - 1));
    EXPECT_TRUE(list->GetHorizontalBar()->IsVisible());
    EXPECT_EQ(list->GetHorizontalBar()->GetPosPixel(), Point(0, 20 * lineHeight));
    EXPECT_EQ(list->GetVerticalBar()->GetPosPixel(), Point(222, 0));
    // Less than four lines high: no horizontal bar even with the style.
    list->SetPosSizePixel(Point(0, 0), Size(240, 4 * lineHeight - 1));
    EXPECT_EQ(list->GetHorizontalBarHeight(), 0);
    EXPECT_FALSE(list->GetHorizontalBar()->IsVisible());
    EXPECT_EQ(list->GetVisibleRows(), 3);
    // Room for far more than 300 rows still shows 300.
    list->SetPosSizePixel(Point(0, 0), Size(240, 320 * lineHeight));
    EXPECT_EQ(list->GetVisibleRows(), ListRowMap::kMaxRows);
}

class PlainTitle : public ListTitleWindow {
public:
    PlainTitle(ListWindow& list, int lines) : ListTitleWindow(list) { lineCount = lines; }
};

TEST_F(ListWindowTest, TheTitleRowTakesLinesFromThePage) {
    auto list = MakeList(kRowList | ListStyleTitle | ListStyleTallTitle, 100, 10);
    PlainTitle title(*list, 2);
    list->SetTitleWindow(&title);
    list->Resize();
    const int lineHeight = list->GetLineHeight();
    EXPECT_EQ(list->GetVisibleRows(), 8);
    EXPECT_EQ(title.GetOutputSizePixel(), Size(240, 2 * lineHeight + 1));
    EXPECT_EQ(list->GetBody()->GetOutputSizePixel().Height(), 8 * lineHeight - 2);
    // With space for a single row the title shrinks to 1 pixel and shows no text line.
    list->SetPosSizePixel(Point(0, 0), Size(240, lineHeight + 2));
    EXPECT_EQ(list->GetVisibleRows(), 1);
    EXPECT_EQ(title.GetOutputSizePixel().Height(), 1);
    list->SetTitleWindow(nullptr);
}

// A screen reader's item of a row covers the row on the body: below a title of two lines, as
// wide as the body left of the scroll bar, one line high; without a title from the top.
TEST_F(ListWindowTest, ARowsAccessibleRectangleIsItsRowOnTheBody) {
    auto list = MakeList(kRowList | ListStyleTitle | ListStyleTallTitle, 100, 10);
    PlainTitle title(*list, 2);
    list->SetTitleWindow(&title);
    list->Resize();
    const int lineHeight = list->GetLineHeight();
    const int titleHeight = title.GetOutputSizePixel().Height();
    ASSERT_EQ(titleHeight, 2 * lineHeight + 1);
    const auto rect = [&](int row) {
        const plat::RECT r = list->GetAccessibleRowRect(row);
        return std::vector<int>{r.left, r.top, r.right, r.bottom};
    };
    EXPECT_EQ(rect(0), (std::vector<int>{0, titleHeight, 222, titleHeight + lineHeight}));
    EXPECT_EQ(rect(7), (std::vector<int>{0, titleHeight + 7 * lineHeight, 222,
                                         titleHeight + 8 * lineHeight}));
    list->SetTitleWindow(nullptr);
    list->Resize();
    EXPECT_EQ(rect(0), (std::vector<int>{0, 0, 222, lineHeight}));
    EXPECT_EQ(rect(9), (std::vector<int>{0, 9 * lineHeight, 222, 10 * lineHeight}));
}

struct ThumbCase {
    const char* name;
    int topLine; // -1: the last page
    int lines;
    int thumb;
};

class ListThumbTest : public ListTest, public ::testing::WithParamInterface<ThumbCase> {};

TEST_P(ListThumbTest, FollowsTheTopLine) {
    const ThumbCase& c = GetParam();
    auto list = MakeList(kRowList, c.lines, 20);
    if (c.topLine < 0)
        list->GoToEnd();
    else
        list->ScrollBy(c.topLine, false);
    EXPECT_EQ(list->GetVerticalBar()->GetThumbPos(), c.thumb);
}

INSTANTIATE_TEST_SUITE_P(TenThousandLines, ListThumbTest,
                         ::testing::Values(ThumbCase{"Top", 0, 10000, 0},
                                           ThumbCase{"SecondLine", 1, 10000, 1},
                                           ThumbCase{"Middle", 5000, 10000, 500},
                                           ThumbCase{"LastPage", -1, 10000, 1000},
                                           ThumbCase{"Empty", 0, 0, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListWindowTest, ThumbDragAndPagingStopWhereThePartSays) {
    auto list = MakeList(kRowList, 100, 20);
    // The bar reports a drag to the end.
    list->GetVerticalBar()->ChangeThumbPos(1000);
    list->GetVerticalBar()->ProcessScroll(plat::WM_VSCROLL, plat::MAKELPARAM(5, 1000), 0);
    EXPECT_EQ(list->GetTopLine(), 82);
    EXPECT_TRUE(list->GetRepaintTimer().IsActive()) << "a long jump repaints later";
    list->GetVerticalBar()->ProcessScroll(plat::WM_VSCROLL, 8, 0);
    EXPECT_FALSE(list->GetRepaintTimer().IsActive()) << "the end of the drag repaints";
    EXPECT_TRUE(ShowsFreshPaint(*list));

    list->Clear();
    list->ScrollBy(70, false);
    list->ScrollBy(19, false);
    EXPECT_EQ(list->GetTopLine(), 82) << "two empty rows may show";
    list->GoToEnd();
    EXPECT_EQ(list->GetTopLine(), 80);
    EXPECT_EQ(list->GetCursorRow(), 0);
}

struct WheelCase {
    const char* name;
    int delta;
    int topAfter; // from top line 50
};

class ListWheelTest : public ListTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(ListWheelTest, ScrollsTheSquareOfTheNotches) {
    auto list = MakeList(kRowList, 200, 20);
    list->ScrollBy(50, false);
    list->ScrollByWheel(GetParam().delta);
    EXPECT_EQ(list->GetTopLine(), GetParam().topAfter);
    EXPECT_TRUE(ShowsFreshPaint(*list));
}

INSTANTIATE_TEST_SUITE_P(Deltas, ListWheelTest,
                         ::testing::Values(WheelCase{"OneNotch", 120, 46},
                                           WheelCase{"TwoNotches", 240, 32},
                                           WheelCase{"OneNotchDown", -120, 54},
                                           WheelCase{"LessThanANotch", 39, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListWindowTest, TheBaseListLeavesTheWheelToSubclasses) {
    auto list = MakeList(kRowList, 200, 20);
    plat::SendMessage(list->GetBody()->GetHWND(), plat::WM_MOUSEWHEEL, 120u << 16, 0);
    EXPECT_EQ(list->GetTopLine(), 0);
}

TEST_F(ListWindowTest, GoToLineCentresLinesOutsideThePage) {
    auto list = MakeList(kRowList, 100, 20);
    list->GoToLine(7, 0);
    EXPECT_EQ(list->GetTopLine(), 0);
    EXPECT_EQ(list->GetCursorRow(), 7);
    list->GoToLine(90, 0);
    EXPECT_EQ(list->GetTopLine(), 82);
    EXPECT_EQ(list->GetCursorRow(), 8);
    EXPECT_EQ(list->GetCursorLine(), 90);
    EXPECT_TRUE(ShowsFreshPaint(*list));
    list->GoToLine(40, 0);
    EXPECT_EQ(list->GetTopLine(), 30);
    EXPECT_EQ(list->GetCursorRow(), 10);
    EXPECT_TRUE(ShowsFreshPaint(*list));
}

struct GoToCase {
    const char* name;
    int line;
    int topAfter;
    int rowAfter;
};

class ListGoToLineTest : public ListTest, public ::testing::WithParamInterface<GoToCase> {};

// From the page of lines 50 to 69 of 100: a line off the page goes half a page down it, the
// page starting no higher than the top and ending no lower than two lines past the last.
TEST_P(ListGoToLineTest, PutsALineOffThePageHalfAPageDown) {
    const GoToCase& c = GetParam();
    auto list = MakeList(kRowList, 100, 20);
    list->ScrollBy(50, false);
    ASSERT_EQ(list->GetTopLine(), 50);
    list->GoToLine(c.line, 0);
    EXPECT_EQ(list->GetTopLine(), c.topAfter);
    EXPECT_EQ(list->GetCursorRow(), c.rowAfter);
    EXPECT_EQ(list->GetCursorLine(), c.line);
}

INSTANTIATE_TEST_SUITE_P(Lines, ListGoToLineTest,
                         ::testing::Values(GoToCase{"JustAboveHalfAPage", 9, 0, 9},
                                           GoToCase{"HalfAPage", 10, 0, 10},
                                           GoToCase{"JustBelowHalfAPage", 11, 1, 10},
                                           GoToCase{"TheLastCentred", 88, 78, 10},
                                           GoToCase{"OneFurtherTakesTheLastPage", 89, 82, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SmallPageGoToCase {
    const char* name;
    int lines;
    int rows;
    int from; // the line gone to first
    int line;
    int topAfter;
    int rowAfter;
};

class ListSmallPageGoToLineTest : public ListTest,
                                  public ::testing::WithParamInterface<SmallPageGoToCase> {};

// A page of five rows or fewer that would end two lines past the last line no longer holds
// every line half a page down it: the page then starts at the line itself.
TEST_P(ListSmallPageGoToLineTest, KeepsTheLineOnThePage) {
    const SmallPageGoToCase& c = GetParam();
    auto list = MakeList(kRowList, c.lines, c.rows);
    ASSERT_EQ(list->GetVisibleRows(), c.rows);
    list->GoToLine(c.from, 0);
    list->GoToLine(c.line, 0);
    EXPECT_EQ(list->GetTopLine(), c.topAfter);
    EXPECT_EQ(list->GetCursorRow(), c.rowAfter);
    EXPECT_EQ(list->GetCursorLine(), c.line);
    EXPECT_TRUE(ShowsFreshPaint(*list));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ListSmallPageGoToLineTest,
    ::testing::Values(SmallPageGoToCase{"OneRowTheLastButTwo", 100, 1, 0, 97, 97, 0},
                      SmallPageGoToCase{"OneRowTheLastButOne", 100, 1, 0, 98, 98, 0},
                      SmallPageGoToCase{"OneRowTheLast", 100, 1, 0, 99, 99, 0},
                      SmallPageGoToCase{"ThreeRowsTheLastButThree", 100, 3, 0, 96, 95, 1},
                      SmallPageGoToCase{"ThreeRowsTheLastButTwo", 100, 3, 0, 97, 97, 0},
                      SmallPageGoToCase{"ThreeRowsTheLast", 100, 3, 0, 99, 99, 0},
                      SmallPageGoToCase{"FourRowsTheLastButFour", 100, 4, 0, 95, 93, 2},
                      SmallPageGoToCase{"FourRowsTheLastButThree", 100, 4, 0, 96, 94, 2},
                      SmallPageGoToCase{"FourRowsTheLastButTwo", 100, 4, 0, 97, 97, 0},
                      SmallPageGoToCase{"FourRowsTheLastButOne", 100, 4, 0, 98, 98, 0},
                      SmallPageGoToCase{"FiveRowsTheLastButFive", 100, 5, 0, 94, 92, 2},
                      SmallPageGoToCase{"FiveRowsTheLastButFour", 100, 5, 0, 95, 93, 2},
                      SmallPageGoToCase{"FiveRowsTheLastButThree", 100, 5, 0, 96, 96, 0},
                      SmallPageGoToCase{"FiveRowsTheLastButTwo", 100, 5, 0, 97, 97, 0},
                      SmallPageGoToCase{"SixRowsTheLastButThree", 100, 6, 0, 96, 96, 0},
                      SmallPageGoToCase{"FourRowsOfFiveBackToHalfAPage", 5, 4, 4, 2, 2, 0},
                      SmallPageGoToCase{"FourRowsOfFiveBackBelowHalfAPage", 5, 4, 4, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListWindowTest, TheCursorRowStaysOnTheLinesAndThePage) {
    auto list = MakeList(kRowList, 15, 20);
    list->SetCursorRow(14); // the last line
    EXPECT_EQ(list->GetCursorRow(), 14);
    list->SetCursorRow(15); // past the last line
    EXPECT_EQ(list->GetCursorRow(), 14);
    auto longer = MakeList(kRowList, 100, 20);
    longer->SetCursorRow(19); // the page's last row
    EXPECT_EQ(longer->GetCursorRow(), 19);
    longer->SetCursorRow(20);
    EXPECT_EQ(longer->GetCursorRow(), 19);
    longer->SetCursorRow(-1);
    EXPECT_EQ(longer->GetCursorRow(), 19);
    // The thumb pages by one row less than the page.
    EXPECT_EQ(longer->GetVerticalBar()->GetPageSize(), 19);
    EXPECT_TRUE(ShowsFreshPaint(*longer));
}

// A range that meets rows already selected at either end holds each row once.
TEST_F(ListWindowTest, ARangeJoinsTheSelectedRowsAtItsEndsOnce) {
    auto list = MakeList(kRowList, 100, 20);
    struct RangeCase {
        const char* name;
        int from;
        int to;
    };
    for (const RangeCase& c : {RangeCase{"ending on a selected row", 4, 5},
                               RangeCase{"starting on a selected row", 3, 4},
                               RangeCase{"upwards onto a selected row", 4, 3}}) {
        list->GetRowMap().SetCursorRow(3, false, true);
        list->GetRowMap().SelectRange(5, 5);
        ASSERT_EQ(SelectionText(*list), "3,5") << c.name;
        list->GetRowMap().SelectRange(c.from, c.to);
        EXPECT_EQ(SelectionText(*list), "3..5") << c.name;
        EXPECT_EQ(list->GetRowMap().GetSelectionCount(), 3) << c.name;
    }
}

// Scrolling by one line keeps the inversion marks with their rows: a selected row at the top
// of the page moves down one row, and one at the bottom up one row, still inverted once and
// inverted back once unselected.
TEST_F(ListWindowTest, OneLineScrollsCarryTheSelectedRowsMarks) {
    struct ScrollCase {
        const char* name;
        int row;
        bool up;
        int rowAfter;
        const char* selectionAfter;
    };
    for (const ScrollCase& c : {ScrollCase{"up from the first row", 0, true, 1, "1,11"},
                                ScrollCase{"down from the last row", 19, false, 18, "9,18"}}) {
        auto list = MakeList(kRowList, 100, 20);
        list->ScrollBy(50, false);
        list->SetCursorRow(10);
        list->GetRowMap().SelectRange(c.row, c.row);
        list->RefreshSelectionMarks();
        ASSERT_TRUE(ShowsFreshPaint(*list)) << c.name;
        ASSERT_TRUE(RowLooksInverted(*list, c.row)) << c.name;
        list->ScrollOneLine(c.up, false);
        list->RefreshSelectionMarks();
        EXPECT_EQ(SelectionText(*list), c.selectionAfter) << c.name;
        EXPECT_TRUE(RowLooksInverted(*list, c.rowAfter)) << c.name;
        EXPECT_TRUE(ShowsFreshPaint(*list)) << c.name;
        // Its mark came along: unselected, the row is inverted back.
        list->GetRowMap().ToggleRow(c.rowAfter);
        EXPECT_FALSE(RowLooksInverted(*list, c.rowAfter)) << c.name;
        EXPECT_TRUE(ShowsFreshPaint(*list)) << c.name;
    }
}

// Lines whose inversion leaves a band alone, each line's band ending elsewhere.
class GapList : public NumberList {
public:
    using NumberList::NumberList;
    int PaintLine(int line, const Point& origin, int firstColumn) override {
        SetRowGap(60, 70 + 12 * (line % 5));
        return NumberList::PaintLine(line, origin, firstColumn);
    }
};

// A one-line scroll either way carries each row's band with it: a selected row inverted back
// after the scroll leaves no part of its band or beyond it inverted.
TEST_F(ListWindowTest, OneLineScrollsCarryTheRowsUninvertedBands) {
    for (const bool up : {false, true}) {
        auto list = std::make_unique<GapList>(host.get(), kRowList, 100);
        list->SetPosSizePixel(Point(0, 0), Size(240, 300));
        list->SetPosSizePixel(Point(0, 0), Size(240, 20 * list->GetLineHeight()));
        list->Show();
        Pump();
        list->ScrollBy(50, false);
        list->SetCursorRow(10);
        list->GetRowMap().SelectRange(5, 5);
        list->RefreshSelectionMarks();
        ASSERT_TRUE(ShowsFreshPaint(*list)) << up;
        list->ScrollOneLine(up, false);
        list->RefreshSelectionMarks();
        ASSERT_EQ(SelectionText(*list), up ? "6,11" : "4,9") << up;
        list->GetRowMap().ToggleRow(up ? 6 : 4);
        ASSERT_EQ(SelectionText(*list), up ? "11" : "9") << up;
        EXPECT_TRUE(ShowsFreshPaint(*list)) << (up ? "up" : "down");
    }
}

TEST_F(ListWindowTest, GoToLineInCellModeScrollsOnlyForAColumnPastThePage) {
    auto list = MakeList(ListStyleHorizontalBar, 100, 20);
    const int shown = list->GetVisibleColumns();
    ASSERT_GT(shown, 1);
    list->GoToLine(40, shown - 1); // the page's last column
    EXPECT_EQ(list->GetFirstVisibleColumn(), 0);
    EXPECT_EQ(list->GetCursorColumn(), shown - 1);
    list->GoToLine(41, shown); // one past it: half a page further
    EXPECT_EQ(list->GetFirstVisibleColumn(), shown - shown / 2);
    EXPECT_EQ(list->GetCursorColumn(), shown / 2);
    EXPECT_TRUE(ShowsFreshPaint(*list));
}

TEST_F(ListWindowTest, AutoScrollEndsOnTheFirstRowOfTheLastPage) {
    auto list = MakeList(kRowList, 60, 20);
    list->AutoScroll(true);
    EXPECT_EQ(list->GetTopLine(), 40);
    EXPECT_EQ(list->GetCursorRow(), 0);
    EXPECT_FALSE(list->IsAutoScrolling());
    EXPECT_TRUE(ShowsFreshPaint(*list));
    list->AutoScroll(false);
    EXPECT_EQ(list->GetTopLine(), 0);
    EXPECT_EQ(list->GetCursorRow(), 0);
}

TEST_F(ListWindowTest, AKeyDuringAnAutomaticScrollOnlyStopsIt) {
    auto list = MakeList(kRowList, 60, 20);
    // The key waits in the queue; the scroll's own message pumping delivers it.
    plat::PostMessage(list->GetHWND(), plat::WM_KEYDOWN, listkeys::kDown, 0);
    list->AutoScroll(true);
    EXPECT_EQ(list->GetTopLine(), 1) << "stopped after the first step";
    EXPECT_EQ(list->GetCursorRow(), 19) << "an interrupted run ends on the last visible row";
    EXPECT_EQ(list->GetRowMap().GetSelectionCount(), 1);
    EXPECT_TRUE(ShowsFreshPaint(*list));
    EXPECT_TRUE(list->QueryStop()) << "nothing runs any more";
}

TEST_F(ListWindowTest, GetRowAtAnswersMinusOneBelowTheRows) {
    auto list = MakeList(kRowList, 100, 10);
    const int height = list->GetLineHeight();
    EXPECT_EQ(list->GetRowAt(Point(3, 0)), 0);
    EXPECT_EQ(list->GetRowAt(Point(3, 3 * height + 1)), 3);
    EXPECT_EQ(list->GetRowAt(Point(3, 11 * height)), -1);
}

// A pixel-cursor list whose lines past the last have no item.
class ItemlessTailList : public NumberList {
public:
    using NumberList::NumberList;
    CRectangle GetItemRect(int line, int x) override {
        return line < lines ? NumberList::GetItemRect(line, x) : CRectangle();
    }
};

TEST_F(ListWindowTest, RowsBelowAStoppedPaintShowOnlyTheBackground) {
    // Ten lines fill the page; after the list shrinks to three, painting stops below the
    // third, and the rows of the longer run must not stay on the body.
    auto list = MakeList(kRowList, 10, 10);
    list->stopAtEnd = true;
    list->lines = 3;
    list->UpdateView(1);
    Pump();
    list->GetBody()->Update();
    const Size size = list->GetBody()->GetOutputSizePixel();
    const int top = 3 * list->GetLineHeight();
    const std::vector<plat::COLORREF> pixels = BodyPixels(*list);
    const plat::COLORREF background = pixels[static_cast<std::size_t>(top * size.Width())];
    const auto drawn = std::count_if(pixels.begin() + top * size.Width(), pixels.end(),
                                     [&](plat::COLORREF pixel) { return pixel != background; });
    EXPECT_EQ(drawn, 0);
}

TEST_F(ListWindowTest, APixelCursorWithoutAnItemMarksNothing) {
    ItemlessTailList list(host.get(), ListStylePixelCursor | ListStyleHorizontalBar, 0);
    list.SetPosSizePixel(Point(0, 0), Size(240, 200));
    list.Show();
    Pump();
    // Scrolled one column: the cursor's cell is shifted left before it is inverted.
    list.GetHorizontalBar()->ChangeThumbPos(1);
    list.GetHorizontalBar()->ProcessScroll(plat::WM_HSCROLL, 8, 0);
    ASSERT_EQ(list.GetFirstVisibleColumn(), 1);
    list.Clear();
    Pump();
    list.GetBody()->Update();
    EXPECT_FALSE(RowLooksInverted(list, 0));
    EXPECT_TRUE(ShowsFreshPaint(list));
}

TEST_F(ListWindowTest, AWhiteBackgroundGivesALightGreyTitle) {
    auto list = MakeList(kRowList | ListStyleTitle, 100, 10);
    PlainTitle title(*list, 1);
    list->SetTitleWindow(&title);
    list->SetBackgroundColor(Color(255u << 8, 255u << 8, 255u << 8));
    EXPECT_EQ(list->GetTitleColor(),
              ListWindow::TitleColorOf(Color(255u << 8, 255u << 8, 255u << 8),
                                       SystemInfo::GetColorDepth()));
    list->SetTitleWindow(nullptr);
}

} // namespace

/*
 * Exercises a report list that keeps a row count instead of row data and asks for cell texts when
 * it needs them. Messages sent to the list or its header come back as calls of virtual operations,
 * which ProbeList writes down as short strings, or as link calls. MakeList builds the common
 * layout of two 60-pixel columns in a 200-pixel list, and many literal coordinates depend on it.
 * Painting tests invalidate, pump the messages and then read single pixels.
 */
#include "framework/window/listcontrol.h"

#include "framework/draw/brush.h"
#include "framework/draw/texture.h"
#include "framework/window/rzlistctrl.h"
#include "framework/window/tests/controlfixture.h"
#include "framework/window/tooltip.h"
#include "framework/window/zwdata.h"
#include "platform/controls/headercontrol.h"
#include "platform/controls/listviewcontrol.h"
#include "platform/controls/tooltipcontrol.h"

#include <string>
#include <vector>

namespace {

using HWND = plat::HWND;

// A list that records its operations and answers cells as "r<row>c<column>".
class ProbeList : public ListControl {
public:
    // Style 0 leaves the choice of view to the test; MakeList switches to the report view.
    ProbeList(Window* parent) : ListControl(parent, 0) {}
    void OnItemClick(int item, int subItem, unsigned, bool) override {
        calls.push_back("click " + std::to_string(item) + " " + std::to_string(subItem));
    }
    // The suffix records the flag, so a right click reported without it would give a different
    // string.
    void OnItemRClick(int item, int, unsigned, bool right, const Point&) override {
        calls.push_back("rclick " + std::to_string(item) + (right ? " right" : ""));
    }
    void OnItemDoubleClick(int item, unsigned, bool) override {
        calls.push_back("dblclick " + std::to_string(item));
    }
    void OnColumnClick(int column) override { calls.push_back("column " + std::to_string(column)); }
    // Selection notices have a list of their own, so tests can compare `calls` exactly without
    // selections in between.
    void OnItemSelected(int item) override { selected.push_back(item); }
    void OnBeginDrag(int item, const Point&) override {
        calls.push_back("drag " + std::to_string(item));
    }
    void OnEndLabelEdit(int item, char* text) override {
        // A cancelled edit passes null, which must not be appended to a std::string, so it is
        // written as "(null)".
        calls.push_back("edit " + std::to_string(item) + " " + (text ? text : "(null)"));
    }
    // Called through the link once for each cell text the list needs. The counter lets a test see
    // how many cells were asked for.
    long Cell(void* argument) {
        auto* data = static_cast<ListItemCallBackData*>(argument);
        ++cellRequests;
        // Assigning starts the text afresh before the numbers are appended; row 2, column 1
        // becomes "r2c1".
        data->text = SString("r");
        data->text += data->item;
        data->text += "c";
        data->text += data->subItem;
        data->image = 0;
        return 0;
    }
    void UseCallback() {
        // Until this link is set, the list falls back on its placeholder texts.
        SetDrawListItemHdl(Link(this, static_cast<Link::Function>(&ProbeList::Cell)));
    }
    SString GetToolTipText(int row) override {
        // The long text has 81 characters, one more than the 80-character array inside the
        // platform's tool tip structure can hold.
        return longTips ? SString(std::string(81, 'x').c_str()) : ListControl::GetToolTipText(row);
    }
    std::vector<std::string> calls;
    std::vector<int> selected;
    int cellRequests = 0;
    bool longTips = false;
};

class HeaderClicks : public LinkHdl {
public:
    // The link's argument describes the click; its column is -1 when the point lies right of the
    // last column.
    long OnRightClick(void* argument) {
        columns.push_back(static_cast<RZHeaderCtrl::RightClick*>(argument)->column);
        return 0;
    }
    std::vector<int> columns;
};

class ListControlTest : public ControlTest {
protected:
    // A report list of 200 x 150 pixels with two columns of 60 pixels and `rows` rows.
    std::unique_ptr<ProbeList> MakeList(int rows) {
        auto list = std::make_unique<ProbeList>(parentWindow.get());
        list->SetPosSizePixel(Point(0, 0), Size(200, 150));
        // The columns cover x 0 to 120 of 200, which leaves a free strip on the right for the
        // tests that need a point outside every column.
        list->InsertColumn(0, SString("Name"), 0, 60, -1);
        list->InsertColumn(1, SString("Elo"), 0, 60, -1);
        list->ViewReport();
        // Sets only the number of rows. No texts are stored, so even a huge count costs no row
        // data.
        list->SetItemCount(rows);
        list->Show();
        // Lets the first painting happen here, before a test installs its callback or begins to
        // count.
        Pump();
        return list;
    }
    static std::string CellText(HWND list, int row, int column, int size = 260) {
        // The buffer has four bytes more than the list is told about, so an answer running past
        // `size` shows up as a longer string.
        std::vector<char> buffer(static_cast<std::size_t>(size) + 4, 'x');
        plat::LVITEM item;
        // The message takes the row in its first parameter, while the column travels inside the
        // item.
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        plat::SendMessage(list, plat::LVM_GETITEMTEXTA, static_cast<plat::WPARAM>(row),
                          reinterpret_cast<plat::LPARAM>(&item));
        return std::string(buffer.data());
    }
    // The client point in the middle of a row's cell.
    static plat::LPARAM CellPoint(ListControl& list, int row, int column) {
        // For the cell from (60, 54) to (120, 71) this gives the point (90, 62). It relies on
        // GetCellRect, which is why the tests of edges use literal coordinates.
        const CRectangle cell = list.GetCellRect(row, column);
        return Pos((cell.Left() + cell.Right()) / 2, (cell.Top() + cell.Bottom()) / 2);
    }
};

TEST_F(ListControlTest, WithoutCallbackShowsPlaceholderTexts) {
    auto list = MakeList(3);
    // In the first column the placeholder carries the row's number.
    EXPECT_EQ(CellText(list->GetHWND(), 0, 0), "No: 0");
    EXPECT_EQ(CellText(list->GetHWND(), 2, 0), "No: 2");
    EXPECT_EQ(CellText(list->GetHWND(), 1, 1), "Sub: 1");
}

TEST_F(ListControlTest, CallbackTextsAreCutToTheBuffer) {
    auto list = MakeList(3);
    list->UseCallback();
    EXPECT_EQ(CellText(list->GetHWND(), 2, 1), "r2c1");
    // Four bytes of buffer: three characters and the terminating zero.
    EXPECT_EQ(CellText(list->GetHWND(), 2, 1, 4), "r2c");
}

TEST_F(ListControlTest, SelectionQueries) {
    auto list = MakeList(10);
    // The start value -5 differs from -1, the answer for no selection, so an untouched output can
    // be told from a written one.
    int first = -5;
    int second = -5;
    EXPECT_EQ(list->GetSelected(), -1);
    EXPECT_FALSE(list->GetTwoSelected(first, second));
    list->Select(4, true);
    // One selected row is not enough, but the row found is still stored: `first` becomes 4 and
    // `second` keeps -5. Callers must go by the return value.
    EXPECT_FALSE(list->GetTwoSelected(first, second));
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, -5);
    // With false the row joins the selection; with true, as above, it replaces it.
    list->Select(7, false);
    EXPECT_TRUE(list->GetTwoSelected(first, second));
    EXPECT_EQ(second, 7);
    // A third selected row makes the query fail too: it asks for exactly two.
    list->Select(8, false);
    EXPECT_FALSE(list->GetTwoSelected(first, second));
    // Row -1 with the replacing flag selects nothing and so clears the selection.
    list->Select(-1, true);
    EXPECT_EQ(list->CountSelected(), 0);
    // The first row counts as a selected one like any other.
    list->Select(0, true);
    list->Select(3, false);
    EXPECT_TRUE(list->GetTwoSelected(first, second));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 3);
    list->Select(-1, true);
    EXPECT_EQ(list->SelectAll(), 10);
    list->ClearSelection();
    EXPECT_EQ(list->GetSelected(), -1);
}

TEST_F(ListControlTest, DefaultImageListOnlyWithoutALargeList) {
    // Built by hand, because MakeList already sets the row count, and that call is what installs
    // the default images.
    auto list = std::make_unique<ProbeList>(parentWindow.get());
    list->SetItemCount(5);
    auto* installed = reinterpret_cast<plat::CImageList*>(
        plat::SendMessage(list->GetHWND(), plat::LVM_GETIMAGELIST, plat::LVSIL_NORMAL, 0));
    ASSERT_NE(installed, nullptr);
    int cx = 0;
    int cy = 0;
    installed->GetImageSize(&cx, &cy);
    EXPECT_EQ(cx, 32);
    EXPECT_EQ(cy, 32);

    auto other = std::make_unique<ProbeList>(parentWindow.get());
    plat::CImageList mine;
    mine.Create(16, 16, plat::ILC_MASK, 1, 1);
    // The list's own images have to be set before the row count; SetItemCount then finds them and
    // leaves them in place.
    other->SetLargeImageList(&mine);
    other->SetItemCount(5);
    EXPECT_EQ(reinterpret_cast<plat::CImageList*>(plat::SendMessage(
                  other->GetHWND(), plat::LVM_GETIMAGELIST, plat::LVSIL_NORMAL, 0)),
              &mine);
}

TEST_F(ListControlTest, ClicksReachTheOperations) {
    auto list = MakeList(3);
    const HWND hwnd = list->GetHWND();
    // x 90 falls in column 1, which spans 60 to 120, and the y lies 3 pixels into row 1.
    Click(hwnd, 90, 0 + list->GetCellRect(1, 1).Top() + 3);
    // Only the double-click message is sent, with no press before it, so neither a "click 2" nor a
    // selection of row 2 is recorded.
    plat::SendMessage(hwnd, plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, CellPoint(*list, 2, 0));
    // A right click on the empty area below the rows.
    plat::SendMessage(hwnd, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, Pos(30, 140));
    plat::SendMessage(hwnd, plat::WM_RBUTTONUP, 0, Pos(30, 140));
    // A click on the title of column 1.
    const HWND header = reinterpret_cast<HWND>(plat::SendMessage(hwnd, plat::LVM_GETHEADER, 0, 0));
    // Header coordinates start at the header's own left edge, and 80 lies within column 1.
    Click(header, 80, 5);
    EXPECT_EQ(list->calls,
              (std::vector<std::string>{"click 1 1", "dblclick 2", "rclick -1 right", "column 1"}));
    // The double click and the right click on the empty area leave the selection on row 1.
    EXPECT_EQ(list->GetSelected(), 1);
    EXPECT_EQ(list->selected, std::vector<int>{1});
}

TEST_F(ListControlTest, DraggingARowStartsADrag) {
    auto list = MakeList(3);
    const HWND hwnd = list->GetHWND();
    const plat::LPARAM from = CellPoint(*list, 0, 0);
    plat::SendMessage(hwnd, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, from);
    // The x coordinate sits in the low word of the packed point, so adding 20 moves the mouse 20
    // pixels to the right: from (30, 28) to (50, 28).
    plat::SendMessage(hwnd, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, from + 20);
    plat::SendMessage(hwnd, plat::WM_LBUTTONUP, 0, from + 20);
    // The one entry also shows that a press followed by a drag is not reported as a click.
    EXPECT_EQ(list->calls, std::vector<std::string>{"drag 0"});
}

TEST_F(ListControlTest, SelectedRowsPaintHighlightedOnlyWithFocusOrDropMark) {
    auto list = MakeList(3);
    list->Select(0, true);
    // Row 0 is selected and row 2 carries the drop mark, so a single painting shows both cases
    // side by side.
    list->SetDropHighlight(2);
    parentWindow->GrabFocus(); // the list has no focus
    list->Invalidate();
    Pump();
    const plat::COLORREF highlight = plat::GetSysColor(plat::COLOR_HIGHLIGHT);
    const CRectangle row0 = list->GetItemRect(0);
    const CRectangle row2 = list->GetItemRect(2);
    // x 118 is just inside the right edge of column 1, behind the text, so the pixel shows the
    // row's background.
    EXPECT_NE(Pixel(list->GetHWND(), 118, row0.Top() + 2), highlight);
    EXPECT_EQ(Pixel(list->GetHWND(), 118, row2.Top() + 2), highlight);
    // Giving the list the focus is the only change, and it is what turns the selected row to the
    // highlight colour.
    list->GrabFocus();
    list->Invalidate();
    Pump();
    EXPECT_EQ(Pixel(list->GetHWND(), 118, row0.Top() + 2), highlight);
}

TEST_F(ListControlTest, RowsAreAtLeastSeventeenPixelsHigh) {
    auto list = MakeList(3);
    const CRectangle row = list->GetItemRect(0);
    EXPECT_EQ(row.Bottom() - row.Top(), 17);
    // A larger height takes effect at once on the rectangles the list reports.
    list->SetLineHeightPixel(25);
    const CRectangle higher = list->GetItemRect(0);
    EXPECT_EQ(higher.Bottom() - higher.Top(), 25);
}

TEST_F(ListControlTest, SortMarkOnTheSortedColumnOnly) {
    auto list = MakeList(3);
    list->OnSorted(1, true);
    Pump();
    const HWND header =
        reinterpret_cast<HWND>(plat::SendMessage(list->GetHWND(), plat::LVM_GETHEADER, 0, 0));
    const plat::COLORREF red = static_cast<unsigned long>(Color(ColorRed));
    // Points near both ends of column 1 are red, at x 62 and 116, while the same offset in column
    // 0 is not.
    EXPECT_EQ(Pixel(header, 60 + 2, 4), red);
    EXPECT_EQ(Pixel(header, 120 - 4, 4), red);
    EXPECT_NE(Pixel(header, 0 + 2, 4), red);
}

TEST_F(ListControlTest, HeaderRightClickReportsTheColumn) {
    auto list = MakeList(3);
    HeaderClicks clicks;
    list->SetHeaderRightClickHdl(
        Link(&clicks, static_cast<Link::Function>(&HeaderClicks::OnRightClick)));
    const HWND header =
        reinterpret_cast<HWND>(plat::SendMessage(list->GetHWND(), plat::LVM_GETHEADER, 0, 0));
    plat::SendMessage(header, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, Pos(70, 5));
    // x 180 is past the last column; the link is called all the same and reports -1.
    plat::SendMessage(header, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, Pos(180, 5));
    EXPECT_EQ(clicks.columns, (std::vector<int>{1, -1}));
    EXPECT_EQ(list->GetColumnIndexByXPixel(30), 0);
    EXPECT_EQ(list->GetColumnIndexByXPixel(150), -1);
}

TEST_F(ListControlTest, VisibilityAndTopIndex) {
    auto list = MakeList(100);
    EXPECT_TRUE(list->IsItemVisible(0));
    EXPECT_FALSE(list->IsItemVisible(50));
    list->SetTopIndex(50);
    EXPECT_EQ(list->GetTopIndex(), 50);
    EXPECT_TRUE(list->IsItemVisible(50));
    auto few = MakeList(2);
    // Row 3 does not exist in a list of two, and the query answers false for it.
    EXPECT_FALSE(few->IsItemVisible(3));
    auto empty = MakeList(0);
    // With no rows there is nothing to scroll to, and the top index stays 0.
    empty->SetTopIndex(5);
    EXPECT_EQ(empty->GetTopIndex(), 0);
}

TEST_F(ListControlTest, BigThumbStepsDelayTheFullRepaint) {
    auto list = MakeList(1000);
    list->EnableDelayedScrolling(true);
    const HWND hwnd = list->GetHWND();
    // The scroll code goes into the low word and the thumb position into the high word.
    plat::SendMessage(hwnd, plat::WM_VSCROLL, plat::MAKEWPARAM(plat::SB_THUMBTRACK, 5), 0);
    EXPECT_FALSE(list->GetPCListCtrl()->IsScrollPending());
    plat::SendMessage(hwnd, plat::WM_VSCROLL, plat::MAKEWPARAM(plat::SB_THUMBTRACK, 300), 0);
    EXPECT_TRUE(list->GetPCListCtrl()->IsScrollPending());
    // Only the full repaint waits; the top index follows the thumb immediately.
    EXPECT_EQ(list->GetTopIndex(), 300);
    // The end of scrolling completes the pending repaint at once.
    plat::SendMessage(hwnd, plat::WM_VSCROLL, plat::MAKEWPARAM(plat::SB_ENDSCROLL, 0), 0);
    EXPECT_FALSE(list->GetPCListCtrl()->IsScrollPending());
    plat::SendMessage(hwnd, plat::WM_VSCROLL, plat::MAKEWPARAM(plat::SB_THUMBTRACK, 600), 0);
    EXPECT_TRUE(list->GetPCListCtrl()->IsScrollPending());
    // Here no end of scrolling is sent: the delay has to run out by itself while messages are
    // pumped.
    EXPECT_TRUE(PumpUntil([&] { return !list->GetPCListCtrl()->IsScrollPending(); }));
}

// A thumb step of up to ten rows, down or up, repaints at once; one row more delays the repaint.
TEST_F(ListControlTest, ThumbStepsOfMoreThanTenRowsEitherWayDelayTheRepaint) {
    auto list = MakeList(1000);
    list->EnableDelayedScrolling(true);
    const HWND hwnd = list->GetHWND();
    // Moves the thumb to a position and tells whether that step left a repaint pending.
    const auto track = [&](int position) {
        plat::SendMessage(hwnd, plat::WM_VSCROLL, plat::MAKEWPARAM(plat::SB_THUMBTRACK, position),
                          0);
        return list->GetPCListCtrl()->IsScrollPending();
    };
    // The steps are 0 to 10, 10 to 20 and 20 to 10, ten rows each, and then 10 to 21, which is
    // eleven.
    EXPECT_FALSE(track(10));
    EXPECT_FALSE(track(20));
    EXPECT_FALSE(track(10));
    EXPECT_TRUE(track(21));
    plat::SendMessage(hwnd, plat::WM_VSCROLL, plat::MAKEWPARAM(plat::SB_ENDSCROLL, 0), 0);
    // Position 5 is sixteen rows from the 21 reached before, yet it repaints at once: ending the
    // scrolling also drops the old position. After that, 5 to 15 is ten rows and 15 to 4 is
    // eleven.
    EXPECT_FALSE(track(5));
    EXPECT_FALSE(track(15));
    EXPECT_TRUE(track(4));
    plat::SendMessage(hwnd, plat::WM_VSCROLL, plat::MAKEWPARAM(plat::SB_ENDSCROLL, 0), 0);
    EXPECT_FALSE(list->GetPCListCtrl()->IsScrollPending());
}

TEST_F(ListControlTest, BackgroundTextureLightensTheRows) {
    auto list = MakeList(3);
    // Colour channels are 16 bits wide, so an 8-bit value is shifted into the high byte. A channel
    // of 100 comes out as 105 for the rows.
    list->ChangeBackgroundTexture(Texture(Color(100u << 8, 100u << 8, 100u << 8)));
    const Color expected(105u << 8, 105u << 8, 105u << 8);
    EXPECT_EQ(list->GetPCListCtrl()->GetBackgroundColor(), expected);
    list->Invalidate();
    Pump();
    const CRectangle row = list->GetItemRect(1);
    EXPECT_EQ(Pixel(list->GetHWND(), 115, row.Top() + 2), static_cast<unsigned long>(expected));
}

// Without visual styles the window's own background takes the rows' colour too; with them it
// keeps its brush.
TEST_F(ListControlTest, BackgroundTextureColoursTheWindowOnlyWithoutVisualStyles) {
    auto list = MakeList(3);
    const Color before = list->GetBackgroundBrush().GetColor();
    const Color rows(105u << 8, 105u << 8, 105u << 8);
    // If the two colours were equal beforehand, the last check would pass without the background
    // having changed.
    ASSERT_NE(before, rows);
    GetPZWData()->SetVisualStyles(true);
    list->ChangeBackgroundTexture(Texture(Color(100u << 8, 100u << 8, 100u << 8)));
    EXPECT_EQ(list->GetBackgroundBrush().GetColor(), before);
    GetPZWData()->SetVisualStyles(false);
    list->ChangeBackgroundTexture(Texture(Color(100u << 8, 100u << 8, 100u << 8)));
    EXPECT_EQ(list->GetBackgroundBrush().GetColor(), rows);
}

// A list that draws no cell of its own shows each cell's text: dark ink in both columns of a
// row, none right of the last column.
TEST_F(ListControlTest, CellsShowTheirTexts) {
    auto list = MakeList(3);
    list->Invalidate();
    Pump();
    // Counts the pixels of row 1 from `left` up to but not including `right` whose green is below
    // 100, which takes in dark text and leaves out a light background.
    const auto inkIn = [&](int left, int right) {
        const CRectangle row = list->GetItemRect(1);
        int ink = 0;
        for (int x = left; x < right; ++x)
            for (int y = row.Top(); y < row.Bottom(); ++y)
                ink += plat::GetGValue(Pixel(list->GetHWND(), x, y)) < 100 ? 1 : 0;
        return ink;
    };
    EXPECT_GT(inkIn(0, 60), 0) << "No: 1";
    EXPECT_GT(inkIn(60, 120), 0) << "Sub: 1";
    // Starts at 121, just past the right edge of the last column.
    EXPECT_EQ(inkIn(121, 200), 0);
}

TEST_F(ListControlTest, ColumnAndRowOfAPoint) {
    auto list = MakeList(5);
    const CRectangle cell = list->GetCellRect(2, 1);
    EXPECT_EQ(list->GetColumnOfXPos(2, cell.Left() + 5), 1);
    // x 190 lies in the free strip right of both columns.
    EXPECT_EQ(list->GetColumnOfXPos(2, 190), -1);
    EXPECT_EQ(list->GetRowOfYPos(cell.Top() + 3), 2);
}

// Cells take in both their edges, and where two cells meet the later one answers: the columns
// span x 0 to 60 and 60 to 120, the rows below the 20-pixel header 17 pixels each (row 2 from
// y 54 to 71, row 4 of five, the last, down to 105). Of fifty rows the eighth (139 to 156)
// shows only in part, and still answers.
TEST_F(ListControlTest, ColumnAndRowOfAPointAtTheEdges) {
    auto list = MakeList(5);
    // These assertions pin the layout that the tables below take for granted; if it changes, the
    // test stops here instead of failing case by case.
    ASSERT_EQ(list->GetCellRect(2, 0), CRectangle(0, 54, 60, 71));
    ASSERT_EQ(list->GetCellRect(2, 1), CRectangle(60, 54, 120, 71));
    struct Case {
        int x;
        int column;
    };
    for (const Case& c :
         {Case{-1, -1}, Case{0, 0}, Case{59, 0}, Case{60, 1}, Case{120, 1}, Case{121, -1}})
        EXPECT_EQ(list->GetColumnOfXPos(2, c.x), c.column) << "x " << c.x;
    struct RowCase {
        int y;
        int row;
    };
    // y 19 is still header and 20 opens row 0. The value 71 is shared by rows 2 and 3 and goes to
    // row 3, while 105, the end of row 4, has no later row to go to.
    for (const RowCase& c : {RowCase{19, -1}, RowCase{20, 0}, RowCase{53, 1}, RowCase{54, 2},
                             RowCase{71, 3}, RowCase{105, 4}, RowCase{106, -1}})
        EXPECT_EQ(list->GetRowOfYPos(c.y), c.row) << "y " << c.y;
    auto many = MakeList(50);
    // Row 7 starts at 20 + 7 * 17 = 139 and would end at 156, but the list is only 150 pixels
    // high.
    ASSERT_EQ(many->GetCellRect(7, 0), CRectangle(0, 139, 60, 156));
    EXPECT_EQ(many->GetRowOfYPos(145), 7) << "the row shown in part";
}

// The header names the column of a point from each column's left edge to its right one, where
// the earlier column wins; outside every column it names none.
TEST_F(ListControlTest, HeaderColumnOfAPointAtTheEdges) {
    auto list = MakeList(5);
    const RZHeaderCtrl* header = list->GetPCListCtrl()->GetHeader();
    ASSERT_NE(header, nullptr);
    struct Case {
        int x;
        int column;
    };
    // The shared edge at x 60 gives column 0 here, whereas the list's own GetColumnOfXPos gives
    // column 1 for it. The two must not be swapped for each other.
    for (const Case& c :
         {Case{-1, -1}, Case{0, 0}, Case{60, 0}, Case{61, 1}, Case{120, 1}, Case{121, -1}})
        EXPECT_EQ(header->GetColumnOfX(c.x), c.column) << "x " << c.x;
}

// Columns the user moved keep the order the list shows, which is what gets saved.
TEST_F(ListControlTest, TheColumnArrayFollowsTheShownOrder) {
    auto list = MakeList(5);
    int moved[] = {1, 0};
    // The first parameter is the number of entries in the array, which must match the number of
    // columns.
    plat::SendMessage(list->GetHWND(), plat::LVM_SETCOLUMNORDERARRAY, 2,
                      reinterpret_cast<plat::LPARAM>(moved));
    // The array is handed over to the caller, so the smart pointer of array type releases it.
    const std::unique_ptr<int[]> order(list->GetPCListCtrl()->CreateColumnArray());
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 0);
}

// A column's title keeps at most 254 characters of a longer one.
TEST_F(ListControlTest, ALongColumnTitleIsCut) {
    auto list = MakeList(3);
    const std::string longTitle(300, 'T');
    list->InsertColumn(2, SString(longTitle.c_str()), 0, 60, -1);
    // 400 bytes are room enough for the whole 300-character title, so the cut to 254 cannot come
    // from this buffer.
    std::vector<char> title(400, 'x');
    plat::LVCOLUMN column;
    column.mask = plat::LVCF_TEXT;
    column.pszText = title.data();
    column.cchTextMax = 400;
    ASSERT_TRUE(plat::SendMessage(list->GetHWND(), plat::LVM_GETCOLUMNA, 2,
                                  reinterpret_cast<plat::LPARAM>(&column)));
    EXPECT_EQ(std::string(title.data()), std::string(254, 'T'));
}

TEST_F(ListControlTest, ToolTipTextNamesTheRow) {
    auto list = MakeList(5);
    // Before tool tips are enabled the text is empty; enabling them brings the default "Item="
    // with the row number.
    EXPECT_EQ(SString(list->GetToolTipText(4)), SString(""));
    list->EnableToolTips(100);
    EXPECT_STREQ(list->GetToolTipText(4).GetStr(), "Item=4");
}

// Asks the list for the text of tool `id` as the tip does.
plat::NMTTDISPINFOA AskTip(HWND list, unsigned id) {
    // Fills in the tool's id and the request code and sends the notification straight to the list.
    // SendMessage returns after the list has handled it, so the answer is in `info` by then.
    plat::NMTTDISPINFOA info;
    info.hdr.code = static_cast<plat::UINT>(plat::TTN_NEEDTEXTA);
    info.hdr.idFrom = id;
    plat::SendMessage(list, plat::WM_NOTIFY, id, reinterpret_cast<plat::LPARAM>(&info));
    return info;
}

TEST_F(ListControlTest, RowToolTipsAnswerTheRowUnderTheTool) {
    auto list = MakeList(100);
    list->EnableToolTips(100);
    const int rows =
        static_cast<int>(plat::SendMessage(list->GetHWND(), plat::LVM_GETCOUNTPERPAGE, 0, 0));
    // There is one tool for each row that fits on the page, not one for each of the 100 rows.
    EXPECT_EQ(list->GetPToolTip()->GetToolCount(), rows);
    list->SetTopIndex(10);
    // Tool ids start at 1 and count from the top row, so tool 2 with row 10 on top stands for 10 +
    // 2 - 1 = 11.
    const plat::NMTTDISPINFOA info = AskTip(list->GetHWND(), 2);
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, "Item=11");
    EXPECT_EQ(list->GetCurrentToolTipId(), 2);
    list->longTips = true;
    const plat::NMTTDISPINFOA whole = AskTip(list->GetHWND(), 1);
    ASSERT_NE(whole.lpszText, nullptr);
    // The whole text must come through the pointer, since 81 characters do not fit the structure's
    // own array.
    EXPECT_EQ(std::string(whole.lpszText), std::string(81, 'x'));
}

TEST_F(ListControlTest, HoveringARowShowsItsTip) {
    auto list = MakeList(100);
    list->EnableToolTips(20);
    const CRectangle row = list->GetItemRect(3);
    plat::SendMessage(list->GetHWND(), plat::WM_MOUSEMOVE, 0, Pos(30, row.Top() + 3));
    const HWND tip = list->GetPToolTip()->GetHWND();
    // Waits for the tip's text instead of a fixed time. The check after it fails with the text
    // actually shown if the wait ends without the right one.
    PumpUntil([&] { return plat::GetWindowText(tip) == "Item=3"; });
    EXPECT_EQ(plat::GetWindowText(tip), "Item=3");
}

TEST_F(ListControlTest, LabelEditingEndsWithTheNewTextOrNull) {
    auto list = MakeList(3);
    list->UseCallback();
    list->EditLabel(1);
    // The label starts as "r1c0"; backspace takes off the "0" and the typed "X" makes "r1cX". The
    // keys go to the list's own window.
    Key(list->GetHWND(), 0x08);
    Type(list->GetHWND(), "X");
    Key(list->GetHWND(), 0x0D);
    list->EditLabel(2);
    // Escape abandons the edit, which reaches OnEndLabelEdit as a null text.
    Key(list->GetHWND(), 0x1B);
    EXPECT_EQ(list->calls, (std::vector<std::string>{"edit 1 r1cX", "edit 2 (null)"}));
}

// A virtual list keeps no row data: a million rows open, scroll to the last page and paint by
// asking only for the cells on the page. Its speed is a benchmark of the window bench program.
TEST_F(ListControlTest, MillionRowsScrollToTheLastPageAndPaintOnlyTheCellsShown) {
    auto list = MakeList(1000000);
    // Installed after MakeList has painted the first page, so the counter covers only what
    // follows.
    list->UseCallback();
    // The last row cannot stand at the top of a full page, so the list stops at the row count less
    // the rows of one page.
    list->SetTopIndex(999999);
    list->Update();
    EXPECT_EQ(list->GetTopIndex(),
              1000000 - static_cast<int>(
                            plat::SendMessage(list->GetHWND(), plat::LVM_GETCOUNTPERPAGE, 0, 0)));
    EXPECT_GT(list->cellRequests, 0);
    // A page holds seven whole rows of two columns, so the bound leaves room for several paintings
    // while still ruling out a walk through the rows.
    EXPECT_LT(list->cellRequests, 200);
}

} // namespace

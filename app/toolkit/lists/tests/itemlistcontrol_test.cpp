// Report list controls over an item list: fitting the columns, sorting by header clicks with
// the selection kept by name, the keys, the header menu, the column layout read back from the
// list view, pictures, menus, clicks, cells and tips, the wheel and the stored settings;
// pictured in screenshots/itemlistcontrol.png.
#include "app/core/lists/listitem.h"
#include "app/settings/rzconfig.h"
#include "app/toolkit/lists/itemlist.h"
#include "app/toolkit/lists/itemlistcontrol.h"
#include "app/toolkit/lists/tests/listtesthelpers.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "common/pointerlist.h"
#include "framework/base/direntry.h"
#include "framework/window/rzlistctrl.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/uiservice.h"
#include "platform/window/imagelist.h"

#include <stdexcept>
#include <unistd.h>

namespace {

// Three columns of players; it records the clicks, cells and tips asked of it.
class Players : public ItemList {
public:
    // The name prefixes the keys a control stores for this list, for example PlayerItemsSrtCol and
    // PlayerItems_LCOrd0, so the key names checked in TheStoredKeysRoundTrip depend on it. Two
    // Players objects share it, which lets one control load what another has saved.
    Players() : ItemList(3) { name = SString("PlayerItems"); }
    // A row at or past the count gives null, so with four players row 4 has no item. The cell
    // drawing test asks for exactly that row and expects nothing to be drawn.
    MinListItem* GetItem(int row) override { return row < items.GetCount() ? items[row] : nullptr; }
    SString GetColumnTitle(int column) override { return SString("Title") + SString(column); }
    // Columns start at 60 pixels, the width the tests read to tell that no fitting has taken
    // place. With failing set, the same call throws while a control is being constructed.
    int GetDefaultColumnWidth(int) override {
        if (failing)
            throw std::runtime_error("no widths");
        return 60;
    }
    // The column is ignored, so all three columns show the player's name.
    SString GetCellText(int row, int) override { return items[row]->GetName(); }
    RZListBase* GetItems() override { return &items; }
    int GetStretchColumn() override { return stretch; }
    void OnClick(int row) override { events.push_back("click " + std::to_string(row)); }
    void OnDoubleClick(int row) override { events.push_back("double " + std::to_string(row)); }
    void OnSelect(int row) override { events.push_back("select " + std::to_string(row)); }
    bool HasCustomDrawCells() override { return drawsCells; }
    // The column is a model index: only model column 2 is drawn by the model, wherever it is
    // shown.
    bool IsColumnCustomDrawn(int column) override { return column == 2; }
    // It paints nothing and ignores the device context, which is why a test may pass null; the
    // recorded pair shows which model row and column were asked for.
    bool DrawCell(plat::HDC__*, int row, int column, const CRectangle&, const Color&) override {
        events.push_back("draw " + std::to_string(row) + "," + std::to_string(column));
        return true;
    }
    SString GetToolTipText(int, int row, int column) override {
        return SString("tip ") + SString(row) + SString(",") + SString(column);
    }
    PointerList<ListItem> items{16, true};
    // With -1 no column takes up spare room; a column number names the one that does.
    int stretch = -1;
    bool failing = false;
    bool drawsCells = false;
    std::vector<std::string> events;
};

// A control whose columns need 100, 150 and 80 pixels; it offers a row menu, marks the sort
// column in its header and records the menus it is asked for.
class PlayerControl : public ItemListControl {
public:
    // Fill runs in this body, after the base constructor has finished, so virtual calls it makes
    // reach the overrides below. Inside the base constructor they would still go to the versions
    // of ItemListControl.
    PlayerControl(Window* parent, Players& model) : ItemListControl(parent, model) { Fill(); }
    int GetOptimalColumnWidth(int column) override {
        // The table is indexed without a range check, so it needs one entry for each of the
        // model's three columns.
        static constexpr int kNeeds[] = {100, 150, 80};
        return kNeeds[column];
    }
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int column) override {
        menus.push_back("row " + std::to_string(column));
        auto menu = std::make_unique<RZPopupMenu>();
        // 4711 is a command the base class does not know: its ProcessMenuCommand returns false for
        // it. If it turns up in commands, it can only have come from this menu or from a test.
        menu->AppendItem(4711, SString("Challenge"));
        return menu;
    }
    std::unique_ptr<RZPopupMenu> CreateBackgroundMenu(int column) override {
        menus.push_back("background " + std::to_string(column));
        return ItemListControl::CreateBackgroundMenu(column);
    }
    // The entry shows the order of calls: it lands after "row 2" or "background 1", because the
    // control builds the menu first and calls this hook afterwards.
    void BeforeContextMenu() override { menus.push_back("before"); }
    // OnSorted takes an ascending flag while the control keeps a descending one, hence the
    // negation. The screenshot test reads the resulting sort column back from the header.
    void AfterSort() override { OnSorted(GetSortColumn(), !IsSortDescending()); }
    bool ProcessMenuCommand(unsigned long command) override {
        // The command is noted before the base class decides on it, so refused commands are
        // recorded too.
        commands.push_back(command);
        return ItemListControl::ProcessMenuCommand(command);
    }
    std::vector<std::string> menus;
    std::vector<unsigned long> commands;
};

// Fixture with four players and a control 600 pixels wide and 200 high on the host window of
// ListTest. The model is declared before the control that refers to it, so it is also destroyed
// after it.
class ItemListControlTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        // The lower-case "anand" makes the sort order telling: ignoring case it comes first, by
        // character codes it would come last. The 0 is the item's picture number.
        for (const char* name : {"Carlsen", "anand", "Caruana", "Ding"})
            model.items.Append(new ListItem(SString(name), 0));
        control = std::make_unique<PlayerControl>(host.get(), model);
        control->SetPosSizePixel(Point(0, 0), Size(600, 200));
        // The control does not follow the model's list by itself here; tests that append players
        // later repeat this call so that the new rows are counted.
        control->SetItemCount(model.GetItemCount());
    }
    void TearDown() override {
        // The control is a child of the host window, so it goes before the base class tears down
        // its own part.
        control.reset();
        ListTest::TearDown();
    }
    // Reads the model's own list and not the list view, so the sorting tests prove that a header
    // click reorders the items themselves.
    std::string Names() {
        std::string text;
        for (int row = 0; row < model.items.GetCount(); ++row)
            text += (row ? " " : "") + std::string(model.items[row]->GetName().GetStr());
        return text;
    }
    Players model;
    std::unique_ptr<PlayerControl> control;
};

TEST_F(ItemListControlTest, FitsColumnsAndStretchesTheNamedOne) {
    control->FitColumns();
    // The reference is held across the second fitting, so the later check reads the new widths
    // through it.
    const ColumnStateList& states = control->GetColumnStates();
    // Each width is the column's need plus a twentieth, with the fraction dropped: 100 gives 105,
    // 150 gives 157 from 157.5, and 80 gives 84.
    EXPECT_EQ(states.GetWidth(0), 105);
    EXPECT_EQ(states.GetWidth(1), 157);
    EXPECT_EQ(states.GetWidth(2), 84);
    model.stretch = 1;
    control->FitColumns();
    // The fitted widths add up to 105 + 157 + 84 = 346, which leaves 254 of the control's 600
    // pixels for the stretch column.
    EXPECT_EQ(states.GetWidth(1), 157 + 254);
    EXPECT_EQ(control->GetNColumns(), 3);
}

TEST_F(ItemListControlTest, HeaderClicksSortAndKeepTheSelectionByName) {
    control->Select(0, true); // Carlsen
    control->OnColumnClick(0);
    EXPECT_EQ(Names(), "anand Carlsen Caruana Ding");
    // The selection follows the player and not the row: Carlsen moves from row 0 to row 1, and to
    // row 2 once the order is reversed.
    EXPECT_EQ(control->GetSelection(), std::vector<std::int32_t>{1});
    control->OnColumnClick(0);
    EXPECT_EQ(Names(), "Ding Caruana Carlsen anand") << "a second click reverses";
    EXPECT_EQ(control->GetSelection(), std::vector<std::int32_t>{2});
    EXPECT_TRUE(control->IsSortDescending());
    // Each column keeps its own direction. Sorting by column 1 in between means that the next
    // click on column 0 is a return and not a repeat, so it stays descending.
    control->OnColumnClick(1);
    control->OnColumnClick(0);
    EXPECT_EQ(Names(), "Ding Caruana Carlsen anand") << "back to its remembered direction";
}

TEST_F(ItemListControlTest, KeysAreSwallowedOrFitTheColumns) {
    // The mask strips the modifier bits from the key constant, since Ctrl is passed as a separate
    // flag of KeyCode, the second of the three.
    const auto press = [&](std::uint16_t code) {
        return control->KeyInput(KeyEvent(0, KeyCode(code & 0x0FFF, 0, 1, 0), 1));
    };
    EXPECT_TRUE(press(ConfiguredListControl::kCtrlD));
    EXPECT_TRUE(press(ConfiguredListControl::kCtrlI));
    EXPECT_EQ(control->GetColumnStates().GetWidth(0), 60) << "Ctrl+D changes nothing";
    EXPECT_TRUE(press(ItemListControl::kFitKey));
    EXPECT_EQ(control->GetColumnStates().GetWidth(0), 105);
    EXPECT_FALSE(control->KeyInput(KeyEvent(0, KeyCode(0x0400, 0, 0, 0), 1)));
    // D and I without Ctrl, and Ctrl with another letter, go on to the list.
    for (std::uint16_t code : {ConfiguredListControl::kCtrlD, ConfiguredListControl::kCtrlI})
        EXPECT_FALSE(control->KeyInput(KeyEvent(0, KeyCode(code & 0x0FFF, 0, 0, 0), 1))) << code;
    EXPECT_FALSE(press(ConfiguredListControl::kCtrlD + 1));
    // The same plain key that was passed on above now counts as handled: while messages are not
    // pumped, the control swallows input instead of acting on it.
    feedback->EnablePumping(false);
    EXPECT_TRUE(control->KeyInput(KeyEvent(0, KeyCode(0x0400, 0, 0, 0), 1)));
    feedback->EnablePumping(true);
}

TEST_F(ItemListControlTest, TheHeaderMenuNeverHidesTheLastVisibleColumn) {
    EXPECT_EQ(control->CreateHeaderMenu(1)->GetMenuItemCount(), 6);
    control->HideColumn(0);
    control->HideColumn(2);
    EXPECT_EQ(control->GetNColumns(), 1);
    // Fit, reset, a separator and the two hidden columns; no hide, width or hide-right item.
    EXPECT_EQ(control->CreateHeaderMenu(1)->GetMenuItemCount(), 5);
    // The column's number is added to the command base, and the command toggles that column:
    // column 2 is hidden at this point, so it is shown again.
    EXPECT_TRUE(control->ProcessMenuCommand(ItemList::kColumnCommand + 2));
    EXPECT_TRUE(control->GetColumnStates().IsVisible(2));
    EXPECT_EQ(control->GetNColumns(), 2);
    EXPECT_FALSE(control->ProcessMenuCommand(4711));
}

TEST_F(ItemListControlTest, TheDisplayOrderIsReadBackAndAppliedAgain) {
    plat::CListCtrl& view = *control->GetPCListCtrl();
    // Entry i names the column displayed at position i: column 2 is left-most, column 0 second and
    // column 1 last. The positions expected below are the inverse of this array.
    const int moved[] = {2, 0, 1};
    ASSERT_TRUE(view.SetColumnOrderArray(3, moved));
    ColumnStateList& states = control->GetColumnStates();
    EXPECT_EQ(states.GetDisplayPosition(*control, 2), 0);
    EXPECT_EQ(states.GetDisplayPosition(*control, 0), 1);
    EXPECT_EQ(states.ColumnAtDisplayPosition(*control, 2), 1);
    EXPECT_EQ(states.ColumnAtDisplayPosition(*control, 7), 0) << "no column there";
    EXPECT_STREQ(states[1].title.GetStr(), "Title1");
    // An order must name each of the three columns exactly once. Two entries for three columns are
    // refused, and so is an array that repeats column 0 and omits column 2.
    const int wrongCount[] = {0, 1};
    EXPECT_FALSE(view.SetColumnOrderArray(2, wrongCount));
    const int twice[] = {0, 0, 1};
    EXPECT_FALSE(view.SetColumnOrderArray(3, twice));
    // Rebuilding the columns (as fitting does) keeps the order the user gave them.
    control->FitColumns();
    int order[3] = {};
    ASSERT_TRUE(view.GetColumnOrderArray(order, 3));
    EXPECT_EQ(std::vector<int>(order, order + 3), std::vector<int>({2, 0, 1}));
    // The cells follow their header items: column 2 is drawn left-most.
    EXPECT_LT(control->GetCellRect(0, 2).Left(), control->GetCellRect(0, 0).Left());
    EXPECT_EQ(control->GetColumnIndexByXPixel(control->GetCellRect(0, 2).Left() + 3), 2);
}

TEST_F(ItemListControlTest, HidingAColumnKeepsTheWidthTheUserGaveIt) {
    // The width is set on the control, and hiding must carry it into the column states, because
    // the column leaves the list view and could not hold it there.
    control->SetColumnWidth(1, 133);
    control->HideColumn(1);
    EXPECT_EQ(control->GetNColumns(), 2);
    EXPECT_EQ(control->GetColumnStates().GetWidth(1), 133);
    control->ShowColumn(1);
    EXPECT_EQ(control->GetPCListCtrl()->GetColumnWidth(1), 133);
    control->SetColumnWidth(1, 3);
    control->HideColumn(1);
    EXPECT_EQ(control->GetColumnStates().GetWidth(1), 10) << "stored as 8, read as 10";
}

TEST_F(ItemListControlTest, HidesTheColumnsDisplayedRightOfTheMenuColumn) {
    const int moved[] = {2, 0, 1};
    ASSERT_TRUE(control->GetPCListCtrl()->SetColumnOrderArray(3, moved));
    // Called for its side effect, the returned menu is dropped: the control remembers the column,
    // and the hide-right command starts from it. In the order 2, 0, 1 only column 1 lies to its
    // right.
    control->CreateHeaderMenu(0); // column 0 is displayed second
    EXPECT_TRUE(control->ProcessMenuCommand(ItemListControl::kHideColumnsRight));
    const ColumnStateList& states = control->GetColumnStates();
    EXPECT_TRUE(states.IsVisible(0));
    EXPECT_FALSE(states.IsVisible(1));
    EXPECT_TRUE(states.IsVisible(2));
    // With column 1 already hidden, column 0 is the only one still shown to the right of column 2.
    control->CreateHeaderMenu(2); // displayed first
    control->HideColumnsRightOf();
    EXPECT_EQ(control->GetNColumns(), 1);
    EXPECT_TRUE(states.IsVisible(2));
}

TEST_F(ItemListControlTest, TheWheelScrollsTwoFifthsOfItsDeltaInPixels) {
    // 64 rows are far taller than the control even at 12 pixels each (768 pixels), so the list has
    // room to scroll in each case.
    for (int i = 0; i < 60; ++i)
        model.items.Append(new ListItem(SString("Player ") + SString(i), 0));
    control->SetItemCount(model.GetItemCount());
    struct Case {
        int lineHeight;
        int delta;
        int top; // 48 pixels down are this many rows
    };
    // A delta of -120 moves 120 * 2 / 5 = 48 pixels down, which is 4 rows of 12, 3 of 16 or 2 of
    // 24; -240 moves 96 pixels, or 8 rows of 12. The positive delta scrolls up and stays at row 0,
    // since the list is already at its top.
    for (const Case& c : {Case{12, -120, 4}, Case{16, -120, 3}, Case{24, -120, 2}, Case{12, 120, 0},
                          Case{12, -240, 8}}) {
        control->SetLineHeightPixel(c.lineHeight);
        control->SetPosSizePixel(Point(0, 0), Size(600, 201));
        control->SetTopIndex(0);
        // The expected rows hold only if the new line height has reached the layout, so this is
        // asserted before the wheel is turned.
        ASSERT_EQ(control->GetItemRect(1).Top() - control->GetItemRect(0).Top(), c.lineHeight);
        // The delta travels in the high word of the parameter. Narrowing it to 16 bits first keeps
        // the sign of a negative delta from spilling over: -120 becomes 0xFF88.
        plat::SendMessage(control->GetHWND(), plat::WM_MOUSEWHEEL,
                          static_cast<plat::WPARAM>(static_cast<std::uint16_t>(c.delta)) << 16,
                          plat::MAKELPARAM(10, 40));
        EXPECT_EQ(control->GetTopIndex(), c.top) << c.lineHeight << " " << c.delta;
    }
}

TEST_F(ItemListControlTest, ClicksReachTheModelOnlyWhileMessagesArePumped) {
    const plat::HWND view = control->GetHWND();
    const int y = control->GetItemRect(1).Center().Y();
    const auto click = [&] {
        plat::SendMessage(view, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(20, y));
        plat::SendMessage(view, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(20, y));
        plat::SendMessage(view, plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, plat::MAKELPARAM(20, y));
    };
    click();
    EXPECT_EQ(model.events, std::vector<std::string>({"select 1", "click 1", "double 1"}));
    model.events.clear();
    // Row 1 is still selected from the first round. Without clearing it, a missing select event
    // could merely mean that the selection had not changed.
    control->ClearSelection();
    feedback->EnablePumping(false);
    click();
    control->OnItemRClick(1, 0, 0, true, Point(20, y));
    EXPECT_TRUE(model.events.empty());
    EXPECT_TRUE(control->menus.empty());
    // The command is reported as handled although it is dropped, just as keys are while pumping is
    // off; the unchanged width is what shows that nothing was fitted.
    EXPECT_TRUE(control->ProcessMenuCommand(ItemListControl::kFitColumns));
    EXPECT_EQ(control->GetColumnStates().GetWidth(0), 60) << "the command was dropped";
    feedback->EnablePumping(true);
}

TEST_F(ItemListControlTest, TheCommandChosenInARowMenuReachesTheControl) {
    // The tracker stands in for the user: it answers with the chosen command at once, so no menu
    // waits for input. It is taken out again below so that later menus are not answered by it.
    plat::SetMenuTracker([](plat::HMENU, int, int) -> plat::UINT_PTR { return 4711; });
    const CRectangle cell = control->GetCellRect(1, 0);
    control->OnItemRClick(1, 0, 0, true, Point(cell.Left() + 3, cell.Center().Y()));
    plat::SetMenuTracker({});
    EXPECT_EQ(control->commands, std::vector<unsigned long>{4711});
}

TEST_F(ItemListControlTest, RowBackgroundAndHeaderMenusNameTheModelColumnUnderThePointer) {
    feedback->SetReady(false); // the menus are built but not tracked
    control->HideColumn(0);
    const CRectangle cell = control->GetCellRect(0, 1); // model column 2
    // The click names view column 1. With column 0 hidden that is model column 2, and
    // CreateRowMenu must receive the model's number.
    control->OnItemRClick(0, 1, 0, true, Point(cell.Left() + 3, cell.Center().Y()));
    EXPECT_EQ(control->menus, std::vector<std::string>({"row 2", "before"}));
    control->menus.clear();
    // Row -1 means that no row was hit, as the point lies below the four rows. Its x of 5 falls
    // into the first shown column, which is model column 1.
    control->OnItemRClick(-1, 0, 0, true, Point(5, 180));
    EXPECT_EQ(control->menus, std::vector<std::string>({"background 1", "before"}));
    // A right click on the first header item opens the header menu of model column 1, one on
    // the second that of model column 2.
    plat::CHeaderCtrl header;
    header.m_hWnd = control->GetPCListCtrl()->GetHeaderCtrl();
    for (const int shown : {0, 1}) {
        plat::RECT item;
        ASSERT_TRUE(header.GetItemRect(shown, &item));
        plat::SendMessage(header.m_hWnd, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON,
                          plat::MAKELPARAM(item.left + 5, 4));
        EXPECT_EQ(control->GetMenuColumn(), shown + 1);
    }
    // The wrapper only borrowed the handle of the list view's header; clearing it leaves its
    // destructor no window to act on.
    header.m_hWnd = nullptr;
}

TEST_F(ItemListControlTest, PicturesComeFromTheItemsFlagsWithinTheLargeList) {
    // The second argument is the picture number that GetItemImage returns as long as such a
    // picture exists. Rows 4, 5 and 6 ask for pictures 1, 7 and 2.
    model.items.Append(new ListItem(SString("Nakamura"), 1));
    model.items.Append(new ListItem(SString("So"), 7));
    model.items.Append(new ListItem(SString("Giri"), 2));
    control->SetItemCount(model.GetItemCount());
    EXPECT_EQ(control->GetItemImage(4), 0) << "no picture lists";
    control->CreateImageLists();
    control->AddImagePair(1000, 1410);
    control->AddImagePair(1001, 1411);
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(control->GetLargeImages()->GetImageSize(&cx, &cy));
    EXPECT_EQ(cx, 32);
    ASSERT_TRUE(control->GetSmallImages()->GetImageSize(&cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(control->GetLargeImages()->GetImageCount(), 2);
    EXPECT_EQ(control->GetSmallImages()->GetImageCount(), 2);
    EXPECT_EQ(control->GetItemImage(6), 0) << "2 is past the pictures";
    // A masked picture joins the small list as its third picture and the large list gets the
    // masked rows' large picture, so that both lists keep one number per row.
    control->AddMaskedBitmap(Bitmap(1410));
    EXPECT_EQ(control->GetSmallImages()->GetImageCount(), 3);
    EXPECT_EQ(control->GetLargeImages()->GetImageCount(), 3);
    // Row 6 asked for picture 2 all along. Two pictures allow only 0 and 1, so it fell back to 0;
    // the third picture makes the number valid.
    EXPECT_EQ(control->GetItemImage(6), 2);
    EXPECT_EQ(control->GetItemImage(4), 1);
    EXPECT_EQ(control->GetItemImage(5), 0) << "7 is past the pictures";
    // One request asks for both picture and text of row 4, column 0, and GetDispInfo fills in the
    // parts named by the mask.
    ListItemCallBackData request(ListControl::MaskImage | ListControl::MaskText, 4, 0);
    control->GetDispInfo(&request);
    EXPECT_EQ(request.image, 1);
    EXPECT_STREQ(request.text.GetStr(), "Nakamura");
    EXPECT_STREQ(control->GetItemName(5).GetStr(), "So");
}

TEST_F(ItemListControlTest, CellsAreDrawnByTheModelOrByTheirItem) {
    const CRectangle cell(0, 0, 50, 16);
    EXPECT_FALSE(control->OnCustomDrawCell(nullptr, 0, 1, cell, Color(ColorWhite), false))
        << "the model draws no cells";
    model.drawsCells = true;
    // Hiding column 1 makes view column 1 stand for model column 2, the one the model draws. The
    // call below passes 3,1 and the model records 3,2.
    control->HideColumn(1);
    EXPECT_TRUE(control->OnCustomDrawCell(nullptr, 3, 1, cell, Color(ColorWhite), false));
    EXPECT_FALSE(control->OnCustomDrawCell(nullptr, 3, 0, cell, Color(ColorWhite), false))
        << "column 0 is left to its item, which draws nothing";
    // The model has rows 0 to 3, so row 4 has no item and the model is not asked to draw it.
    EXPECT_FALSE(control->OnCustomDrawCell(nullptr, 4, 1, cell, Color(ColorWhite), false));
    EXPECT_EQ(model.events, std::vector<std::string>({"draw 3,2"}));
}

TEST_F(ItemListControlTest, TipsNameTheCellUnderThePointer) {
    control->HideColumn(0);
    const CRectangle cell = control->GetCellRect(2, 1);
    // The tip depends on where the pointer was last seen, so a mouse move has to come first. View
    // column 1 is model column 2 here, hence "tip 2,2".
    plat::SendMessage(control->GetHWND(), plat::WM_MOUSEMOVE, 0,
                      plat::MAKELPARAM(cell.Left() + 4, cell.Center().Y()));
    EXPECT_STREQ(control->GetToolTipText(2).GetStr(), "tip 2,2");
    // The point lies right of the two 60 pixel columns and below the last row, so no cell is hit
    // and the tip is empty.
    plat::SendMessage(control->GetHWND(), plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(590, 190));
    EXPECT_STREQ(control->GetToolTipText(2).GetStr(), "");
}

TEST_F(ItemListControlTest, AFailingConstructionIsReportedWithItsNumber) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    ui.ScriptAnswers({plat::IDOK, plat::IDNO});
    Players broken;
    // Set after the model is built and before the control is, so that the exception is thrown
    // inside the control's constructor. It does not escape: the constructor turns it into a
    // message box.
    broken.failing = true;
    ItemListControl failed(host.get(), broken);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes[0].text, "Runtime Error in 12000, no widths");
    // The recording service is a local object, so the previous one is put back before it goes out
    // of scope.
    plat::SetUiService(previous);
    // The report ends the program: the quit message it posted is taken off the queue.
    plat::MSG msg;
    // The loop removes messages up to and including the quit message, or until the queue is empty.
    // A quit message left behind would reach whichever test pumps next.
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE) && msg.message != plat::WM_QUIT)
        plat::DispatchMessage(&msg);
}

TEST_F(ItemListControlTest, ScreenshotWithSortMarkAndAHiddenColumn) {
    for (const char* name : {"Nepomniachtchi", "Firouzja", "Giri", "So", "Aronian"})
        model.items.Append(new ListItem(SString(name), 0));
    control->SetItemCount(model.GetItemCount());
    control->SetPosSizePixel(Point(0, 0), Size(420, 200));
    control->HideColumn(1);
    control->OnColumnClick(1); // the second shown column: model column 2
    EXPECT_EQ(control->GetSortColumn(), 2);
    control->Select(2, true);
    // The header must really be painted before its pixels are read, so the repaint is requested,
    // pumped and completed first.
    control->Invalidate();
    Pump();
    control->Update();
    RZHeaderCtrl& header = *control->GetPCListCtrl()->GetHeader();
    EXPECT_EQ(header.GetItemCount(), 2);
    // The header has only two items, yet it reports the sort column by its model number, 2.
    EXPECT_EQ(header.GetSortColumn(), 2);
    // The red sort mark sits inside the header item displayed second, none in the first.
    plat::RECT first;
    plat::RECT second;
    ASSERT_TRUE(header.GetItemRect(0, &first));
    ASSERT_TRUE(header.GetItemRect(1, &second));
    const plat::HDC dc = plat::GetDC(header.GetSafeHwnd());
    const auto redInside = [&](const plat::RECT& rect) {
        for (int x = rect.left; x < rect.right; ++x)
            if (plat::GetPixel(dc, x, rect.bottom / 2) == 0x0000FF)
                return true;
        return false;
    };
    EXPECT_TRUE(redInside(second));
    EXPECT_FALSE(redInside(first));
    plat::ReleaseDC(header.GetSafeHwnd(), dc);
    const CRectangle selected = control->GetItemRect(2);
    EXPECT_EQ(selected.Top(), control->GetItemRect(1).Bottom());
    ListTest::SaveScreenshot(*control, "itemlistcontrol.png");
}

TEST_F(ItemListControlTest, TheStoredKeysRoundTrip) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("ardenix-itemlist-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const DirEntry path((folder / "Pane.ini").c_str());
    control->SetSortColumn(1);
    control->SetSortDescending(true);
    control->HideColumn(2);
    {
        // The writing config lives in its own block and is gone before a second one opens the
        // file, so the checks read what was stored on disk and not what was in memory.
        RZConfig config(path);
        config.ResetGroup(SString("Pane"));
        control->Save(config);
        ASSERT_TRUE(config.Save());
    }
    RZConfig config(path);
    ASSERT_TRUE(config.OpenGroup(SString("Pane")));
    for (const char* key :
         {"PlayerItemsVersion", "PlayerItemsSrtCol", "PlayerItemsSrtDir", "PlayerItems_LCCols",
          "PlayerItems_LCOrd0", "PlayerItems_LCWid2", "PlayerItems_LCVisi2", "PlayerItems_LCStyle"})
        EXPECT_NE(config.FindItem(SString(key)), nullptr) << key;
    // The second model has no rows: sort column, direction and hidden columns belong to the
    // control's settings and load without items.
    Players other;
    PlayerControl loaded(host.get(), other);
    loaded.Load(config);
    EXPECT_EQ(loaded.GetSortColumn(), 1);
    EXPECT_TRUE(loaded.IsSortDescending());
    EXPECT_FALSE(loaded.GetColumnStates().IsVisible(2));
    std::filesystem::remove_all(folder);
}

TEST_F(ItemListControlTest, TheColumnOrderSurvivesSavingAndLoading) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("ardenix-colorder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const DirEntry path((folder / "Pane.ini").c_str());
    const int moved[] = {1, 2, 0};
    ASSERT_TRUE(control->GetPCListCtrl()->SetColumnOrderArray(3, moved));
    control->SetColumnWidth(2, 140);
    {
        RZConfig config(path);
        config.ResetGroup(SString("Pane"));
        control->Save(config);
        ASSERT_TRUE(config.Save());
    }
    RZConfig config(path);
    ASSERT_TRUE(config.OpenGroup(SString("Pane")));
    Players other;
    PlayerControl loaded(host.get(), other);
    loaded.Load(config);
    // Puts the loaded column states onto the list view, from which the order and the width are
    // then read.
    loaded.ApplyColumns();
    int order[3] = {};
    ASSERT_TRUE(loaded.GetPCListCtrl()->GetColumnOrderArray(order, 3));
    EXPECT_EQ(std::vector<int>(order, order + 3), std::vector<int>({1, 2, 0}));
    EXPECT_EQ(loaded.GetPCListCtrl()->GetColumnWidth(2), 140);
    std::filesystem::remove_all(folder);
}

// The header menu's column items toggle the first and the last column; the number after the
// last column's is no column item.
TEST_F(ItemListControlTest, TheHeaderMenusColumnItemsReachTheFirstAndTheLastColumn) {
    control->HideColumn(0);
    control->HideColumn(2);
    EXPECT_TRUE(control->ProcessMenuCommand(ItemList::kColumnCommand + 0));
    EXPECT_TRUE(control->GetColumnStates().IsVisible(0));
    EXPECT_TRUE(control->ProcessMenuCommand(ItemList::kColumnCommand + 2));
    EXPECT_TRUE(control->GetColumnStates().IsVisible(2));
    EXPECT_EQ(control->GetNColumns(), 3);
    // Three columns use the offsets 0 to 2. Offset 3 is refused and must not change the number of
    // shown columns.
    EXPECT_FALSE(control->ProcessMenuCommand(ItemList::kColumnCommand + 3));
    EXPECT_EQ(control->GetNColumns(), 3);
}

} // namespace

// A list pane and a tab pane side by side in a grid window, pictured in
// screenshots/listpanesingrid.png: each pane's client window fills the pane below its gripper,
// the splitter lies between them, and the list's selected row and the tab strip are drawn.
#include "app/core/lists/listitem.h"
#include "app/panegrid/grid/gridsplitter.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "app/panegrid/panes/listparentingridwin.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/toolkit/lists/itemlist.h"
#include "app/toolkit/lists/itemlistcontrol.h"
#include "common/pointerlist.h"

#include <memory>

namespace {

// A two-column list model. Names come from the items, while ratings are computed from the row
// number instead of being stored: row 0 gives 2700 and row 1 gives 2713.
class Players : public ItemList {
public:
    Players() : ItemList(2) { name = SString("PlayerItems"); }
    MinListItem* GetItem(int row) override { return items[row]; }
    SString GetColumnTitle(int column) override {
        return column ? SString("Rating") : SString("Player");
    }
    int GetDefaultColumnWidth(int) override { return 110; }
    SString GetCellText(int row, int column) override {
        return column ? SString(2700 + row * 13) : items[row]->GetName();
    }
    RZListBase* GetItems() override { return &items; }
    PointerList<ListItem> items{16, true};
};

// The base class reaches the model and the control through pointers that this pane puts into its
// slots; the objects themselves are members here. The control is built on the model and filled
// before its slot is set.
class PlayerPane : public ListParentInGridWin {
public:
    explicit PlayerPane(Window* parent) : ListParentInGridWin(parent, SString("Players")) {
        GetItemsSlot() = &players;
        control = std::make_unique<ItemListControl>(this, players);
        control->Fill();
        GetListSlot() = control.get();
    }
    ~PlayerPane() override {
        // The base class part outlives this destructor body, so its slot is emptied before the
        // control it points to is destroyed.
        GetListSlot() = nullptr;
        control.reset();
    }
    void FillItems() override {
        // Emptying the list first keeps a second call from appending the five names again.
        players.items.RemoveAll();
        for (const char* name : {"Carlsen", "Caruana", "Ding", "Giri", "Nakamura"})
            players.items.Append(new ListItem(SString(name), 0));
    }
    Players players;
    std::unique_ptr<ItemListControl> control;
};

// A grid whose slot 0 holds the list pane and slot 1 the tab pane, side by side.
class ListPaneGrid : public GridParentWindow {
public:
    ListPaneGrid(Window* parent, const DirEntry& layout)
        : GridParentWindow(parent, 0, SString("Lobby")), layout(layout) {}
    // The panes were made with the bag as their parent. This body runs before the base class
    // destructor, so they are gone before the grid's own parts are taken down.
    ~ListPaneGrid() override {
        list.reset();
        tabs.reset();
        main.reset();
    }
    void CreatePanes() override {
        main = std::make_unique<GridTestPane>(GetBag(), SString());
        list = std::make_unique<PlayerPane>(GetBag());
        tabs = std::make_unique<TabInGridWindow>(GetBag(), SString("Chat"));
        // One index ties everything about a pane together: the slot given to SetPane, its recipe
        // here and the visible flag that the test sets.
        SetPane(list.get(), 0);
        SetPane(tabs.get(), 1);
        recipes[0].Init(GridOrientHorizontal, SString("Plrs"));
        recipes[1].Init(GridOrientHorizontal, SString("Chat"));
    }
    Window* GetMainPane() override { return main.get(); }
    DirEntry GetDefaultLayoutPath() override { return layout; }

    std::unique_ptr<GridTestPane> main;
    std::unique_ptr<PlayerPane> list;
    std::unique_ptr<TabInGridWindow> tabs;

private:
    DirEntry layout;
};

class ListPanesInGridTest : public GridWindowTest {
protected:
    void TearDown() override {
        // The grid is a child of the host window, which the base TearDown destroys, so it has to
        // go first.
        grid.reset();
        GridWindowTest::TearDown();
    }
    FixedWorkArea workArea;
    settingstest::ScratchFolder folder;
    std::unique_ptr<ListPaneGrid> grid;
};

TEST_F(ListPanesInGridTest, Screenshot) {
    grid = std::make_unique<ListPaneGrid>(host.get(), folder.Entry("Default.lay"));
    grid->SetPosSizePixel(Point(0, 0), Size(800, 600));
    grid->InitPanes();
    grid->BuildDefaultLayout();
    // The flags are set before ApplyLayout so that the arrangement it applies includes both panes.
    grid->visible[0] = true;
    grid->visible[1] = true;
    grid->ApplyLayout();
    TabWindow& strip = *grid->tabs->GetTabWindow();
    // A tab window leaves its pages to whoever made them.
    const auto invitations = std::make_unique<Window>(&strip, 0, WinKindChild);
    // Both pages are locals, destroyed when the test body ends. TearDown destroys the grid, and
    // with it the strip that is their parent, only after that.
    const auto chat = std::make_unique<Window>(&strip, 0, WinKindChild);
    strip.AddTab(invitations.get(), SString("Invitations"));
    strip.AddTab(chat.get(), SString("Chat"));
    // The pane's constructor fills the control while the model is still empty, so the list is
    // updated before row 1 is selected.
    grid->list->UpdateList();
    grid->list->ApplySettings();
    grid->list->control->Select(1, true);
    grid->Invalidate();
    Pump();

    // The casts give both entries the same type, without which the element type of the braced list
    // could not be deduced.
    for (InGridWindow* pane : {static_cast<InGridWindow*>(grid->list.get()),
                               static_cast<InGridWindow*>(grid->tabs.get())})
        EXPECT_GT(pane->GetOutputSizePixel().Width(), 100);
    ItemListControl& control = *grid->list->control;
    EXPECT_EQ(control.GetPosPixel(), grid->list->GetClientOrigin());
    EXPECT_EQ(control.GetOutputSizePixel(), grid->list->GetClientSize());
    EXPECT_EQ(strip.GetPosPixel(), grid->tabs->GetClientOrigin());
    EXPECT_EQ(strip.GetOutputSizePixel(), grid->tabs->GetClientSize());
    EXPECT_EQ(control.GetNColumns(), 2);
    // The panes do not overlap: in screen pixels one lies beside or below the other.
    const auto area = [](const Window& pane) {
        // A pane's own position is relative to its parent window; screen coordinates give both
        // rectangles a common origin.
        const Point origin = pane.OutputToScreenPixel(Point(0, 0));
        return CRectangle(origin, pane.GetOutputSizePixel());
    };
    const CRectangle list = area(*grid->list);
    const CRectangle tabs = area(*grid->tabs);
    // One of the two conditions is enough, but the order matters: the list must be the left or the
    // upper pane.
    EXPECT_TRUE(list.Right() < tabs.Left() || list.Bottom() < tabs.Top())
        << list.Right() << " " << tabs.Left() << " " << list.Bottom() << " " << tabs.Top();
    // The selected row carries the highlight; the row above it does not.
    control.Update();
    // Both samples use the same x, two pixels inside the left edge, and the vertical middle of
    // their row, so they differ in the row and not in the place within it.
    const int x = control.GetItemRect(1).Left() + 2;
    EXPECT_NE(Pixel(control, x, control.GetItemRect(1).Center().Y()),
              Pixel(control, x, control.GetItemRect(0).Center().Y()));
    SaveScreenshot(*grid, "listpanesingrid.png");
}

} // namespace

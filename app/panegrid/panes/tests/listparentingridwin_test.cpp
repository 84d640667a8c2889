// List panes: refills that re-enter return at once, the list font kept under the pane's
// title, and the list control filling the pane; pictured in screenshots/listparentingridwin.png.
#include "app/panegrid/panes/listparentingridwin.h"

#include "app/core/lists/listitem.h"
#include "app/panegrid/panes/tests/panestesthelpers.h"
#include "app/settings/rzconfig.h"
#include "app/toolkit/lists/itemlist.h"
#include "app/toolkit/lists/itemlistcontrol.h"
#include "common/pointerlist.h"
#include "framework/base/direntry.h"

#include <unistd.h>

namespace {

// Tests list panes through a small pane that plugs a two-column list and its control into the
// base's two slots. UpdateList reaches FillItems, which rebuilds the rows and counts the call, so
// a test can see how often a refill really ran. Settings are checked by saving them from one pane
// and reading them into another with the same title.
class Games : public ItemList {
public:
    // The name returns in the settings: the key GameItemsVersion checked below starts with it.
    Games() : ItemList(2) { name = SString("GameItems"); }
    MinListItem* GetItem(int row) override { return items[row]; }
    SString GetColumnTitle(int column) override {
        return column ? SString("Flags") : SString("Game");
    }
    int GetDefaultColumnWidth(int) override { return 120; }
    SString GetCellText(int row, int) override { return items[row]->GetName(); }
    RZListBase* GetItems() override { return &items; }
    PointerList<ListItem> items{16, true};
};

// A pane that refills its games and, when asked, refills again from inside.
class GamePane : public ListParentInGridWin {
public:
    GamePane(Window* parent, const SString& title) : ListParentInGridWin(parent, title) {
        // The base is constructed before the games and the control exist, so they are put into its
        // slots here instead of being passed to its constructor.
        GetItemsSlot() = &games;
        control = std::make_unique<ItemListControl>(this, games);
        control->Fill();
        GetListSlot() = control.get();
    }
    ~GamePane() override {
        // The base's destructor runs after this one, so its slot is emptied before the control is
        // deleted.
        GetListSlot() = nullptr;
        control.reset();
    }
    void FillItems() override {
        ++fills;
        // Without this a second refill would add to the first; the count stays 3 after two fills.
        games.items.RemoveAll();
        for (int i = 0; i < count; ++i)
            games.items.Append(new ListItem(SString("Game ") + SString(i), 0));
        // The flag stays set during the nested call, so without the guard in UpdateList this would
        // recurse without end.
        if (reenter)
            UpdateList();
    }
    Games games;
    std::unique_ptr<ItemListControl> control;
    int fills = 0;
    int count = 3;
    bool reenter = false;
};

using ListParentInGridWinTest = PaneTest;

TEST_F(ListParentInGridWinTest, ARefillFromInsideARefillReturnsAtOnce) {
    GamePane pane(host.get(), SString("Games"));
    pane.reenter = true;
    pane.UpdateList();
    EXPECT_EQ(pane.fills, 1);
    pane.reenter = false;
    pane.UpdateList();
    EXPECT_EQ(pane.fills, 2) << "the guard is cleared afterwards";
    EXPECT_EQ(pane.games.GetItemCount(), 3);
}

TEST_F(ListParentInGridWinTest, TheListFontIsKeptUnderThePaneTitle) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("ardenix-listpane-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const DirEntry path((folder / "Layout.lay").c_str());
    {
        GamePane pane(host.get(), SString("Games"));
        pane.SetListFont(Font(SString("DejaVu Sans"), 17));
        RZConfig config(path);
        config.ResetGroup(SString("Lobby"));
        pane.WriteSettings(config);
        ASSERT_TRUE(config.Save());
    }
    // A second configuration object reads the saved file, so the values checked have really been
    // through the disk.
    RZConfig config(path);
    ASSERT_TRUE(config.OpenGroup(SString("Lobby")));
    // The key ends in the pane's title, so the pane that reads the font back has to be called
    // Games too.
    EXPECT_NE(config.FindItem(SString("ListFontGames")), nullptr);
    EXPECT_NE(config.FindItem(SString("GameItemsVersion")), nullptr);
    GamePane other(host.get(), SString("Games"));
    other.ReadSettings(config);
    Font font = other.GetListFont();
    EXPECT_EQ(font.GetHeight(), 17);
    std::filesystem::remove_all(folder);
}

TEST_F(ListParentInGridWinTest, Screenshot) {
    RecordingGrid grid(host.get());
    grid.SetPosSizePixel(Point(0, 0), Size(400, 300));
    grid.Show();
    GamePane pane(&grid, SString("Games"));
    grid.panes.push_back(&pane);
    pane.SetPosSizePixel(Point(0, 0), Size(400, 300));
    pane.Show();
    pane.UpdateList();
    pane.ApplySettings();
    Pump();
    // The control is measured against the client area, not the whole pane, so the title keeps its
    // space.
    EXPECT_EQ(pane.control->GetPosPixel(), pane.GetClientOrigin());
    EXPECT_EQ(pane.control->GetOutputSizePixel(), pane.GetClientSize());
    EXPECT_EQ(pane.control->GetNColumns(), 2);
    SaveScreenshot(*host, "listparentingridwin.png");
}

} // namespace

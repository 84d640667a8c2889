// Report list controls over an item list: fitting the columns, sorting by header clicks with
// the selection kept by name, the keys, the header menu and the stored settings.
#include "app/core/lists/listitem.h"
#include "app/settings/rzconfig.h"
#include "app/toolkit/lists/itemlist.h"
#include "app/toolkit/lists/itemlistcontrol.h"
#include "app/toolkit/lists/tests/listtesthelpers.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "common/pointerlist.h"
#include "framework/base/direntry.h"

#include <unistd.h>

namespace {

class Players : public ItemList {
public:
    Players() : ItemList(3) { name = SString("PlayerItems"); }
    MinListItem* GetItem(int row) override { return row < items.GetCount() ? items[row] : nullptr; }
    SString GetColumnTitle(int column) override { return SString("Title") + SString(column); }
    int GetDefaultColumnWidth(int) override { return 60; }
    SString GetCellText(int row, int) override { return items[row]->GetName(); }
    RZListBase* GetItems() override { return &items; }
    int GetStretchColumn() override { return stretch; }
    PointerList<ListItem> items{16, true};
    int stretch = -1;
};

// A control whose columns need 100, 150 and 80 pixels.
class PlayerControl : public ItemListControl {
public:
    PlayerControl(Window* parent, Players& model) : ItemListControl(parent, model) { Fill(); }
    int GetOptimalColumnWidth(int column) override {
        static constexpr int kNeeds[] = {100, 150, 80};
        return kNeeds[column];
    }
};

class ItemListControlTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        for (const char* name : {"Carlsen", "anand", "Caruana", "Ding"})
            model.items.Append(new ListItem(SString(name), 0));
        control = std::make_unique<PlayerControl>(host.get(), model);
        control->SetPosSizePixel(Point(0, 0), Size(600, 200));
        control->SetItemCount(model.GetItemCount());
    }
    void TearDown() override {
        control.reset();
        ListTest::TearDown();
    }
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
    const ColumnStateList& states = control->GetColumnStates();
    EXPECT_EQ(states.GetWidth(0), 105);
    EXPECT_EQ(states.GetWidth(1), 157);
    EXPECT_EQ(states.GetWidth(2), 84);
    model.stretch = 1;
    control->FitColumns();
    EXPECT_EQ(states.GetWidth(1), 157 + 254);
    EXPECT_EQ(control->GetNColumns(), 3);
}

TEST_F(ItemListControlTest, HeaderClicksSortAndKeepTheSelectionByName) {
    control->Select(0, true); // Carlsen
    control->OnColumnClick(0);
    EXPECT_EQ(Names(), "anand Carlsen Caruana Ding");
    EXPECT_EQ(control->GetSelection(), std::vector<std::int32_t>{1});
    control->OnColumnClick(0);
    EXPECT_EQ(Names(), "Ding Caruana Carlsen anand") << "a second click reverses";
    EXPECT_EQ(control->GetSelection(), std::vector<std::int32_t>{2});
    EXPECT_TRUE(control->IsSortDescending());
    control->OnColumnClick(1);
    control->OnColumnClick(0);
    EXPECT_EQ(Names(), "Ding Caruana Carlsen anand") << "back to its remembered direction";
}

TEST_F(ItemListControlTest, KeysAreSwallowedOrFitTheColumns) {
    const auto press = [&](std::uint16_t code) {
        return control->KeyInput(KeyEvent(0, KeyCode(code & 0x0FFF, 0, 1, 0), 1));
    };
    EXPECT_TRUE(press(ConfiguredListControl::kCtrlD));
    EXPECT_TRUE(press(ConfiguredListControl::kCtrlI));
    EXPECT_EQ(control->GetColumnStates().GetWidth(0), 60) << "Ctrl+D changes nothing";
    EXPECT_TRUE(press(ItemListControl::kFitKey));
    EXPECT_EQ(control->GetColumnStates().GetWidth(0), 105);
    EXPECT_FALSE(control->KeyInput(KeyEvent(0, KeyCode(0x0400, 0, 0, 0), 1)));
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
    EXPECT_TRUE(control->ProcessMenuCommand(ItemList::kColumnCommand + 2));
    EXPECT_TRUE(control->GetColumnStates().IsVisible(2));
    EXPECT_EQ(control->GetNColumns(), 2);
    EXPECT_FALSE(control->ProcessMenuCommand(4711));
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
    Players other;
    PlayerControl loaded(host.get(), other);
    loaded.Load(config);
    EXPECT_EQ(loaded.GetSortColumn(), 1);
    EXPECT_TRUE(loaded.IsSortDescending());
    EXPECT_FALSE(loaded.GetColumnStates().IsVisible(2));
    std::filesystem::remove_all(folder);
}

} // namespace

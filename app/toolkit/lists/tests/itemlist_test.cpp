// The item list model: comparators, sorting with remembered directions, stable order of
// small lists, the cells' widths on a device, the column states and their stored form.
#include "app/core/lists/listitem.h"
#include "app/settings/rzconfig.h"
#include "app/toolkit/lists/itemlist.h"
#include "app/toolkit/lists/listcontrolkernel.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "common/pointerlist.h"
#include "framework/base/direntry.h"
#include "framework/draw/font.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Items with a name and a flags word, in a model of the given columns.
class NamedItems : public ItemList {
public:
    explicit NamedItems(int columns) : ItemList(columns) { name = SString("PlayerItems"); }
    void Add(const char* text, std::int16_t flags) {
        items.Append(new ListItem(SString(text), flags));
    }
    MinListItem* GetItem(int row) override { return items[row]; }
    SString GetColumnTitle(int column) override { return SString("Col") + SString(column); }
    // Widths follow the column number, so column 3 gives 53 and a mixed-up column would show. Each
    // request is recorded to prove which columns were asked for.
    int GetDefaultColumnWidth(int column) override {
        widthsAsked.push_back(column);
        return 50 + column;
    }
    // The column is ignored: cells of one row have the same text, so differences in their measured
    // width come from the column alone.
    SString GetCellText(int row, int) override { return items[row]->GetName(); }
    RZListBase* GetItems() override { return &items; }
    // The names in row order, joined by blanks.
    std::string Names() {
        std::string text;
        for (int row = 0; row < items.GetCount(); ++row)
            text += (row ? " " : "") + std::string(items[row]->GetName().GetStr());
        return text;
    }
    PointerList<ListItem> items{16, true};
    // The columns whose default width was asked for, in turn.
    std::vector<int> widthsAsked;
};

// alpha and Bravo share the flags value 3, which forces the comparison by name. By character code
// the capital B would come before the small a, so the first check also proves that case is
// ignored.
TEST(ItemListCompare, NamesIgnoreCaseAndFlagsFallBackToNames) {
    const ListItem alpha(SString("alpha"), 3);
    const ListItem bravo(SString("Bravo"), 3);
    const ListItem minus(SString("zulu"), -1);
    EXPECT_TRUE(CompareItemNames(&alpha, &bravo));
    EXPECT_FALSE(CompareItemNames(&bravo, &alpha));
    EXPECT_TRUE(CompareItemNamesReversed(&bravo, &alpha));
    EXPECT_TRUE(CompareItemFlags(&alpha, &bravo)) << "equal flags: by name";
    EXPECT_TRUE(CompareItemFlags(&minus, &alpha)) << "signed 16 bits: -1 first";
    EXPECT_TRUE(CompareItemFlagsReversed(&alpha, &minus));
}

// The second argument of Sort asks for the column's direction to be turned round. With false, the
// column sorts in the direction it had last, ascending at first.
TEST(ItemListSort, TogglesAndRemembersDirections) {
    NamedItems model(3);
    model.Add("carl", 2);
    model.Add("Anna", 1);
    model.Add("bert", 2);
    EXPECT_TRUE(model.Sort(0, false));
    EXPECT_EQ(model.Names(), "Anna bert carl");
    EXPECT_TRUE(model.Sort(0, true));
    EXPECT_EQ(model.Names(), "carl bert Anna");
    EXPECT_TRUE(model.Sort(1, false));
    // Anna has flag 1 and comes first; bert and carl tie on 2 and are ordered by name.
    EXPECT_EQ(model.Names(), "Anna bert carl") << "flags, then names";
    // Column 0 was left descending, and sorting column 1 in between has not changed that.
    EXPECT_TRUE(model.Sort(0, false));
    EXPECT_EQ(model.Names(), "carl bert Anna") << "column 0 keeps its descending direction";
    EXPECT_TRUE(model.IsSortDescending(0));
    // Columns -1 and 3 lie just outside the three columns and are refused. Column 2 exists but has
    // no comparator, which counts as success with the order untouched.
    EXPECT_FALSE(model.Sort(-1, false));
    EXPECT_FALSE(model.Sort(3, false));
    EXPECT_TRUE(model.Sort(2, false)) << "no comparator: nothing moves";
    EXPECT_EQ(model.Names(), "carl bert Anna");
    EXPECT_FALSE(model.IsSortDescending(7));
    model.SetSortDescending(7, true); // ignored
    model.SetSortDescending(1, true);
    EXPECT_TRUE(model.Sort(1, false));
    // The reversed order also turns the ties round: flags 2, 2, 1 with carl ahead of bert.
    EXPECT_EQ(model.Names(), "carl bert Anna") << "a preset flag sorts descending first";
}

// The second column sorts by the flags word from two columns on; a list of one has no second.
TEST(ItemListSort, FromTwoColumnsTheSecondSortsByTheFlags) {
    NamedItems two(2);
    two.Add("carl", 2);
    two.Add("Anna", 1);
    two.Add("bert", 3);
    EXPECT_TRUE(two.Sort(1, false));
    // By name this would be Anna bert carl, so the result can only come from the flags 1, 2, 3.
    EXPECT_EQ(two.Names(), "Anna carl bert");
    NamedItems one(1);
    one.Add("carl", 2);
    one.Add("Anna", 1);
    // With a single column, column 1 is out of range: the call fails and the insertion order
    // stays.
    EXPECT_FALSE(one.Sort(1, false));
    EXPECT_EQ(one.Names(), "carl Anna");
}

TEST(ItemListSort, BelowFiveHundredItemsEqualOnesKeepTheirOrder) {
    // 499 names equal but for letter case; the flags word numbers them in insertion order.
    NamedItems model(2);
    for (int i = 0; i < 499; ++i)
        model.Add(i % 2 ? "same" : "SAME", static_cast<std::int16_t>(i));
    model.Sort(0, false);
    // GetImageIndex gives back the flags word, here the number under which the item was added, so
    // row and number must agree.
    for (int row = 0; row < 499; ++row)
        ASSERT_EQ(model.GetItem(row)->GetImageIndex(), row) << "row " << row;
    // Descending order must not turn equal items round: row 0 still holds item 0.
    model.Sort(0, true);
    for (int row = 0; row < 499; ++row)
        ASSERT_EQ(model.GetItem(row)->GetImageIndex(), row) << "descending, row " << row;
}

TEST(ItemList, FindsRowsByExactNameAndBuildsColumnMenus) {
    NamedItems model(10);
    // An empty list gives -1, the same answer as a name that is not there.
    EXPECT_EQ(model.FindRowByName(SString("x")), -1);
    model.Add("Kasparov", 0);
    model.Add("Karpov", 0);
    EXPECT_EQ(model.FindRowByName(SString("Karpov")), 1);
    // Unlike sorting, the search tells upper from lower case.
    EXPECT_EQ(model.FindRowByName(SString("karpov")), -1);
    // One menu has an entry per hidden column, so it is empty until column 4 is hidden. The other
    // lists all ten columns, hidden or not.
    EXPECT_EQ(model.CreateHiddenColumnsMenu()->GetMenuItemCount(), 0);
    model.GetColumnStates().SetVisible(4, false);
    EXPECT_EQ(model.CreateHiddenColumnsMenu()->GetMenuItemCount(), 1);
    EXPECT_EQ(model.CreateColumnMenu()->GetMenuItemCount(), 10);
    ListControlKernel kernel;
    EXPECT_EQ(std::string(kernel.Clone()->GetName().GetStr()), "n/a");
}

TEST(ItemList, ActivationCallsTheLinkForRealRowsAndDeleteItemsEmpties) {
    NamedItems model(2);
    model.OnActivate(0); // no link: nothing happens
    int calls = 0;
    model.activationLink = [&](ItemList& list) {
        EXPECT_EQ(&list, &model);
        ++calls;
    };
    model.OnActivate(-1);
    EXPECT_EQ(calls, 0) << "no row";
    // The model is still empty here. Only a negative row is held back, so rows 0 and 5 both reach
    // the link, which gets the list but not the row.
    model.OnActivate(0);
    model.OnActivate(5);
    EXPECT_EQ(calls, 2);

    model.Add("Kasparov", 0);
    model.Add("Karpov", 0);
    model.DeleteItems();
    EXPECT_EQ(model.GetItemCount(), 0);
}

// A cell needs its text's width on the device and a spacer after it; the first column's cell
// also holds the row's picture, 16 pixels wide.
TEST(ItemList, CellWidthsAreMeasuredOnTheDevice) {
    ZWInit();
    {
        VirtualDevice device(static_cast<plat::HDC>(nullptr));
        device.SetOutputSize(Size(200, 50), false);
        device.ChangeFont(Font(SString("DejaVu Sans"), 12));
        ASSERT_NE(device.GethDC(), nullptr);
        NamedItems model(2);
        model.Add("Kasparov", 0);
        const auto width = [&](const char* text) {
            return device.GetTextSize(SString(text), 0, StringToEnd).Width();
        };
        // Makes sure the font really measures something; with widths of 0 the sums below would
        // prove little.
        ASSERT_GT(width("Kasparov"), 40);
        // Column 0 is the text, four blanks and 16 pixels for the picture. Column 1 has three
        // blanks and no picture.
        EXPECT_EQ(model.MeasureCellWidth(device, 0, 0), width("Kasparov") + width("    ") + 16);
        EXPECT_EQ(model.MeasureCellWidth(device, 0, 1), width("Kasparov") + width("   "));
    }
    ZWExit();
}

// With columns 1 and 3 hidden, 0, 2 and 4 remain. Column 4 therefore has rank 2, and the visible
// column number 1 is column 2.
TEST(ColumnStateList, CountsVisibleColumnsAroundHiddenOnes) {
    NamedItems model(5);
    ColumnStateList& states = model.GetColumnStates();
    model.InitColumnWidths();
    EXPECT_EQ(model.widthsAsked, (std::vector<int>{0, 1, 2, 3, 4})) << "no column past the last";
    EXPECT_EQ(states.GetWidth(3), 53);
    states.SetVisible(1, false);
    states.SetVisible(3, false);
    EXPECT_EQ(states.CountVisible(), 3);
    EXPECT_EQ(states.RankAmongVisible(4), 2);
    EXPECT_EQ(states.RankAmongVisible(3), 3) << "hidden: all the visible ones";
    EXPECT_EQ(states.ColumnOfVisible(1), 2);
    // A rank past the visible columns gives 0, which is also a real column, so the result alone
    // does not tell a miss from column 0.
    EXPECT_EQ(states.ColumnOfVisible(9), 0);
    EXPECT_EQ(states.CountHiddenBefore(4), 2);
    // Columns 0 and 2 are visible ahead of column 3, so it would go in at position 2. Column 8
    // does not exist and gives 0.
    EXPECT_EQ(states.InsertPosition(3), 2);
    EXPECT_EQ(states.InsertPosition(8), 0);
    // Two lower limits apply: the stored width is raised from 2 to 8, while GetWidth never answers
    // less than 10 for this column.
    states.SetWidth(0, 2);
    EXPECT_EQ(states[0].width, 8);
    EXPECT_EQ(states.GetWidth(0), 10);
    EXPECT_EQ(states.GetWidth(5), 0);
    EXPECT_FALSE(states.IsVisible(5));
    states.Reset(model);
    EXPECT_EQ(states.CountVisible(), 5);
    EXPECT_EQ(states[4].order, 4);
}

// Keeps a settings file in a temporary folder of its own. Tests write it through Store and read it
// through Load, each with a new RZConfig, so values pass through the file and not through memory.
class ColumnStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-columns-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        path = DirEntry((folder / "Lists.ini").c_str());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Writes the keys into the group "Lobby" and saves the file.
    void Store(const std::function<void(RZConfig&)>& write) {
        RZConfig config(path);
        config.ResetGroup(SString("Lobby"));
        write(config);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(config.Save());
    }
    void Load(ColumnStateList& states) {
        RZConfig config(path);
        ASSERT_TRUE(config.OpenGroup(SString("Lobby")));
        states.Load(config, SString("PlayerItems"));
    }
    std::filesystem::path folder;
    DirEntry path;
};

// Checks the key names as well as the values: the item name, then _LC, the kind of value and, for
// a column's own values, its number.
TEST_F(ColumnStoreTest, RoundTripsEveryKey) {
    NamedItems model(4);
    ColumnStateList& states = model.GetColumnStates();
    states.SetWidth(2, 140);
    states.SetVisible(1, false);
    Store([&](RZConfig& config) { states.Save(config, SString("PlayerItems")); });
    RZConfig check(path);
    ASSERT_TRUE(check.OpenGroup(SString("Lobby")));
    int value = 0;
    EXPECT_TRUE(check.ReadInt(SString("PlayerItems_LCCols"), value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(check.ReadInt(SString("PlayerItems_LCWid2"), value));
    EXPECT_EQ(value, 140);
    // A second model starts with default states, so width 140 and the hidden column 1 can only
    // come from the file.
    NamedItems fresh(4);
    Load(fresh.GetColumnStates());
    EXPECT_EQ(fresh.GetColumnStates().GetWidth(2), 140);
    EXPECT_FALSE(fresh.GetColumnStates().IsVisible(1));
    EXPECT_EQ(fresh.GetColumnStates()[3].order, 3);
}

// Values out of range are handled differently at each end: 5000 is replaced by the default of 100,
// while 4 is raised to 10. A width of 2000 is still accepted.
TEST_F(ColumnStoreTest, StoredWidthsAreKeptToSaneValues) {
    Store([](RZConfig& config) {
        config.WriteInt(SString("PlayerItems_LCCols"), 10);
        config.WriteInt(SString("PlayerItems_LCWid3"), 5000);
        config.WriteInt(SString("PlayerItems_LCWid4"), 4);
        config.WriteInt(SString("PlayerItems_LCWid5"), 2000);
    });
    NamedItems model(10);
    Load(model.GetColumnStates());
    EXPECT_EQ(model.GetColumnStates()[3].width, 100);
    EXPECT_EQ(model.GetColumnStates()[4].width, 10);
    EXPECT_EQ(model.GetColumnStates()[5].width, 2000);
    EXPECT_EQ(model.GetColumnStates()[6].width, 100) << "missing";
    EXPECT_TRUE(model.GetColumnStates().IsVisible(6)) << "missing flag: unchanged";
}

// A file with fewer columns than the model loads what it has. Saving then writes columns 0 to 3,
// and none of the three kinds of key for column 4.
TEST_F(ColumnStoreTest, OneStoredColumnLoadsAndNoKeyIsWrittenPastTheLast) {
    Store([](RZConfig& config) {
        config.WriteInt(SString("PlayerItems_LCCols"), 1);
        config.WriteInt(SString("PlayerItems_LCWid0"), 140);
    });
    NamedItems model(4);
    Load(model.GetColumnStates());
    EXPECT_EQ(model.GetColumnStates().GetWidth(0), 140);

    Store([&](RZConfig& config) { model.GetColumnStates().Save(config, SString("PlayerItems")); });
    RZConfig check(path);
    ASSERT_TRUE(check.OpenGroup(SString("Lobby")));
    int value = 0;
    bool flag = false;
    EXPECT_TRUE(check.ReadInt(SString("PlayerItems_LCWid3"), value));
    EXPECT_TRUE(check.ReadBool(SString("PlayerItems_LCVisi3"), flag));
    EXPECT_FALSE(check.ReadInt(SString("PlayerItems_LCOrd4"), value));
    EXPECT_FALSE(check.ReadInt(SString("PlayerItems_LCWid4"), value));
    EXPECT_FALSE(check.ReadBool(SString("PlayerItems_LCVisi4"), flag));
}

class StoredColumnCountTest : public ColumnStoreTest, public ::testing::WithParamInterface<int> {};

// The stored count, 12 or the largest int, exceeds the ten columns of the model. Column 9, the
// last real one, still gets its width, while the key for column 11 must not add a state.
TEST_P(StoredColumnCountTest, NeverGrowsTheStatesBeyondTheModel) {
    const int stored = GetParam();
    Store([stored](RZConfig& config) {
        config.WriteInt(SString("PlayerItems_LCCols"), stored);
        config.WriteInt(SString("PlayerItems_LCWid11"), 300);
        config.WriteInt(SString("PlayerItems_LCWid9"), 300);
    });
    NamedItems model(10);
    Load(model.GetColumnStates());
    EXPECT_EQ(model.GetColumnStates().GetCount(), 10);
    EXPECT_EQ(model.GetColumnStates()[9].width, 300);
}

INSTANTIATE_TEST_SUITE_P(Counts, StoredColumnCountTest, ::testing::Values(12, INT_MAX),
                         [](const auto& info) { return "Stored" + std::to_string(info.param); });

} // namespace

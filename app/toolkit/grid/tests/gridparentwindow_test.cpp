/*
 * Checks a grid's layout on its way through a layout file: the exact bytes written, the values
 * read back, and what stays untouched when a group or key is absent. The tests share one sample
 * grid and a scratch folder, in which "Default.lay" is the entry opened and "Default.rzlay" the
 * file that results. Each RZConfig that writes sits in its own block, so it is destroyed before
 * the file is examined or opened again.
 */
#include "app/toolkit/grid/gridparentwindow.h"

#include "app/settings/framelayout.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

namespace {

using settingstest::Bytes;
using settingstest::ByteWriter;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;
using settingstest::StoreFile;

class GridLayoutTest : public ::testing::Test {
protected:
    DirEntry Default() const { return folder.Entry("Default.lay"); }
    // A game grid: pane 0 shown, pane 2 shown once and hidden now, slot 5 marked visible
    // without a pane, slot 7 carrying a flag the grid does not use.
    static GridParentWindow GameGrid() {
        GridParentWindow grid(SString("Game"));
        grid.freeSpaceSize = Size(300, 700);
        grid.hasPane[0] = grid.visible[0] = true;
        grid.flags[0] = GridParentWindow::kPaneShown;
        grid.hasPane[2] = true;
        grid.flags[2] = GridParentWindow::kPaneShown;
        grid.visible[5] = true;
        grid.flags[7] = 0x40;
        return grid;
    }
    ScratchFolder folder;
};

TEST_F(GridLayoutTest, TheGridGroupIsByteExact) {
    {
        RZConfig config(Default());
        GameGrid().WriteLayout(config);
    }
    // The items in key order, each key's bytes as the store writes them.
    std::map<std::string, Bytes> items;
    items["FWSize"] = ByteWriter().U8(16).I32(300).I32(700).Str("FWSize").bytes;
    for (int slot = 0; slot < GridParentWindow::kPaneSlots; ++slot) {
        const std::string visible = "Visible" + std::to_string(slot);
        const std::string flags = "Flags" + std::to_string(slot);
        // Slot 5 is expected hidden although the sample marks it visible, because it has no pane.
        const bool shown = slot == 0;
        const int value = slot == 0 || slot == 2 ? 1 : slot == 7 ? 0x40 : 0;
        items[visible] = ByteWriter().U8(1).U8(shown ? 1 : 0).Str(visible).bytes;
        items[flags] = ByteWriter().U8(8).I32(value).Str(flags).bytes;
    }
    ByteWriter area;
    area.Group("GameConfig");
    // The map sorts keys as text, not by slot number: "FWSize" comes first, then "Flags0",
    // "Flags1", "Flags10", and "Flags2" only after "Flags19".
    for (const auto& [key, bytes] : items)
        area.Append(bytes);
    EXPECT_EQ(ReadWhole(folder / "Default.rzlay"), StoreFile(area.bytes));
}

TEST_F(GridLayoutTest, ReadingTakesTheStoredValuesAndKeepsTheFramesGroup) {
    // The frame's group goes into the same file first, so the test can tell that writing the grid
    // empties no group but its own.
    ASSERT_TRUE(FrameLayout(CRectangle(10, 20, 810, 620)).Save(Default(), "Game"));
    {
        RZConfig config(Default());
        GameGrid().WriteLayout(config);
    }
    GridParentWindow read(SString("Game"));
    read.flags[9] = 3; // stored as 0: overwritten
    {
        RZConfig config(Default());
        read.ReadLayout(config);
        EXPECT_TRUE(config.OpenGroup("GameFrame")) << "the frame's group stays";
    }
    EXPECT_EQ(read.freeSpaceSize.Width(), 300);
    EXPECT_EQ(read.freeSpaceSize.Height(), 700);
    EXPECT_TRUE(read.visible[0]);
    EXPECT_FALSE(read.visible[2]);
    EXPECT_FALSE(read.visible[5]) << "a slot without a pane is stored hidden";
    EXPECT_EQ(read.flags[2], GridParentWindow::kPaneShown);
    EXPECT_EQ(read.flags[7], 0x40);
    EXPECT_EQ(read.flags[9], 0);
}

TEST_F(GridLayoutTest, MissingGroupOrKeysKeepTheValuesAndSavingOffWritesNothing) {
    // One grid serves both halves of the test: savingOff stops the write but has no effect on
    // ReadLayout.
    GridParentWindow grid = GameGrid();
    grid.savingOff = true;
    {
        RZConfig config(Default());
        grid.WriteLayout(config);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "Default.rzlay"));
    {
        RZConfig config(Default());
        // A group with a single key: reading it has to turn flags[2] from 1 to 0 and leave
        // everything else as GameGrid set it.
        config.ResetGroup("GameConfig");
        config.WriteInt("Flags2", 0);
    }
    RZConfig config(Default());
    grid.ReadLayout(config);
    EXPECT_EQ(grid.freeSpaceSize.Width(), 300);
    EXPECT_TRUE(grid.visible[0]);
    EXPECT_EQ(grid.flags[0], GridParentWindow::kPaneShown);
    EXPECT_EQ(grid.flags[2], 0);
    // The file has no "LobbyConfig" group, so ReadLayout returns before it touches a slot.
    GridParentWindow other(SString("Lobby"));
    other.flags[1] = 5;
    other.ReadLayout(config);
    EXPECT_EQ(other.flags[1], 5);
}

} // namespace

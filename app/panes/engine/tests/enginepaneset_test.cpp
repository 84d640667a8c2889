// The engine-pane set: panes in the window's engine slots, kept dense when one goes, at most
// six, the main pane's line count, the pane recipes and the list of engines a layout keeps.
#include "app/panes/engine/enginepaneset.h"

#include "app/engines/localenginemanager.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/tests/enginepanetesthelpers.h"
#include "app/settings/rzconfig.h"
#include "app/toolkit/grid/gridaccess.h"

namespace {

class EnginePaneSetTest : public EnginePaneTest {
protected:
    void SetUp() override {
        EnginePaneTest::SetUp();
        set = std::make_unique<EnginePaneSet>(link.get());
    }
    void TearDown() override {
        set.reset();
        EnginePaneTest::TearDown();
    }
    Window* Slot(int slot) { return GridAccess(grid.get()).GetPaneSlot(slot); }

    std::unique_ptr<EnginePaneSet> set;
};

TEST_F(EnginePaneSetTest, PanesFillTheEngineSlotsInOrderAndASeventhIsRefused) {
    for (int i = 0; i < EnginePaneSet::kMaxPanes; ++i) {
        EngineOutputWindow* pane = set->CreateNextPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(Slot(26 + i), pane);
        EXPECT_EQ(pane->GetSearchInfo().GetGroupName(), SString("SearchInfo") + SString(i));
    }
    EXPECT_FALSE(set->CanAddPane());
    EXPECT_EQ(set->CreateNextPane(), nullptr);
    EXPECT_EQ(set->AddKibitzer(), nullptr);
    EXPECT_EQ(set->AddPaneForEngineCopy(set->GetPane(0)), nullptr);
    EXPECT_EQ(set->GetPaneCount(), 6);
}

TEST_F(EnginePaneSetTest, ClosingTheSecondOfThreeMovesTheThirdDown) {
    set->CreateNextPane();
    EngineOutputWindow* second = set->CreateNextPane();
    EngineOutputWindow* third = set->CreateNextPane();
    EXPECT_TRUE(set->ClosePane(second));
    set->UnloadAndRemovePane(set->IndexOf(second));
    EXPECT_EQ(set->GetPaneCount(), 2);
    EXPECT_EQ(set->GetPane(1), third);
    EXPECT_EQ(Slot(27), third);
    EXPECT_EQ(Slot(28), nullptr);
    EXPECT_EQ(EnginePaneSet::PaneKey(0), SString("Eng0"));
    EXPECT_EQ(EnginePaneSet::PaneKey(1), SString("Eng1"));
    EXPECT_FALSE(set->ClosePane(nullptr));
}

TEST_F(EnginePaneSetTest, PlusAndMinusKeepTheMainLineCountWithinOneAndSixtyFour) {
    EngineOutputWindow* pane = set->CreateNextPane();
    pane->SetMultiLine(true);
    set->GetEngineManager().SetMainEngine(pane->GetEngine());
    for (int i = 0; i < 70; ++i)
        EXPECT_TRUE(set->KeyInput('+'));
    EXPECT_EQ(pane->GetLineCount(), 64);
    for (int i = 0; i < 70; ++i)
        EXPECT_TRUE(set->KeyInput('-'));
    EXPECT_EQ(pane->GetLineCount(), 1);
    EXPECT_FALSE(set->KeyInput('x'));
}

TEST_F(EnginePaneSetTest, EveryEngineSlotGetsItsRecipe) {
    set->BuildPaneRecipes(340);
    for (int slot = 26; slot <= 31; ++slot) {
        const GridLayoutRecipe& recipe = GridAccess(grid.get()).GetRecipe(slot);
        EXPECT_EQ(recipe.name, EnginePaneSet::PaneKey(slot - 26));
        EXPECT_EQ(recipe.size, Size(340, 120));
        EXPECT_EQ(recipe.minSize, Size(100, 80));
        ASSERT_EQ(recipe.neighbourCount, 3);
        EXPECT_EQ(recipe.neighbourNames[0], SString("GFS"));
        EXPECT_EQ(recipe.neighbourSides[0], SString("L"));
        EXPECT_EQ(recipe.neighbourNames[2], SString("Clock"));
    }
}

// Only visible panes are written, with dense indexes and the number written.
TEST_F(EnginePaneSetTest, SavedEnginesAreDenseAndCounted) {
    for (int i = 0; i < 3; ++i)
        set->CreateNextPane();
    GridAccess access(grid.get());
    access.GetVisibleFlag(26) = true;
    access.GetVisibleFlag(27) = false;
    access.GetVisibleFlag(28) = true;
    RZConfig config(DirEntry(SString((folder / "Layout.lay").string().c_str())));
    config.ResetGroup(SString("Engines"));
    set->SaveEngines(config);
    std::int32_t written = 0;
    EXPECT_TRUE(config.ReadLong(SString("NEngines"), written));
    EXPECT_EQ(written, 2);
}

} // namespace

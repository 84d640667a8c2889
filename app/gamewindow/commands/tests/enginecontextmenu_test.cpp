// The engine-output pane's context menu: which items appear in which mode, their checkmarks,
// the engine commands' texts with shortcuts only in the main engine's pane, and the better
// margin's range.
#include "app/panes/engine/engineoutputwindow.h"

#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/gamewindow/commands/enginecommands.h"
#include "app/gamewindow/commands/enginemenutexts.h"
#include "app/panes/engine/enginecommandtexts.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/engine/tests/enginepanetesthelpers.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace GameDocument;

using Entry = EngineOutputWindow::MenuEntry;

// Searches depth first, looking at an entry before its submenu, and returns the first match or
// null. The result points into the vector passed in, so a caller that keeps it must keep the menu
// too.
const Entry* Find(const std::vector<Entry>& menu, unsigned number) {
    for (const Entry& entry : menu) {
        if (entry.number == number)
            return &entry;
        if (const Entry* inner = Find(entry.submenu, number))
            return inner;
    }
    return nullptr;
}

class EngineContextMenuTest : public EnginePaneTest {
protected:
    // The base fixture goes first because the pane set is built on its link. The texts and the
    // message manager are in place before the first pane is created.
    void SetUp() override {
        EnginePaneTest::SetUp();
        InstallEngineMenuTexts();
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
        set = std::make_unique<EnginePaneSet>(link.get());
        // Replaces the engine manager's pause by one that returns at once, so the tests do not
        // wait.
        set->GetEngineManager().pause = [](std::uint32_t) {};
        main = set->CreateNextPane();
        other = set->CreateNextPane();
        // Only the first pane's engine is made the main one; the second pane stays as the
        // counterpart for comparisons.
        set->GetEngineManager().SetMainEngine(main->GetEngine());
    }
    // The pane set goes first, while texts and messages are still installed, and the base fixture
    // last, since the set was built on its link.
    void TearDown() override {
        set.reset();
        EngineCommandTexts::Bind({});
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        EnginePaneTest::TearDown();
    }
    std::unique_ptr<ProgramMessageManager> messages;
    std::unique_ptr<EnginePaneSet> set;
    // Both pointers come from CreateNextPane and are never deleted here; they are not to be used
    // after the set is reset.
    EngineOutputWindow* main = nullptr;
    EngineOutputWindow* other = nullptr;
};

TEST_F(EngineContextMenuTest, OnlyTheMainEnginesPaneShowsShortcutTexts) {
    // Both panes need the multi-line mode, as the kMoreLines item is missing from the menu of a
    // single-line pane.
    main->SetMultiLine(true);
    other->SetMultiLine(true);
    const std::vector<Entry> mainMenu = main->BuildContextMenu();
    const std::vector<Entry> otherMenu = other->BuildContextMenu();
    const Entry* mainItem = Find(mainMenu, EngineOutputWindow::kMoreLines);
    const Entry* otherItem = Find(otherMenu, EngineOutputWindow::kMoreLines);
    ASSERT_NE(mainItem, nullptr);
    ASSERT_NE(otherItem, nullptr);
    // The two texts come from the same command: GetMenuText is the form with the shortcut, GetText
    // the one without.
    EXPECT_EQ(std::string(mainItem->text.GetStr()),
              std::string(IncreaseNLinesCmd().GetMenuText().GetStr()));
    EXPECT_EQ(std::string(otherItem->text.GetStr()),
              std::string(IncreaseNLinesCmd().GetText().GetStr()));
}

TEST_F(EngineContextMenuTest, SingleLineModeHasTheDisplaySwitchesButNoLineItems) {
    const std::vector<Entry> menu = main->BuildContextMenu();
    for (unsigned absent : {EngineOutputWindow::kLock, EngineOutputWindow::kGotoLock,
                            EngineOutputWindow::kMoreLines, EngineOutputWindow::kFewerLines,
                            EngineOutputWindow::kSearchSettings, EngineOutputWindow::kThreat})
        EXPECT_EQ(Find(menu, absent), nullptr) << absent;
    for (unsigned present : {EngineOutputWindow::kChangeEngine, EngineOutputWindow::kScrollInfo,
                             EngineOutputWindow::kParamDisplay, EngineOutputWindow::kScrollNewMoves,
                             EngineOutputWindow::kShowNextBest, EngineOutputWindow::kSmallBoard,
                             EngineOutputWindow::kFont, EngineOutputWindow::kClosePane})
        EXPECT_NE(Find(menu, present), nullptr) << present;
    // A new pane has the scroll info switched on; the next test relies on this when one command
    // turns it off.
    EXPECT_TRUE(Find(menu, EngineOutputWindow::kScrollInfo)->checked);
    EXPECT_EQ(menu.back().number, unsigned(EngineOutputWindow::kClosePane));
}

// The switch itself has to stay in the menu, unchecked, or the user could not turn the scroll info
// on again.
TEST_F(EngineContextMenuTest, WithoutScrollInfoTheSwitchesBelowItGo) {
    main->ProcessMenuCommand(EngineOutputWindow::kScrollInfo);
    const std::vector<Entry> menu = main->BuildContextMenu();
    ASSERT_NE(Find(menu, EngineOutputWindow::kScrollInfo), nullptr);
    EXPECT_FALSE(Find(menu, EngineOutputWindow::kScrollInfo)->checked);
    // The first three of these are in the menu while the scroll info is on, as the test above
    // checks, so their absence here comes from the switch.
    for (unsigned absent : {EngineOutputWindow::kParamDisplay, EngineOutputWindow::kScrollNewMoves,
                            EngineOutputWindow::kShowNextBest, EngineOutputWindow::kShowRefutation})
        EXPECT_EQ(Find(menu, absent), nullptr) << absent;
}

TEST_F(EngineContextMenuTest, SeveralLinesBringTheLockAndItsCheckmark) {
    main->SetMultiLine(true);
    main->ProcessMenuCommand(EngineOutputWindow::kLock);
    // The menu is a snapshot: it is built after the lock was set, and a later change needs a new
    // call of BuildContextMenu.
    const std::vector<Entry> menu = main->BuildContextMenu();
    ASSERT_NE(Find(menu, EngineOutputWindow::kLock), nullptr);
    EXPECT_TRUE(Find(menu, EngineOutputWindow::kLock)->checked);
    EXPECT_NE(Find(menu, EngineOutputWindow::kGotoLock), nullptr);
    EXPECT_NE(Find(menu, EngineOutputWindow::kThreat), nullptr);
    main->ProcessMenuCommand(EngineOutputWindow::kMoreLines);
    // One step of kMoreLines ends at three lines, which is past the limit for the display
    // switches.
    EXPECT_EQ(main->GetLineCount(), 3);
    EXPECT_EQ(Find(main->BuildContextMenu(), EngineOutputWindow::kScrollInfo), nullptr)
        << "the display switches need fewer than two lines";
    // The number is that of IncreaseNLinesCmd, 9907, so the pane's own menu item is noted under
    // the matching command's number.
    EXPECT_EQ(std::string(Command::GetCurrentText().GetStr()), "EngOutWin=9907");
}

// Both limits are inclusive. After -200 and 200 are accepted, 201 and -201 are refused without
// being cut to the limit, so the margin is still 200.
TEST_F(EngineContextMenuTest, TheBetterMarginStaysWithinTwoHundred) {
    EXPECT_TRUE(main->SetBetterMargin(-200));
    EXPECT_TRUE(main->SetBetterMargin(200));
    EXPECT_FALSE(main->SetBetterMargin(201));
    EXPECT_FALSE(main->SetBetterMargin(-201));
    EXPECT_EQ(main->GetSearchInfo().evalBetter, 200);
    int offered = 0;
    // Stands in for the number dialog. The value arrives by reference holding the present margin;
    // writing -150 and returning true plays a user who enters that number and confirms.
    SetNumberAnswerer([&offered](const SString&, int& value, int minimum, int maximum) {
        offered = value;
        EXPECT_EQ(minimum, -200);
        EXPECT_EQ(maximum, 200);
        value = -150;
        return true;
    });
    EXPECT_TRUE(main->EditBetterMargin());
    EXPECT_EQ(offered, 200) << "the dialog starts from the margin";
    EXPECT_EQ(main->GetSearchInfo().evalBetter, -150);
    // Returning false plays a cancelled dialog, and EditBetterMargin must pass that on as its own
    // result.
    SetNumberAnswerer([](const SString&, int&, int, int) { return false; });
    EXPECT_FALSE(main->EditBetterMargin());
    EXPECT_EQ(main->GetSearchInfo().evalBetter, -150) << "cancelled: unchanged";
    // The answerer is program-wide, so it is taken out again before the next test.
    SetNumberAnswerer(nullptr);
}

} // namespace

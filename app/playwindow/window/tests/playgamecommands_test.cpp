// The play frame's commands as one table: each command's name, number, texts, key, dialog flag
// and display-flag mask, and whether it is enabled under the display flags of a normal game
// (every bit), of a calculation training (0x404047) and none; the Pause Clocks texts following
// the clock; the menus trimmed once per frame; the calculation bar shown alone and the other
// bars back after it; the Ouk Chatrang and Twin Chess starts doing nothing; the clock and
// opponent panes' toggles.
#include "app/chess/gamecursor.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/playwindow/window/playgamecommands.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"
#include "framework/window/alphatoolbar.h"
#include "platform/controls/menu.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// One expected row per command. The texts are held as message numbers and looked up while the test
// runs, so a reworded message needs no change here; a renumbered one does.
struct CommandCase {
    const char* name;
    std::uint32_t id;
    std::int32_t text;
    std::int32_t toolTip;
    std::int32_t key;
    bool ellipsis;
    // All bits of the mask must be among the window's display flags, one shared bit is not enough.
    // NewGameBlitz has 0x440: the training flags 0x404047 hold 0x40 but not 0x400, so it is
    // disabled there, while Chess960 with 0x40 alone is enabled. A mask of 0 asks for nothing and
    // passes even with no flags set.
    std::uint32_t mask;
    // With every bit set no mask can refuse, so false in this column means that a condition beside
    // the flags keeps the command disabled.
    bool enabledAll;      // display flags -1
    bool enabledTraining; // display flags 0x404047
    bool enabledNone;     // display flags 0
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of CommandCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

// A running game after 1.e4 without an operation running: the Calc commands wait for the
// training's operation, the manual clock for a window that offers it.
const CommandCase kCommands[] = {
    {"ToggleClockPane", 40069, 1309, 1310, 140, false, 0x40000, true, false, false},
    {"SetLevelBlitz", 32832, 1494, 1495, 141, true, 0x400, true, false, false},
    {"SetLevelTournament", 32833, 1496, 1497, 142, true, 0x400, true, false, false},
    {"NewGameBlitz", 32965, 1498, 1499, 143, true, 0x440, true, false, false},
    {"NewGameTournament", 32966, 1500, 1501, 144, true, 0x440, true, false, false},
    {"PauseClock", 32825, 1514, 1515, 145, false, 0x400, true, false, false},
    {"Chess960", 40255, 1549, 1550, 147, true, 0x40, true, true, false},
    {"GiveawayChess", 40464, 3083, 3084, 160, true, 0x40, true, true, false},
    {"Resign", 32827, 1556, 1557, 148, false, 0, true, true, true},
    {"OfferDraw", 32826, 1558, 1559, 149, false, 0, true, true, true},
    {"ToggleAnalysisBoardPane", 40287, 1655, 1656, 150, true, 0x1000, true, false, false},
    {"CoachThreat", 32840, 1828, 1829, 151, false, 0xFFFFFFFFu, true, false, false},
    {"CoachColors", 32846, 1834, 1835, 152, true, 0x2000000, true, false, false},
    {"CoachSpy", 32847, 1836, 1837, 153, true, 0x2000000, true, false, false},
    {"DynamicHints", 40501, 3342, 3343, 163, true, 0x2000000, true, false, false},
    {"OpeningHints", 40505, 3368, 3369, 164, true, 0x2000000, true, false, false},
    {"ToggleOpponentPane", 40300, 1867, 1868, 154, false, 0x20000, true, false, false},
    {"PublishGame", 40337, 2159, 2160, 155, true, 0x100, true, false, false},
    {"Toggle Publish XML", 40429, 2797, 2798, 156, false, 0, true, true, true},
    {"ShowManualClock", 40417, 2666, 2667, 158, false, 0xACDD9FF, false, false, false},
    {"FetchPgn", 40428, 2785, 2786, 159, true, 0xACDD9FF, true, false, false},
    {"CalculationTraining", 40510, 3519, 3520, 165, false, 0x4, true, true, false},
    {"CalcFinish", 40515, 3507, 3508, 166, false, 0x404047, false, false, false},
    {"CalcCheckLegal", 40511, 3509, 3510, 167, false, 0x404047, false, false, false},
    {"CalcCheckEngine", 40512, 3511, 3512, 168, false, 0x404047, false, false, false},
    {"CalcScore", 40513, 3513, 3514, 169, false, 0x404047, false, false, false},
    {"CalcHelp", 40516, 3517, 3518, 171, false, 0x404047, false, false, false},
    {"CalcReset", 40514, 3515, 3516, 170, false, 0x404047, false, false, false},
};

// The manager's play commands, which follow the commands of every frame.
std::vector<PlayGameCommand*> PlayCommands(const PlayGameCommandMgr& manager) {
    // The cast leaves out commands of other types and keeps the order of registration, which the
    // table test compares with its rows. The pointers are borrowed from the manager, so it must
    // outlive the list.
    std::vector<PlayGameCommand*> found;
    for (const auto& command : manager.GetCommands())
        if (auto* play = dynamic_cast<PlayGameCommand*>(command.get()))
            found.push_back(play);
    return found;
}

// The second base adds the parameter to the ordinary window fixture. Each row runs as a test of
// its own with a fresh window, so flags or clocks changed by one row cannot reach the next.
class PlayCommandTableTest : public PlayWindowTest,
                             public ::testing::WithParamInterface<CommandCase> {};

// Looks the command up by its name, checks its fixed numbers and texts first, then binds it to the
// frame and asks for its enabling under three sets of flags.
TEST_P(PlayCommandTableTest, HasItsNumbersMaskAndEnabling) {
    const CommandCase& c = GetParam();
    PlayGameWin& win = MakeWindow();
    win.GetPlayKernel()->PlayMove(Move(chesstest::Square("e2"), chesstest::Square("e4"), 0),
                                  GameCursor::kModeOverwrite);
    // The enabling columns are stated for a running game; if the move was not entered, the case
    // stops here instead of failing later for an unclear reason.
    ASSERT_EQ(win.GetKernel()->GetCurrentPly(), 1);
    PlayGameCommandMgr manager;
    EXPECT_EQ(manager.GetName(), SString("Play Game Window"));
    const std::vector<PlayGameCommand*> commands = PlayCommands(manager);
    // A command added to or taken from the manager needs kPlayCommands changed with it, or each
    // row stops at this check.
    ASSERT_EQ(commands.size(), static_cast<std::size_t>(PlayGameCommandMgr::kPlayCommands));
    const auto at = std::find_if(commands.begin(), commands.end(), [&](PlayGameCommand* command) {
        return command->GetName() == SString(c.name);
    });
    ASSERT_NE(at, commands.end());
    // The parameter does not carry its own index, so the row is found again by its id, which must
    // therefore be unique in the table. PauseClock, for example, is row 5 and must be the play
    // command at index 5.
    const auto row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&](const CommandCase& other) { return other.id == c.id; });
    EXPECT_EQ(at - commands.begin(), row - std::begin(kCommands))
        << "registered in the table's order";
    PlayGameCommand& command = **at;
    EXPECT_EQ(command.GetCommandId(), c.id);
    EXPECT_EQ(command.GetKeyNumber(), c.key);
    EXPECT_EQ(command.GetLabel(), GetUiMessageText(c.text));
    EXPECT_EQ(command.GetToolTip(), GetMessageText(c.toolTip));
    // Compared as two booleans, so a stray ellipsis fails just as a missing one does.
    EXPECT_EQ(std::string(command.GetMenuText().GetStr()).find("...") != std::string::npos,
              c.ellipsis);
    EXPECT_EQ(command.GetRequiredDisplayFlags(), c.mask);
    // Binding has to come before the enabling checks: a command without a play window reports
    // itself disabled whatever the flags are.
    ASSERT_TRUE(command.BindTo(frame.get()));
    ASSERT_EQ(command.GetPlayGameWin(), &win);
    // The command stays bound while the flags change under it, so IsEnabled must read the window's
    // current flags at each call and not keep those from the time of binding.
    win.SetDisplayFlags(0xFFFFFFFFu);
    EXPECT_EQ(command.IsEnabled(), c.enabledAll) << "display flags -1";
    win.SetDisplayFlags(PlayGameWin::kTrainingDisplayFlags);
    EXPECT_EQ(command.IsEnabled(), c.enabledTraining) << "display flags 0x404047";
    win.SetDisplayFlags(0);
    EXPECT_EQ(command.IsEnabled(), c.enabledNone) << "display flags 0";
    win.ResetDisplayFlags();
}

INSTANTIATE_TEST_SUITE_P(Commands, PlayCommandTableTest, ::testing::ValuesIn(kCommands),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces in a parameter's test name, so
                             // "Toggle Publish XML" becomes "TogglePublishXML". The names must
                             // still differ once the spaces are gone.
                             std::string name = info.param.name;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

// Resign has mask 0 and is enabled under all three flag sets of the table, so its refusal here
// comes from the absent window alone.
TEST_F(PlayWindowTest, CommandsOutsideAPlayFrameDoNothing) {
    ResignCmd resign;
    EXPECT_FALSE(resign.BindTo(nullptr));
    EXPECT_EQ(resign.GetPlayGameWin(), nullptr);
    EXPECT_FALSE(resign.IsEnabled());
}

// The clock and opponent panes' commands show and hide their panes: each run twice.
TEST_F(PlayWindowTest, ThePaneCommandsToggleTheirPanes) {
    PlayGameWin& win = MakeWindow();
    ToggleClockPaneCmd clock;
    ToggleOpponentPaneCmd opponent;
    // The list's type is spelled out because the two addresses have different pointer types, from
    // which no common element type could be deduced.
    for (PlayGameCommand* command : std::initializer_list<PlayGameCommand*>{&clock, &opponent}) {
        SCOPED_TRACE(command->GetName().GetStr());
        ASSERT_TRUE(command->BindTo(frame.get()));
        // The starting state is read and not assumed, so the test holds whether a pane begins
        // shown or hidden. The panes are settled after each run, before the check mark is read
        // again.
        const bool shown = command->IsChecked();
        EXPECT_TRUE(command->Execute());
        SettlePanes(win);
        EXPECT_EQ(command->IsChecked(), !shown);
        EXPECT_TRUE(command->Execute());
        SettlePanes(win);
        EXPECT_EQ(command->IsChecked(), shown);
    }
}

TEST_F(PlayWindowTest, PauseClocksTextsFollowTheClock) {
    PlayGameWin& win = MakeWindow();
    PauseClockCmd pause;
    ASSERT_TRUE(pause.BindTo(frame.get()));
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    // The clock is started explicitly, so that the first texts are those of a running clock.
    // Label, tool tip and check mark are then asked for again after each run without binding anew,
    // so they must follow the kernel's state.
    kernel.StartClock(false);
    ASSERT_FALSE(kernel.IsClockStopped());
    EXPECT_EQ(pause.GetLabel(), GetMessageText(1514));
    EXPECT_EQ(pause.GetToolTip(), GetMessageText(1515));
    EXPECT_FALSE(pause.IsChecked());
    EXPECT_TRUE(pause.Execute());
    EXPECT_TRUE(kernel.IsClockStopped());
    EXPECT_EQ(pause.GetLabel(), GetMessageText(1516));
    EXPECT_EQ(pause.GetToolTip(), GetMessageText(1517));
    EXPECT_TRUE(pause.IsChecked());
    EXPECT_TRUE(pause.Execute());
    EXPECT_FALSE(kernel.IsClockStopped());
    EXPECT_EQ(pause.GetLabel(), GetMessageText(1514));
}

// A menu of the items, in order.
std::unique_ptr<plat::CMenu> MenuOf(std::initializer_list<unsigned> ids) {
    // The caller owns the menu. The item texts merely spell out the ids, 32877 giving "item
    // 32877", as the tests compare ids alone.
    auto menu = std::make_unique<plat::CMenu>();
    for (const unsigned id : ids)
        menu->AppendMenu(0, id, "item " + std::to_string(id));
    return menu;
}

// Reads the ids by position, so comparing the result checks the order and the number of the items
// left as well.
std::vector<int> IdsOf(const plat::CMenu& menu) {
    std::vector<int> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        ids.push_back(menu.GetMenuItemID(i));
    return ids;
}

// A menu's first item decides which items it loses: 32877 leads to the removal of Fetch PGN
// (40428), 32965 to that of the variant starts 40254, 40466 and 40469. The frame remembers each of
// these two removals separately, so trimming the first menu does not use up the second.
TEST_F(PlayWindowTest, MenusAreTrimmedOncePerFrame) {
    frame = std::make_unique<TestPlayFrame>();
    auto newGame = MenuOf({32877, 40428, 40429, 57601});
    frame->TrimMenu(newGame.get());
    EXPECT_EQ(IdsOf(*newGame), (std::vector<int>{32877, 57601}));
    EXPECT_TRUE(frame->IsFetchPgnRemoved());
    auto newGameAgain = MenuOf({32877, 40428, 40429});
    frame->TrimMenu(newGameAgain.get());
    EXPECT_EQ(IdsOf(*newGameAgain), (std::vector<int>{32877, 40428}))
        << "Fetch PGN stays in a later menu; Publish XML goes from every menu";
    auto levels = MenuOf({32965, 32966, 40254, 40255, 40464, 40466, 40469});
    frame->TrimMenu(levels.get());
    EXPECT_EQ(IdsOf(*levels), (std::vector<int>{32965, 32966, 40255, 40464}));
    EXPECT_TRUE(frame->AreVariantStartsRemoved());
    // The starts were already removed from one menu of this frame, so the same ids now stay
    // although the first item matches again.
    auto levelsAgain = MenuOf({32965, 40254, 40466});
    frame->TrimMenu(levelsAgain.get());
    EXPECT_EQ(IdsOf(*levelsAgain), (std::vector<int>{32965, 40254, 40466}));
    auto other = MenuOf({57601, 40428, 40254});
    // A new frame has removed nothing yet, so the items kept here are kept because of the menu's
    // first item, not because a removal was already done.
    TestPlayFrame fresh;
    fresh.TrimMenu(other.get());
    EXPECT_EQ(IdsOf(*other), (std::vector<int>{57601, 40428, 40254}))
        << "only menus starting with New Game or Blitz Game lose items";
    EXPECT_FALSE(fresh.IsFetchPgnRemoved());
    // The id stands twice, at both ends: taking out the first shifts the positions of the rest,
    // and the last one must still be found.
    auto publishing = MenuOf({40429, 57601, 40429});
    fresh.TrimMenu(publishing.get());
    EXPECT_EQ(IdsOf(*publishing), (std::vector<int>{57601}))
        << "Publish XML goes as the first item and as the last";
}

// Whether the frame's tool bar at the index exists and is shown.
bool BarShown(const PlayGameFrameWnd& frame, int index) {
    // Tests the bar's own style bit, which is set even while a parent window is hidden. A missing
    // bar also gives false, so a caller that means "hidden" has to check first that the bar
    // exists.
    const CAlphaToolBar* bar = frame.GetToolBar(index);
    return bar && (plat::GetWindowStyle(bar->GetSafeHwnd()) & plat::WS_VISIBLE) != 0;
}

// The calculation training's bar is made hidden; shown, it stands alone without the menu bar
// and the other bars, which come back when it goes.
TEST_F(PlayWindowTest, TheCalculationBarShowsAloneAndTheOtherBarsComeBack) {
    frame = std::make_unique<TestPlayFrame>();
    ASSERT_TRUE(frame->CreateFrameParts(SString("Play"), folder.Entry("Default.lay")));
    constexpr int kCalculation = PlayGameFrameWnd::kCalculationBarIndex;
    constexpr int kNavigation = CGameFrameWnd::kNavigationBarIndex;
    constexpr int kStandard = CGameFrameWnd::kStandardBarIndex;
    ASSERT_NE(frame->GetToolBar(kCalculation), nullptr);
    EXPECT_FALSE(BarShown(*frame, kCalculation));
    // Menu bar and navigation bar must be visible beforehand, or finding them hidden later would
    // prove nothing.
    ASSERT_TRUE(frame->IsMenuBarVisible());
    ASSERT_TRUE(BarShown(*frame, kNavigation));
    frame->ShowCalculationBar(true);
    EXPECT_TRUE(BarShown(*frame, kCalculation));
    EXPECT_FALSE(frame->IsMenuBarVisible());
    EXPECT_FALSE(BarShown(*frame, kNavigation));
    EXPECT_FALSE(BarShown(*frame, kStandard));
    frame->ShowCalculationBar(false);
    EXPECT_FALSE(BarShown(*frame, kCalculation));
    EXPECT_TRUE(frame->IsMenuBarVisible());
    EXPECT_TRUE(BarShown(*frame, kNavigation));
    EXPECT_TRUE(BarShown(*frame, kStandard));
    // A bar the frame does not have changes nothing.
    frame->ShowExclusiveControlBar(true, 7);
    // The request was to show bar 7 alone. Had the others been hidden before the bar was looked
    // up, the frame would now stand without its menu and tool bars.
    EXPECT_TRUE(frame->IsMenuBarVisible());
    EXPECT_TRUE(BarShown(*frame, kNavigation));
}

TEST_F(PlayWindowTest, OukChatrangAndTwinChessStartsDoNothing) {
    PlayGameWin& win = MakeWindow();
    const int variant = win.GetKernel()->GetVariant();
    // True means the frame takes the command as handled, although the variant and the play window
    // stay as they were.
    EXPECT_TRUE(frame->OnCmdMsg(PlayGameFrameWnd::kOukChatrangItem));
    EXPECT_TRUE(frame->OnCmdMsg(PlayGameFrameWnd::kTwinChessItem));
    EXPECT_EQ(win.GetKernel()->GetVariant(), variant);
    EXPECT_EQ(frame->GetPlayGameWindow(), &win);
}

} // namespace

// The session frame's commands as tables: each command's name, number, texts, key, dialog flag
// and display-flag mask in the registry's order; the chat and watchers' commands checked while
// their pane shows and toggling it; the analysis-focus command enabled while the session is
// in the analysis and opening and closing the dialog; binding to the active frame only when it
// is a session frame; the session frame's registry and its "Panes" popup holding the three.
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/models/gamesession.h"
#include "app/playwindow/sessionwin/analysisfocusdia.h"
#include "app/playwindow/sessionwin/sessioncommands.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/rzframewinmgr.h"
#include "framework/window/tests/pumpandpaint.h"
#include "platform/controls/menu.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A session frame that shows its session window in the tests' host.
class TestSessionFrame : public SessionGameFrameWnd {
public:
    explicit TestSessionFrame(GameSession* session)
        : SessionGameFrameWnd(SString("Session"), session) {}
    void ShowIn(Window* host) {
        ReplaceGameWin(std::make_unique<SessionGameWin>(host, this, GetSession()));
    }
    // The menu-bar titles the frame's texts set, as the menu shows them.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (int index = 0; index < kMaxMenuBarTitles; ++index)
            if (const SString title = GetMenuBarTitle(index); title.Len() != 0)
                titles.push_back(title.GetStr());
        return titles;
    }
};

class SessionCommandTest : public GameWinTest {
protected:
    void TearDown() override {
        sessionFrame.reset();
        Pump();
        session.reset();
        GameWinTest::TearDown();
    }
    // A session frame whose built session window fills the host.
    SessionGameWin& MakeWindow(bool chairman) {
        RZStartGameData start;
        start.sessionId = 3401;
        session = std::make_unique<GameSession>(nullptr, &start, chairman);
        sessionFrame = std::make_unique<TestSessionFrame>(session.get());
        sessionFrame->ShowIn(host.get());
        auto& window = *dynamic_cast<SessionGameWin*>(sessionFrame->GetGameWin());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        ardenix_testing::PumpAndPaint();
        return window;
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<TestSessionFrame> sessionFrame;
};

struct CommandCase {
    const char* name;
    std::uint32_t id;
    std::int32_t text;
    std::int32_t toolTip;
    std::int32_t key;
    bool ellipsis;
    std::uint32_t mask;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

const CommandCase kCommands[] = {
    {"ToggleSessionChatPane", 40066, 1628, 1629, 172, true, 0},
    {"ToggleSessionListWin", 40246, 1512, 1513, 173, true, 0},
    {"ToggleAnalysisFocus", 40276, 1632, 1633, 174, false, 0x80000},
};

std::vector<SessionGameCommand*> SessionCommands(const CommandManager& manager) {
    std::vector<SessionGameCommand*> found;
    for (const auto& command : manager.GetCommands())
        if (auto* own = dynamic_cast<SessionGameCommand*>(command.get()))
            found.push_back(own);
    return found;
}

class SessionCommandTable : public SessionCommandTest,
                            public ::testing::WithParamInterface<CommandCase> {};

TEST_P(SessionCommandTable, HasItsNumbersTextsAndMaskAfterThePlayCommands) {
    const CommandCase& c = GetParam();
    SessionGameCommandMgr manager;
    EXPECT_EQ(manager.GetName(), SString("Game Session Window"));
    const std::vector<SessionGameCommand*> commands = SessionCommands(manager);
    ASSERT_EQ(commands.size(), static_cast<std::size_t>(SessionGameCommandMgr::kSessionCommands));
    const auto row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&](const CommandCase& other) { return other.id == c.id; });
    SessionGameCommand& command = *commands[static_cast<std::size_t>(row - std::begin(kCommands))];
    EXPECT_EQ(command.GetName(), SString(c.name)) << "registered in the table's order";
    const CommandList& all = manager.GetCommands();
    const std::size_t position = static_cast<std::size_t>(row - std::begin(kCommands));
    EXPECT_EQ(&all[all.size() - SessionGameCommandMgr::kSessionCommands + position],
              static_cast<Command*>(&command))
        << "the session commands follow the play commands";
    EXPECT_EQ(command.GetCommandId(), c.id);
    EXPECT_EQ(command.GetKeyNumber(), c.key);
    EXPECT_EQ(command.GetLabel(), GetUiMessageText(c.text));
    EXPECT_EQ(command.GetToolTip(), GetMessageText(c.toolTip));
    EXPECT_EQ(std::string(command.GetMenuText().GetStr()).find("...") != std::string::npos,
              c.ellipsis);
    EXPECT_EQ(command.GetRequiredDisplayFlags(), c.mask);
}

INSTANTIATE_TEST_SUITE_P(Commands, SessionCommandTable, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// A pane command on the session window: checked while its pane shows; running it hides the
// pane, running it again shows it.
struct PaneCase {
    const char* label;
    std::function<std::unique_ptr<SessionGameCommand>()> make;
    int pane;
};

class SessionPaneCommand : public SessionCommandTest,
                           public ::testing::WithParamInterface<PaneCase> {};

TEST_P(SessionPaneCommand, IsCheckedWhileItsPaneShowsAndTogglesIt) {
    SessionGameWin& win = MakeWindow(false);
    std::unique_ptr<SessionGameCommand> command = GetParam().make();
    ASSERT_TRUE(command->BindTo(sessionFrame.get()));
    ASSERT_EQ(command->GetWindow(), &win);
    for (const std::uint32_t flags : {0xFFFFFFFFu, GameSession::kFocusFlags, 0u}) {
        win.SetDisplayFlags(flags);
        EXPECT_TRUE(command->IsEnabled()) << "display flags " << flags;
    }
    ASSERT_TRUE(win.IsPaneVisible(GetParam().pane));
    EXPECT_TRUE(command->IsChecked());
    EXPECT_TRUE(command->Execute());
    EXPECT_FALSE(win.IsPaneVisible(GetParam().pane));
    EXPECT_FALSE(command->IsChecked()) << "hidden: unchecked";
    EXPECT_TRUE(command->Execute());
    EXPECT_TRUE(win.IsPaneVisible(GetParam().pane)) << "running it shows the pane";
    EXPECT_TRUE(command->IsChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Panes, SessionPaneCommand,
    ::testing::Values(PaneCase{"Chat", [] { return std::make_unique<ToggleSessionChatPaneCmd>(); },
                               SessionGameWin::kChatPane},
                      PaneCase{"Watchers",
                               [] { return std::make_unique<ToggleSessionListWinCmd>(); },
                               SessionGameWin::kObserverPane}),
    [](const auto& info) { return std::string(info.param.label); });

// The analysis-focus command: enabled with bit 19 while the session is in the analysis (a
// chairman following the game); running it opens the dialog, running it again closes it.
// Outside the analysis it is disabled and running it opens nothing.
struct FocusCase {
    const char* label;
    bool chairman;
    bool takeControl;
    std::uint32_t flags;
    bool enabled;
    bool opens;
};

void PrintTo(const FocusCase& c, std::ostream* out) {
    *out << c.label;
}

class AnalysisFocusCommand : public SessionCommandTest,
                             public ::testing::WithParamInterface<FocusCase> {};

TEST_P(AnalysisFocusCommand, FollowsTheAnalysisAndTogglesTheDialog) {
    const FocusCase& c = GetParam();
    SessionGameWin& win = MakeWindow(c.chairman);
    if (c.takeControl)
        session->TakeControl();
    win.SetDisplayFlags(c.flags);
    ToggleAnalysisFocusCmd command;
    ASSERT_TRUE(command.BindTo(sessionFrame.get()));
    EXPECT_EQ(command.IsEnabled(), c.enabled);
    EXPECT_FALSE(command.IsChecked());
    EXPECT_TRUE(command.Execute()) << "true whenever the window exists";
    EXPECT_EQ(win.GetFocusDialog() != nullptr, c.opens);
    EXPECT_EQ(command.IsChecked(), c.opens);
    if (!c.opens)
        return;
    EXPECT_TRUE(win.GetFocusDialog()->IsActive()) << "a chairman holds the focus";
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(win.GetFocusDialog(), nullptr);
    EXPECT_FALSE(command.IsChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, AnalysisFocusCommand,
    ::testing::Values(
        FocusCase{"ChairmanInAnalysis", true, false, 0xFFFFFFFFu, true, true},
        FocusCase{"ChairmanFocusFlags", true, false, GameSession::kFocusFlags, true, true},
        FocusCase{"WatchFlagsWithoutBit19", true, false, 0x0205D9BCu, false, true},
        FocusCase{"ChairmanNotFollowing", true, true, 0xFFFFFFFFu, false, false},
        FocusCase{"ObserverOutsideAnalysis", false, false, 0xFFFFFFFFu, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SessionCommandTest, CommandsOutsideASessionFrameDoNothing) {
    const SessionGameCommandMgr manager;
    for (SessionGameCommand* command : SessionCommands(manager)) {
        EXPECT_FALSE(command->BindTo(nullptr));
        EXPECT_EQ(command->GetWindow(), nullptr);
        EXPECT_FALSE(command->IsEnabled());
        EXPECT_FALSE(command->IsChecked());
        EXPECT_FALSE(command->Execute());
    }
}

// Bound to the active frame, the commands take a session frame only: none, or a game frame of
// no session, and the command cannot run.
TEST_F(SessionCommandTest, TheyBindToTheActiveFrameOnlyWhenItIsASessionFrame) {
    RZFrameWinMgr frames;
    ASSERT_EQ(GetFrameWinMgr(), &frames);
    ToggleSessionChatPaneCmd command;
    EXPECT_FALSE(command.Bind()) << "no frame";
    CGameFrameWnd game;
    frames.AddFrame(&game);
    EXPECT_FALSE(command.Bind()) << "a game frame of no session";
    SessionGameWin& win = MakeWindow(false);
    frames.AddFrame(sessionFrame.get());
    EXPECT_TRUE(command.Bind());
    EXPECT_EQ(command.GetWindow(), &win);
    frames.RemoveFrame(sessionFrame.get());
    frames.RemoveFrame(&game);
}

// The installed session commands join a session frame's registry, and its "Panes" popup gets
// the three items once.
TEST_F(SessionCommandTest, TheSessionFrameRegistersThemAndOffersThemInItsPanesPopup) {
    InstallSessionGameCommands();
    SessionGameWin& win = MakeWindow(true);
    (void)win;
    std::unique_ptr<CommandManager> registry = sessionFrame->CreateCommandManager();
    const std::vector<SessionGameCommand*> own = SessionCommands(*registry);
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0]->GetCommandId(), 40066u);
    EXPECT_EQ(own[1]->GetCommandId(), 40246u);
    EXPECT_EQ(own[2]->GetCommandId(), 40276u);
    SetSessionCommandsAdder(nullptr);

    plat::CMenu panes;
    ASSERT_TRUE(panes.LoadFromText("MENUITEM \"&Notation\", 32888\nMENUITEM \"C&lock\", 40069\n"));
    sessionFrame->AdjustPopup(&panes);
    sessionFrame->AdjustPopup(&panes);
    ASSERT_EQ(panes.GetMenuItemCount(), 5) << "added once";
    EXPECT_EQ(panes.GetMenuItemID(2), 40066);
    EXPECT_EQ(panes.GetMenuString(2, plat::MF_BYPOSITION), "&Chat\tCtrl-Alt-H");
    EXPECT_EQ(panes.GetMenuItemID(3), 40246);
    EXPECT_EQ(panes.GetMenuString(3, plat::MF_BYPOSITION), "Watchers");
    EXPECT_EQ(panes.GetMenuItemID(4), 40276);
    EXPECT_EQ(panes.GetMenuString(4, plat::MF_BYPOSITION), "Analysis Focus");
}

// The menu bar's titles come from the catalog, each over the popup of the game frame's menu
// that it names: the Analysis popup is the engines' one.
TEST_F(SessionCommandTest, TheSessionFramesMenuBarTitlesComeFromTheCatalog) {
    TestSessionFrame frame(nullptr);
    frame.UpdateTexts();
    EXPECT_EQ(frame.Titles(), (std::vector<std::string>{"&File", "&Edit", "&Insert", "&View",
                                                        "Game", "E&ngines", "&Window", "&Help"}));
}

} // namespace

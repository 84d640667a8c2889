// The online game windows as the game window sees them: each kind's board, media and book
// rules and its own kernel and engine links, in a window that replays its game as any other;
// the watch window's title and players' pane, its take-control and follow-again pair and its
// PGN transmission pane.
#include "app/boards/area/boardarea.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/engines/localenginemanager.h"
#include "app/game/kernel/gameaction.h"
#include "app/gamewindow/gamepanes/opponentinfowin.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/accounts/playerprofile.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/sessiongameactiondata.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/tests/recordingsessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/notation/notationpaneset.h"
#include "app/panes/notation/notationwindow.h"
#include "app/playwindow/sessionwin/analysisfocusdia.h"
#include "app/playwindow/sessionwin/observerpaneset.h"
#include "app/playwindow/sessionwin/playservergamewin.h"
#include "app/playwindow/sessionwin/robotgamewin.h"
#include "app/playwindow/sessionwin/sessionchatwin.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "app/playwindow/sessionwin/tacticgamewin.h"
#include "app/playwindow/sessionwin/watchgamewin.h"
#include "app/shell/cmessagebar.h"
#include "app/shell/frames/watchgameframewnd.h"
#include "framework/window/inputevent.h"
#include "framework/window/tests/pumpandpaint.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

// A window of the kind whose default layout file lies in the test's folder.
template <typename Kind> class InFolder : public Kind {
public:
    InFolder(Window* parent, const DirEntry& layout) : Kind(parent, nullptr), layout(layout) {}
    DirEntry GetDefaultLayoutPath() override { return layout; }

private:
    DirEntry layout;
};

struct KindCase {
    const char* name;
    std::function<std::unique_ptr<ClockedGameWin>(Window*, const DirEntry&)> make;
    bool flatBoard;
    bool media;
    bool bookPane;
    // The group its arrangement is kept under in layout files, its kind's own.
    const char* layoutGroup;
};

template <typename Kind>
KindCase Case(const char* name, bool flat, bool media, bool book, const char* layoutGroup) {
    return KindCase{name,
                    [](Window* parent, const DirEntry& layout) {
                        return std::make_unique<InFolder<Kind>>(parent, layout);
                    },
                    flat,
                    media,
                    book,
                    layoutGroup};
}

class SessionWindowKind : public GameWinTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SessionWindowKind, KeepsItsRulesAndSpeaksThroughSessionLinks) {
    std::unique_ptr<ClockedGameWin> win = GetParam().make(host.get(), folder.Entry("Default.lay"));
    win->CreateKernel(GameFromFile("fischer.pgn"), true);
    win->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    win->Build();
    win->Show();
    ardenix_testing::PumpAndPaint();
    EXPECT_EQ(board.force2D, GetParam().flatBoard);
    EXPECT_EQ(win->MediaPlayerAllowed(), GetParam().media);
    EXPECT_FALSE(win->RecorderAllowed()) << "only a chairman's session records";
    EXPECT_EQ(std::string(win->GetGroupName().GetStr()), GetParam().layoutGroup);
    EXPECT_FALSE(win->CreateMediaPlayerPane()) << "the program has no media player";
    EXPECT_FALSE(win->CreateRecorderPane());
    EXPECT_EQ(win->GetBookPane() != nullptr, GetParam().bookPane);
    EXPECT_NE(dynamic_cast<SessionGameKernelGameWinLink*>(win->GetKernelLink()), nullptr);
    EXPECT_NE(dynamic_cast<SessionGameWinEngineWinLink*>(win->GetEngineWinLink()), nullptr);
    EXPECT_EQ(win->GetEnginePaneSet()->GetEngineManager().GetEngineCount(), 0);
    // The notation shows, with or without a book tab beside it.
    TabWindow* notation = win->GetNotationPane()->GetTabWindow();
    ASSERT_NE(notation->GetSelectedWindow(), nullptr) << "an empty notation pane";
    EXPECT_EQ(notation->GetSelectedWindow(),
              win->GetKernelLink()->GetNotationPanes()->GetFullPane());
    EXPECT_TRUE(notation->GetSelectedWindow()->IsVisible()) << "the notation tab is hidden";
    win->KeyInput(KeyEvent(0, KeyCode(KEY_RIGHT, 0, 0, 0), 1));
    EXPECT_EQ(win->GetKernel()->GetCurrentPly(), 1) << "the game replays as in any game window";
    win.reset();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SessionWindowKind,
    ::testing::Values(Case<SessionGameWin>("Session", false, true, true, "GameConfig"),
                      Case<PlayServerGameWin>("PlayServer", true, false, false, "PlayServerConfig"),
                      Case<PlayServerRobotGameWin>("PlayServerRobot", true, false, true,
                                                   "PlayServerConfig"),
                      Case<WatchGameWin>("Watch", false, true, true, "WatchGameConfig"),
                      Case<TacticGameWin>("Tactic", false, true, false, "TacticConfig")),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct LayoutCase {
    std::string label;
    int width, height, mainWidth;
    int share, rightColumn;
};

class SessionLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SessionLayoutTable, TheShareAndTheRightColumnFollowTheGridSize) {
    const LayoutCase& c = GetParam();
    const SessionPaneLayout layout = DefaultSessionLayout(c.width, c.height, c.mainWidth);
    EXPECT_EQ(layout.share, c.share);
    EXPECT_EQ(layout.rightColumn, c.rightColumn);
    EXPECT_EQ(layout.chatWidth, c.mainWidth);
    EXPECT_EQ(layout.watchersWidth, c.width - c.mainWidth);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SessionLayoutTable,
                         ::testing::Values(LayoutCase{"Small", 640, 480, 300, 160, 320},
                                           LayoutCase{"Height720", 800, 720, 480, 240, 320},
                                           LayoutCase{"Height721Wide", 1000, 721, 600, 240, 400},
                                           LayoutCase{"Tall", 1600, 1200, 1000, 240, 640}),
                         [](const auto& info) { return info.param.label; });

// A session window becomes its session's window: the session's kernel is the window's, its
// chat and watchers' panes fill slots 13 and 14, and the window going leaves the session.
class SessionWindowOfASession : public GameWinTest {};

TEST_F(SessionWindowOfASession, TheSessionDrivesTheWindowAndClosesWithIt) {
    RZStartGameData start;
    start.sessionId = 3301;
    auto session = std::make_unique<GameSession>(nullptr, &start, false);
    auto win = std::make_unique<SessionGameWin>(host.get(), nullptr, session.get());
    win->CreateKernel(GameFromFile("fischer.pgn"), true);
    win->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    win->Build();
    win->Show();
    ardenix_testing::PumpAndPaint();
    ASSERT_NE(session->GetWinLink(), nullptr);
    EXPECT_EQ(session->GetKernel(), win->GetSessionKernel());
    EXPECT_EQ(win->GetSessionKernel()->GetSession(), session.get());
    EXPECT_TRUE(win->HasPane(win->GetObserverPanes()->GetChatPane()));
    EXPECT_TRUE(win->HasPane(win->GetObserverPanes()->GetObserverList()));
    EXPECT_TRUE(win->IsPaneVisible(SessionGameWin::kChatPane));
    EXPECT_TRUE(win->IsPaneVisible(SessionGameWin::kObserverPane));
    EXPECT_EQ(win->GetObserverPanes()->GetChatPane()->GetContextId(), 3301);

    session->SetExclusiveFocus(true, false);
    EXPECT_EQ(win->GetDisplayFlags(), GameSession::kFocusFlags);
    EXPECT_TRUE(win->GetSessionKernel()->HasSessionControl());
    win.reset();
    Pump();
    EXPECT_EQ(session->GetWinLink(), nullptr) << "the window's link goes with the window";
}

// With the focus dialog open, the first close request closes the dialog and is refused; the
// second closes the window. The dialog follows the session's focus.
TEST_F(SessionWindowOfASession, AnOpenFocusDialogTakesTheFirstCloseRequest) {
    RZStartGameData start;
    start.sessionId = 3302;
    auto session = std::make_unique<GameSession>(nullptr, &start, true);
    auto win = std::make_unique<SessionGameWin>(host.get(), nullptr, session.get());
    win->CreateKernel(GameFromFile("fischer.pgn"), true);
    win->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    win->Build();
    EXPECT_TRUE(win->CanClose()) << "no dialog: the window may close";
    session->OpenFocusDialog();
    ASSERT_NE(win->GetFocusDialog(), nullptr);
    EXPECT_TRUE(win->GetFocusDialog()->IsActive()) << "a chairman holds the focus";
    session->LoseFocus();
    EXPECT_FALSE(win->GetFocusDialog()->IsActive());
    EXPECT_FALSE(win->CanClose()) << "the first request closes the dialog";
    EXPECT_EQ(win->GetFocusDialog(), nullptr);
    EXPECT_TRUE(win->CanClose()) << "the second closes the window";
    win.reset();
    Pump();
}

} // namespace

namespace {

// The played game's window shows its opponent's profile (his name, his first and last name,
// his rank) in the opponent pane. A next game in the same window sets its title anew, which
// leaves only the opponent's name in the pane: the window asks for his profile again and shows
// it whole.
// A watch window of a session without a window of its own: the session's start names the
// players.
class WatchWindowOfASession : public GameWinTest {
protected:
    std::unique_ptr<WatchGameWin> Open(WatchSession& session, CGameFrameWnd* frame = nullptr) {
        auto win = std::make_unique<WatchGameWin>(host.get(), frame, &session);
        win->CreateKernel(new RZGame, true);
        win->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        win->Build();
        win->Show();
        ardenix_testing::PumpAndPaint();
        return win;
    }
    static RZStartGameData Start(std::int32_t id, const char* white, const char* black) {
        RZStartGameData start;
        start.sessionId = id;
        start.firstPlayerName = SString(white);
        start.secondPlayerName = SString(black);
        return start;
    }
};

// The broadcaster's title names the transmission and its players, joined by " - " only when
// both are named; the watched players' pane names both, and keeps its own record without
// names.
TEST_F(WatchWindowOfASession, TheTitleJoinsOnlyTwoNamedPlayersAndThePaneNamesThem) {
    struct Case {
        const char* name;
        const char* white;
        const char* black;
        const char* players;
        const char* pane;
    };
    const Case cases[] = {{"Both", "Ansgar", "Berto", "Ansgar - Berto", "Ansgar - Berto"},
                          {"WhiteOnly", "Ansgar", "", "Ansgar", "Ansgar - "},
                          {"BlackOnly", "", "Berto", "Berto", " - Berto"},
                          {"Nobody", "", "", "", "Opponent"}};
    std::int32_t id = 3320;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchSession chairman(nullptr, Start(++id, c.white, c.black), true);
        std::unique_ptr<WatchGameWin> win = Open(chairman);
        SString title;
        win->BuildTitle(title);
        EXPECT_STREQ(title, (GetMessageText(WatchGameWin::kMsgTransmission) + SString(": ") +
                             SString(c.players))
                                .GetStr());
        win->ShowWatchedPlayers();
        ASSERT_NE(win->GetOpponentPane(), nullptr);
        EXPECT_STREQ(win->GetOpponentPane()->GetRecord().name, c.pane);
        win.reset();
        Pump();
    }
}

// Taking control stops following the watched game; following again resumes it.
TEST_F(WatchWindowOfASession, TakingControlAndFollowingAgainFlipTheSession) {
    WatchSession watched(nullptr, Start(3330, "Ansgar", "Berto"), false);
    std::unique_ptr<WatchGameWin> win = Open(watched);
    EXPECT_TRUE(watched.IsFollowing());
    win->TakeControl();
    EXPECT_FALSE(watched.IsFollowing());
    win->ResumeFollowing();
    EXPECT_TRUE(watched.IsFollowing());
    win.reset();
    Pump();
}

// The PGN transmission pane is shown only once toggled on, and goes with the next toggle.
TEST_F(WatchWindowOfASession, ThePgnTransmissionPaneShowsOnlyOnceToggledOn) {
    WatchSession watched(nullptr, Start(3331, "Ansgar", "Berto"), false);
    std::unique_ptr<WatchGameWin> win = Open(watched);
    EXPECT_FALSE(win->IsPublishPgnPaneShown());
    win->TogglePublishPgnPane();
    EXPECT_TRUE(win->IsPublishPgnPaneShown());
    win->TogglePublishPgnPane();
    EXPECT_FALSE(win->IsPublishPgnPaneShown());
    win.reset();
    Pump();
}

// While a long operation runs, a move coming in is shown in the frame's message bar; without
// the operation the bar keeps its text, and an action that is no move leaves it too.
TEST_F(WatchWindowOfASession, AnIncomingMoveIsShownInTheMessageBarOnlyWhileAnOperationRuns) {
    WatchSession watched(nullptr, Start(3332, "Ansgar", "Berto"), false);
    WatchGameFrameWnd frame(&watched);
    ASSERT_TRUE(frame.CreateFrameParts(SString("Watch"), folder.Entry("Default.lay")));
    CMessageBar* bar = frame.GetMessageBar();
    ASSERT_NE(bar, nullptr);
    std::unique_ptr<WatchGameWin> win = Open(watched, &frame);
    const auto show = [&](std::unique_ptr<GameAction> action) {
        SessionGameActionData record;
        record.action = std::move(action);
        watched.GetWinLink()->ShowActionMove(record);
        return std::string(bar->GetMessage().GetStr());
    };
    const auto move = [](const char* from, const char* to) {
        return std::make_unique<GameAction>(GameAction::MakeMove(
            Move(chesstest::Square(from), chesstest::Square(to), 0), GameCursor::kModeOverwrite));
    };
    bar->SetMessage(SString("Ready"));
    EXPECT_EQ(show(move("e2", "e4")), "Ready") << "no operation runs";
    ASSERT_TRUE(feedback->BeginOperation(SString("Searching")));
    bar->SetMessage(SString("Searching"));
    EXPECT_EQ(show(std::make_unique<GameAction>(GameAction::MakeText("Hi", false, true))),
              "Searching")
        << "a text is no move";
    EXPECT_EQ(show(move("g1", "f3")), "Last move: g1-f3");
    feedback->EndOperation();
    EXPECT_EQ(show(move("e7", "e5")), "Last move: g1-f3") << "the operation has ended";
    win.reset();
    Pump();
}

// The session asks the window's frame before it closes it: the frame's answer holds, and a
// window without a frame may always close.
TEST_F(WatchWindowOfASession, TheSessionClosesTheFrameOnlyWithTheFramesConsent) {
    class AskedFrame : public WatchGameFrameWnd {
    public:
        using WatchGameFrameWnd::WatchGameFrameWnd;
        bool CanClose() override {
            ++asked;
            return answer;
        }
        int asked = 0;
        bool answer = false;
    };
    WatchSession watched(nullptr, Start(3333, "Ansgar", "Berto"), false);
    AskedFrame frame(&watched);
    std::unique_ptr<WatchGameWin> win = Open(watched, &frame);
    EXPECT_FALSE(watched.GetWinLink()->CanCloseFrame());
    frame.answer = true;
    EXPECT_TRUE(watched.GetWinLink()->CanCloseFrame());
    EXPECT_EQ(frame.asked, 2);
    win.reset();
    Pump();
    WatchSession alone(nullptr, Start(3334, "Ansgar", "Berto"), false);
    std::unique_ptr<WatchGameWin> frameless = Open(alone);
    EXPECT_TRUE(alone.GetWinLink()->CanCloseFrame());
    frameless.reset();
    Pump();
}

// The focus dialog opens only in the analysis: a spectator's window outside it opens none.
TEST_F(WatchWindowOfASession, TheFocusDialogOpensOnlyInTheAnalysis) {
    WatchSession watched(nullptr, Start(3335, "Ansgar", "Berto"), false);
    std::unique_ptr<WatchGameWin> win = Open(watched);
    ASSERT_FALSE(watched.IsInAnalysis());
    watched.OpenFocusDialog();
    EXPECT_EQ(win->GetFocusDialog(), nullptr);
    win.reset();
    Pump();
}

class PlayedWindowOpponent : public GameWinTest {};

// The played game's window of the session, its default layout in the test's folder.
class PlayedWindowInFolder : public PlayServerGameWin {
public:
    PlayedWindowInFolder(Window* parent, GameSession* session, const DirEntry& layout)
        : PlayServerGameWin(parent, nullptr, session), layout(layout) {}
    DirEntry GetDefaultLayoutPath() override { return layout; }

private:
    DirEntry layout;
};

TEST_F(PlayedWindowOpponent, ANextGameInTheSameWindowShowsTheOpponentsProfileAgain) {
    RZStartGameData start;
    start.sessionId = 3301;
    start.firstPlayerId = 11;
    start.firstPlayerName = "alice";
    start.secondPlayerId = 12;
    start.secondPlayerName = "bob";
    start.ownId = 11;
    RecordingSessionHost server(11, SString("alice"));
    auto session = std::make_unique<PlayGameSession>(start);
    session->SetHost(&server);
    auto win = std::make_unique<PlayedWindowInFolder>(host.get(), session.get(),
                                                      folder.Entry("Default.lay"));
    win->CreateKernel(GameFromFile("fischer.pgn"), true);
    win->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    win->Build();
    win->Show();
    ardenix_testing::PumpAndPaint();
    OpponentInfoWin* pane = win->GetOpponentPane();
    ASSERT_NE(pane, nullptr);
    PlayerProfile profile;
    profile.name = "bob";
    profile.firstName = "Bob";
    profile.lastName = "Tester";
    ASSERT_TRUE(session->OnPlayerInfo(profile)) << "the window asked for its opponent";
    EXPECT_EQ(pane->GetRecord().secondLine, SString("Bob Tester"));

    session->SetFinished(true);
    RZStartGameData next = start;
    next.sessionId = 3302;
    session->StartNextGame(next);
    ardenix_testing::PumpAndPaint();
    EXPECT_TRUE(session->OnPlayerInfo(profile)) << "the next game asks for its opponent again";
    EXPECT_EQ(pane->GetRecord().name, SString("bob"));
    EXPECT_EQ(pane->GetRecord().secondLine, SString("Bob Tester"));
    win.reset();
    Pump();
}

// The opponent pane's second line joins the first and the last name with one space only when
// both are given; a profile's picture shows, a profile without one shows none; and the opening
// book pane is the centaur's only, so a user without a lobby (a human player) gets none and
// plays with the session's display flags.
TEST_F(PlayedWindowOpponent, TheProfileJoinsTheNamesShowsThePictureAndAHumanGetsNoBookPane) {
    RZStartGameData start;
    start.sessionId = 3303;
    start.firstPlayerId = 11;
    start.secondPlayerId = 12;
    start.ownId = 11;
    auto session = std::make_unique<PlayGameSession>(start);
    auto win = std::make_unique<PlayedWindowInFolder>(host.get(), session.get(),
                                                      folder.Entry("Default.lay"));
    win->CreateKernel(GameFromFile("fischer.pgn"), true);
    win->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    win->Build();
    win->Show();
    ardenix_testing::PumpAndPaint();
    OpponentInfoWin* pane = win->GetOpponentPane();
    ASSERT_NE(pane, nullptr);
    struct NameCase {
        const char* first;
        const char* last;
        const char* shown;
    };
    for (const NameCase& names :
         {NameCase{"Bob", "Tester", "Bob Tester"}, NameCase{"Bob", "", "Bob"},
          NameCase{"", "Tester", "Tester"}, NameCase{"", "", ""}}) {
        PlayerProfile profile;
        profile.name = "bob";
        profile.firstName = names.first;
        profile.lastName = names.last;
        win->ShowOpponentProfile(profile);
        EXPECT_EQ(std::string(pane->GetRecord().secondLine.GetStr()), names.shown)
            << "first \"" << names.first << "\", last \"" << names.last << "\"";
        EXPECT_NE(pane->GetRecord().picture.GetSizePixel(), Size(16, 12))
            << "a profile without picture";
    }
    std::ifstream file(std::string(ARDENIX_TEST_DATA) + "/opponent.jpg", std::ios::binary);
    const std::string jpeg((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    ASSERT_FALSE(jpeg.empty());
    PlayerProfile pictured;
    pictured.name = "bob";
    pictured.picture.assign(jpeg.begin(), jpeg.end());
    win->ShowOpponentProfile(pictured);
    EXPECT_EQ(pane->GetRecord().picture.GetSizePixel(), Size(16, 12));

    EXPECT_EQ(win->GetOwnPlayingMode(), PlayingModeSettings::kHuman);
    // A human plays with the session's display flags, not the computer's.
    ASSERT_NE(session->GetPlayDisplayFlags(), PlayServerGameWin::kComputerFlags);
    EXPECT_EQ(win->ApplyPlayDisplayFlags(), session->GetPlayDisplayFlags());
    std::unique_ptr<BookInGameWindow> book(win->CreateBookPane());
    EXPECT_EQ(book, nullptr);
    win.reset();
    Pump();
}

} // namespace

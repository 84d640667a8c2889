// What a session window adds around its session: the session frame's first child that makes
// the session's window, the chairman's encoder pane asked of the server and opened on its
// grant (also through the session's window link), the streaming pane player's text, and the
// move delay asked of the user.
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/actiondelayqueue.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/onlinewin/streaming/lobbystreamingpanes.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "app/settings/chessparams.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/sessiongamefirstchildwin.h"
#include "framework/window/tests/pumpandpaint.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A lobby that keeps what it sends.
class EncoderAskingLobby : public LobbyManager {
public:
    EncoderAskingLobby() : LobbyManager(LogonIdentity("Chairman"), nullptr) {}
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::vector<SocketsMessage> sent;
};

class SessionEncoderTest : public GameWinTest {
protected:
    void TearDown() override {
        win.reset();
        Pump();
        session.reset();
        GameWinTest::TearDown();
    }
    SessionGameWin& MakeWindow(bool chairman) {
        RZStartGameData start;
        start.sessionId = 3501;
        session = std::make_unique<GameSession>(&sessions, &start, chairman);
        win = std::make_unique<SessionGameWin>(host.get(), nullptr, session.get());
        win->CreateKernel(new RZGame, true);
        win->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        win->Build();
        win->Show();
        ardenix_testing::PumpAndPaint();
        return *win;
    }
    void Grant() {
        LobbyEvent granted(StreamingHelper::kMediaHostEvent, 0);
        win->OnAppEvent(granted);
    }

    EncoderAskingLobby lobby;
    LobbySessionHost sessions{lobby};
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionGameWin> win;
};

TEST_F(SessionEncoderTest, AChairmansGrantedRequestOpensTheEncoderPaneWithTheMoveDelay) {
    chess.SendActionDelay = 7;
    SessionGameWin& window = MakeWindow(true);
    Grant();
    EXPECT_EQ(window.GetSessionEncoderPane(), nullptr) << "a grant nobody asked for is ignored";

    ASSERT_TRUE(window.RequestEncoderPane());
    ASSERT_EQ(lobby.sent.size(), 1u);
    EXPECT_EQ(lobby.sent[0].type, 913);
    EXPECT_EQ(lobby.sent[0].userId, lobby.GetOwnId());
    EXPECT_EQ(lobby.sent[0].value, 1);
    EXPECT_TRUE(window.IsEncoderRequested());

    Grant();
    ASSERT_NE(window.GetSessionEncoderPane(), nullptr);
    EXPECT_TRUE(window.HasPane(window.GetSessionEncoderPane()));
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kEncoderSlot));
    EXPECT_EQ(session->GetDelayQueue()->GetDelay(), 7) << "the moves wait for the stream";
    EXPECT_FALSE(window.IsEncoderRequested());
    EXPECT_FALSE(window.RequestEncoderPane()) << "the window has its encoder";
    EXPECT_EQ(lobby.sent.size(), 1u);
}

// The Encoder command of a chairman's window asks the server for the encoder and, once
// granted, shows the session's pane; the game window's own recorder, whose record button would
// hand the user the session's control of the board, is never made. An observer's window
// neither asks nor records.
TEST_F(SessionEncoderTest, TheEncoderCommandAsksAChairmansServerAndNeverMakesTheGameRecorder) {
    SessionGameWin& window = MakeWindow(true);
    EXPECT_TRUE(window.RecorderAllowed());
    ASSERT_TRUE(window.ShowRecorderPane());
    ASSERT_EQ(lobby.sent.size(), 1u);
    EXPECT_EQ(lobby.sent[0].type, 913);
    Grant();
    ASSERT_NE(window.GetSessionEncoderPane(), nullptr);
    window.HidePane(ClockedGameWin::kEncoderSlot, true, true);
    ASSERT_FALSE(window.IsPaneVisible(ClockedGameWin::kEncoderSlot));
    EXPECT_TRUE(window.ShowRecorderPane());
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kEncoderSlot)) << "the pane shows again";
    EXPECT_EQ(lobby.sent.size(), 1u) << "the granted encoder is not asked for again";
    EXPECT_TRUE(window.ToggleRecorderPane());
    EXPECT_EQ(window.GetRecorderPane(), nullptr) << "the game recorder keeps out of slot 19";
    EXPECT_FALSE(window.GetKernel()->IsRecording()) << "no session control of the board";

    win.reset();
    lobby.sent.clear();
    SessionGameWin& observers = MakeWindow(false);
    EXPECT_FALSE(observers.RecorderAllowed());
    EXPECT_FALSE(observers.ShowRecorderPane());
    EXPECT_FALSE(observers.ToggleRecorderPane());
    EXPECT_TRUE(lobby.sent.empty());
    EXPECT_EQ(observers.GetRecorderPane(), nullptr);
}

// The session shows its encoder pane through the window link: asked of the server while the
// window has none, shown again once granted, never asked for twice.
TEST_F(SessionEncoderTest, TheSessionsLinkShowsTheEncoderPaneOrAsksTheServerForIt) {
    SessionGameWin& window = MakeWindow(true);
    GameSessionWinLink& link = *session->GetWinLink();
    link.ShowEncoderPane();
    ASSERT_EQ(lobby.sent.size(), 1u);
    EXPECT_EQ(lobby.sent[0].type, 913);
    EXPECT_TRUE(window.IsEncoderRequested());
    Grant();
    ASSERT_NE(window.GetSessionEncoderPane(), nullptr);
    window.HidePane(ClockedGameWin::kEncoderSlot, true, true);
    ASSERT_FALSE(window.IsPaneVisible(ClockedGameWin::kEncoderSlot));
    link.ShowEncoderPane();
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kEncoderSlot));
    link.ShowEncoderPane();
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kEncoderSlot));
    EXPECT_EQ(lobby.sent.size(), 1u) << "the granted encoder is not asked for again";
}

// The stream's text is the address the streaming pane's player plays; a window without a
// streaming pane answers an empty text and plays nothing. No stream plays before one is opened,
// with or without the pane.
TEST_F(SessionEncoderTest, TheStreamTextIsWhatTheStreamingPanesPlayerPlays) {
    SessionGameWin& window = MakeWindow(false);
    EXPECT_EQ(session->GetStreamText(), SString());
    EXPECT_FALSE(session->IsStreamPlaying());
    EXPECT_FALSE(session->PlayStream()) << "no pane to play in";
    window.ShowSessionStreamingPane();
    ASSERT_NE(window.GetSessionStreamingPane(), nullptr);
    EXPECT_EQ(session->GetStreamText(), SString()) << "nothing opened yet";
    EXPECT_FALSE(session->IsStreamPlaying()) << "nothing opened yet";
    window.GetSessionStreamingPane()->GetPlayer()->OpenMediaFile(
        SString("rtsp://localhost/session3501"));
    EXPECT_EQ(session->GetStreamText(), SString("rtsp://localhost/session3501"));
}

TEST_F(SessionEncoderTest, AnObserversGrantOpensNothingAndEndsTheRequest) {
    SessionGameWin& window = MakeWindow(false);
    ASSERT_TRUE(window.RequestEncoderPane());
    Grant();
    EXPECT_EQ(window.GetSessionEncoderPane(), nullptr);
    EXPECT_FALSE(window.IsEncoderRequested());
    EXPECT_EQ(session->GetDelayQueue()->GetDelay(), 0);
}

// The number question's answers, one per case.
long answeredDelay = 0;
long offeredDelay = -1;
bool AnswerDelay(const SString&, long& value, long lowest, long highest) {
    offeredDelay = value;
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 25);
    if (answeredDelay < 0)
        return false;
    value = answeredDelay;
    return true;
}

TEST_F(SessionEncoderTest, TheMoveDelayStartsAtTheSettingAndOkStoresIt) {
    SessionGameWin::SetSendDelayQuestion(&AnswerDelay);
    chess.SendActionDelay = 4;
    SessionGameWin& window = MakeWindow(true);
    answeredDelay = 12;
    EXPECT_TRUE(window.AskSendDelay());
    EXPECT_EQ(offeredDelay, 4);
    EXPECT_EQ(chess.SendActionDelay, 12);
    EXPECT_EQ(session->GetDelayQueue()->GetDelay(), 12);
    answeredDelay = -1;
    EXPECT_FALSE(window.AskSendDelay()) << "cancelled";
    EXPECT_EQ(offeredDelay, 12);
    EXPECT_EQ(chess.SendActionDelay, 12);
    EXPECT_EQ(session->GetDelayQueue()->GetDelay(), 12);
    SessionGameWin::SetSendDelayQuestion(nullptr);
}

// The session frame's first child names the session, and the window the program's factory
// makes in it is that session's window.
TEST_F(SessionEncoderTest, TheSessionFramesFirstChildHostsTheSessionsWindow) {
    InstallSessionGameWinFactory();
    RZStartGameData start;
    start.sessionId = 3502;
    session = std::make_unique<GameSession>(nullptr, &start, false);
    auto frame = std::make_unique<SessionGameFrameWnd>(SString("Session"), session.get());
    std::unique_ptr<Window> client = frame->CreateFirstChild(host.get());
    auto* first = dynamic_cast<SessionGameFirstChildWin*>(client.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSession(), session.get());
    auto* window = dynamic_cast<SessionGameWin*>(frame->GetGameWin());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(first->GetGameWin(), window);
    EXPECT_EQ(window->GetSession(), session.get());
    EXPECT_NE(session->GetWinLink(), nullptr);
    client.reset();
    frame.reset();
    Pump();
}

} // namespace

// The Encoder command of a session window as the user chooses it again and again: the first
// choice asks the server for the session's encoder pane, and once it is granted each further
// choice hides or shows that pane, as the command does for the game window's own recorder.
#include "app/gamewindow/gamewin/gamewincommandtarget.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/gamesession.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"

#include <memory>
#include <vector>

namespace {

// A lobby that keeps what it sends.
class EncoderGrantingLobby : public LobbyManager {
public:
    EncoderGrantingLobby() : LobbyManager(LogonIdentity("Chairman"), nullptr) {}
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::vector<SocketsMessage> sent;
};

class SessionEncoderToggleTest : public GameWinTest {
protected:
    void TearDown() override {
        win.reset();
        Pump();
        session.reset();
        GameWinTest::TearDown();
    }
    SessionGameWin& MakeChairmansWindow() {
        RZStartGameData start;
        start.sessionId = 3502;
        session = std::make_unique<GameSession>(&sessions, &start, true);
        win = std::make_unique<SessionGameWin>(host.get(), nullptr, session.get());
        win->CreateKernel(new RZGame, true);
        win->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        win->Build();
        win->Show();
        PumpFor(100);
        return *win;
    }
    // What the Encoder item does with its target: toggles a pane the window has, else asks
    // for one.
    static bool ChooseEncoder(GameWinCommandTarget& target) {
        return target.HasRecorderPane() ? target.ToggleRecorderPane() : target.ShowRecorderPane();
    }
    void Grant() {
        LobbyEvent granted(StreamingHelper::kMediaHostEvent, 0);
        win->OnAppEvent(granted);
    }

    EncoderGrantingLobby lobby;
    LobbySessionHost sessions{lobby};
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionGameWin> win;
};

TEST_F(SessionEncoderToggleTest, ChoosingEncoderAgainHidesTheSessionsPaneAndOnceMoreShowsIt) {
    SessionGameWin& window = MakeChairmansWindow();
    GameWinCommandTarget target(window);
    EXPECT_FALSE(target.HasRecorderPane()) << "nothing is granted yet";
    ASSERT_TRUE(ChooseEncoder(target));
    ASSERT_EQ(lobby.sent.size(), 1u);
    Grant();
    ASSERT_NE(window.GetSessionEncoderPane(), nullptr);
    ASSERT_TRUE(target.IsRecorderPaneVisible());
    EXPECT_TRUE(target.HasRecorderPane()) << "the session's encoder pane counts";

    EXPECT_TRUE(ChooseEncoder(target));
    EXPECT_FALSE(target.IsRecorderPaneVisible()) << "the second choice hides the pane";
    EXPECT_TRUE(ChooseEncoder(target));
    EXPECT_TRUE(target.IsRecorderPaneVisible()) << "the third shows it again";
    EXPECT_EQ(lobby.sent.size(), 1u) << "the granted encoder is not asked for again";
    EXPECT_EQ(window.GetRecorderPane(), nullptr) << "the game recorder keeps out of slot 19";
}

} // namespace

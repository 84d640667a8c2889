// The session chat pane on a window of the test: what it sends goes to the session's observers
// with the session's id, its incoming lines take the session's colours, and a clicked observer
// is shown in the observer list instead of becoming the receiver.
#include "app/core/events/appeventbus.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/gamesession.h"
#include "app/playwindow/sessionwin/sessionchatwin.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kSession = 3301;

// The window side of the pane: a fixed observer list and the session.
class ObserversLink : public SessionChatWinLink {
public:
    ObserversLink(Window& window, GameSession& session) : window_(window), session_(session) {}
    Window* GetWindow() const override { return &window_; }
    void CopyAllObservers(std::vector<std::int32_t>& ids) const override { ids = observers; }
    void CopySelectedObservers(std::vector<std::int32_t>& ids) const override {
        ids = {observers.front()};
    }
    GameSession* GetSession() const override { return &session_; }
    LobbyManager* GetLobbyManager() const override { return nullptr; }

    std::vector<std::int32_t> observers{21, 22};

private:
    Window& window_;
    GameSession& session_;
};

// Keeps the lobby events of kind 13 (show a player).
class ShownPlayers : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& appEvent) override {
        auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
        if (event && event->lobbyKind == ChessChatWin::kEventShowPlayer)
            shown.push_back(static_cast<std::int32_t>(event->secondValue));
    }
    std::vector<std::int32_t> shown;
};

class SessionChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(420, 300));
        RZStartGameData start;
        start.sessionId = kSession;
        session = std::make_unique<GameSession>(nullptr, &start, false);
        auto owned = std::make_unique<ObserversLink>(*host, *session);
        link = owned.get();
        chat = std::make_unique<SessionChatWin>(std::move(owned), host.get());
        chat->CreateChildren();
    }
    void TearDown() override {
        chat.reset();
        host.reset();
        ZWExit();
    }
    ClientChatData Incoming(std::uint32_t flags, std::int32_t context, bool fromServer = false) {
        ClientChatData line(SString("well played"), fromServer ? 1 : 21, 0);
        line.flags |= flags;
        line.contextId = context;
        return line;
    }

    LobbyTestBed bed;
    std::unique_ptr<Window> host;
    std::unique_ptr<GameSession> session;
    ObserversLink* link = nullptr;
    std::unique_ptr<SessionChatWin> chat;
};

TEST_F(SessionChatTest, ALineToTheObserversCarriesTheSessionAndEveryObserver) {
    EXPECT_EQ(chat->GetMode(), ChatWin::kModeObservers);
    EXPECT_EQ(chat->GetContextId(), kSession);
    for (const bool withPlayers : {false, true}) {
        ClientChatData line(SString("hello"), 0, 0);
        line.flags |= RZStreamData::kKindNote;
        chat->PrepareObserverLine(line, withPlayers);
        EXPECT_EQ(line.contextId, kSession);
        EXPECT_EQ(line.recipientCount, 2);
        EXPECT_EQ(line.flags & RZStreamData::kKindNote, 0u);
        EXPECT_NE(line.flags & SessionChatWin::kSessionLine, 0u);
        EXPECT_NE(line.flags &
                      (withPlayers ? SessionChatWin::kPlayersLine : SessionChatWin::kObserverLine),
                  0u)
            << withPlayers;
    }
}

TEST_F(SessionChatTest, IncomingLinesTakeTheSessionsColours) {
    ClientChatData other =
        Incoming(SessionChatWin::kObserverLine | SessionChatWin::kSessionLine, kSession + 1);
    chat->StyleIncoming(other);
    EXPECT_EQ(other.colour, SessionChatWin::kOtherSessionColour) << "a line of another session";

    ClientChatData own =
        Incoming(SessionChatWin::kObserverLine | SessionChatWin::kSessionLine, kSession);
    chat->StyleIncoming(own);
    EXPECT_EQ(own.colour, SessionChatWin::kMemberColour);

    ClientChatData plain = Incoming(0, 0);
    chat->StyleIncoming(plain);
    EXPECT_EQ(plain.colour, SessionChatWin::kPlainColour) << "a line of no session kind";

    session->SetExclusiveFocus(true, false);
    ClientChatData chaired = Incoming(SessionChatWin::kObserverLine, kSession, true);
    chaired.weight = RZChatStreamData::kBoldWeight;
    chat->StyleIncoming(chaired);
    EXPECT_EQ(chaired.colour, SessionChatWin::kChairmanColour);
    EXPECT_EQ(chaired.weight, RZChatStreamData::kNormalWeight);
}

TEST_F(SessionChatTest, AClickedObserverIsShownAndAnyoneElseBecomesTheReceiver) {
    ShownPlayers listener;
    bed.bus.Register(&listener);
    chat->ShowPlayer(22);
    EXPECT_EQ(listener.shown, (std::vector<std::int32_t>{22}));
    EXPECT_TRUE(chat->GetRecipients().empty());
    chat->ShowPlayer(77);
    EXPECT_EQ(listener.shown.size(), 1u);
    EXPECT_EQ(chat->GetRecipients(), (std::vector<std::int32_t>{77}));
    bed.bus.Unregister(&listener);
}

TEST_F(SessionChatTest, TheLinesOfItsSessionAreTaken) {
    EXPECT_TRUE(chat->AcceptLine(Incoming(SessionChatWin::kObserverLine, kSession)));
}

} // namespace

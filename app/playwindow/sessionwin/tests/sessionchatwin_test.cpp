// The session chat pane on a window of the test: what it sends goes to the session's observers
// with the session's id, its incoming lines take the session's colours (a table by kind, session
// and sender), a member's line of another session is refused, and a clicked observer is shown in
// the observer list instead of becoming the receiver.
#include "app/core/events/appeventbus.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/gamesession.h"
#include "app/playwindow/sessionwin/sessionchatwin.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Lines are matched to a session by this number: the tests use 3301 for the pane's own session,
// 3302 (kSession + 1) for another one and 0 for none.
constexpr std::int32_t kSession = 3301;

// The window side of the pane: a fixed observer list and the session.
class ObserversLink : public SessionChatWinLink {
public:
    // Both arguments are kept as references, so the window and the session must outlive the pane
    // that owns this link.
    ObserversLink(Window& window, GameSession& session) : window_(window), session_(session) {}
    Window* GetWindow() const override { return &window_; }
    void CopyAllObservers(std::vector<std::int32_t>& ids) const override { ids = observers; }
    // Replaces whatever ids held with the first observer alone; front() needs a list that is not
    // empty.
    void CopySelectedObservers(std::vector<std::int32_t>& ids) const override {
        ids = {observers.front()};
    }
    GameSession* GetSession() const override { return &session_; }
    LobbyManager* GetLobbyManager() const override { return nullptr; }

    // Other numbers here depend on these two: the line to the observers expects 2 recipients, 21
    // is also the sender that Incoming gives a member's line, and 77 in the click test is a player
    // outside the list.
    std::vector<std::int32_t> observers{21, 22};

private:
    Window& window_;
    GameSession& session_;
};

// Keeps the lobby events of kind 13 (show a player).
class ShownPlayers : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& appEvent) override {
        // The cast gives null for an event that is not a lobby event, and the null test must come
        // before lobbyKind is read.
        auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
        if (event && event->lobbyKind == ChessChatWin::kEventShowPlayer)
            shown.push_back(static_cast<std::int32_t>(event->secondValue));
    }
    std::vector<std::int32_t> shown;
};

class SessionChatTest : public ::testing::Test {
protected:
    // The order matters: the window library is started before the first Window, and the host and
    // the session exist before the link that refers to them. The raw link pointer is taken before
    // the move, which leaves owned empty. The session is made with false, so the tests start as a
    // plain member, not as chairman.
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
    // The pane goes first because its link refers to the host, and the host goes before the window
    // library is shut down. The session is left to the fixture's destructor, so it outlives the
    // pane.
    void TearDown() override {
        chat.reset();
        host.reset();
        ZWExit();
    }
    // Builds a line from sender 1 for the server or from observer 21 for a member. The flags are
    // added to those the constructor set, and a context of 0 stands for no session.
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
        // The note kind is set first so that the check below proves it is removed, not merely
        // absent.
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

    // From here the session's own member is its chairman; the earlier lines had to be styled
    // before this switch.
    session->SetExclusiveFocus(true, false);
    ClientChatData chaired = Incoming(SessionChatWin::kObserverLine, kSession, true);
    // Starts bold so that the last check shows the styling resets the weight as well as the
    // colour.
    chaired.weight = RZChatStreamData::kBoldWeight;
    chat->StyleIncoming(chaired);
    EXPECT_EQ(chaired.colour, SessionChatWin::kChairmanColour);
    EXPECT_EQ(chaired.weight, RZChatStreamData::kNormalWeight);
}

TEST_F(SessionChatTest, AClickedObserverIsShownAndAnyoneElseBecomesTheReceiver) {
    ShownPlayers listener;
    bed.bus.Register(&listener);
    // 22 is in the observer list, so an event goes over the bus and the receivers stay empty. 77
    // below is not, so no second event comes and 77 becomes the only receiver.
    chat->ShowPlayer(22);
    EXPECT_EQ(listener.shown, (std::vector<std::int32_t>{22}));
    EXPECT_TRUE(chat->GetRecipients().empty());
    chat->ShowPlayer(77);
    EXPECT_EQ(listener.shown.size(), 1u);
    EXPECT_EQ(chat->GetRecipients(), (std::vector<std::int32_t>{77}));
    // The listener is a local object, so it must leave the bus before the test returns.
    bed.bus.Unregister(&listener);
}

TEST_F(SessionChatTest, TheLinesOfItsSessionAreTaken) {
    EXPECT_TRUE(chat->AcceptLine(Incoming(SessionChatWin::kObserverLine, kSession)));
}

// An incoming line's colour by its kinds, its session and its sender, for a member of the
// session (not its chairman).
struct StyleCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    std::uint32_t flags;
    std::int32_t context;
    bool fromServer;
    // The colour the line carries before styling; shown is the one expected afterwards.
    std::int16_t colour;
    std::int16_t shown;
};

// GoogleTest finds this by argument lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const StyleCase& c, std::ostream* out) {
    *out << c.label;
}

// Both marks together: with kObserverLine alone, a line of session 3302 keeps the member colour
// instead of the other session's.
constexpr std::uint32_t kOwnKind = SessionChatWin::kObserverLine | SessionChatWin::kSessionLine;

// A member's marked line with context 3302 differs from 3301 and takes the other session's colour,
// while context 0 counts as no session and takes the member colour. The server's marked line keeps
// colour 3, but its plain line keeps only the default colour or 8, so 3 turns into the plain
// colour there.
const StyleCase kStyles[] = {
    {"MembersLineOfTheSession", kOwnKind, kSession, false, 15, SessionChatWin::kMemberColour},
    {"MembersLineOfAnotherSession", kOwnKind, kSession + 1, false, 15,
     SessionChatWin::kOtherSessionColour},
    {"MembersPlayersLineOfAnotherSession",
     SessionChatWin::kPlayersLine | SessionChatWin::kSessionLine, kSession + 1, false, 15,
     SessionChatWin::kOtherSessionColour},
    {"AnotherSessionsLineWithoutTheSessionMark", SessionChatWin::kObserverLine, kSession + 1, false,
     15, SessionChatWin::kMemberColour},
    {"SessionLineWithoutASession", kOwnKind, 0, false, 15, SessionChatWin::kMemberColour},
    {"ServersLineOfAnotherSessionKeepsItsColour", kOwnKind, kSession + 1, true, 3, 3},
    {"MembersNoteKeepsTheMemberColour", RZStreamData::kKindNote, 0, false, 15,
     SessionChatWin::kMemberColour},
    {"MembersPlainLine", 0, 0, false, 15, SessionChatWin::kPlainColour},
    {"ServersPlainLineInTheDefaultColour", 0, 0, true, RZChatStreamData::kDefaultColour,
     RZChatStreamData::kDefaultColour},
    {"ServersPlainLineInColour8", 0, 0, true, 8, 8},
    {"ServersPlainLineInAnotherColour", 0, 0, true, 3, SessionChatWin::kPlainColour},
};

class SessionChatStyle : public SessionChatTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(SessionChatStyle, GivesTheLineItsColour) {
    const StyleCase& c = GetParam();
    ClientChatData line = Incoming(c.flags, c.context, c.fromServer);
    // Set after Incoming, which takes no colour, and before the styling, whose result for server
    // lines depends on it.
    line.colour = c.colour;
    chat->StyleIncoming(line);
    EXPECT_EQ(line.colour, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Lines, SessionChatStyle, ::testing::ValuesIn(kStyles),
                         [](const auto& info) { return std::string(info.param.label); });

// Without a lobby the pane takes the lines of its own session, the server's and those sent to
// their receivers; another session's line, or one of no session, only with a session of its own.
TEST_F(SessionChatTest, OnlyItsOwnSessionsLinesAreTakenFromMembers) {
    EXPECT_FALSE(chat->AcceptLine(Incoming(kOwnKind, kSession + 1)));
    EXPECT_FALSE(chat->AcceptLine(Incoming(kOwnKind, 0)));
    EXPECT_TRUE(chat->AcceptLine(Incoming(kOwnKind, kSession + 1, true))) << "the server's";
    // Being sent to its receivers is enough: the line is taken although its context is 3302 and
    // its sender a member.
    EXPECT_TRUE(chat->AcceptLine(Incoming(RZStreamData::kToRecipients, kSession + 1)));

    // The start data gets no session id, which gives this second pane context 0. The session is
    // declared before the pane, so it is destroyed after the pane whose link refers to it.
    RZStartGameData start;
    GameSession unnamed(nullptr, &start, false);
    SessionChatWin pane(std::make_unique<ObserversLink>(*host, unnamed), host.get());
    pane.CreateChildren();
    ASSERT_EQ(pane.GetContextId(), 0);
    // The two ids are equal here, 0 and 0, and the line is still refused: a match counts only when
    // the pane has a session id.
    EXPECT_FALSE(pane.AcceptLine(Incoming(kOwnKind, 0))) << "no session id: no session's line";
    ClientChatData line = Incoming(kOwnKind, kSession);
    pane.StyleIncoming(line);
    EXPECT_EQ(line.colour, SessionChatWin::kMemberColour) << "no session id: no other session";
}

} // namespace

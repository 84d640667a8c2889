// The lobby manager's ways into a watch session without a server: a start record opens a watch
// session (and adds it to the list), and another user's broadcast announced by the server
// opens a spectator's session of it, once; the user's own broadcast is left to the chairman's
// window, and a system operator's session that shows the broadcast already takes the record.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/watchsession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::int16_t kWatchOperatorRank = 9;

class LobbyWatchSessions : public ::testing::Test {
protected:
    std::int32_t Watched() const { return manager.GetSessionAssistant()->CountWatchSessions(); }
    // The server's announcement (routed 151) of a broadcast of the session by the user.
    static SocketsMessage Announcement(std::int32_t sessionId, std::int32_t broadcaster,
                                       std::uint32_t flags = 0) {
        RZStartBroadcastData record;
        record.sessionId = sessionId;
        record.flags = flags;
        record.firstPlayerName = SString("Orlanda");
        record.secondPlayerName = SString("Grimbald");
        record.broadcasterId = broadcaster;
        record.broadcastText = SString("Round 3");
        return record.ToMessage(RZStartBroadcastData::kAnnounceSubType);
    }

    LobbyTestBed bed;
    LobbyManager manager{LogonIdentity("tester"), nullptr};
};

TEST_F(LobbyWatchSessions, AStartRecordOpensAWatchSessionAndTheAddedOneIsListed) {
    RZStartGameData start;
    start.sessionId = 3301;
    start.firstPlayerName = SString("white");
    start.secondPlayerName = SString("black");
    std::unique_ptr<WatchSession> made = manager.OpenWatchSessionFromStart(start, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameId(), 3301);
    EXPECT_NE(made->GetHost(), nullptr) << "the session speaks through the lobby";
    EXPECT_EQ(Watched(), 0) << "not listed";
    WatchSession* added = manager.OpenWatchSessionAndAdd(start, false);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(manager.FindSession(3301), added);
    EXPECT_EQ(Watched(), 1);
}

TEST_F(LobbyWatchSessions, AnotherUsersBroadcastOpensOneSpectatorsSession) {
    SocketsMessage announced = Announcement(3402, 7002);
    manager.Dispatch(announced);
    ASSERT_EQ(Watched(), 1);
    auto* session = dynamic_cast<WatchSession*>(manager.FindSession(3402));
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->IsChairman()) << "the user watches, he does not transmit";
    EXPECT_TRUE(session->IsBroadcast());
    EXPECT_EQ(std::string(session->GetStart().firstPlayerName.GetStr()), "Orlanda");
    SocketsMessage again = Announcement(3402, 7002);
    manager.Dispatch(again);
    EXPECT_EQ(Watched(), 1) << "the session of the id is there";

    // The user's own broadcast is his chairman's window, which opens without the lobby's
    // window link here.
    SocketsMessage own = Announcement(3403, manager.GetOwnId());
    manager.Dispatch(own);
    EXPECT_FALSE(manager.HasSession(3403));
}

TEST_F(LobbyWatchSessions, AnOperatorsSessionOfTheBroadcastTakesItsNewRecord) {
    manager.GetLocalPlayer()->SetMemberRank(kWatchOperatorRank);
    ASSERT_TRUE(manager.IsSysop());
    SocketsMessage first = Announcement(3402, 7002);
    manager.Dispatch(first);
    ASSERT_EQ(Watched(), 1);
    // The same broadcast under a new session id: the session showing it takes the record.
    SocketsMessage moved = Announcement(3404, 7002);
    manager.Dispatch(moved);
    EXPECT_EQ(Watched(), 1);
    EXPECT_FALSE(manager.HasSession(3404));
    auto* session = dynamic_cast<WatchSession*>(manager.FindSession(3402));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->GetBroadcastRecord().sessionId, 3404);
}

} // namespace

// Two lobby managers in one process on the loopback server: the server asks the first to listen
// for the second, passes the first's address offer on with the link's token, and the two
// clients link directly; a move goes over the link, and the link is the session's until it lets
// go. A second request for the same player sends no second offer.
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/playgamesession.h"
#include "app/online/peer/peerconnectionmanager.h"
#include "app/online/peer/tests/peerlinkwatch.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the link delivered to a waiting session, the moves that arrive on it and its close.
class WaitingSession : public LinkHdl {
public:
    void WaitOn(PeerConnectionManager& peers) {
        peers.SetDeliveryLink(Link(this, static_cast<Link::Function>(&WaitingSession::OnLink)));
    }
    long OnLink(void* connection) {
        link = static_cast<PeerConnection*>(connection);
        link->messageLink = Link(this, static_cast<Link::Function>(&WaitingSession::OnMove));
        link->closedLink = Link(this, static_cast<Link::Function>(&WaitingSession::OnClosed));
        return 0;
    }
    long OnMove(void* message) {
        moves.push_back(static_cast<SocketsMessage*>(message)->value);
        return 1;
    }
    long OnClosed(void*) {
        closed = true;
        return 0;
    }
    PeerConnection* link = nullptr;
    std::vector<std::int32_t> moves;
    bool closed = false;
};

class LobbyPeerLinks : public ::testing::Test {
protected:
    // Logs both clients on to the server running the step. The server asks for the link as soon
    // as the second is logged on, and the link may stand before the second's log-on is seen
    // here, so the sessions wait for it (when they do) from before the first log-on.
    void Start(const char* step, bool sessionsWait = true) {
        ASSERT_TRUE(server.Start(
            {"--user", "fenna:secret", "--user", "quirin:secret", "--then", step}, true));
        for (LobbyManager* manager : {&first, &second}) {
            manager->SetTrustFile(LobbyServer::Trust().caFile.c_str());
            manager->SetServerList({{"localhost", server.Port(), 20}});
        }
        if (sessionsWait) {
            firstSession.WaitOn(*first.GetPeerManager());
            secondSession.WaitOn(*second.GetPeerManager());
        }
        first.ConnectCurrentServer();
        ASSERT_TRUE(server.WaitForLogOn([&] { return first.IsLoggedOn(); }));
        second.ConnectCurrentServer();
        ASSERT_TRUE(server.WaitForLogOn([&] { return second.IsLoggedOn(); }));
    }

    LobbyTestBed bed;
    LobbyServer server;
    LobbyManager first{LogonIdentity("fenna", "secret", SString()), nullptr};
    LobbyManager second{LogonIdentity("quirin", "secret", SString()), nullptr};
    WaitingSession firstSession;
    WaitingSession secondSession;
};

TEST_F(LobbyPeerLinks, TheServersOfferLinksTheTwoClientsAndMovesCrossTheLink) {
    PeerLinkWatch watch;
    ASSERT_NO_FATAL_FAILURE(Start("peer-pair"));
    ASSERT_TRUE(server.WaitForLine("OFFER "));
    ASSERT_TRUE(watch.WaitFor(
        [&] { return firstSession.link != nullptr && secondSession.link != nullptr; }));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        return firstSession.link->GetPeerId() == second.GetOwnId() &&
               secondSession.link->GetPeerId() == first.GetOwnId();
    }));
    EXPECT_FALSE(first.GetPeerManager()->IsListening()) << "closed after its one peer";
    EXPECT_EQ(first.GetPeerManager()->FindPeer(second.GetOwnId()), firstSession.link);

    SocketsMessage move(1000, second.GetOwnId(), 41);
    move.subType = 12;
    EXPECT_EQ(secondSession.link->Write(move), 0);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return !firstSession.moves.empty(); }));
    EXPECT_EQ(firstSession.moves, std::vector<std::int32_t>{41});

    EXPECT_EQ(first.GetPeerManager()->ReleasePeer(second.GetOwnId()), nullptr);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return secondSession.closed; }))
        << "the other end never heard of the close";
    EXPECT_EQ(second.GetPeerManager()->FindPeer(first.GetOwnId()), nullptr)
        << "a link its peer closed stays with the manager";
}

TEST_F(LobbyPeerLinks, TwoRequestsForOnePlayerSendOneOffer) {
    ASSERT_NO_FATAL_FAILURE(Start("peer-pair-twice"));
    ASSERT_TRUE(server.WaitForLine("OFFER "));
    ASSERT_TRUE(
        ardenix_testing::PumpUntil([&] { return first.GetPeerManager()->GetPendingPeer() == 0; }));
    int offers = 0;
    for (const std::string& line : server.Lines())
        offers += line.rfind("OFFER ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(offers, 1);
}

// A link that stood before the game: each side's session takes it when it opens, with the use
// the link was made with, and the link ends when the session lets go of it.
TEST_F(LobbyPeerLinks, ALinkThatStoodBeforeTheGameIsTakenByItsSession) {
    LobbyDialogsScope dialogs;
    // Nobody waits: the links stay with the managers.
    PeerLinkWatch watch;
    ASSERT_NO_FATAL_FAILURE(Start("peer-pair", false));
    ASSERT_TRUE(watch.WaitFor([&] {
        return first.GetPeerManager()->FindPeer(second.GetOwnId()) &&
               second.GetPeerManager()->FindPeer(first.GetOwnId());
    }));
    RZStartGameData start;
    start.sessionId = 3301;
    start.firstPlayerId = first.GetOwnId();
    start.secondPlayerId = second.GetOwnId();
    start.firstPlayerName = "fenna";
    start.secondPlayerName = "quirin";
    start.ownId = first.GetOwnId();
    PlayGameSession* session = first.OpenPlaySession(start);
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->HasPeerLink());
    PeerConnection* link = first.GetPeerManager()->FindPeer(second.GetOwnId());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->useCount, 1) << "the session took the link's one use";
    session->DropPeerLink();
    EXPECT_EQ(first.GetPeerManager()->FindPeer(second.GetOwnId()), nullptr) << "the link ended";
}

} // namespace

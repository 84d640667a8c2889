// The peer session linker over a lobby of the test's own: three clients in one process, each
// with its peer manager, its open sessions and its linker, and the test playing the server that
// pairs them over TCP on 127.0.0.1. A link goes to the played session of its opponent while the
// user's other sessions wait on; a link that no session waits for stays with the manager until
// a session of that opponent opens; a linker that is gone is never called; without a peer
// manager a session opens without waiting.
#include "app/core/texts/messagecatalog.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/sessionlist.h"
#include "app/online/peer/peerconnectionmanager.h"
#include "app/online/peer/peerlinkerhost.h"
#include "app/online/peer/peersessionlinker.h"
#include "app/online/peer/tests/peerlinkwatch.h"
#include "app/online/peer/tests/peerloopback.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace peer_linker_test {

using namespace peer_loopback;

constexpr std::int32_t kWalda = 6101;
constexpr std::int32_t kBertil = 6102;
constexpr std::int32_t kCeri = 6103;

// One client as its lobby holds it: the peer manager, the open sessions and the linker between
// them. The linker goes first, then the sessions with their links, then the manager.
class Client : public PeerLinkerHost {
public:
    Client(std::int32_t id, const char* name)
        : host(id, name), peers(std::make_unique<PeerConnectionManager>(PeerConnectionManager::Host{
                              [this](const SocketsMessage& message) {
                                  offers.push_back(message);
                                  return 0;
                              },
                              [id] { return id; }, [] { return LoopbackAt(40000); }})),
          linker(std::make_unique<PeerSessionLinker>(*this)) {
        sessions.SetHost(&host);
    }
    PeerConnectionManager* GetLinkerPeers() const override { return peers.get(); }
    SessionList& GetLinkerSessions() override { return sessions; }

    // A played game against the opponent opens and waits for its link.
    PlayGameSession& Open(std::int32_t opponentId, std::int32_t gameId) {
        RZStartGameData start;
        start.sessionId = gameId;
        start.firstPlayerId = host.id;
        start.secondPlayerId = opponentId;
        start.ownId = host.id;
        start.flags = RZStartGameData::kTimed;
        start.clock = ClockParams(5, 0, 0);
        auto& session =
            static_cast<PlayGameSession&>(*sessions.Add(std::make_unique<PlayGameSession>(start)));
        linker->Await(session);
        return session;
    }

    QuietHost host;
    std::vector<SocketsMessage> offers;
    std::unique_ptr<PeerConnectionManager> peers;
    SessionList sessions;
    std::unique_ptr<PeerSessionLinker> linker;
};

class PeerSessionLinkers : public testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }

    // The server pairs the two: the listener offers its address, the other connects to it.
    static void Pair(Client& listener, Client& other, const char* token) {
        listener.peers->Handle(PeerRequestFor(other.host.id, token));
        ASSERT_FALSE(listener.offers.empty());
        other.peers->Handle(OfferPassedOn(listener.offers.back(), token));
    }
    // A link to the opponent stands in the manager while the session has none.
    static bool StrandedAt(Client& client, std::int32_t opponentId,
                           const PlayGameSession& session) {
        return client.peers->FindPeer(opponentId) != nullptr && !session.HasPeerLink();
    }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    Client walda{kWalda, "Walda"};
    Client bertil{kBertil, "Bertil"};
    Client ceri{kCeri, "Ceri"};
};

TEST_F(PeerSessionLinkers, EachLinkGoesToTheSessionOfItsOpponentWhileTheOthersWaitOn) {
    PlayGameSession& withBertil = walda.Open(kBertil, 7401);
    PlayGameSession& withCeri = walda.Open(kCeri, 7402);
    PlayGameSession& bertilsGame = bertil.Open(kWalda, 7401);
    PlayGameSession& cerisGame = ceri.Open(kWalda, 7402);

    PeerLinkWatch watch;
    ASSERT_NO_FATAL_FAILURE(Pair(walda, bertil, "5e55-21"));
    ASSERT_TRUE(watch.WaitFor([&] { return withBertil.HasPeerLink() && bertilsGame.HasPeerLink(); },
                              [&] { return StrandedAt(walda, kBertil, withBertil); }));
    EXPECT_FALSE(withCeri.HasPeerLink());

    ASSERT_NO_FATAL_FAILURE(Pair(walda, ceri, "5e55-22"));
    ASSERT_TRUE(watch.WaitFor([&] { return withCeri.HasPeerLink() && cerisGame.HasPeerLink(); },
                              [&] { return StrandedAt(walda, kCeri, withCeri); }))
        << "the second link found no waiting linker";
    EXPECT_EQ(walda.peers->GetCount(), 2);
}

TEST_F(PeerSessionLinkers, AWatchedGameListedFirstIsPassedOver) {
    walda.sessions.Add(std::make_unique<GameSession>(7300));
    PlayGameSession& withBertil = walda.Open(kBertil, 7401);
    PlayGameSession& withCeri = walda.Open(kCeri, 7402);
    bertil.Open(kWalda, 7401);
    ceri.Open(kWalda, 7402);

    PeerLinkWatch watch;
    ASSERT_NO_FATAL_FAILURE(Pair(walda, bertil, "5e55-31"));
    ASSERT_TRUE(watch.WaitFor([&] { return withBertil.HasPeerLink(); },
                              [&] { return StrandedAt(walda, kBertil, withBertil); }));
    ASSERT_NO_FATAL_FAILURE(Pair(walda, ceri, "5e55-32"));
    ASSERT_TRUE(watch.WaitFor([&] { return withCeri.HasPeerLink(); },
                              [&] { return StrandedAt(walda, kCeri, withCeri); }))
        << "the linker waits on for the second played game";
}

TEST_F(PeerSessionLinkers, ALinkNoSessionWaitsForStaysUntilASessionOfThatOpponentOpens) {
    PlayGameSession& withCeri = walda.Open(kCeri, 7402);
    PlayGameSession& bertilsGame = bertil.Open(kWalda, 7401);
    ceri.Open(kWalda, 7402);

    // Walda's linker waits for Ceri's link; Bertil's comes first and is kept.
    PeerLinkWatch watch({"refused", "failed", "closed", "rror"});
    ASSERT_NO_FATAL_FAILURE(Pair(walda, bertil, "5e55-23"));
    ASSERT_TRUE(watch.WaitFor(
        [&] { return walda.peers->FindPeer(kBertil) != nullptr && bertilsGame.HasPeerLink(); }));
    EXPECT_NE(watch.Logged().find("no played session waits for user " + std::to_string(kBertil)),
              std::string::npos)
        << watch.Logged();

    PlayGameSession& withBertil = walda.Open(kBertil, 7401);
    EXPECT_TRUE(withBertil.HasPeerLink()) << "the standing link is the new session's at once";
    EXPECT_EQ(walda.peers->GetCount(), 1);

    ASSERT_NO_FATAL_FAILURE(Pair(walda, ceri, "5e55-24"));
    ASSERT_TRUE(watch.WaitFor([&] { return withCeri.HasPeerLink(); },
                              [&] { return StrandedAt(walda, kCeri, withCeri); }))
        << "the linker stopped waiting after it kept a link";
}

TEST_F(PeerSessionLinkers, ALinkThatArrivesAfterTheLinkerIsGoneStaysWithTheManager) {
    walda.Open(kBertil, 7401);
    PlayGameSession& bertilsGame = bertil.Open(kWalda, 7401);
    walda.linker.reset();

    PeerLinkWatch watch;
    ASSERT_NO_FATAL_FAILURE(Pair(walda, bertil, "5e55-25"));
    ASSERT_TRUE(watch.WaitFor(
        [&] { return walda.peers->FindPeer(kBertil) != nullptr && bertilsGame.HasPeerLink(); }));
}

// The lobby lets its peer manager go while the linker still waits for a delivery.
TEST_F(PeerSessionLinkers, ALinkerWaitingForALinkOutlivesItsPeerManager) {
    PlayGameSession& withBertil = walda.Open(kBertil, 7401);
    walda.peers.reset();
    walda.linker.reset();
    EXPECT_FALSE(withBertil.HasPeerLink());
}

// A lobby may run without a peer manager: its sessions open and play by the server.
TEST_F(PeerSessionLinkers, WithoutAPeerManagerASessionOpensWithoutALink) {
    walda.peers.reset();
    PlayGameSession& withBertil = walda.Open(kBertil, 7401);
    EXPECT_FALSE(withBertil.HasPeerLink());
    EXPECT_FALSE(withBertil.peerReleased) << "nothing to let go of";
}

} // namespace peer_linker_test

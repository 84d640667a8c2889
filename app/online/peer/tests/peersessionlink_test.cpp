// Two played sessions on a real peer link over TCP on 127.0.0.1: the test plays the server for
// the two peer managers, and each manager's link is handed to its session. A move record and a
// request cross the link, the round trip reaches the chat, and a dropped link is released in
// the manager.
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/online/models/playgamesession.h"
#include "app/online/peer/peerconnectionmanager.h"
#include "app/online/peer/peersessionlink.h"
#include "app/online/peer/tests/peerlinkwatch.h"
#include "app/online/peer/tests/peerloopback.h"
#include "common/testing/pumpmessages.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace peer_session_test {

using namespace peer_loopback;

constexpr std::int32_t kWalda = 6001;
constexpr std::int32_t kBertil = 6002;
constexpr std::int32_t kGame = 7301;

// A board that notes the plies it was handed and the draw offers.
class NotingKernel : public PlaySessionKernelLink, public LinkHdl {
public:
    explicit NotingKernel(PlayGameSession& session) {
        session.AttachKernel(this, Link(this, static_cast<Link::Function>(&NotingKernel::OnMove)));
    }
    long OnMove(void* record) {
        applied.push_back(static_cast<const SessionMoveRecord*>(record)->moveIndex);
        return 1;
    }
    int GetResult() const override { return 3; }
    void SetResult(int) override {}
    int GetPlyCount() const override { return 2; }
    bool IsUserToMove() const override { return false; }
    std::int32_t GetLagAverage() const override { return 0; }
    void ShowMessage(const SString&) override {}
    void ShowClockText(const SString&) override {}
    void StopClock() override {}
    void BeginRunning() override {}
    void EndPlay() override {}
    void ClaimFlag() override {}
    void ResignForUser() override {}
    void OnOpponentResigned() override {}
    void OnOpponentLostOnTime() override {}
    void OnOpponentDrawOffer() override { ++drawOffers; }
    void OnOpponentAcceptedDraw() override {}
    void OnDrawDeclined() override {}
    bool OnTakebackRequest() override { return false; }
    void OnTakebackGranted() override {}
    void OnTakebackRefused() override {}
    void ShowLagSummary() override {}
    bool IsDrawOfferAllowed() const override { return true; }

    std::vector<int> applied;
    int drawOffers = 0;
};

class ChatPane : public GameSessionWinLink {
public:
    void SetDisplayFlags(std::uint32_t) override {}
    std::uint32_t GetDisplayFlags() const override { return 0; }
    SessionGameKernel* GetKernel() const override { return nullptr; }
    void ShowText(const SString& text) override { lines.push_back(text.GetStr()); }
    std::vector<std::string> lines;
};

RZStartGameData GameOf(std::int32_t ownId) {
    RZStartGameData start;
    start.sessionId = kGame;
    start.firstPlayerId = kWalda;
    start.secondPlayerId = kBertil;
    start.firstPlayerName = "Walda";
    start.secondPlayerName = "Bertil";
    start.ownId = ownId;
    start.flags = RZStartGameData::kTimed;
    start.clock = ClockParams(5, 0, 0);
    return start;
}

// One client: its peer manager, its played session and what the manager sent the server.
class Player : public LinkHdl {
public:
    explicit Player(std::int32_t id)
        : host(id, id == kWalda ? "Walda" : "Bertil"),
          peers(PeerConnectionManager::Host{[this](const SocketsMessage& message) {
                                                offers.push_back(message);
                                                return 0;
                                            },
                                            [id] { return id; }, [] { return LoopbackAt(40000); }}),
          session(GameOf(id)), kernel(session) {
        session.SetHost(&host);
        session.SetPlayWindowLink(&chat);
        peers.SetDeliveryLink(Link(this, static_cast<Link::Function>(&Player::OnDelivered)));
    }
    long OnDelivered(void* connection) {
        PeerSessionLink::Deliver(*static_cast<PeerConnection*>(connection), peers, session);
        return 0;
    }

    // The session and its link go before the manager, the chat after the session.
    QuietHost host;
    std::vector<SocketsMessage> offers;
    ChatPane chat;
    PeerConnectionManager peers;
    PlayGameSession session;
    NotingKernel kernel;
};

class PeerSessionLinks : public testing::Test {
protected:
    // Pumps until the condition holds or until the sender's own ping to the other end comes
    // back: the ping is written after what the test sent, and the other end reads and answers
    // in order, so once its answer is here whatever the test sent has been handled there (and
    // what the other end wrote before its answer has been handled here). A link that loses what
    // it carries fails at that answer instead of at the ceiling. The sender must have no ping
    // of its own in flight: a connection keeps one answer link.
    bool PumpUntilOrAnswered(Player& sender, std::int32_t other,
                             const std::function<bool()>& condition) {
        PeerConnection* connection = sender.peers.FindPeer(other);
        if (!connection)
            return condition();
        answer.heard = false;
        connection->Ping(Link(&answer, static_cast<Link::Function>(&PingAnswer::OnAnswer)));
        ardenix_testing::PumpUntil([&] { return condition() || answer.heard; });
        return condition();
    }

    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        // Walda listens for Bertil; Bertil connects; each session holds its link.
        PeerLinkWatch watch;
        walda.peers.Handle(PeerRequestFor(kBertil, "5e55-10"));
        ASSERT_EQ(walda.offers.size(), 1u);
        bertil.peers.Handle(OfferPassedOn(walda.offers.back(), "5e55-10"));
        ASSERT_TRUE(watch.WaitFor(
            [&] { return walda.session.HasPeerLink() && bertil.session.HasPeerLink(); }));
        // Bertil's game runs: Walda's handshake is answered.
        bertil.session.OnBoardReady(true);
        bertil.session.TakeRequest(
            RZGameStatusChange(PlayGameSession::kHandshakeWhite, kGame, kWalda));
        ASSERT_TRUE(bertil.session.IsRunning());
    }
    void TearDown() override {
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }

    // The test's own ping answer; it outlives the players, whose connections may still call it.
    struct PingAnswer : LinkHdl {
        bool heard = false;
        long OnAnswer(void*) {
            heard = true;
            return 0;
        }
    } answer;
    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    Player walda{kWalda};
    Player bertil{kBertil};
};

TEST_F(PeerSessionLinks, AMoveAndARequestCrossTheLinkAndTheServerCopyIsDropped) {
    walda.session.SendUserMove(Move(12, 28, 0), 2, 150, 0);
    ASSERT_TRUE(
        PumpUntilOrAnswered(walda, kBertil, [&] { return !bertil.kernel.applied.empty(); }));
    EXPECT_EQ(bertil.kernel.applied, std::vector<int>{2});
    walda.session.OfferDraw();
    ASSERT_TRUE(PumpUntilOrAnswered(walda, kBertil, [&] { return bertil.kernel.drawOffers == 1; }));
    // The server's copies arrive late and change nothing.
    for (SocketsMessage message : walda.host.sent)
        if (message.subType == GameSession::kSessionRequestSubType)
            bertil.session.HandleSessionRequest(message);
    EXPECT_EQ(bertil.kernel.drawOffers, 1);
}

TEST_F(PeerSessionLinks, TheRoundTripReachesTheChat) {
    PeerConnection* toWalda = bertil.peers.FindPeer(kWalda);
    ASSERT_NE(toWalda, nullptr);
    const std::int32_t readBefore = toWalda->receivedFrames;
    walda.session.StartPeerPing();
    // A move after the ping: once Bertil has read it (two frames, or one without the ping), his
    // answer to the ping is on its way, and Walda reads it before she answers Bertil's own ping.
    walda.session.SendUserMove(Move(12, 28, 0), 2, 150, 0);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        return !bertil.kernel.applied.empty() || toWalda->receivedFrames >= readBefore + 2;
    }));
    ASSERT_EQ(bertil.kernel.applied, std::vector<int>{2});
    ASSERT_TRUE(PumpUntilOrAnswered(bertil, kWalda, [&] { return !walda.chat.lines.empty(); }));
    const std::string line = walda.chat.lines.back();
    EXPECT_EQ(
        line.rfind(
            "Bertil " + std::string(GetMessageText(PlayGameSession::kMsgPing).GetStr()) + " = ", 0),
        0u)
        << line;
    EXPECT_EQ(line.back(), 's');
}

TEST_F(PeerSessionLinks, ADroppedLinkIsReleasedInTheManager) {
    ASSERT_EQ(walda.peers.GetCount(), 1);
    walda.session.DropPeerLink();
    EXPECT_FALSE(walda.session.HasPeerLink());
    EXPECT_EQ(walda.peers.GetCount(), 0);
    // The other end notices on its next write: the chat hears of it and the move still goes
    // by the server.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        bertil.session.SendUserMove(Move(52, 36, 0), 3, 150, 0);
        return !bertil.session.HasPeerLink();
    }));
    ASSERT_FALSE(bertil.chat.lines.empty());
    EXPECT_EQ(bertil.chat.lines.back().rfind("Peer: ", 0), 0u) << bertil.chat.lines.back();
}

} // namespace peer_session_test

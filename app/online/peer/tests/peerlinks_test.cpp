// Direct links between two clients in one process, over real TCP on 127.0.0.1: the test plays
// the server, handing each side's peer request (51, with the link's token and the address the
// server saw the other player at) and passing the address offers (50) on with the token. The
// listener takes only the announced player with the token; hellos, pings and moves cross the
// link.
#include "app/online/peer/peerconnectionmanager.h"

#include "app/core/data/databuffer.h"
#include "app/online/connection/asyncsocket.h"
#include "app/online/peer/tests/peerlinkwatch.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kFenna = 5001;
constexpr std::int32_t kQuirin = 5002;
constexpr std::uint16_t kMove = 1000;

SocketAddress Loopback(std::uint16_t port = 0) {
    return SocketAddress(127, 0, 0, 1, port);
}

// One client: its peer manager, the offers it sent the server and the links delivered to it.
class Client : public LinkHdl {
public:
    explicit Client(std::int32_t id)
        : id(id),
          peers(PeerConnectionManager::Host{[this](const SocketsMessage& message) {
                                                sent.push_back(message);
                                                return 0;
                                            },
                                            [id] { return id; }, [] { return Loopback(40000); }}) {
        WaitForLink();
    }
    void WaitForLink() {
        peers.SetDeliveryLink(Link(this, static_cast<Link::Function>(&Client::OnDelivered)));
    }
    long OnDelivered(void* connection) {
        delivered.push_back(static_cast<PeerConnection*>(connection));
        return 0;
    }

    std::int32_t id;
    PeerConnectionManager peers;
    std::vector<SocketsMessage> sent;
    std::vector<PeerConnection*> delivered;
};

// The server's peer request to the listening side: the other player, the token and the address
// the server saw him at.
SocketsMessage PeerRequest(std::int32_t other, const char* token) {
    SocketsMessage request(PeerConnectionManager::kPeerRequest, other, 1);
    request.GetStream().WriteString(token);
    Loopback().Write(request.GetStream());
    return request;
}

// The offer the server passes on: from the offering player, with the token behind the address.
SocketsMessage PassedOn(const SocketsMessage& offer, const char* token) {
    SocketsMessage passed(offer);
    passed.userId = offer.userId;
    passed.value = 1;
    DataBuffer& payload = passed.GetStream();
    payload.SetPosition(payload.GetDataLength() + 4);
    payload.WriteString(token);
    return passed;
}

SocketAddress OfferedAddress(const SocketsMessage& offer) {
    SocketsMessage copy(offer);
    SocketAddress address;
    address.Read(copy.GetReadStream());
    return address;
}

// A watch that ends a wait only when the listener could not be opened, could not take a
// connection or lost track of one it took (a hello from a connection it does not know): where
// the listener is expected to refuse a stranger for his hello.
PeerLinkWatch AcceptWatch() {
    return PeerLinkWatch({"Peer listen failed", "Peer accept failed", "waits for none"});
}

class PeerLinks : public testing::Test {
protected:
    // Fenna listens for Quirin; Quirin connects with the token; both hold the link.
    void Link(const char* token = "c0ffee-17") {
        PeerLinkWatch watch;
        fenna.peers.Handle(PeerRequest(kQuirin, token));
        ASSERT_EQ(fenna.sent.size(), 1u);
        quirin.peers.Handle(PassedOn(fenna.sent.back(), token));
        ASSERT_TRUE(Connecting()) << "Quirin connects to the offered address";
        ASSERT_TRUE(watch.WaitFor(
            [&] { return fenna.delivered.size() == 1 && quirin.delivered.size() == 1; },
            [&] { return QuirinsLinkClosed(); }));
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
            return fenna.delivered[0]->GetPeerId() == kQuirin &&
                   quirin.delivered[0]->GetPeerId() == kFenna;
        }));
    }
    // Quirin's connect to Fenna's offer is under way or done.
    bool Connecting() {
        return quirin.peers.GetConnectingCount() + static_cast<int>(quirin.delivered.size()) == 1;
    }
    // Quirin holds a link that Fenna closed again (she refused his hello or never accepted).
    bool QuirinsLinkClosed() const {
        return !quirin.delivered.empty() && !quirin.delivered[0]->IsConnected();
    }
    // A client outside the managers that connects to Fenna's listener and says hello.
    std::unique_ptr<PeerConnection, void (*)(PeerConnection*)> Stranger(std::int32_t id,
                                                                        const char* token) {
        const SocketAddress offered = OfferedAddress(fenna.sent.back());
        std::unique_ptr<PeerConnection, void (*)(PeerConnection*)> stranger(
            PeerConnection::ConnectTo("Stranger", offered, ::Link()),
            [](PeerConnection* connection) { Connection::Destroy(connection); });
        PeerLinkWatch acceptWatch = AcceptWatch();
        EXPECT_TRUE(acceptWatch.WaitFor([&] { return stranger->IsConnected(); }));
        stranger->SendHello(id, token);
        return stranger;
    }

    Client fenna{kFenna};
    Client quirin{kQuirin};
};

TEST_F(PeerLinks, TheListenerOffersTheLobbyAddressAndClosesOnceThePeerIsLinked) {
    fenna.peers.Handle(PeerRequest(kQuirin, "c0ffee-17"));
    ASSERT_EQ(fenna.sent.size(), 1u);
    const SocketsMessage& offer = fenna.sent[0];
    EXPECT_EQ(offer.type, PeerConnectionManager::kAddressOffer);
    EXPECT_EQ(offer.userId, kFenna);
    EXPECT_EQ(offer.value, kQuirin);
    const SocketAddress offered = OfferedAddress(offer);
    EXPECT_EQ(std::string(offered.GetIpText().GetStr()), "127.0.0.1");
    EXPECT_NE(offered.GetPort(), 0);
    EXPECT_TRUE(fenna.peers.IsListening());
    const SocketAddress bound = fenna.peers.GetListeningAddress();
    EXPECT_EQ(std::string(bound.GetIpText().GetStr()), "127.0.0.1")
        << "bound to the lobby connection's address only, not to every address";
    EXPECT_EQ(bound.GetPort(), offered.GetPort());
    EXPECT_EQ(fenna.peers.GetPendingPeer(), kQuirin);

    PeerLinkWatch watch;
    quirin.peers.Handle(PassedOn(offer, "c0ffee-17"));
    ASSERT_TRUE(Connecting()) << "Quirin connects to the offered address";
    ASSERT_TRUE(
        watch.WaitFor([&] { return fenna.delivered.size() == 1 && quirin.delivered.size() == 1; },
                      [&] { return QuirinsLinkClosed(); }));
    EXPECT_FALSE(fenna.peers.IsListening()) << "the listener served its one peer";
    EXPECT_EQ(fenna.peers.FindPeer(kQuirin), fenna.delivered[0]);
    EXPECT_EQ(quirin.peers.FindPeer(kFenna), quirin.delivered[0]);
    EXPECT_EQ(fenna.delivered[0]->useCount, 1);
}

TEST_F(PeerLinks, MovesCrossTheLinkToTheMessageLink) {
    ASSERT_NO_FATAL_FAILURE(Link());
    struct Receiver : LinkHdl {
        long OnMessage(void* message) {
            values.push_back(static_cast<SocketsMessage*>(message)->value);
            return 1;
        }
        std::vector<std::int32_t> values;
    } receiver;
    fenna.delivered[0]->messageLink =
        ::Link(&receiver, static_cast<::Link::Function>(&Receiver::OnMessage));
    SocketsMessage move(kMove, kQuirin, 11);
    move.subType = 12;
    EXPECT_EQ(quirin.delivered[0]->Write(move), 0);
    move.value = 12;
    EXPECT_EQ(quirin.delivered[0]->Write(move), 0);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return receiver.values.size() == 2; }));
    EXPECT_EQ(receiver.values, (std::vector<std::int32_t>{11, 12}));
}

TEST_F(PeerLinks, ASecondHelloReplacesTheFirstId) {
    ASSERT_NO_FATAL_FAILURE(Link());
    quirin.delivered[0]->SendHello(7777);
    ASSERT_TRUE(
        ardenix_testing::PumpUntil([&] { return fenna.delivered[0]->GetPeerId() == 7777; }));
    EXPECT_EQ(fenna.peers.FindPeer(kQuirin), fenna.delivered[0]) << "the link stays the user's";
}

// Two pings in flight: the first answer reports and clears the link, so the second answer
// reaches no one.
TEST_F(PeerLinks, TwoPingsInFlightReportOnce) {
    ASSERT_NO_FATAL_FAILURE(Link());
    struct Pinger : LinkHdl {
        long OnDelay(void* delay) {
            delays.push_back(*static_cast<std::int32_t*>(delay));
            return 0;
        }
        std::vector<std::int32_t> delays;
    } first, second;
    PeerConnection* link = quirin.delivered[0];
    const std::int32_t framesBefore = link->receivedFrames;
    link->Ping(::Link(&first, static_cast<::Link::Function>(&Pinger::OnDelay)));
    link->Ping(::Link(&second, static_cast<::Link::Function>(&Pinger::OnDelay)));
    ASSERT_TRUE(
        ardenix_testing::PumpUntil([&] { return link->receivedFrames >= framesBefore + 2; }));
    EXPECT_TRUE(first.delays.empty()) << "the second ping replaced the first's link";
    ASSERT_EQ(second.delays.size(), 1u);
    EXPECT_GE(second.delays[0], 0);
    EXPECT_LT(second.delays[0], 1 << 30);
}

TEST_F(PeerLinks, TwoRequestsForOneUserSendOneOfferAndClearThePendingMark) {
    fenna.peers.Handle(PeerRequest(kQuirin, "c0ffee-17"));
    fenna.peers.Handle(PeerRequest(kQuirin, "c0ffee-17"));
    EXPECT_EQ(fenna.sent.size(), 1u);
    EXPECT_EQ(fenna.peers.GetPendingPeer(), 0);
    EXPECT_FALSE(fenna.peers.IsListening()) << "nobody is expected any more";
}

TEST_F(PeerLinks, AConnectedUserGetsNoSecondConnection) {
    ASSERT_NO_FATAL_FAILURE(Link());
    quirin.peers.Handle(PassedOn(fenna.sent.back(), "c0ffee-17"));
    fenna.peers.Handle(PeerRequest(kQuirin, "c0ffee-17"));
    EXPECT_EQ(quirin.peers.GetConnectingCount(), 0);
    EXPECT_EQ(quirin.peers.GetCount(), 1);
    EXPECT_EQ(fenna.sent.size(), 1u) << "no second offer either";
    EXPECT_FALSE(fenna.peers.IsListening());
}

// Fenna listens for Quirin and, before he comes, links to him herself through his own offer;
// his connection to her listener, with the right token, is then a duplicate and is deleted.
TEST_F(PeerLinks, AnAcceptedDuplicateIsDeleted) {
    PeerLinkWatch watch;
    fenna.peers.Handle(PeerRequest(kQuirin, "token-of-fenna"));
    quirin.peers.Handle(PeerRequest(kFenna, "token-of-quirin"));
    fenna.peers.Handle(PassedOn(quirin.sent.back(), "token-of-quirin"));
    ASSERT_TRUE(
        watch.WaitFor([&] { return fenna.delivered.size() == 1 && quirin.delivered.size() == 1; }));
    fenna.WaitForLink();
    auto duplicate = Stranger(kQuirin, "token-of-fenna");
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return !duplicate->IsConnected(); }));
    EXPECT_EQ(fenna.peers.GetCount(), 1);
    EXPECT_EQ(fenna.delivered.size(), 1u) << "the duplicate is never delivered";
    EXPECT_EQ(fenna.peers.FindPeer(kQuirin), fenna.delivered[0]);
}

struct StrangerCase {
    const char* name;
    std::int32_t id;
    const char* token;
};

class PeerListenerRefuses : public PeerLinks, public testing::WithParamInterface<StrangerCase> {};

TEST_P(PeerListenerRefuses, AHelloThatIsNotTheAnnouncedPeersWithTheToken) {
    PeerLinkWatch acceptWatch = AcceptWatch();
    fenna.peers.Handle(PeerRequest(kQuirin, "c0ffee-17"));
    ASSERT_TRUE(fenna.peers.IsListening()) << acceptWatch.Logged();
    auto stranger = Stranger(GetParam().id, GetParam().token);
    ASSERT_TRUE(acceptWatch.WaitFor([&] { return !stranger->IsConnected(); }))
        << "the listener closes the stranger's link";
    EXPECT_TRUE(fenna.delivered.empty());
    EXPECT_EQ(fenna.peers.GetCount(), 0);
    EXPECT_EQ(fenna.peers.GetWaitingCount(), 0);
    EXPECT_TRUE(fenna.peers.IsListening()) << "Quirin may still come";

    PeerLinkWatch watch;
    quirin.peers.Handle(PassedOn(fenna.sent.back(), "c0ffee-17"));
    ASSERT_TRUE(watch.WaitFor([&] { return fenna.delivered.size() == 1; },
                              [&] { return QuirinsLinkClosed(); }));
    EXPECT_EQ(fenna.delivered[0]->GetPeerId(), kQuirin);
}

INSTANTIATE_TEST_SUITE_P(Hellos, PeerListenerRefuses,
                         testing::Values(StrangerCase{"ThirdClient", 5003, "c0ffee-17"},
                                         StrangerCase{"WrongToken", kQuirin, "c0ffee-18"},
                                         StrangerCase{"TokenPrefix", kQuirin, "c0ffee-1"},
                                         StrangerCase{"NoToken", kQuirin, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A client that waits at the listener while the server's next request, for another player,
// carries no token: its hello naming that player without a token is refused, not taken as
// his link.
TEST_F(PeerLinks, AHelloWithoutATokenIsRefusedWhenTheRequestHadNone) {
    constexpr std::int32_t kThird = 5003;
    PeerLinkWatch acceptWatch = AcceptWatch();
    fenna.peers.Handle(PeerRequest(kQuirin, "c0ffee-17"));
    ASSERT_TRUE(fenna.peers.IsListening()) << acceptWatch.Logged();
    std::unique_ptr<PeerConnection, void (*)(PeerConnection*)> waiting(
        PeerConnection::ConnectTo("Waiting", OfferedAddress(fenna.sent.back()), ::Link()),
        [](PeerConnection* connection) { Connection::Destroy(connection); });
    ASSERT_TRUE(acceptWatch.WaitFor([&] { return fenna.peers.GetWaitingCount() == 1; }));
    fenna.peers.Handle(PeerRequest(kThird, ""));
    waiting->SendHello(kThird, "");
    ASSERT_TRUE(acceptWatch.WaitFor([&] { return !waiting->IsConnected(); },
                                    [&] { return !fenna.delivered.empty(); }))
        << "the listener closes the link";
    EXPECT_TRUE(fenna.delivered.empty());
    EXPECT_EQ(fenna.peers.GetCount(), 0);
}

// Clients that connect and stay silent: no more than the limit wait for their hello (the oldest
// give way), they never lock the announced player out, and those that wait are closed once he
// is linked.
TEST_F(PeerLinks, SilentClientsAreClosedWhenThePeerIsLinked) {
    struct Counter : LinkHdl {
        long OnConnected(void*) { return ++connected, 0; }
        long OnClosed(void*) { return ++closed, 0; }
        int connected = 0;
        int closed = 0;
    } counter;
    PeerLinkWatch acceptWatch = AcceptWatch();
    fenna.peers.Handle(PeerRequest(kQuirin, "c0ffee-17"));
    ASSERT_TRUE(fenna.peers.IsListening()) << acceptWatch.Logged();
    const SocketAddress offered = OfferedAddress(fenna.sent.back());
    const int clients = static_cast<int>(PeerConnectionManager::kMaxWaiting) + 2;
    std::vector<std::unique_ptr<PeerConnection, void (*)(PeerConnection*)>> silent;
    for (int k = 0; k < clients; ++k) {
        silent.emplace_back(
            PeerConnection::ConnectTo(
                "Silent", offered,
                ::Link(&counter, static_cast<::Link::Function>(&Counter::OnConnected))),
            [](PeerConnection* connection) { Connection::Destroy(connection); });
        silent.back()->closedLink =
            ::Link(&counter, static_cast<::Link::Function>(&Counter::OnClosed));
    }
    ASSERT_TRUE(acceptWatch.WaitFor([&] {
        return counter.connected == clients && counter.closed == 2 &&
               fenna.peers.GetWaitingCount() == int(PeerConnectionManager::kMaxWaiting);
    }));
    PeerLinkWatch watch;
    quirin.peers.Handle(PassedOn(fenna.sent.back(), "c0ffee-17"));
    ASSERT_TRUE(watch.WaitFor([&] { return fenna.delivered.size() == 1; },
                              [&] { return QuirinsLinkClosed(); }));
    EXPECT_EQ(fenna.peers.GetWaitingCount(), 0);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return counter.closed == clients; }));
}

TEST_F(PeerLinks, ARequestWithoutTheServersTokenOffersNoAddress) {
    SocketsMessage bare(PeerConnectionManager::kPeerRequest, kQuirin, 1);
    fenna.peers.Handle(bare);
    ASSERT_EQ(fenna.sent.size(), 1u);
    EXPECT_TRUE(OfferedAddress(fenna.sent[0]).IsEmpty());
    EXPECT_FALSE(fenna.peers.IsListening());
}

TEST_F(PeerLinks, ARequestWithAnEmptyTokenOffersNoAddress) {
    fenna.peers.Handle(PeerRequest(kQuirin, ""));
    ASSERT_EQ(fenna.sent.size(), 1u);
    EXPECT_TRUE(OfferedAddress(fenna.sent[0]).IsEmpty());
    EXPECT_FALSE(fenna.peers.IsListening());
}

TEST_F(PeerLinks, WithListeningBlockedTheOfferIsEmptyButOffersAreStillTaken) {
    fenna.peers.SetListeningBlocked(true);
    fenna.peers.Handle(PeerRequest(kQuirin, "c0ffee-17"));
    EXPECT_FALSE(fenna.peers.IsListening());
    EXPECT_TRUE(OfferedAddress(fenna.sent[0]).IsEmpty());

    PeerLinkWatch watch;
    quirin.peers.Handle(PeerRequest(kFenna, "c0ffee-19"));
    fenna.peers.Handle(PassedOn(quirin.sent.back(), "c0ffee-19"));
    // Fenna connects to Quirin's listener this time: her link closed again is the broken one.
    ASSERT_TRUE(watch.WaitFor(
        [&] { return fenna.delivered.size() == 1 && quirin.delivered.size() == 1; },
        [&] { return !fenna.delivered.empty() && !fenna.delivered[0]->IsConnected(); }));
}

TEST(PeerLinksOffline, AnOfferWithoutALobbyConnectionConnectsNowhere) {
    PeerConnectionManager peers(PeerConnectionManager::Host{[](const SocketsMessage&) { return 0; },
                                                            [] { return kFenna; },
                                                            [] { return SocketAddress(); }});
    SocketsMessage offer(PeerConnectionManager::kAddressOffer, kQuirin, 1);
    Loopback(4711).Write(offer.GetStream());
    offer.GetStream().WriteString("c0ffee-17");
    peers.Handle(offer);
    EXPECT_EQ(peers.GetConnectingCount(), 0);
    SocketsMessage request = PeerRequest(kQuirin, "c0ffee-17");
    peers.Handle(request);
    EXPECT_FALSE(peers.IsListening()) << "nothing to bind to";
}

// The lobby's connection stands at an address this machine does not have (a documentation
// address): the listener cannot bind there. An offer of the broadcast address cannot be
// connected to.
TEST(PeerLinksOffline, AListenerThatCannotBindAndAConnectThatFailsAtOnceLeaveNothingOpen) {
    PeerConnectionManager peers(
        PeerConnectionManager::Host{[](const SocketsMessage&) { return 0; }, [] { return kFenna; },
                                    [] { return SocketAddress(192, 0, 2, 1, 40000); }});
    SocketsMessage request = PeerRequest(kQuirin, "c0ffee-17");
    peers.Handle(request);
    EXPECT_FALSE(peers.IsListening()) << "the bind failed";
    SocketsMessage offer(PeerConnectionManager::kAddressOffer, kQuirin, 1);
    SocketAddress(255, 255, 255, 255, 4711).Write(offer.GetStream());
    offer.GetStream().WriteString("c0ffee-17");
    peers.Handle(offer);
    EXPECT_EQ(peers.GetConnectingCount(), 0) << "the connect failed at once";
}

TEST_F(PeerLinks, ReleasingTheLastUseEndsTheLink) {
    ASSERT_NO_FATAL_FAILURE(Link());
    ++fenna.delivered[0]->useCount;
    EXPECT_EQ(fenna.peers.ReleasePeer(kQuirin), fenna.delivered[0]);
    EXPECT_EQ(fenna.peers.ReleasePeer(kQuirin), nullptr);
    EXPECT_EQ(fenna.peers.GetCount(), 0);
    PeerConnection* other = quirin.delivered[0];
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return !other->IsConnected(); }));
    EXPECT_EQ(quirin.peers.FindPeer(kFenna), nullptr) << "a broken link is dropped on look-up";
}

} // namespace

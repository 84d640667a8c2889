// A peer link's own messages without a socket behind it: the hellos, the pings and the message
// link that takes every other message only when it answers so.
#include "app/online/peer/peerconnection.h"

#include "platform/system/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// Receives both kinds of callback: answer is what OnMessage returns, and the counters tell how
// often each callback ran.
struct Taker : LinkHdl {
    long OnMessage(void*) { return ++seen, answer; }
    long OnDelay(void* delay) { return delays += 1, lastDelay = *static_cast<int*>(delay), 0; }
    int seen = 0;
    long answer = 0;
    int delays = 0;
    int lastDelay = -1;
};

// Type 1000 is none of the link's own messages, so it goes to the message link. The taker counts
// before it answers: the refused message makes seen 1, the taken one makes it 2, and after
// ClearLinks it stays 2.
TEST(PeerConnection, OtherMessagesAreConsumedOnlyWhenTheMessageLinkSaysSo) {
    PeerConnection link("PeerTest");
    SocketsMessage move(1000, 5002, 7);
    EXPECT_FALSE(link.HandleMessage(move)) << "no message link: dropped";
    Taker taker;
    link.messageLink = Link(&taker, static_cast<Link::Function>(&Taker::OnMessage));
    EXPECT_FALSE(link.HandleMessage(move));
    taker.answer = 1;
    EXPECT_TRUE(link.HandleMessage(move));
    EXPECT_EQ(taker.seen, 2);
    link.ClearLinks();
    EXPECT_FALSE(link.HandleMessage(move));
    EXPECT_EQ(taker.seen, 2);
}

// A hello replaces the id and the token together: the bare one moves the id from 5002 to 5003 and
// leaves no token of the first behind. A token that is too long does not make the hello itself
// unhandled.
TEST(PeerConnection, HellosNameThePeerAndCarryTheToken) {
    PeerConnection link("PeerTest");
    SocketsMessage hello(PeerConnection::kHello, 5002, 0);
    hello.GetStream().WriteString("c0ffee-17");
    EXPECT_TRUE(link.HandleMessage(hello));
    EXPECT_EQ(link.GetPeerId(), 5002);
    EXPECT_EQ(std::string(link.GetPeerToken().GetStr()), "c0ffee-17");
    SocketsMessage bare(PeerConnection::kHello, 5003, 0);
    EXPECT_TRUE(link.HandleMessage(bare));
    EXPECT_EQ(link.GetPeerId(), 5003) << "the second hello replaces the first id";
    EXPECT_EQ(link.GetPeerToken().Len(), 0u);
    SocketsMessage longToken(PeerConnection::kHello, 5004, 0);
    longToken.GetStream().WriteString(SString(std::string(65, 'x').c_str()));
    EXPECT_TRUE(link.HandleMessage(longToken));
    EXPECT_EQ(link.GetPeerToken().Len(), 0u) << "a token above 64 characters is none";
}

// The first answer after Ping uses up the delay link, so the second is still consumed but leaves
// delays at 1.
TEST(PeerConnection, APingAnswerReportsOnceAndUnaskedAnswersAreDropped) {
    PeerConnection link("PeerTest");
    SocketsMessage answer(PeerConnection::kPingAnswer, 1, 0);
    EXPECT_TRUE(link.HandleMessage(answer)) << "measured and dropped";
    Taker taker;
    link.Ping(Link(&taker, static_cast<Link::Function>(&Taker::OnDelay)));
    EXPECT_TRUE(link.HandleMessage(answer));
    EXPECT_TRUE(link.HandleMessage(answer));
    EXPECT_EQ(taker.delays, 1);
    EXPECT_GE(taker.lastDelay, 0);
    SocketsMessage ping(PeerConnection::kPing, 1001, 5002);
    EXPECT_TRUE(link.HandleMessage(ping)) << "answered (the write fails without a socket)";
}

TEST(PeerConnection, APingAnswerReportsHalfTheRoundTrip) {
    PeerConnection link("PeerTest");
    Taker taker;
    // Clock readings on both sides of Ping and of the answer enclose the measured trip. With
    // before 1000, sent 1001, answered 1041 and after 1042, the trip is 40 to 42 ms and the
    // reported half 20 to 21. The wait of 40 ms keeps the half well apart from the whole, which
    // would break the upper bound.
    const std::uint32_t before = plat::GetTickCount();
    link.Ping(Link(&taker, static_cast<Link::Function>(&Taker::OnDelay)));
    const std::uint32_t sent = plat::GetTickCount();
    // The answer comes once the clock has run on by 40 ms.
    while (plat::GetTickCount() - sent < 40)
        std::this_thread::yield();
    const std::uint32_t answered = plat::GetTickCount();
    SocketsMessage answer(PeerConnection::kPingAnswer, 1, 0);
    EXPECT_TRUE(link.HandleMessage(answer));
    const std::uint32_t after = plat::GetTickCount();
    ASSERT_EQ(taker.delays, 1);
    EXPECT_GE(taker.lastDelay, static_cast<int>((answered - sent) / 2));
    EXPECT_LE(taker.lastDelay, static_cast<int>((after - before) / 2));
}

} // namespace

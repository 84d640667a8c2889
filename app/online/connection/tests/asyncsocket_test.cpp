#include "app/online/connection/asyncsocket.h"

#include "app/core/data/databuffer.h"
#include "app/core/log/programlog.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/connection/tests/logcatcher.h"
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using ardenix_testing::PumpUntil;

// Owns a socket's links: records every event, the bodies received and the thread of each call.
struct SocketOwner : LinkHdl {
    std::vector<int> connects;
    std::vector<std::vector<std::uint8_t>> bodies;
    int closes = 0;
    std::vector<int> closeErrors;
    int calls = 0;
    bool offThread = false;

    void Note() {
        ++calls;
        offThread |= std::this_thread::get_id() != mainThread;
    }
    long OnConnect(void* error) {
        Note();
        connects.push_back(*static_cast<int*>(error));
        return 0;
    }
    long OnReceive(void* received) {
        Note();
        const DataBuffer& body = *static_cast<ReceivedFrame*>(received)->buffer;
        bodies.emplace_back(body.GetData(), body.GetData() + body.GetDataLength());
        return 0;
    }
    long OnClosed(void* error) {
        Note();
        ++closes;
        closeErrors.push_back(error ? *static_cast<int*>(error) : kSocketOk);
        return 0;
    }
    long OnReadEvent(void*) {
        Note();
        if (readEvent)
            readEvent();
        return 0;
    }
    void Attach(Socket& socket) {
        socket.connectLink = Link(this, static_cast<Link::Function>(&SocketOwner::OnConnect));
        socket.receiveLink = Link(this, static_cast<Link::Function>(&SocketOwner::OnReceive));
        socket.closedLink = Link(this, static_cast<Link::Function>(&SocketOwner::OnClosed));
        socket.readEventLink = Link(this, static_cast<Link::Function>(&SocketOwner::OnReadEvent));
    }

    std::thread::id mainThread = std::this_thread::get_id();
    // Called on each read event, when set.
    std::function<void()> readEvent;
};

DataBuffer Body(std::int32_t length, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    for (std::size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = static_cast<std::uint8_t>(seed + k * 7);
    return DataBuffer(bytes.data(), length);
}

std::vector<std::uint8_t> BodyBytes(const DataBuffer& buffer) {
    return {buffer.GetData(), buffer.GetData() + buffer.GetDataLength()};
}

class AsyncSocketTest : public ::testing::Test {
protected:
    // Starts the server with the script and connects a socket to it.
    void ConnectTo(const std::vector<std::string>& arguments, bool tls = false) {
        ASSERT_TRUE(server.Start(arguments, tls));
        owner.Attach(socket);
        if (tls)
            socket.UseTls(LobbyServer::Trust());
        ASSERT_EQ(socket.Connect(SocketAddress("127.0.0.1", server.Port())), kSocketOk);
        ASSERT_TRUE(PumpUntil([&] { return !owner.connects.empty(); }));
        ASSERT_EQ(owner.connects.front(), kSocketOk);
        // A server that sends what closes the socket may have done so by now.
        ASSERT_TRUE(socket.IsConnected() || owner.closes > 0);
    }

    LogCatcher catcher;
    LobbyServer server;
    SocketOwner owner;
    AsyncSocket socket;
};

TEST_F(AsyncSocketTest, WritingWhileNotConnectedQueuesNothing) {
    EXPECT_EQ(socket.Send(Body(10, 1)), kSocketNotConnected);
    EXPECT_EQ(socket.GetQueuedBytes(), 0);
}

TEST_F(AsyncSocketTest, FramesTravelWholeAndInOrderOverTls) {
    ASSERT_NO_FATAL_FAILURE(ConnectTo({"--script", "echo"}, true));
    // The largest frame the send buffer takes, then one that does not fit.
    EXPECT_EQ(socket.Send(Body(262140, 3)), kSocketNoBuffers);
    EXPECT_EQ(socket.GetQueuedBytes(), 0);
    ASSERT_EQ(socket.Send(Body(262139, 3)), kSocketOk);
    ASSERT_TRUE(PumpUntil([&] { return owner.bodies.size() == 1; }));
    EXPECT_EQ(owner.bodies[0], BodyBytes(Body(262139, 3)));

    // Frames written faster than the link takes them queue up and arrive in order.
    for (std::uint8_t k = 0; k < 8; ++k)
        ASSERT_EQ(socket.Send(Body(30000, k)), kSocketOk);
    ASSERT_TRUE(PumpUntil([&] { return owner.bodies.size() == 9; }));
    for (std::uint8_t k = 0; k < 8; ++k)
        EXPECT_EQ(owner.bodies[1 + k], BodyBytes(Body(30000, k))) << "frame " << int{k};
    EXPECT_FALSE(owner.offThread);
}

TEST_F(AsyncSocketTest, SplitBodyArrivesOnceAndMergedFramesArriveApart) {
    ASSERT_NO_FATAL_FAILURE(ConnectTo({"--script", "split", "--body", "5000"}));
    ASSERT_TRUE(PumpUntil([&] { return owner.bodies.size() == 3; }));
    ASSERT_EQ(owner.bodies[0].size(), 5000u);
    for (std::size_t k = 0; k < 5000; ++k)
        ASSERT_EQ(owner.bodies[0][k], k % 251) << "byte " << k;
    EXPECT_EQ(std::string(owner.bodies[1].begin(), owner.bodies[1].end()), "first");
    EXPECT_EQ(std::string(owner.bodies[2].begin(), owner.bodies[2].end()), "second");
    EXPECT_FALSE(owner.offThread);
}

struct LengthCase {
    const char* name;
    std::int32_t length;
};

class BadLengthWord : public AsyncSocketTest, public ::testing::WithParamInterface<LengthCase> {};

// A length word out of range closes the socket: the owner hears of it as of any close, with the
// reason (what the user is told is the owner's to say); the program log keeps the length.
TEST_P(BadLengthWord, ClosesTheSocketAndTellsTheOwnerWhy) {
    ASSERT_NO_FATAL_FAILURE(
        ConnectTo({"--script", "length", "--length", std::to_string(GetParam().length)}));
    ASSERT_TRUE(PumpUntil([&] { return owner.closes == 1; }));
    EXPECT_EQ(owner.closeErrors, std::vector<int>{kSocketUnreadableFrame});
    EXPECT_TRUE(owner.bodies.empty());
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_TRUE(catcher.Has("Receive error " + std::to_string(GetParam().length)));
}

INSTANTIATE_TEST_SUITE_P(AsyncSocket, BadLengthWord,
                         ::testing::Values(LengthCase{"Over256KiB", 262145},
                                           LengthCase{"Largest32Bit", 0x7FFFFFFF},
                                           LengthCase{"Negative", -5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsyncSocketTest, OrderlyCloseOfThePeerTellsTheOwnerAndCloses) {
    // The server closes at once, so the close may arrive together with the
    // connect: the socket is not asked whether it is still open in between.
    ASSERT_TRUE(server.Start({"--script", "close"}, false));
    owner.Attach(socket);
    ASSERT_EQ(socket.Connect(SocketAddress("127.0.0.1", server.Port())), kSocketOk);
    // A connected socket reads on until the close; one that never counts as connected reads
    // nothing and ends the wait at once.
    ASSERT_TRUE(PumpUntil([&] { return !owner.connects.empty() && !socket.IsConnected(); }));
    ASSERT_EQ(owner.closes, 1);
    ASSERT_EQ(owner.connects.size(), 1u);
    EXPECT_EQ(owner.connects.front(), kSocketOk);
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_EQ(socket.Send(Body(10, 1)), kSocketNotConnected);
}

// A paused socket hears that a frame waits but leaves it unread; resuming reads it at once,
// without a new read event.
TEST_F(AsyncSocketTest, APausedSocketKeepsItsFrameUntilReadingResumes) {
    ASSERT_NO_FATAL_FAILURE(ConnectTo({"--script", "echo"}));
    socket.PauseReading(true);
    int readEvents = 0;
    owner.readEvent = [&] { ++readEvents; };
    ASSERT_EQ(socket.Send(Body(100, 1)), kSocketOk);
    ASSERT_TRUE(PumpUntil([&] { return readEvents > 0 || !owner.bodies.empty(); }));
    EXPECT_TRUE(owner.bodies.empty());
    socket.PauseReading(false);
    ASSERT_EQ(owner.bodies.size(), 1u);
    EXPECT_EQ(owner.bodies[0], BodyBytes(Body(100, 1)));
}

TEST_F(AsyncSocketTest, NoLinkIsCalledAfterClose) {
    ASSERT_NO_FATAL_FAILURE(ConnectTo({"--script", "echo"}));
    ASSERT_EQ(socket.Send(Body(100, 1)), kSocketOk);
    socket.Close();
    const int callsAtClose = owner.calls;
    ASSERT_TRUE(server.WaitForLine("EOF"));
    ASSERT_FALSE(PumpUntil([] { return false; }, 300));
    EXPECT_EQ(owner.calls, callsAtClose);
    EXPECT_TRUE(owner.bodies.empty());
}

TEST_F(AsyncSocketTest, UntrustedServerIsRefusedAtConnect) {
    ASSERT_TRUE(server.Start({"--script", "echo"}, true));
    owner.Attach(socket);
    socket.UseTls({"", "localhost"}); // the system's authorities do not know the test's
    ASSERT_EQ(socket.Connect(SocketAddress("127.0.0.1", server.Port())), kSocketOk);
    ASSERT_TRUE(PumpUntil([&] { return !owner.connects.empty(); }));
    EXPECT_NE(owner.connects.front(), kSocketOk);
    EXPECT_EQ(socket.GetLastError(), owner.connects.front()) << "the socket keeps the refusal";
    EXPECT_FALSE(socket.IsConnected());
}

// A second socket cannot listen where the first does: it answers the error and keeps it as its
// last one.
TEST(AsyncSocketListen, ATakenAddressIsRefusedAndTheErrorKept) {
    AsyncSocket first;
    ASSERT_EQ(first.ListenOn(SocketAddress("127.0.0.1", 0), 1), kSocketOk);
    const SocketAddress taken = first.GetLocalAddress();
    ASSERT_NE(taken.Port, 0);
    AsyncSocket second;
    const int refused = second.ListenOn(taken, 1);
    EXPECT_EQ(GetSocketErrorName(refused), SString("WSAEADDRINUSE"));
    EXPECT_EQ(second.GetLastError(), refused);
}

} // namespace

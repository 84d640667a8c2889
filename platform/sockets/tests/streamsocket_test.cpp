#include "platform/sockets/streamsocket.h"

#include "common/testing/pumpmessages.h"
#include "platform/system/messagequeue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records the events of one socket and the thread they arrived on.
struct EventLog {
    std::vector<int> events;
    std::vector<int> errors;
    std::vector<std::thread::id> threads;

    static void Record(void* context, int event, int error) {
        auto* log = static_cast<EventLog*>(context);
        log->events.push_back(event);
        log->errors.push_back(error);
        log->threads.push_back(std::this_thread::get_id());
    }
    int Count(int event) const {
        int count = 0;
        for (const int seen : events)
            count += seen == event;
        return count;
    }
};

using ardenix_testing::PumpUntil;

// A listening socket on a free loopback port, a client connected to it and the server side it
// accepted, each with its own event log.
struct LoopbackLink {
    EventLog listenerLog, clientLog, serverLog;
    plat::StreamSocket listener, client, server;
    std::uint32_t loopback = 0;
    std::uint16_t port = 0;

    // Connects; false (with a failed assertion) when a step does not come.
    void Open() {
        listener.SetHandler(&EventLog::Record, &listenerLog);
        client.SetHandler(&EventLog::Record, &clientLog);
        server.SetHandler(&EventLog::Record, &serverLog);
        ASSERT_TRUE(plat::ParseDottedIPv4("127.0.0.1", loopback));
        ASSERT_EQ(listener.ListenOn(loopback, 0, 5), 0);
        std::uint32_t address = 0;
        ASSERT_TRUE(listener.GetLocalAddress(address, port));
        ASSERT_EQ(client.Connect(loopback, port, nullptr), plat::kSockWouldBlock);
        ASSERT_TRUE(PumpUntil([&] { return listenerLog.Count(plat::kSocketAccept) > 0; }))
            << "no accept event";
        ASSERT_EQ(server.Accept(listener), 0);
        ASSERT_TRUE(PumpUntil([&] { return clientLog.Count(plat::kSocketConnect) > 0; }))
            << "no connect event";
        ASSERT_EQ(clientLog.errors.back(), 0);
    }
};

long SendText(plat::StreamSocket& socket, const std::string& text) {
    return socket.Send(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

TEST(StreamSocket, LoopbackLinkCarriesBytesAndEventsRunOnTheOpeningThread) {
    EventLog listenerLog, clientLog, serverLog;
    plat::StreamSocket listener, client, server;
    listener.SetHandler(&EventLog::Record, &listenerLog);
    client.SetHandler(&EventLog::Record, &clientLog);
    server.SetHandler(&EventLog::Record, &serverLog);
    ASSERT_EQ(listener.Listen(0, 5), 0);
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    ASSERT_TRUE(listener.GetLocalAddress(address, port));
    std::uint32_t loopback = 0;
    ASSERT_TRUE(plat::ParseDottedIPv4("127.0.0.1", loopback));

    EXPECT_EQ(client.Connect(loopback, port, nullptr), plat::kSockWouldBlock);
    ASSERT_TRUE(PumpUntil([&] { return listenerLog.Count(plat::kSocketAccept) > 0; }));
    ASSERT_EQ(server.Accept(listener), 0);
    ASSERT_TRUE(PumpUntil([&] { return clientLog.Count(plat::kSocketConnect) > 0; }));
    EXPECT_EQ(clientLog.errors.back(), 0);

    const std::string text = "ardenix";
    EXPECT_EQ(client.Send(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
              static_cast<long>(text.size()));
    ASSERT_TRUE(PumpUntil([&] { return serverLog.Count(plat::kSocketRead) > 0; }));
    std::uint8_t bytes[16];
    ASSERT_EQ(server.Receive(bytes, sizeof bytes), static_cast<long>(text.size()));
    EXPECT_EQ(std::string(bytes, bytes + text.size()), text);

    // An orderly close reads as 0 bytes on the other side.
    client.Close();
    ASSERT_TRUE(PumpUntil([&] { return serverLog.Count(plat::kSocketRead) > 1; }));
    EXPECT_EQ(server.Receive(bytes, sizeof bytes), 0);

    for (const EventLog* log : {&listenerLog, &clientLog, &serverLog})
        for (const auto& thread : log->threads)
            EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST(StreamSocket, RefusedConnectAndClosedSocketAnswerErrors) {
    EventLog log;
    plat::StreamSocket listener;
    ASSERT_EQ(listener.Listen(0, 1), 0);
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    ASSERT_TRUE(listener.GetLocalAddress(address, port));
    listener.Close();

    plat::StreamSocket client;
    client.SetHandler(&EventLog::Record, &log);
    std::uint32_t loopback = 0;
    ASSERT_TRUE(plat::ParseDottedIPv4("127.0.0.1", loopback));
    client.Connect(loopback, port, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return log.Count(plat::kSocketConnect) > 0; }))
        << "no connect event for the refused connect";
    EXPECT_EQ(log.errors.back(), plat::kSockConnRefused);

    std::uint8_t byte = 0;
    client.Close();
    EXPECT_EQ(client.Send(&byte, 1), -plat::kSockNotConnected);
    EXPECT_EQ(client.Receive(&byte, 1), -plat::kSockNotConnected);
}

TEST(StreamSocket, DottedTextsAndLookUp) {
    std::uint32_t address = 0;
    ASSERT_TRUE(plat::ParseDottedIPv4("192.168.1.20", address));
    EXPECT_EQ(plat::FormatDottedIPv4(address), "192.168.1.20");
    EXPECT_FALSE(plat::ParseDottedIPv4("no.such.host.invalid", address));
    EXPECT_TRUE(plat::ResolveHostIPv4("localhost", address));
    EXPECT_EQ(plat::FormatDottedIPv4(address).rfind("127.", 0), 0u);
    EXPECT_FALSE(plat::ResolveHostIPv4("no-such-host.invalid", address));
}

TEST(StreamSocket, AddressesOfAnOpenLinkAndNoneOfAClosedSocket) {
    LoopbackLink link;
    link.Open();
    if (testing::Test::HasFatalFailure())
        return;
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    ASSERT_TRUE(link.client.GetPeerAddress(address, port));
    EXPECT_EQ(address, link.loopback);
    EXPECT_EQ(port, link.port);
    std::uint16_t clientPort = 0;
    ASSERT_TRUE(link.client.GetLocalAddress(address, clientPort));
    ASSERT_TRUE(link.server.GetPeerAddress(address, port));
    EXPECT_EQ(port, clientPort) << "the server side sees the client's port";

    link.client.Close();
    address = 7;
    port = 7;
    EXPECT_FALSE(link.client.GetPeerAddress(address, port));
    EXPECT_FALSE(link.client.GetLocalAddress(address, port));
    EXPECT_EQ(address, 7u);
    EXPECT_EQ(port, 7u);
    plat::StreamSocket never;
    EXPECT_FALSE(never.GetPeerAddress(address, port));
}

// A send the system's buffers cannot take whole answers the count taken; once nothing fits it
// answers would-block, and the write event comes when the peer has read some.
TEST(StreamSocket, AFullSendBufferGivesAWriteEventOnceThePeerReads) {
    LoopbackLink link;
    link.Open();
    if (testing::Test::HasFatalFailure())
        return;
    const std::vector<std::uint8_t> block(1 << 20, 'a');
    long total = 0;
    long answer = 0;
    bool partial = false;
    for (int i = 0; i < 256 && (answer = link.client.Send(block.data(), block.size())) > 0; ++i) {
        partial = partial || answer < static_cast<long>(block.size());
        total += answer;
    }
    EXPECT_TRUE(partial) << "no send was cut short";
    ASSERT_EQ(answer, -plat::kSockWouldBlock);
    const int writesBefore = link.clientLog.Count(plat::kSocketWrite);
    // A read that fires while the write waits leaves the write watched.
    ASSERT_EQ(link.server.SendByte('r'), 0);
    ASSERT_TRUE(PumpUntil([&] { return link.clientLog.Count(plat::kSocketRead) > 0; }))
        << "no read event while the send waits";
    EXPECT_EQ(link.clientLog.Count(plat::kSocketWrite), writesBefore);
    std::vector<std::uint8_t> sink(1 << 16);
    long read = 0;
    ASSERT_TRUE(PumpUntil([&] {
        for (long got; (got = link.server.Receive(sink.data(), sink.size())) > 0;)
            read += got;
        return link.clientLog.Count(plat::kSocketWrite) > writesBefore;
    })) << "no write event after the peer read "
        << read << " of " << total << " bytes";
    EXPECT_GT(link.client.Send(block.data(), 1), 0);
}

// A send taken whole asks for no write event: the next event the client sees is the read of
// the server's answer.
TEST(StreamSocket, ASendTakenWholeAsksForNoWriteEvent) {
    LoopbackLink link;
    link.Open();
    if (testing::Test::HasFatalFailure())
        return;
    ASSERT_EQ(SendText(link.client, "ping"), 4);
    ASSERT_TRUE(PumpUntil([&] { return link.serverLog.Count(plat::kSocketRead) > 0; }))
        << "the server got no read event";
    std::uint8_t bytes[8];
    ASSERT_EQ(link.server.Receive(bytes, sizeof bytes), 4);
    ASSERT_EQ(SendText(link.server, "pong"), 4);
    ASSERT_TRUE(PumpUntil([&] { return link.clientLog.Count(plat::kSocketRead) > 0; }))
        << "the client got no read event";
    EXPECT_EQ(link.clientLog.Count(plat::kSocketWrite), 0);
}

// Receive with nothing waiting answers would-block and asks for the next read event, which
// the peer's next bytes then bring.
TEST(StreamSocket, AnEmptyReceiveWaitsForTheNextBytes) {
    LoopbackLink link;
    link.Open();
    if (testing::Test::HasFatalFailure())
        return;
    std::uint8_t bytes[8];
    EXPECT_EQ(link.server.Receive(bytes, sizeof bytes), -plat::kSockWouldBlock);
    EXPECT_EQ(link.client.SendByte('x'), 0);
    ASSERT_TRUE(PumpUntil([&] { return link.serverLog.Count(plat::kSocketRead) > 0; }))
        << "no read event for the byte sent after an empty receive";
    ASSERT_EQ(link.server.Receive(bytes, sizeof bytes), 1);
    EXPECT_EQ(bytes[0], 'x');
    EXPECT_EQ(link.client.Send(bytes, 0), 0) << "nothing to send is no error";
}

TEST(StreamSocket, MisusesAreAnsweredWithoutEvents) {
    EventLog log;
    plat::StreamSocket socket;
    socket.SetHandler(&EventLog::Record, &log);
    // A socket that has not connected: no send, no receive, no accept.
    std::uint8_t byte = 0;
    EXPECT_EQ(socket.Send(&byte, 1), -plat::kSockNotConnected);
    EXPECT_EQ(socket.SendByte(byte), plat::kSockNotConnected);
    plat::StreamSocket other;
    EXPECT_EQ(socket.Accept(other), plat::kSockInvalid);
    // An event for a closed socket reaches no handler.
    socket.Deliver(plat::kSocketRead, 0);
    EXPECT_TRUE(log.events.empty());

    // A connect the system refuses at once (TCP to the broadcast address) answers its error,
    // leaves the socket closed and brings no event.
    std::uint32_t broadcast = 0;
    ASSERT_TRUE(plat::ParseDottedIPv4("255.255.255.255", broadcast));
    EXPECT_EQ(socket.Connect(broadcast, 9, nullptr), plat::kSockNetUnreachable);
    EXPECT_FALSE(socket.IsOpen());

    // While a connect goes on, sends wait for it.
    plat::StreamSocket listener;
    ASSERT_EQ(listener.Listen(0, 1), 0);
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    ASSERT_TRUE(listener.GetLocalAddress(address, port));
    std::uint32_t loopback = 0;
    ASSERT_TRUE(plat::ParseDottedIPv4("127.0.0.1", loopback));
    ASSERT_EQ(socket.Connect(loopback, port, nullptr), plat::kSockWouldBlock);
    EXPECT_EQ(socket.Send(&byte, 1), -plat::kSockNotConnected);
    EXPECT_EQ(socket.Receive(&byte, 1), -plat::kSockNotConnected);
    socket.Close();
    EXPECT_TRUE(log.events.empty());

    // A second listener on a port in use is refused.
    plat::StreamSocket second;
    EXPECT_EQ(second.Listen(port, 1), plat::kSockAddressInUse);
}

} // namespace

#include "platform/sockets/streamsocket.h"

#include "platform/system/clock.h"
#include "platform/system/messagequeue.h"

#include <gtest/gtest.h>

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

// Dispatches this thread's messages until the condition holds or a generous ceiling passes.
bool PumpUntil(const std::function<bool()>& done) {
    const std::uint32_t start = plat::GetTickCount();
    while (!done()) {
        if (plat::GetTickCount() - start > 20000)
            return false;
        plat::MsgWaitForMultipleObjects(0, nullptr, 0, 50, plat::QS_ALLINPUT);
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    return true;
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
    ASSERT_TRUE(PumpUntil([&] { return log.Count(plat::kSocketConnect) > 0; }));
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

} // namespace

// The hook of the socket event messages: which messages it consumes and what it hands to the
// registered socket.
#include "platform/sockets/socketwatcher.h"

#include "platform/sockets/streamsocket.h"

#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace socketwatchertest {

// The events the socket's handler received.
struct Received {
    std::vector<int> events;
    static void Record(void* context, int event, int error) {
        static_cast<Received*>(context)->events.push_back(error == 0 ? event : -error);
    }
};

struct HookCase {
    std::string name;
    bool eventMessage;       // the socket event message, else another one
    bool registered;         // the registration the message names is there
    plat::LPARAM fired;      // the events the message carries
    plat::LRESULT answer;    // the hook's answer
    std::vector<int> handed; // what the socket's handler received
};

std::ostream& operator<<(std::ostream& out, const HookCase& c) {
    return out << c.name;
}

class SocketNotifyHookTest : public testing::TestWithParam<HookCase> {};

TEST_P(SocketNotifyHookTest, ConsumesOnlyEventsOfRegisteredSockets) {
    const HookCase& c = GetParam();
    // A listening socket turns a read into an accept; a pipe stands in for its descriptor, so
    // that this registration leaves the socket's own one alone.
    Received received;
    plat::StreamSocket listener;
    listener.SetHandler(&Received::Record, &received);
    ASSERT_EQ(listener.Listen(0, 1), 0);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const std::uint64_t id = plat::CSocketMap::Add(pipeEnds[0], &listener);
    const plat::UINT message = c.eventMessage ? plat::CSocketMap::GetEventMessage()
                                              : plat::CSocketMap::GetEventMessage() + 1;
    const plat::WPARAM named = static_cast<plat::WPARAM>(c.registered ? id : id + 1000);

    EXPECT_EQ(plat::SocketNotifyHook(nullptr, message, named, c.fired), c.answer);
    EXPECT_EQ(received.events, c.handed);

    plat::CSocketMap::Remove(id);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SocketNotifyHookTest,
    testing::Values(
        HookCase{
            "ReadOfARegisteredSocket", true, true, plat::kSocketRead, 1, {plat::kSocketAccept}},
        HookCase{"ReadAndWriteInOneMessage",
                 true,
                 true,
                 plat::kSocketRead | plat::kSocketWrite,
                 1,
                 {plat::kSocketAccept, plat::kSocketWrite}},
        HookCase{"AnotherMessage", false, true, plat::kSocketRead, 0, {}},
        HookCase{"UnknownRegistration", true, false, plat::kSocketRead, 0, {}},
        HookCase{"NoKnownEvent", true, true, plat::kSocketAccept, 0, {}},
        HookCase{"NoEvent", true, true, 0, 0, {}}),
    [](const testing::TestParamInfo<HookCase>& info) { return info.param.name; });

// A registration that was removed gets nothing more: not the events the system still reports
// for it, not what is posted for it, and arming it changes nothing.
TEST(SocketMap, ARemovedRegistrationGetsNothing) {
    Received received;
    plat::StreamSocket listener;
    listener.SetHandler(&Received::Record, &received);
    ASSERT_EQ(listener.Listen(0, 1), 0);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const std::uint64_t id = plat::CSocketMap::Add(pipeEnds[0], &listener);
    // Posted events reach the socket through its thread's messages while it is registered.
    plat::CSocketMap::Post(id, plat::kSocketRead);
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return !received.events.empty(); }))
        << "the posted read did not arrive";
    EXPECT_EQ(received.events, std::vector<int>{plat::kSocketAccept});

    received.events.clear();
    plat::CSocketMap::Remove(id);
    plat::CSocketMap::Arm(id, plat::kSocketRead);
    plat::CSocketMap::Post(id, plat::kSocketRead);
    EXPECT_EQ(plat::SocketNotifyHook(nullptr, plat::CSocketMap::GetEventMessage(),
                                     static_cast<plat::WPARAM>(id), plat::kSocketRead),
              0);
    // A message posted after the removal would come before this one.
    const std::uint64_t marker = plat::CSocketMap::Add(pipeEnds[1], &listener);
    plat::CSocketMap::Post(marker, plat::kSocketRead);
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return !received.events.empty(); }))
        << "the marker's posted read did not arrive";
    EXPECT_EQ(received.events, std::vector<int>{plat::kSocketAccept}) << "only the marker's";
    plat::CSocketMap::Remove(marker);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

} // namespace socketwatchertest

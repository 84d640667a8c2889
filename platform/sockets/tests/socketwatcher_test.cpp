// The hook of the socket event messages: which messages it consumes and what it hands to the
// registered socket.
#include "platform/sockets/socketwatcher.h"

#include "platform/sockets/streamsocket.h"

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

} // namespace socketwatchertest

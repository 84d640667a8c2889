// The lobby's bound on what is received and not yet handled counts every waiting message, those
// without a payload too: a flood of bare headers (keep-alives, notices) must fill the bound as
// surely as one of long chat lines, and handling gives back exactly what arriving took.
#include "app/online/lobby/lobbymanager.h"

#include "app/online/lobby/tests/lobbytestbed.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

// A type no handler takes: dispatch only counts it.
constexpr std::uint16_t kUnknownType = 4321;

class CountingManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    bool Dispatch(SocketsMessage& message) override {
        if (message.type == kUnknownType)
            ++handled;
        return true;
    }
    int handled = 0;
};

SocketsMessage WithPayload(std::int32_t bytes) {
    SocketsMessage message(kUnknownType, 7, 0);
    DataBuffer& payload = message.GetStream();
    for (std::int32_t k = 0; k < bytes; ++k)
        payload.WriteByte(static_cast<std::uint8_t>(k));
    return message;
}

TEST(LobbyFloodBound, AMessageWithoutPayloadTakesItsRecordAndOneWithAPayloadItsBytesMore) {
    const SocketsMessage bare(kUnknownType, 7, 0);
    ASSERT_FALSE(bare.HasPayload());
    const std::size_t header = LobbyManager::UnhandledBytesOf(bare);
    // The waiting copy holds at least the message itself.
    EXPECT_GE(header, sizeof(SocketsMessage));
    struct PayloadCase {
        std::int32_t bytes;
    };
    for (const PayloadCase c : {PayloadCase{0}, PayloadCase{1}, PayloadCase{2000}}) {
        const SocketsMessage message = WithPayload(c.bytes);
        EXPECT_EQ(LobbyManager::UnhandledBytesOf(message), header + c.bytes) << c.bytes;
    }
}

TEST(LobbyFloodBound, MessagesWithoutPayloadAreCountedWhileTheyWaitAndGivenBackWhenHandled) {
    LobbyTestBed bed;
    CountingManager manager{LogonIdentity("tester", "secret", SString()), nullptr};
    const SocketsMessage bare(kUnknownType, 7, 0);
    const std::size_t each = LobbyManager::UnhandledBytesOf(bare);
    constexpr int kMessages = 1000;
    for (int k = 0; k < kMessages; ++k)
        ASSERT_TRUE(manager.OnReceive(bare));
    EXPECT_EQ(manager.GetUnhandledReceiveBytes(), kMessages * each);
    // The ignored kind is dropped where it is read and never counted.
    ASSERT_TRUE(manager.OnReceive(SocketsMessage(MessageType::Ignored, 7, 3)));
    EXPECT_EQ(manager.GetUnhandledReceiveBytes(), kMessages * each);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.handled == kMessages; }))
        << manager.handled << " handled";
    EXPECT_EQ(manager.GetUnhandledReceiveBytes(), 0u);
}

} // namespace

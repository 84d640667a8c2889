// The lobby manager as its game sessions see it, without a server: the electronic board follows
// the own mode setting, variants other than standard chess go out only when the own record
// allows them, and the delay timer sends a session's held actions once their delay has passed.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/actiondelayqueue.h"
#include "app/online/models/localplayeritem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kVariantsAllowed = 0x200000;

class LobbySessionHostTest : public ::testing::Test {
protected:
    LobbyTestBed bed;
    LobbyManager manager{LogonIdentity("tester"), nullptr};
    LobbySessionHost host{manager};
};

TEST_F(LobbySessionHostTest, TheElectronicBoardFollowsTheOwnModeSetting) {
    EXPECT_FALSE(host.WantsElectronicBoard());
    manager.GetLocalPlayer()->modeSettings.electronicBoard = true;
    EXPECT_TRUE(host.WantsElectronicBoard());
}

TEST_F(LobbySessionHostTest, OnlyStandardChessGoesOutUnlessTheOwnRecordAllowsVariants) {
    struct Case {
        const char* name;
        std::uint32_t state;
        int variant;
        bool allowed;
    };
    for (const Case& c :
         {Case{"StandardWithoutFlag", 0, 0, true}, Case{"VariantWithoutFlag", 0, 1, false},
          Case{"VariantWithOtherBits", ~kVariantsAllowed, 2, false},
          Case{"StandardWithFlag", kVariantsAllowed, 0, true},
          Case{"VariantWithFlag", kVariantsAllowed, 1, true}}) {
        manager.GetLocalPlayer()->state = c.state;
        EXPECT_EQ(host.IsVariantAllowed(c.variant), c.allowed) << c.name;
    }
}

// The host's timer ticks once a second for each queue: an action held two seconds leaves at the
// first tick past them, the timer starts again for an action queued after the queue ran empty,
// and a queue gone with an action unsent stops its timer and sends nothing.
TEST_F(LobbySessionHostTest, TheDelayTimerSendsEachHeldActionOnceItsDelayHasPassed) {
    std::vector<std::int32_t> sent;
    const auto record = [&sent](SocketsMessage& message) { sent.push_back(message.aux2); };
    ActionDelayQueue queue(host, record);
    queue.SetDelay(2);
    SocketsMessage first;
    first.aux2 = 1;
    queue.Enqueue(first);
    bed.clock.Advance(2000);
    EXPECT_TRUE(sent.empty()) << "sent before its delay had passed";
    bed.clock.Advance(1000);
    EXPECT_EQ(sent, std::vector<std::int32_t>{1});
    SocketsMessage second;
    second.aux2 = 2;
    queue.Enqueue(second);
    bed.clock.Advance(3000);
    EXPECT_EQ(sent, (std::vector<std::int32_t>{1, 2}));
    {
        ActionDelayQueue gone(host, record);
        gone.SetDelay(1);
        SocketsMessage third;
        third.aux2 = 3;
        gone.Enqueue(third);
    }
    bed.clock.Advance(5000);
    EXPECT_EQ(sent, (std::vector<std::int32_t>{1, 2}));
}

// An action queued while the timer runs does not start its second again: under a steady stream
// of actions (one every half second, held two seconds) each leaves at the first tick past its
// delay, where a timer started anew by every action would never tick while the stream lasts.
TEST_F(LobbySessionHostTest, AStreamOfActionsDoesNotHoldTheTimerBack) {
    std::vector<std::int32_t> sent;
    ActionDelayQueue queue(host,
                           [&sent](SocketsMessage& message) { sent.push_back(message.aux2); });
    queue.SetDelay(2);
    for (std::int32_t action = 0; action < 20; ++action) {
        SocketsMessage message;
        message.aux2 = action;
        queue.Enqueue(message);
        bed.clock.Advance(500);
    }
    // Ten seconds on: the ticks at 1 s to 10 s have sent the actions queued before 8 s.
    std::vector<std::int32_t> due;
    for (std::int32_t action = 0; action < 16; ++action)
        due.push_back(action);
    EXPECT_EQ(sent, due);
}

} // namespace

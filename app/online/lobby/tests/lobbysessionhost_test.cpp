// The lobby manager as its game sessions see it, without a server: the electronic board follows
// the own mode setting, and variants other than standard chess go out only when the own record
// allows them.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"

#include <gtest/gtest.h>

#include <cstdint>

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

} // namespace

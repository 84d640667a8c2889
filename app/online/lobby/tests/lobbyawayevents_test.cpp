// The away command on the program's event bus, with the user logged on at the loopback server:
// only the away event that names the user's own id sets and clears the away state; an event of
// another kind naming the own id, and the away event of another id, leave it.
#include "app/core/events/appeventbus.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyevent.h"

#include <gtest/gtest.h>

namespace {

class AwayEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start({"--user", "anna:secret"}, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(server.WaitForLogOn([&] { return manager.IsLoggedOn(); }));
    }
    void Send(std::int32_t kind, bool away, std::int32_t id) {
        LobbyEvent event(kind, away ? reinterpret_cast<void*>(1) : nullptr, id, true);
        BroadcastAppEvent(event);
    }

    LobbyTestBed bed;
    LobbyServer server;
    LobbyManager manager{LogonIdentity("anna", "secret", SString()), nullptr};
};

TEST_F(AwayEvents, OnlyTheAwayEventOfTheOwnIdSetsAndClearsTheAwayState) {
    const std::int32_t own = manager.GetOwnId();
    Send(LobbyEvent::kOwnStatusChanged, true, own);
    EXPECT_FALSE(manager.IsAway()) << "another kind of event";
    Send(LobbyEvent::kSetAway, true, own + 1);
    EXPECT_FALSE(manager.IsAway()) << "another user's away event";
    Send(LobbyEvent::kSetAway, true, own);
    EXPECT_TRUE(manager.IsAway());
    Send(LobbyEvent::kOwnStatusChanged, false, own);
    EXPECT_TRUE(manager.IsAway()) << "another kind of event";
    Send(LobbyEvent::kSetAway, false, own);
    EXPECT_FALSE(manager.IsAway());
}

} // namespace

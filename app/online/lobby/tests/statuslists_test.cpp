// The server's game status lists (type 106) from the loopback server: a list of 4000 records
// reaches the room's games; a list that announces 4001 is refused whole and counted as damaged.
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/clientgameitem.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both tests share this set-up: each runs its own loopback server, and the step passed to Start
// decides which list that server sends.
class StatusLists : public ::testing::Test {
protected:
    void Start(const std::string& step) {
        ASSERT_TRUE(server.Start({"--user", "sysop:secret", "--then", step}, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        // The games are listed before the connection is made, so they are there when the status
        // list arrives.
        for (const std::int32_t id : {4005, 4259, 7999, 8000}) {
            ClientGameItem game;
            game.gameId = id;
            manager.GetGameList()->items.push_back(game);
        }
        manager.ConnectCurrentServer();
        ASSERT_TRUE(server.WaitForLogOn([&] { return manager.IsLoggedOn(); }));
        // The server's line does not show that the client has handled the list, so each test pumps
        // on for its own sign.
        ASSERT_TRUE(server.WaitForLine("STATUSLIST"));
    }
    // Takes for granted that the game is listed, which holds for the four ids Start adds.
    std::int32_t CodeOf(std::int32_t game) { return manager.GetGameList()->Find(game)->code; }

    LobbyTestBed bed;
    LobbyServer server;
    LobbyManager manager{LogonIdentity("sysop", "secret", SString()), nullptr};
};

TEST_F(StatusLists, FourThousandRecordsReachTheGames) {
    ASSERT_NO_FATAL_FAILURE(Start("status-list:4000"));
    // Waiting on the list's last record lets the other codes be checked without another wait.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return CodeOf(7999) != -1; }));
    EXPECT_EQ(CodeOf(7999), 99) << "the 4000th record";
    EXPECT_EQ(CodeOf(4005), 5);
    // 259 does not fit in one byte: a code cut to 8 bits would read 3 here.
    EXPECT_EQ(CodeOf(4259), 259);
    EXPECT_EQ(CodeOf(8000), -1) << "no record names it";
    EXPECT_EQ(manager.GetDamagedCount(), 0);
}

TEST_F(StatusLists, AListAnnouncingFourThousandAndOneIsRefused) {
    ASSERT_NO_FATAL_FAILURE(Start("status-list-count:4001"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.GetDamagedCount() == 1; }));
    // A code still at -1 shows that nothing was taken over from the refused list.
    EXPECT_EQ(CodeOf(4005), -1);
}

} // namespace

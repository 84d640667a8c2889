// The game list pane of a lobby logged on to the project's loopback playing server: the
// server's game list (its game list scene) lists the running game between two other clients
// with both players, their ratings and the clock; a damaged list of five shows the four read;
// a game the server removes leaves the visible pane at once.
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/onlinewin/gamelist/currentgamelistwin.h"
#include "app/onlinewin/gamelist/gamelistitems.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gamelistserver {
namespace {

// Logs a real lobby manager on to a loopback server and checks that the games it sends reach the
// rows of a visible pane. Start hands the server its script and returns after the logon, while the
// games may still be on their way, so tests pump messages until the expected state is there. The
// window and the pane are made in SetUp before the connection, so the rows come from messages and
// not from a filled list.
class GameListFromServer : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        lobby = std::make_unique<LobbyWin>(nullptr);
        lobby->ChangeOutputSizePixel(Size(900, 300));
        lobby->Show();
        lobby->SetLobbyManager(&manager);
        pane = std::make_unique<CurrentGameListWin>(lobby.get(), SString("Games"));
        pane->SetPosSizePixel(Point(0, 0), Size(900, 300));
        pane->Show();
    }
    // The pane and the lobby go while the manager they use still exists, and the connection is
    // closed after them.
    void TearDown() override {
        pane.reset();
        lobby.reset();
        manager.Disconnect();
        ardenix_testing::PumpUntil([] { return false; }, 20);
        ZWExit();
    }
    // Each step is passed behind its own --then, in the order given: room and gamelist become
    // --then room --then gamelist.
    void Start(const std::vector<std::string>& steps) {
        std::vector<std::string> arguments = {"--user", "tester:secret"};
        for (const auto& step : steps) {
            arguments.push_back("--then");
            arguments.push_back(step);
        }
        ASSERT_TRUE(server->Start(arguments, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        // The port is known only once the server has started, and the list has to be set before
        // connecting.
        manager.SetServerList({{"localhost", server->Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.IsLoggedOn(); }));
    }
    bool WaitForRows(int rows) {
        return ardenix_testing::PumpUntil([&] { return pane->GetItems().GetItemCount() == rows; });
    }
    std::string Cell(std::int32_t gameId, int column) {
        const int row = pane->GetItems().RowOfGame(gameId);
        // A game that is not listed gives a text no cell is expected to have, so row -1 is never
        // asked for.
        return row < 0 ? "(none)" : pane->GetItems().GetCellText(row, column).GetStr();
    }

    LobbyTestBed bed;
    std::unique_ptr<LobbyServer> server = std::make_unique<LobbyServer>();
    // Declared before the lobby and the pane, so it outlives both.
    LobbyManager manager{LogonIdentity("tester", "secret", SString()), nullptr};
    std::unique_ptr<LobbyWin> lobby;
    std::unique_ptr<CurrentGameListWin> pane;
};

TEST_F(GameListFromServer, TheRunningGameOfTwoOtherClientsShowsItsPlayersAndClock) {
    Start({"room", "gamelist"});
    ASSERT_TRUE(WaitForRows(4));
    EXPECT_EQ(Cell(3301, 0), "Orlanda");
    EXPECT_EQ(Cell(3301, 1), "2310");
    EXPECT_EQ(Cell(3301, 2), "Grimbald");
    EXPECT_EQ(Cell(3301, 3), "2450");
    EXPECT_EQ(Cell(3301, 7), "3m + 2s");
    EXPECT_EQ(Cell(3303, 10), "4.2");
    EXPECT_EQ(Cell(3303, 11), "C42");
    // Game 3304 has texts in the two rating columns where game 3301 has numbers.
    EXPECT_EQ(Cell(3304, 1), "*****");
    EXPECT_EQ(Cell(3304, 3), "Rated 4 times");
}

TEST_F(GameListFromServer, ADamagedListOfFiveShowsTheFourRead) {
    Start({"room", "gamelist-damaged"});
    // Waits for the damage to be counted first, so the four rows belong to a list known to be cut
    // short.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.GetDamagedCount() == 1; }));
    EXPECT_TRUE(WaitForRows(4));
    EXPECT_EQ(pane->GetItems().RowOfGame(4004), -1);
}

TEST_F(GameListFromServer, AGameTheServerRemovesLeavesTheShownList) {
    Start({"room", "gamelist", "game-removed:3302"});
    // Waits for the manager's list and the pane's rows together, as the rows may follow later; the
    // script's four games become three.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        return manager.GetGameList()->items.size() == 3 && pane->GetItems().GetItemCount() == 3;
    }));
    EXPECT_EQ(pane->GetItems().RowOfGame(3302), -1);
}

} // namespace
} // namespace gamelistserver

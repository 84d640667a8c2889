// The product lobby window's engine robot as its manager reaches it: a machine report of routed
// 401 is read into the output, a damaged one is not, and the engine account settings the
// playing mode registers reach the loopback server with the engine file's name alone.
#include "app/engines/configuredengine.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/robot/machineinfo.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/onlinewin/lobbywin/tests/lobbywintesthelpers.h"
#include "common/testing/pumpmessages.h"

namespace {

// Uses the product window with its own manager and no recorder, so what the manager sends really
// goes to a connection.
class QuarnLobbyWinRobotTest : public LobbyWinTest {
protected:
    void TearDown() override {
        // A test can end before Make has run, so both pointers are checked. The connection is
        // dropped while window and manager still exist.
        if (product && product->GetLobbyManager())
            product->GetLobbyManager()->DropConnection();
        product.reset();
        LobbyWinTest::TearDown();
    }
    // The output listener is attached before the manager is handed out, so no line written during
    // a test is missed. The reference is valid as long as product lives.
    QuarnLobbyManager& Make() {
        product = std::make_unique<QuarnLobbyWin>(host.get());
        product->CreateLobbyManager(LogonIdentity("tester", "secret", SString()));
        bed.output.Hear(*product->GetLobbyManager());
        return *dynamic_cast<QuarnLobbyManager*>(product->GetLobbyManager());
    }

    std::unique_ptr<QuarnLobbyWin> product;
};

TEST_F(QuarnLobbyWinRobotTest, AMachineReportIsWrittenOutAndADamagedOneIsNot) {
    QuarnLobbyManager& manager = Make();
    MachineInfo report;
    report.engineName = SString("Stockfish");
    report.threads = 2;
    report.cpuName = SString("Loopback CPU");
    UserDataMessage notice(MachineInfo::kSubType);
    report.Write(notice.GetStream());
    EXPECT_TRUE(manager.DispatchUserData(notice));
    // The expected line comes from the report itself, so the test does not depend on its exact
    // wording.
    EXPECT_EQ(bed.output.Count(report.GetText().GetStr()), 1);
    EXPECT_EQ(bed.output.last.colour, 10);

    const std::size_t lines = bed.output.lines.size();
    UserDataMessage damaged(MachineInfo::kSubType);
    damaged.GetStream().WriteInt(7);
    // True means that the message was of a known kind, not that it could be read. A single integer
    // is no complete report, so the line count must stay as it was.
    EXPECT_TRUE(manager.DispatchUserData(damaged));
    EXPECT_EQ(bed.output.lines.size(), lines);
}

TEST_F(QuarnLobbyWinRobotTest, TheEngineAccountSettingsReachTheServerWithoutTheEnginesFolders) {
    LobbyServer server;
    ASSERT_TRUE(server.Start({"--user", "tester:secret", "--then", "room"}, true));
    QuarnLobbyManager& manager = Make();
    // Trust file and server list must be set before the connect step uses them. The name and
    // password in Make match the user the server was started with.
    manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
    manager.SetServerList({{"localhost", server.Port(), 20}});
    manager.ConnectCurrentServer();
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.IsLoggedOn(); }));
    ChessEngine64::EngineSpec& spec = product->GetEngineRobot()->GetEngineSpec();
    spec.Name = SString("Stockfish");
    spec.Path = SString("/usr/games/stockfish");
    spec.Title = SString("Stockfish 16");
    spec.Author = SString("The Stockfish developers");
    manager.SendEngineAccountSettings();
    // Of the path /usr/games/stockfish only the last part, stockfish, arrives; name, title and
    // author arrive unchanged.
    EXPECT_TRUE(server.WaitForLine("ENGINE SETTINGS 'Stockfish' 'stockfish' 'Stockfish 16' "
                                   "'The Stockfish developers'"));
}

} // namespace

// The engine robot over the lobby on Debian's stockfish: started, the own player plays through
// it and a game the server starts for him is the robot's session; stopped, he plays in person
// again; an engine that does not load leaves no robot and says so in the lobby's output; the
// playing-mode dialog's host runs the same start and stop.
#include "app/engines/configuredengine.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/enginetesthelpers.h"
#include "app/engines/tests/scratchengines.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/robot/lobbyenginerobot.h"
#include "app/online/robot/robotgamesession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kStockfishProgram = "/usr/games/stockfish";

// The program's own player: the one that can play through a robot.
class RobotPlayerLink : public LobbyManagerWinLink {
public:
    // The manager gets its own player from this factory, so handing it a QuarnPlayerItem is what
    // lets the cast in Own() succeed.
    std::unique_ptr<LocalPlayerItem> CreateLocalPlayerItem(const LogonIdentity& identity) override {
        return std::make_unique<QuarnPlayerItem>(identity);
    }
};

class LobbyEngineRobotStockfish : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kStockfishProgram)) << "install the package stockfish";
        // The engine manager has to exist before a test calls Start(). It is held in the fixture
        // so that it stays alive for the whole test.
        engines = enginetest::ScratchEngineManager(bed.folder.string());
        const std::string descriptor = enginetest::WriteUciDescriptor(
            bed.folder.string(), "Stockfish", kStockfishProgram, "Threads=1\n");
        // GetEngineSpec() hands out a reference, so these assignments change the spec that Start()
        // will load.
        robot.GetEngineSpec() = ChessEngine64::EngineSpec(SString(kStockfishProgram),
                                                          SString(descriptor.c_str()), 16 * 1024);
        // The name is set apart from the paths. It is the text the tests look for in the output,
        // as in "Loaded: Stockfish", and the one the dialog's host returns.
        robot.GetEngineSpec().Name = SString("Stockfish");
    }
    // Null when the own player is of another type, which is why the first test asserts on it
    // before using it.
    QuarnPlayerItem* Own() const {
        return dynamic_cast<QuarnPlayerItem*>(manager.GetLocalPlayer());
    }
    std::unique_ptr<PlayGameSession> StartedGame() {
        RZStartGameData start;
        start.firstPlayerId = 7002;
        return Own()->CreatePlayGameSession(&manager, start);
    }

    // Members are built from top to bottom and destroyed in reverse: the link has to precede the
    // manager that takes its address, and the robot, which refers to the manager, comes last and
    // goes first.
    LobbyTestBed bed;
    std::unique_ptr<LoadedEngineManager> engines;
    LobbyDialogsScope dialogs;
    RobotPlayerLink link;
    LobbyManager manager{LogonIdentity("tester", "secret", SString()), &link};
    OutputHearing heard{bed.output, manager};
    LobbyEngineRobot robot{manager};
};

TEST_F(LobbyEngineRobotStockfish, StartedTheRobotPlaysTheGamesAndStoppedTheUserDoes) {
    ASSERT_NE(Own(), nullptr);
    EXPECT_EQ(dynamic_cast<RobotGameSession*>(StartedGame().get()), nullptr);
    ASSERT_TRUE(robot.Start());
    EXPECT_TRUE(robot.IsRunning());
    EXPECT_EQ(Own()->robot, robot.GetRobot());
    EXPECT_FALSE(Own()->IsPlayingInPerson());
    EXPECT_TRUE(bed.output.Has("Loaded: Stockfish"));
    // This session is kept to the end of the test, so Stop() below runs while a game of the robot
    // still exists.
    const std::unique_ptr<PlayGameSession> game = StartedGame();
    auto* robotGame = dynamic_cast<RobotGameSession*>(game.get());
    ASSERT_NE(robotGame, nullptr);
    EXPECT_EQ(&robotGame->GetRobot(), robot.GetRobot());
    EXPECT_EQ(robotGame->manager, &manager);

    robot.Stop();
    EXPECT_FALSE(robot.IsRunning());
    EXPECT_TRUE(Own()->IsPlayingInPerson());
    EXPECT_TRUE(bed.output.Has("Unloaded: Stockfish"));
    // A game created after Stop() is an ordinary session again: the kind is chosen when the
    // session is created, from what the own player holds at that moment.
    EXPECT_EQ(dynamic_cast<RobotGameSession*>(StartedGame().get()), nullptr);
}

TEST_F(LobbyEngineRobotStockfish, AnEngineThatDoesNotLoadLeavesNoRobot) {
    // Replaces the working spec of SetUp() with paths that lead nowhere, so Start() fails at
    // loading and must leave the own player as he was.
    robot.GetEngineSpec() = ChessEngine64::EngineSpec(
        SString("/nonexistent/engine"), SString((bed.folder / "none.uci").c_str()), 16 * 1024);
    robot.GetEngineSpec().Name = SString("Nothing");
    EXPECT_FALSE(robot.Start());
    EXPECT_FALSE(robot.IsRunning());
    EXPECT_TRUE(Own()->IsPlayingInPerson());
    EXPECT_TRUE(bed.output.Has("Engine could not be loaded: Nothing"));
}

TEST_F(LobbyEngineRobotStockfish, TheDialogsHostDefinesStartsAndStopsTheRobot) {
    int chosen = 0;
    // Stands in for the engine dialog: it counts the call and reports a choice, but leaves the
    // spec alone, so the engine stays the Stockfish of SetUp().
    LobbyDialogs::Get().robotEngine = [&](ChessEngine64::EngineSpec&) {
        ++chosen;
        return true;
    };
    // Both values are tried because one alone could not tell a field left untouched from one that
    // FillHost() sets to that same value.
    for (const bool allowed : {false, true}) {
        PlayingModeHost asked;
        asked.computerAllowed = allowed;
        robot.FillHost(asked);
        EXPECT_EQ(asked.computerAllowed, allowed) << "the own account is no computer account";
    }
    PlayingModeHost host;
    robot.FillHost(host);
    EXPECT_FALSE(host.robotRunning);
    EXPECT_TRUE(host.defineEngine(nullptr));
    EXPECT_EQ(chosen, 1);
    host.startEngineRobot();
    EXPECT_TRUE(robot.IsRunning());
    EXPECT_EQ(host.engineName(), SString("Stockfish"));
    host.stopEngineRobot();
    EXPECT_FALSE(robot.IsRunning());
}

} // namespace

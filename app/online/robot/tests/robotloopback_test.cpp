// The engine account's robot on the program's lobby manager, through the loopback server: the
// server's challenges to the account reach the robot's steps on the lobby clock, a challenge
// without a clock is declined with the private line, a timed one is accepted.
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/robot/lobbyrobotlobby.h"
#include "app/online/robot/robot.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Hex(const std::string& text) {
    std::string hex;
    char digits[3];
    for (const unsigned char c : text) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

class RobotLoopback : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& steps) {
        std::vector<std::string> arguments = {"--user", "robo:secret", "--then", "room"};
        for (const std::string& step : steps) {
            arguments.push_back("--then");
            arguments.push_back(step);
        }
        ASSERT_TRUE(server.Start(arguments, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.IsLoggedOn(); }));
        PlayingModeSettings& settings = manager.GetLocalPlayer()->modeSettings;
        settings.mode = PlayingModeSettings::kComputer;
        settings.autoAccept = true;
        settings.autoChallenge = false;
        settings.paused = false;
    }
    int ChallengesToMe() {
        ChallengeItemList list;
        manager.CopyChallengeList(list);
        int count = 0;
        for (std::int32_t row = 0; row < list.GetCount(); ++row)
            count += list.GetItem(row)->targetId == manager.GetOwnId() ? 1 : 0;
        return count;
    }
    // One step of the robot's timer on the test's lobby clock.
    void StepOnce() { bed.clock.Advance(Robot::kStepPeriod); }

    LobbyTestBed bed;
    LobbyServer server;
    LobbyManager manager{LogonIdentity("robo", "secret", SString()), nullptr};
};

} // namespace

TEST_F(RobotLoopback, AChallengeWithoutClockIsDeclinedWithAnAnswerAndATimedOneAccepted) {
    Start({"robot-challenge:7001:1", "robot-challenge:7002:3"});
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return ChallengesToMe() == 2; }));
    LobbyRobotLobby lobby(manager);
    Robot robot(lobby);
    lobby.StartSteps(robot);
    ASSERT_TRUE(lobby.IsStepping());

    StepOnce();
    ASSERT_TRUE(server.WaitForLine("CHALLENGE state=3 from=7001"));
    const std::string answer = Hex("I would like to play rated, 5m + 0s");
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        server.HasLine("");
        for (const std::string& line : server.Lines())
            if (line.rfind("CHAT type=900", 0) == 0 && line.find(answer) != std::string::npos)
                return true;
        return false;
    })) << "the declined challenger hears the robot's terms";

    StepOnce();
    ASSERT_TRUE(server.WaitForLine("CHALLENGE state=2 from=7002"));
    EXPECT_TRUE(robot.IsAccepting());
    lobby.StopSteps();
}

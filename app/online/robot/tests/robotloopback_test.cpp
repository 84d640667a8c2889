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
    // The server's n-th line (from 0) of the kind the prefix names, as soon as it came; empty
    // when none came. A wrong answer shows at once, not only once a wait for the right one
    // gave up.
    std::string ServerLine(const std::string& prefix, std::size_t n) {
        std::string found;
        ardenix_testing::PumpUntil([&] {
            server.HasLine("");
            std::size_t seen = 0;
            for (const std::string& line : server.Lines())
                if (line.rfind(prefix, 0) == 0 && seen++ == n)
                    found = line;
            return !found.empty();
        });
        return found;
    }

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
    ASSERT_EQ(ChallengesToMe(), 1) << "the step declined one challenge";
    const std::string declined = ServerLine("CHALLENGE state=", 0);
    ASSERT_EQ(declined.rfind("CHALLENGE state=3 from=7001", 0), 0u) << declined;
    const std::string answer = ServerLine("CHAT type=900", 0);
    EXPECT_NE(answer.find(Hex("I would like to play rated, 5m + 0s")), std::string::npos)
        << "the declined challenger hears the robot's terms: " << answer;

    StepOnce();
    ASSERT_TRUE(robot.IsAccepting());
    const std::string accepted = ServerLine("CHALLENGE state=", 1);
    ASSERT_EQ(accepted.rfind("CHALLENGE state=2 from=7002", 0), 0u) << accepted;
    lobby.StopSteps();
}

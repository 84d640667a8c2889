// The robot's challenge rules over a lobby of the test's own: which challenges it accepts and
// what refused challengers hear, the player filter's games, and the seeking that backs off
// after refusals on the lobby's clock.
#include "app/online/robot/robot.h"
#include "app/online/robot/tests/robotlobbyfake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using robottest::FakeRobotLobby;
using robottest::kOwnId;

namespace {

constexpr std::int32_t kAlpha = 601;
constexpr std::int32_t kBravo = 602;
constexpr std::int32_t kEngine = 603;

// An empty chat means that the challenger hears nothing. Together with accepted being false it
// stands for a challenge the robot does not touch at all, neither accepting nor declining it. A
// null arrange leaves the lobby at its defaults.
struct ChallengeCase {
    std::string name;
    std::function<void(FakeRobotLobby&, Robot&)> arrange;
    std::int32_t from;
    std::int32_t flags;
    bool accepted;
    std::string chat;
};

class RobotChallenge : public ::testing::TestWithParam<ChallengeCase> {};

} // namespace

TEST_P(RobotChallenge, AcceptsOnlyWhatItsRulesAllowAndAnswersTheOthers) {
    const ChallengeCase& c = GetParam();
    FakeRobotLobby lobby;
    lobby.AddPlayer(kAlpha, "Alpha", "Human");
    lobby.AddPlayer(kBravo, "Bravo", "Human");
    lobby.AddPlayer(kEngine, "Clanker", "Deep Kestrel 12");
    Robot robot(lobby);
    // Runs after the robot is built, so the cases also rely on the robot reading the lobby's
    // settings at the time of the challenge and not keeping a copy from its construction.
    if (c.arrange)
        c.arrange(lobby, robot);
    lobby.AddChallenge(c.from, c.flags);
    EXPECT_EQ(robot.TryAcceptChallenge(), c.accepted);
    // There are three outcomes: accepted, declined with a chat line, or left alone. The assertion
    // keeps back() from running on an empty list.
    if (c.accepted || !c.chat.empty()) {
        ASSERT_FALSE(lobby.calls.empty());
        EXPECT_EQ(lobby.calls.back(),
                  (c.accepted ? "Accept " : "Decline ") + std::to_string(c.from));
    } else {
        EXPECT_TRUE(lobby.calls.empty()) << "a robot switched off leaves the challenge alone";
    }
    if (c.chat.empty())
        EXPECT_TRUE(lobby.chats.empty());
    else
        EXPECT_EQ(lobby.chats, std::vector<std::string>{std::to_string(c.from) + ": " + c.chat});
}

// The flag rows differ from the accepted 0x3 by one bit: 0x1 lacks bit 0x2, and 0x7 adds bit 0x4.
// The "3m + 2s" in the refusals is the robot's default clock, the same that FillChallenge() puts
// into its own challenges.
INSTANTIATE_TEST_SUITE_P(
    Challenges, RobotChallenge,
    ::testing::Values(
        ChallengeCase{"TimedAndRated", nullptr, kAlpha, 0x3, true, ""},
        ChallengeCase{"WithoutClock", nullptr, kAlpha, 0x1, false,
                      "I would like to play rated, 3m + 2s"},
        ChallengeCase{"WithFlag4", nullptr, kAlpha, 0x7, false,
                      "I would like to play rated, 3m + 2s"},
        ChallengeCase{
            "AnotherThanThePlayUser",
            [](FakeRobotLobby& lobby, Robot&) { lobby.settings.playerFilter.playUser = "bravo"; },
            kAlpha, 0x3, false, "Sorry, I am playing a match"},
        ChallengeCase{
            "ThePlayUserInAnyCase",
            [](FakeRobotLobby& lobby, Robot&) { lobby.settings.playerFilter.playUser = "BRAVO"; },
            kBravo, 0x3, true, ""},
        ChallengeCase{"WhilePlaying",
                      [](FakeRobotLobby& lobby, Robot&) {
                          // Two reasons to refuse hold at once here. The expected answer is the
                          // one about another game, so the running game has to be checked before
                          // the play user.
                          lobby.playing = true;
                          lobby.settings.playerFilter.playUser = "bravo";
                      },
                      kAlpha, 0x3, false, "Sorry, I am playing another game"},
        ChallengeCase{"AThirdGameUnderMaxGames2",
                      [](FakeRobotLobby& lobby, Robot& robot) {
                          lobby.settings.playerFilter.maxGames = 2;
                          robot.RecordGame(kAlpha, true);
                          // The first player added is Alpha. Renaming him between the two games
                          // shows that games are counted by name without regard to case: otherwise
                          // each spelling would have one game, below the limit of 2, and the
                          // challenge would be accepted. The differing second arguments show that
                          // both kinds of game count.
                          lobby.players[0]->SetName("ALPHA");
                          robot.RecordGame(kAlpha, false);
                      },
                      kAlpha, 0x3, false, "I would like to play rated, 3m + 2s"},
        ChallengeCase{"ASecondGameUnderMaxGames2",
                      [](FakeRobotLobby& lobby, Robot& robot) {
                          lobby.settings.playerFilter.maxGames = 2;
                          // One recorded game is still below the limit of 2, so the second may be
                          // played.
                          robot.RecordGame(kAlpha, true);
                      },
                      kAlpha, 0x3, true, ""},
        ChallengeCase{"AnExcludedEngineWrittenOtherwise",
                      [](FakeRobotLobby& lobby, Robot&) {
                          // Has to match "Deep Kestrel 12": case and the character between the
                          // words do not matter, and the number at the end need not be named.
                          lobby.settings.playerFilter.excludedEngines = {"deep.KESTREL"};
                      },
                      kEngine, 0x3, false, "I would like to play rated, 3m + 2s"},
        ChallengeCase{"LongerThanTheFormulaAllows",
                      [](FakeRobotLobby& lobby, Robot&) {
                          // The limits apply once the formula is switched on; the bit is added so
                          // that the other flags keep their defaults.
                          lobby.settings.formula.flags |= ChallengeFormula::kActive;
                          lobby.settings.formula.totalMax = 2;
                      },
                      kAlpha, 0x3, false, "I would like to play rated, 3m + 2s"},
        ChallengeCase{"AsLongAsTheFormulaAllows",
                      [](FakeRobotLobby& lobby, Robot&) {
                          lobby.settings.formula.flags |= ChallengeFormula::kActive;
                          // The same challenge is refused at 2 and accepted at 3, so the upper
                          // limit is inclusive.
                          lobby.settings.formula.totalMax = 3;
                      },
                      kAlpha, 0x3, true, ""},
        ChallengeCase{"AutomaticAcceptsOff",
                      [](FakeRobotLobby& lobby, Robot&) { lobby.settings.autoAccept = false; },
                      kAlpha, 0x3, false, ""},
        ChallengeCase{"WhileTheLobbyIsNotConnected",
                      [](FakeRobotLobby& lobby, Robot&) { lobby.connected = false; }, kAlpha, 0x3,
                      false, ""},
        // The kernel is only held, never used, on this path.
        ChallengeCase{"WhileItsOwnGameRuns",
                      [](FakeRobotLobby& lobby, Robot& robot) {
                          robot.SetKernel(reinterpret_cast<PlayServerRobotGameKernel*>(&lobby));
                      },
                      kAlpha, 0x3, false, ""}),
    [](const auto& info) { return info.param.name; });

TEST(RobotTest, AnAcceptedChallengeWithdrawsTheOwnAndDeclinesTheOthers) {
    FakeRobotLobby lobby;
    lobby.AddPlayer(kAlpha, "Alpha");
    lobby.AddPlayer(kBravo, "Bravo");
    Robot robot(lobby);
    // The pick is an index into the lobby's players; 1 is the second one added, Bravo.
    robot.SetRandom([](std::size_t) { return 1; });
    robot.Step();
    ASSERT_EQ(lobby.calls, std::vector<std::string>{"Issue 602"});
    lobby.AddChallenge(kAlpha);
    lobby.AddChallenge(kBravo);
    lobby.calls.clear();
    // One step does all three: it takes back the robot's own open challenge, declines Bravo's and
    // accepts Alpha's, which came first. The comparison fixes this order, with the acceptance
    // last.
    robot.Step();
    EXPECT_EQ(lobby.calls, (std::vector<std::string>{"Withdraw 602", "Decline 602", "Accept 601"}));
    EXPECT_TRUE(robot.IsAccepting());

    lobby.calls.clear();
    lobby.now += Robot::kStepPeriod;
    robot.Step();
    EXPECT_TRUE(lobby.calls.empty()) << "nothing while the accepted game has not begun";
    // Together with the step above, more than the accepting period has now passed since the
    // acceptance, so this step gives up waiting for the game.
    lobby.now += Robot::kAcceptingPeriod;
    robot.Step();
    EXPECT_FALSE(robot.IsAccepting());
}

// An accepted challenge whose game has not begun blocks the next accept for thirty seconds, not
// a millisecond longer: the step after them clears the block, and the step after that accepts.
TEST(RobotTest, AnAcceptedChallengeBlocksTheNextAcceptForThirtySeconds) {
    FakeRobotLobby lobby;
    lobby.AddPlayer(kAlpha, "Alpha");
    lobby.AddPlayer(kBravo, "Bravo");
    Robot robot(lobby);
    lobby.AddChallenge(kAlpha);
    ASSERT_TRUE(robot.TryAcceptChallenge());
    // Takes Alpha's accepted challenge out of the list, so that Bravo's is the one left to decide
    // on.
    lobby.challenges = ChallengeItemList();
    lobby.AddChallenge(kBravo);
    lobby.calls.clear();
    // Blocked does not mean refused: the list of calls stays empty, so Bravo is not declined and
    // his challenge can still be accepted later.
    EXPECT_FALSE(robot.TryAcceptChallenge());
    // The clock stands exactly at the limit, which still counts as waiting; the block falls when
    // the elapsed time is greater than the period.
    lobby.now += Robot::kAcceptingPeriod;
    robot.Step();
    EXPECT_TRUE(robot.IsAccepting()) << "thirty seconds on";
    EXPECT_TRUE(lobby.calls.empty());
    lobby.now += 1;
    robot.Step();
    EXPECT_FALSE(robot.IsAccepting()) << "a millisecond later";
    robot.Step();
    EXPECT_EQ(lobby.calls, std::vector<std::string>{"Accept 602"});
}

TEST(RobotTest, TheChallengeItIssuesIsRatedTimedWithTheDefaultClock) {
    FakeRobotLobby lobby;
    const PlayerItem& alpha = lobby.AddPlayer(kAlpha, "Alpha");
    Robot robot(lobby);
    const ChallengeItem challenge = robot.FillChallenge(alpha);
    EXPECT_EQ(challenge.targetId, kAlpha);
    EXPECT_EQ(challenge.challengerId, kOwnId);
    // The mask looks at bits 0x1, 0x2 and 0x8: the first two must be set and the last one clear.
    // Bit 0x4 is not examined here.
    EXPECT_EQ(challenge.challengeFlags & 0xB, 0x3);
    EXPECT_EQ(challenge.clock, (ClockParams{3, 2, 0}));
    EXPECT_EQ(challenge.colour, 0);
    EXPECT_EQ(challenge.GetState(), 1);
    EXPECT_STREQ(challenge.GetName().GetStr(), "Alpha");
}

TEST(RobotTest, SeekingBacksOffAfterRefusalsOnTheLobbysClock) {
    FakeRobotLobby lobby;
    lobby.AddPlayer(kOwnId, "Robot");
    lobby.AddPlayer(kAlpha, "Alpha");
    lobby.AddPlayer(kBravo, "Bravo");
    Robot robot(lobby);
    std::size_t next = 1;
    // With three players the picks run 1, 2, 0, 1 and so on: Alpha, Bravo, then the user himself,
    // which wastes that step. A pick is drawn only in steps where the robot may seek, so the waits
    // shift which player comes up when.
    robot.SetRandom([&](std::size_t count) { return next++ % count; });

    // The challenges issued over the time as "<second of the walk> <player>", one step every
    // 2 s; each is refused at once (the lobby takes the declined challenge out of its list) and
    // counts as refused at the next step.
    const std::uint32_t start = lobby.now;
    // The clock moves before each step, so the first step falls at second 2. Calls other than
    // "Issue " are dropped, and substr(6) cuts that prefix off to leave the player's id.
    auto issuedOver = [&](std::uint32_t milliseconds) {
        std::vector<std::string> issued;
        for (std::uint32_t walked = 0; walked < milliseconds; walked += Robot::kStepPeriod) {
            lobby.now += Robot::kStepPeriod;
            lobby.calls.clear();
            robot.Step();
            for (const std::string& call : lobby.calls)
                if (call.rfind("Issue ", 0) == 0)
                    issued.push_back(std::to_string((lobby.now - start) / 1000) + " " +
                                     call.substr(6));
            // An own challenge that has vanished from the list is what the robot takes for a
            // refusal, so the refusal is noted one step later, two seconds after the issue.
            lobby.challenges.Clear();
        }
        return issued;
    };
    // Alpha is challenged at 2 s and his refusal noted at 4 s. The wait after one refusal is 4 s,
    // so Bravo follows at 8 s. His refusal, noted at 10 s, doubles the wait to 8 s, but by then
    // both players are resting.
    EXPECT_EQ(issuedOver(60000), (std::vector<std::string>{"2 601", "8 602"}))
        << "thirty steps: each player once, the second after the wait of one refusal";
    EXPECT_EQ(robot.GetBackoff().GetRefusalsInRow(), 2);
    EXPECT_EQ(robot.GetBackoff().GetWait(), 4 * RobotBackoff::kStep);
    // This walk ends at 60 + 536 = 596 s, eight seconds before Alpha's rest, counted from 4 s, is
    // over at 604 s.
    EXPECT_EQ(issuedOver(RobotBackoff::kPlayerRest - 64000), std::vector<std::string>{})
        << "both players refused; they rest for ten minutes";
    // Each player comes back when his ten minutes' rest is over and the pick reaches him, or
    // later when the wait of the refusals in a row is longer: 16 s after the third refusal (noted
    // at 610 s), 64 s after the fifth (1216 s), 256 s after the seventh (1822 s).
    EXPECT_EQ(issuedOver(RobotBackoff::kPlayerRest * 3),
              (std::vector<std::string>{"608 601", "626 602", "1214 601", "1280 602", "1820 601",
                                        "2078 602"}));
    EXPECT_EQ(robot.GetBackoff().GetWait(), RobotBackoff::kLongestWait)
        << "the eighth refusal in a row waits the longest";

    // Any address other than null will do, as the robot just stores it here. It is taken back
    // below so that the robot does not end holding a pointer to something that is no kernel.
    robot.SetKernel(reinterpret_cast<PlayServerRobotGameKernel*>(&lobby));
    EXPECT_EQ(robot.GetBackoff().GetRefusalsInRow(), 0) << "a game ends the row";
    robot.SetKernel(nullptr);
}

TEST(RobotTest, AnIdleRobotChallengesNoOneItMayNot) {
    FakeRobotLobby lobby;
    lobby.AddPlayer(kOwnId, "Robot");
    lobby.AddPlayer(kAlpha, "Alpha");
    Robot robot(lobby);
    robot.SetRandom([](std::size_t) { return 0; });
    // A pick that may not be challenged ends the step: the robot does not try another player in
    // its place.
    robot.Step();
    EXPECT_TRUE(lobby.calls.empty()) << "the pick was the user himself";
    robot.SetRandom([](std::size_t) { return 1; });
    // The pick is already the one that succeeds below, so the setting alone holds the challenge
    // back.
    lobby.settings.autoChallenge = false;
    robot.Step();
    EXPECT_TRUE(lobby.calls.empty()) << "automatic challenges off";
    lobby.settings.autoChallenge = true;
    robot.Step();
    // The first challenge is still open in the list, so the second step with the same pick issues
    // nothing.
    robot.Step();
    EXPECT_EQ(lobby.calls, std::vector<std::string>{"Issue 601"}) << "one challenge a player";
    lobby.connected = false;
    lobby.challenges.Clear();
    lobby.calls.clear();
    robot.Step();
    EXPECT_TRUE(lobby.calls.empty());
}

// The lobby's clock is a 32-bit millisecond count that wraps after 49.7 days: a robot that
// was never refused seeks and challenges at any tick, also past the count's half.
TEST(RobotBackoffTest, AFreshRobotMaySeekAtEveryTickOfTheClock) {
    const RobotBackoff fresh;
    // The ticks lie at both ends of the range and on both sides of its middle. A stored refusal
    // time of 0 compared by signed difference would block the upper half, so having had no refusal
    // must count as free by itself.
    for (const std::uint32_t tick : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0x90000000u, 0xFFFFFFFFu}) {
        EXPECT_TRUE(fresh.MaySeek(tick)) << tick;
        EXPECT_TRUE(fresh.MayChallenge(42, tick)) << tick;
    }
    RobotBackoff refused;
    refused.OnRefused(42, 0xFFFFF000u);
    EXPECT_FALSE(refused.MaySeek(0xFFFFF001u)) << "the wait after a refusal";
    EXPECT_TRUE(refused.MaySeek(0xFFFFF000u + refused.GetWait())) << "across the wrap";
    // The refusal came 4096 ms before the wrap, so the rest of 600000 ms ends at tick 595904 of
    // the next round. The elapsed time has to be an unsigned difference; comparing the ticks
    // themselves would fail here. One millisecond short still blocks, and the full rest frees the
    // player.
    EXPECT_FALSE(refused.MayChallenge(42, 0xFFFFF000u + RobotBackoff::kPlayerRest - 1));
    EXPECT_TRUE(refused.MayChallenge(42, 0xFFFFF000u + RobotBackoff::kPlayerRest));
}

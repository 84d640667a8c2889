// The robot's played game as its session answers: the players named after their engines, the
// opponent's abort offers while nobody is at the keyboard, draw offers at the engine's
// counters, the machine reports, applause after long games and the robot switched off after a
// loss on time.
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/thinkresult.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/online/models/sessionhost.h"
#include "app/online/robot/enginerobot.h"
#include "app/online/robot/robotgamesession.h"
#include "app/online/robot/tests/robotlobbyfake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using robottest::FakeRobotLobby;
using robottest::kOwnId;

namespace {

constexpr std::int32_t kOpponent = 601;

// Each message the session sends lands in sent, in order, without the second argument of Send. The
// other answers are constants, so a test steers the session through the lobby.
class SentRecorder : public SessionHost {
public:
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::int32_t GetOwnId() const override { return kOwnId; }
    SString GetOwnName() const override { return "Robo"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return SString(); }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    std::vector<SocketsMessage> sent;
};

// Adds the calls the session's tests steer or check: idle and marked are set before the session is
// called, applauded is read afterwards.
class ApplaudingLobby : public FakeRobotLobby {
public:
    std::int32_t UserIdleSeconds() const override { return idle; }
    bool IsMarkedMachineAccount() const override { return marked; }
    void ApplaudPlayer(std::int32_t userId) override { applauded.push_back(userId); }

    std::int32_t idle = 0;
    bool marked = true;
    std::vector<std::int32_t> applauded;
};

// The game window's chat lines and closes.
class RecordingWindow : public GameSessionWinLink {
public:
    explicit RecordingWindow(std::vector<std::string>& shown) : shown_(shown) {}
    void SetDisplayFlags(std::uint32_t) override {}
    std::uint32_t GetDisplayFlags() const override { return 0; }
    SessionGameKernel* GetKernel() const override { return nullptr; }
    void ShowText(const SString& text) override { shown_.push_back(text.GetStr()); }
    void CloseFrame(std::int32_t sessionId) override {
        // Closes go into the same list as chat lines, so a test can compare the order of both.
        shown_.push_back("close " + std::to_string(sessionId));
    }

private:
    std::vector<std::string>& shown_;
};

// The session with its steps for the opponent's abort offer and his abort.
class RobotSession : public RobotGameSession {
public:
    using RobotGameSession::OnAborted;
    using RobotGameSession::OnAbortOffer;
    using RobotGameSession::RobotGameSession;
};

// The robot takes the lobby and the session takes both, so the members must stay declared in the
// order lobby, robot, session.
class RobotGame : public ::testing::Test {
protected:
    RobotGame() : robot(lobby), session(robot, lobby, Start()) {
        session.SetHost(&host);
        // shown is declared after session, but it is constructed by the time this body runs, so
        // the window can take its reference here.
        session.SetWinLink(std::make_unique<RecordingWindow>(shown));
        lobby.AddPlayer(kOpponent, "Alpha");
    }
    static RZStartGameData Start() {
        RZStartGameData start;
        // The id comes back in the decline's payload and in the window's close line.
        start.sessionId = 4100;
        start.firstPlayerName = "Alpha";
        return start;
    }
    // Searches enough for the machine report.
    void CountSearches() {
        ChessEngine64::SearchSummary summary;
        summary.valid = true;
        summary.depth = 8;
        summary.nodes = 2000;
        summary.time = 10;
        // The same summary counts three times, the number of searches a report needs.
        for (int search = 0; search < 3; ++search)
            robot.AddSearch(summary);
    }

    ApplaudingLobby lobby;
    SentRecorder host;
    EngineRobot robot;
    RobotSession session;
    std::vector<std::string> shown;
};

} // namespace

TEST(RobotGamePlayers, ANameCutByTheFirstNameFieldIsShortened) {
    const RZPlayer plain = RobotGameSession::MakePlayer("Alpha", "Stockfish 16");
    EXPECT_STREQ(plain.GetLastName().GetStr(), "Alpha");
    EXPECT_STREQ(plain.GetFirstName().GetStr(), "Stockfish 16");
    // The first-name field holds 20 characters.
    EXPECT_STREQ(
        RobotGameSession::MakePlayer("Alpha", "Human engine 12345ab").GetFirstName().GetStr(),
        "Human engine 12345ab");
    // With 21 characters the text is one too long, so Human becomes Hum and 19 remain; the text of
    // exactly 20 above stays whole.
    EXPECT_STREQ(
        RobotGameSession::MakePlayer("Alpha", "Human engine 12345abc").GetFirstName().GetStr(),
        "Hum engine 12345abc");
    const SString longText("Human Dynamic 32-bit 1-cpu engine of a very long name");
    const RZPlayer cut = RobotGameSession::MakePlayer("Alpha", longText);
    const std::string first = cut.GetFirstName().GetStr();
    // Searching at position 0 matches only the start, so the shortened words are fixed and the
    // rest of the text is left open.
    EXPECT_EQ(first.rfind("Hum Dyn w32 1cpu", 0), 0u) << first;
}

TEST_F(RobotGame, AnAbortOfferWhileNobodyIsAtTheKeyboardIsDeclinedAtOnce) {
    // One second short of the limit the offer is not declined; at exactly the limit it is, so the
    // limit itself counts as away.
    lobby.idle = RobotGameSession::kIdleAbortSeconds - 1;
    EXPECT_FALSE(session.DeclinesAbortOffer());
    EXPECT_TRUE(host.sent.empty());
    lobby.idle = RobotGameSession::kIdleAbortSeconds;
    EXPECT_TRUE(session.DeclinesAbortOffer());
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].subType, 400);
    DataBuffer& payload = host.sent[0].GetReadStream();
    // Each ReadInt moves the stream on, so the order matters: first the session's id, then the
    // request code.
    const std::int32_t value = payload.ReadInt();
    const std::int32_t code = payload.ReadInt();
    EXPECT_EQ(code, 282);
    EXPECT_EQ(value, 4100);
}

TEST_F(RobotGame, AnAbortOfferGoesToTheUserOnlyWhileHeIsAtTheKeyboard) {
    lobby.idle = RobotGameSession::kIdleAbortSeconds - 1;
    session.OnAbortOffer();
    EXPECT_TRUE(session.HasOpponentAbortOffer());
    EXPECT_TRUE(host.sent.empty());

    // The first session already holds an offer, so the other case needs a fresh one. It shares the
    // host, whose list is still empty here.
    RobotSession idle(robot, lobby, Start());
    idle.SetHost(&host);
    lobby.idle = RobotGameSession::kIdleAbortSeconds;
    idle.OnAbortOffer();
    EXPECT_FALSE(idle.HasOpponentAbortOffer()) << "declined at once";
    ASSERT_EQ(host.sent.size(), 1u);
    DataBuffer& payload = host.sent[0].GetReadStream();
    payload.ReadInt();
    EXPECT_EQ(payload.ReadInt(), RobotGameSession::kDeclineAbortRequest);
}

TEST_F(RobotGame, TheOpponentsAbortGoesIntoTheChatOnceAndClosesTheWindow) {
    session.OnAborted();
    EXPECT_TRUE(session.IsAborted());
    // The second call must not repeat the chat line but closes the window again, hence one line
    // and two closes in the expected list.
    session.OnAborted();
    const std::string line = std::string(GetMessageText(1930).GetStr()) + ": Alpha";
    EXPECT_EQ(shown, (std::vector<std::string>{line, "close 4100", "close 4100"}));
}

TEST_F(RobotGame, ADrawOfferBeforeTheEnginesCountersStaysPendingForTheUser) {
    // The fixture loads no engine, so nothing can take the draw for the user and the offer stays
    // open for him.
    EXPECT_FALSE(session.OnOpponentDrawOffer()) << "an engine that is not loaded takes no draw";
    EXPECT_TRUE(session.IsOpponentDrawOfferPending());
}

TEST_F(RobotGame, MachineReportsGoEvery40PliesAndAtTheEnd) {
    session.OnMoveApplied(40, true);
    EXPECT_EQ(session.GetReportsSent(), 0) << "three searches needed";
    CountSearches();
    // 0 divides evenly by both 40 and 41, so a plain remainder check would report here.
    session.OnMoveApplied(0, true);
    session.OnMoveApplied(0, false);
    EXPECT_EQ(session.GetReportsSent(), 0) << "none before the first move";
    // Every 40 plies when the user has White, every 41 when he has Black.
    struct Step {
        std::int32_t plies;
        bool userIsWhite;
        int reports;
    };
    // The steps share one session, so the counts add up: 40 as White gives the first report, 41 as
    // Black the second, 80 = 2 x 40 the third and 82 = 2 x 41 the fourth. As Black, 40 and 81 fall
    // one ply early and add none.
    for (const Step& step :
         {Step{39, true, 0}, Step{40, true, 1}, Step{40, false, 1}, Step{41, false, 2},
          Step{80, true, 3}, Step{81, false, 3}, Step{82, false, 4}}) {
        session.OnMoveApplied(step.plies, step.userIsWhite);
        EXPECT_EQ(session.GetReportsSent(), step.reports)
            << "after ply " << step.plies << (step.userIsWhite ? " as White" : " as Black");
    }
    EXPECT_EQ(host.sent.back().subType, 401);
    EXPECT_EQ(host.sent.back().value, 0) << "to the start record's opponent";
}

// One row of the applause table. The name becomes the test's suffix, so it must be unique and hold
// no spaces.
struct ApplauseCase {
    std::string name;
    int plies;
    bool marked;
    bool applauds;
};

class RobotApplause : public RobotGame, public ::testing::WithParamInterface<ApplauseCase> {};

TEST_P(RobotApplause, ComesFromSixtyPliesOfAMachineAccount) {
    lobby.marked = GetParam().marked;
    session.OnGameOver(GetParam().plies, kOpponent, true);
    EXPECT_EQ(lobby.applauded.size(), GetParam().applauds ? 1u : 0u);
    EXPECT_EQ(lobby.settings.playerFilter.gamesPlayed.size(), 1u) << "the game counts";
}

// 59 and 60 pin the limit from both sides; 80 plies without the mark show that length alone is not
// enough.
INSTANTIATE_TEST_SUITE_P(Games, RobotApplause,
                         ::testing::Values(ApplauseCase{"Plies59", 59, true, false},
                                           ApplauseCase{"Plies60", 60, true, true},
                                           ApplauseCase{"Plies80Unmarked", 80, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RobotGame, ALossOnTimeSwitchesTheRobotOff) {
    // Both switches must start on, or the checks below would pass without LoseOnTime doing
    // anything.
    ASSERT_TRUE(lobby.settings.autoAccept);
    session.LoseOnTime();
    EXPECT_FALSE(lobby.settings.autoAccept);
    EXPECT_FALSE(lobby.settings.autoChallenge);
    // With no challenge waiting, TryAcceptChallenge would have nothing to accept, and its refusal
    // would prove nothing.
    lobby.AddChallenge(kOpponent);
    EXPECT_FALSE(robot.TryAcceptChallenge()) << "no further challenges until switched on";
}

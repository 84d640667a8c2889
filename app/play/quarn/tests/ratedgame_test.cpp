// The rated game against the engine: its states, the provisional loss it stores at the start
// and what its end, its doublings and its cancel make of it (colour, result, capital, the award
// of a better title), and the product kernel's rated game from its start to the counted result,
// its end callback and its cancel, its level limited to the chosen Elo and the user's doubling.
#include "app/db/tests/testfiles.h"
#include "app/engines/enginewrapper.h"
#include "app/game/clock/chessclock.h"
#include "app/play/quarn/quarnsearchsettings.h"
#include "app/play/quarn/ratedgame.h"
#include "app/play/quarn/ratedgames.h"
#include "app/play/quarn/tests/quarntesthelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quarntest {
namespace {

// The store keeps results per user name, so the tests start games and read results with this one
// key.
const SString kUser("Lindqvist M");

// What a session told the window's view, and what the view answers to a stop.
struct RatedViewLog {
    // False makes a stop through the cancel handler leave the provisional loss standing; true
    // makes the same stop take the stored result back.
    bool mayCancel = false;
    int cancels = 0;
    // Counts sessions destroyed while their game was still running; a game that reached GameOver
    // does not add to it.
    int abandoned = 0;
    std::vector<std::string> awards;
};

// Answers the session from the log and writes each notice into it. It holds a reference, so the
// log has to outlive every call the session makes to this view.
class LoggedRatedView final : public RatedGameView {
public:
    explicit LoggedRatedView(RatedViewLog& log) : log(log) {}
    bool MayCancelRatedGame() override { return log.mayCancel; }
    void RatedGameCancelled() override { ++log.cancels; }
    void RatedGameAbandoned() override { ++log.abandoned; }
    void ShowRatedAward(const SString& awardText) override {
        log.awards.push_back(awardText.GetStr());
    }

private:
    RatedViewLog& log;
};

// The session owns its view; the log stays with the test.
void GiveView(RatedGame& session, RatedViewLog& log) {
    // The session takes ownership of the view, so a test can't ask the view afterwards and reads
    // the log instead.
    session.SetView(std::make_unique<LoggedRatedView>(log));
}

// Walks one session through its states: idle, cancellable after StartGame, committed after a
// doubling, and idle again after Cancel.
TEST(RatedGameTest, RunsFromStartToCancelAndADoublingCommitsTheGame) {
    RatedResultStore games;
    RatedGame session;
    EXPECT_FALSE(session.IsRunning());
    EXPECT_FALSE(session.AllowsDoubling());
    // StartGame needs a preceding Start, which hands over the store, the user and the opponent's
    // rating. Without it the call leaves the session idle.
    session.StartGame();
    EXPECT_EQ(session.GetState(), RatedGame::kIdle) << "no game without a start";

    // Start alone already makes IsRunning true, but the state leaves kIdle with StartGame.
    session.Start(games, kUser, 1800);
    EXPECT_TRUE(session.IsRunning());
    session.StartGame();
    EXPECT_EQ(session.GetState(), RatedGame::kCancellable);
    EXPECT_TRUE(session.AllowsDoubling());

    EXPECT_EQ(session.GetRatedGameState().GetStakeFactor(), 1);
    // A doubling multiplies the stake by two and passes the right to double to the other side. The
    // factor goes from 1 to 2 here and to 4 with the engine's doubling below, which also hands the
    // right back to the user.
    session.OnDoubling(RatedGame::kUserDoubled);
    EXPECT_EQ(session.GetState(), RatedGame::kCommitted);
    EXPECT_EQ(session.GetRatedGameState().GetDoublingMarks(), RatedGame::kUserDoubled);
    EXPECT_FALSE(session.AllowsDoubling()) << "the user doubles once per game";
    EXPECT_FALSE(session.CanDouble()) << "the right went to the engine";
    session.OnDoubling(RatedGame::kEngineDoubled);
    EXPECT_EQ(session.GetRatedGameState().GetStakeFactor(), 4) << "two doublings make 4";
    EXPECT_TRUE(session.CanDouble());

    // Cancel does not look at the committed state: even after two doublings it removes the stored
    // result. Whether a cancel is allowed has to be asked beforehand, as the kernel's
    // CanCancelSeriousGame does.
    session.Cancel();
    EXPECT_FALSE(session.IsRunning());
    EXPECT_FALSE(session.GetRatedGameState().IsActive());
    EXPECT_EQ(session.GetState(), RatedGame::kIdle);
    // A result that arrives after the cancel finds no running game, so GameOver returns false and
    // stores nothing.
    EXPECT_FALSE(session.GameOver(PlayQuarnGameKernel::kWhiteWon, true)) << "cancelled";
    EXPECT_TRUE(games.GetResultList(kUser).empty()) << "the cancel takes the result back";
    // 100 is the capital of a user without any stored result.
    EXPECT_EQ(games.GetStatistics(kUser).capital, 100);
}

TEST(RatedGameTest, ItsCancelHandlerStopsARunningGameCountedAsLostUnlessItMayBeCancelled) {
    RatedResultStore games;
    RatedGame session;
    RatedViewLog log;
    GiveView(session, log);
    // The handler is fetched once, before any game, and stays valid for the later games of the
    // same session. It returns 1 when it stopped a game and 0 when there was none.
    const Link handler = session.GetCancelHandler();
    EXPECT_EQ(handler.Call(nullptr), 0) << "nothing runs";
    EXPECT_EQ(log.cancels, 0);
    session.Start(games, kUser, 1800);
    session.StartGame();
    EXPECT_EQ(handler.Call(nullptr), 1);
    EXPECT_FALSE(session.IsRunning());
    EXPECT_EQ(log.cancels, 1);
    ASSERT_EQ(games.GetResultList(kUser).size(), 1u);
    // Results are stored as 0 for a loss, 1 for a draw and 2 for a win, so the provisional loss
    // remains unchanged here.
    EXPECT_EQ(games.GetResultList(kUser)[0].result, 0);

    // While the game may still be cancelled, the stop takes it back.
    log.mayCancel = true;
    // The earlier lost game stays in the store, so this start makes two results and taking the
    // second back leaves one.
    session.Start(games, kUser, 1800);
    session.StartGame();
    EXPECT_EQ(games.GetResultList(kUser).size(), 2u);
    EXPECT_EQ(handler.Call(nullptr), 1);
    EXPECT_EQ(log.cancels, 2);
    EXPECT_EQ(games.GetResultList(kUser).size(), 1u);
}

// The user who stops a rated game before its end is told what became of it: after its second
// ply it counts as lost, before that it is not rated; a tournament game and a program that
// closes tell nothing.
using RatedGameStopTest = MessagesTest;

// Four stops in a row on one session, with the recorded message boxes counted after each. The
// count goes 1, 2 and then stays at 2 for the tournament and for the closing program.
TEST_F(RatedGameStopTest, TheUserIsToldWhetherTheStoppedGameCounts) {
    RatedResultStore games;
    RatedGame session;
    const Link handler = session.GetCancelHandler();
    RatedViewLog log;
    GiveView(session, log);
    // The message texts come through the manager that the fixture's SetUp installs, so they can be
    // read here but not in a plain TEST without that fixture.
    const std::string lost = GetMessageText(3752).GetStr();
    const std::string uncounted = GetMessageText(3753).GetStr();
    EXPECT_EQ(lost, "The rated game was stopped before its end: it counts as lost.");
    EXPECT_EQ(uncounted, "The rated game was stopped before it counted: it is not rated.");

    session.Start(games, kUser, 1800);
    session.StartGame();
    handler.Call(nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, lost);
    EXPECT_EQ(games.GetResultList(kUser).size(), 1u) << "the stopped game counts as lost";

    log.mayCancel = true;
    session.Start(games, kUser, 1800);
    session.StartGame();
    handler.Call(nullptr);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, uncounted);
    EXPECT_EQ(games.GetResultList(kUser).size(), 1u) << "the cancelled game is taken back";

    // Tournament mode takes the place of Start: no store, user or rating is handed over, yet
    // StartGame then has a game that the handler can stop.
    session.EnterTournamentMode(false);
    session.StartGame();
    handler.Call(nullptr);
    EXPECT_EQ(ui.boxes.size(), 2u) << "the tournament takes its own games' results";

    log.mayCancel = false;
    session.Start(games, kUser, 1800);
    session.StartGame();
    // The closing flag is set while the game runs, so the stop takes the same path as the first
    // one in this test and differs from it just by the missing box.
    feedback.SetClosing(true);
    handler.Call(nullptr);
    EXPECT_EQ(ui.boxes.size(), 2u) << "a program that closes asks nobody";
}

// Destroys a session in the middle of its game and reads the file back into a new store, so the
// loss must have reached the file and not just memory.
TEST(RatedGameTest, AGameClosedMidwayLeavesItsProvisionalLossAndLostStake) {
    ScratchDir folder;
    const SString file = folder.SPath("rating.dat");
    RatedViewLog log;
    {
        RatedResultStore games;
        games.Load(file);
        RatedGame session;
        GiveView(session, log);
        // The last argument turns doubling on for the game, which puts the capital at stake;
        // without it the capital stays as it is.
        session.Start(games, kUser, 1800, true);
        session.StartGame();
        // One doubling makes the stake 2, so the capital read back below is 100 - 2 = 98. Locals
        // are destroyed in reverse order, so the session goes before the store it writes to.
        session.OnDoubling(RatedGame::kEngineDoubled);
    }
    EXPECT_EQ(log.abandoned, 1);
    RatedResultStore read;
    ASSERT_TRUE(read.Load(file));
    const RatedGameStats stats = read.GetStatistics(kUser);
    EXPECT_EQ(stats.losses, 1);
    EXPECT_EQ(stats.capital, 98) << "the doubled stake is lost";
    {
        RatedGame session;
        GiveView(session, log);
        session.Start(read, kUser, 1800);
        session.StartGame();
        // GameOver ends the game before the scope closes, so destroying this session reports
        // nothing and the abandoned count stays at 1.
        ASSERT_TRUE(session.GameOver(PlayQuarnGameKernel::kDraw, false));
    }
    EXPECT_EQ(log.abandoned, 1) << "the game ended";
}

// Between Start and StartGame the session counts as running but has no stored result and no stake,
// so a doubling in this gap has to be ignored rather than saved for later.
TEST(RatedGameTest, ADoublingBeforeTheGameStartsChangesNothing) {
    RatedResultStore games;
    RatedGame session;
    session.Start(games, kUser, 1800, true);
    session.OnDoubling(RatedGame::kUserDoubled);
    EXPECT_EQ(session.GetState(), RatedGame::kIdle);
    EXPECT_TRUE(session.CanDouble()) << "the right stays with the user";
    EXPECT_TRUE(games.GetResultList(kUser).empty()) << "nothing was stored";
    // The stake begins at 1, which shows that the early doubling was not remembered.
    session.StartGame();
    EXPECT_EQ(session.GetState(), RatedGame::kCancellable);
    EXPECT_EQ(session.GetRatedGameState().GetStakeFactor(), 1);
}

// Closed before any doubling: a doubling game has lost its single stake, another game none.
TEST(RatedGameTest, AGameClosedBeforeADoublingLosesOnlyADoublingGamesSingleStake) {
    for (const bool doubling : {true, false}) {
        ScratchDir folder;
        const SString file = folder.SPath("rating.dat");
        {
            RatedResultStore games;
            games.Load(file);
            RatedGame session;
            session.Start(games, kUser, 1800, doubling);
            session.StartGame();
        }
        RatedResultStore read;
        ASSERT_TRUE(read.Load(file));
        const RatedGameStats stats = read.GetStatistics(kUser);
        EXPECT_EQ(stats.losses, 1) << "doubling " << doubling;
        // The provisional loss is counted in both cases; the capital drops just for the doubling
        // game, by its single stake: 100 - 1 = 99.
        EXPECT_EQ(stats.capital, doubling ? 99 : 100) << "doubling " << doubling;
    }
}

TEST(RatedGameTest, TheEnginesOwnRatingBecomesTheFullStrength) {
    EngineStrength strength;
    strength.fullElo = 2400;
    // A rating of 0 means that the engine has none, so it must not overwrite the known strength.
    RatedGame::AddEngineRating(strength, 0);
    EXPECT_EQ(strength.fullElo, 2400) << "an engine without a rating keeps the record's";
    RatedGame::AddEngineRating(strength, 3100);
    EXPECT_EQ(strength.fullElo, 3100);
}

// The colour is settled by Start and can be read before StartGame. One store and one session serve
// all three games, because the alternation depends on the games before.
TEST(RatedGameTest, ColoursAlternateFromWhite) {
    RatedResultStore games;
    RatedGame session;
    std::vector<bool> black;
    for (int game = 0; game < 3; ++game) {
        session.Start(games, kUser, 1800);
        black.push_back(session.IsUserBlack());
        session.StartGame();
        // GameOver is told whether the user is White, the opposite of IsUserBlack, hence the
        // negation.
        ASSERT_TRUE(session.GameOver(PlayQuarnGameKernel::kDraw, !session.IsUserBlack()));
    }
    EXPECT_EQ(black, (std::vector<bool>{false, true, false}));
}

// One way for a rated game to end, with the statistics expected for the user afterwards.
struct EndCase {
    const char* name;
    // 0 means Black won, 1 a draw and 2 White won. It is seen from the board and not from the
    // user, so userWhite is needed to tell a win from a loss.
    int result; // as the game header numbers it
    bool userWhite;
    bool doubling;
    int wins, draws, losses;
    // A win adds the stake, a loss takes it and a draw leaves the capital at 100. With two
    // doublings the stake is 1 * 2 * 2 = 4, giving 104 or 96.
    int capital; // after two doublings with doubling on
};
// GoogleTest finds this function by argument lookup and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionEnd : public ::testing::TestWithParam<EndCase> {};

// Runs the same steps for each case: start, two doublings, end. The doublings are also sent when
// the game was started without doubling, where they must not touch the capital.
TEST_P(SessionEnd, StoresTheUsersResultByColourAndTheStake) {
    const EndCase& c = GetParam();
    RatedResultStore games;
    RatedGame session;
    session.Start(games, kUser, 1800, c.doubling);
    session.StartGame();
    session.OnDoubling(RatedGame::kUserDoubled);
    session.OnDoubling(RatedGame::kEngineDoubled);
    EXPECT_TRUE(session.GameOver(c.result, c.userWhite));
    EXPECT_FALSE(session.IsRunning());
    const RatedGameStats stats = games.GetStatistics(kUser);
    EXPECT_EQ(stats.wins, c.wins);
    EXPECT_EQ(stats.draws, c.draws);
    EXPECT_EQ(stats.losses, c.losses);
    // The average is that of the opponents' ratings, and there is one opponent of 1800.
    EXPECT_EQ(stats.average, 1800);
    EXPECT_EQ(stats.capital, c.capital);
    const std::vector<RatedResult> results = games.GetResultList(kUser);
    ASSERT_EQ(results.size(), 1u) << "the end updates the provisional result";
    // otherColour is true when the user had Black.
    EXPECT_EQ(results[0].otherColour, !c.userWhite);
    // Turns the expected counts into the stored number: a win gives 2 * 1 + 0 = 2, a draw 2 * 0 +
    // 1 = 1 and a loss 0.
    EXPECT_EQ(results[0].result, 2 * c.wins + c.draws);
    EXPECT_EQ(results[0].rating, 1800);
}

// Both colours are tried with both decisive results. For example result 2 with userWhite false is
// a White win against the user's Black: one loss and 100 - 4 = 96. The case names become parts of
// the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Results, SessionEnd,
    ::testing::Values(EndCase{"WhiteWinsWithTheUser", 2, true, true, 1, 0, 0, 104},
                      EndCase{"BlackWinsAgainstTheUsersWhite", 0, true, true, 0, 0, 1, 96},
                      EndCase{"BlackWinsWithTheUser", 0, false, true, 1, 0, 0, 104},
                      EndCase{"WhiteWinsAgainstTheUsersBlack", 2, false, true, 0, 0, 1, 96},
                      EndCase{"Draw", 1, false, true, 0, 1, 0, 100},
                      EndCase{"WithoutDoublingTheCapitalStays", 0, true, false, 0, 0, 1, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RatedGameTest, AGameWithoutResultOrOfATournamentCountsNothing) {
    RatedResultStore games;
    RatedGame session;
    session.Start(games, kUser, 1800);
    session.StartGame();
    // The return value tells whether the game was ended. With kNoResult the session keeps running
    // and still waits for a real result.
    EXPECT_FALSE(session.GameOver(PlayQuarnGameKernel::kNoResult, true));
    EXPECT_TRUE(session.IsRunning()) << "no result ends nothing";

    RatedResultStore untouched;
    RatedGame tournament;
    // The argument gives the user Black. There is no Start, so the colour comes from the
    // tournament and not from the alternation.
    tournament.EnterTournamentMode(true);
    EXPECT_TRUE(tournament.IsTournamentGame());
    EXPECT_TRUE(tournament.IsUserBlack());
    tournament.StartGame();
    // GameOver ends a tournament game and returns true like a rated one, though no store was ever
    // given to the session.
    EXPECT_TRUE(tournament.GameOver(PlayQuarnGameKernel::kWhiteWon, false));
    EXPECT_FALSE(tournament.IsRunning());
    EXPECT_EQ(untouched.GetCount(), 0u) << "the tournament counts its own games";
}

// Plays seven draws against 1500, so the performance equals the opponents' rating and just the
// number of games changes the title.
TEST(RatedGameTest, ABetterTitleIsAnnouncedInQuotes) {
    RatedResultStore games;
    RatedGame session;
    RatedViewLog log;
    GiveView(session, log);
    // Five games earn no title; the sixth earns the lowest, 18; a seventh keeps it.
    for (int game = 1; game <= 7; ++game) {
        session.Start(games, kUser, 1500);
        session.StartGame();
        // The user is passed as White in every game although the colours alternate; a draw scores
        // the same for either colour.
        ASSERT_TRUE(session.GameOver(PlayQuarnGameKernel::kDraw, true));
        EXPECT_EQ(log.awards.size(), game < 6 ? 0u : 1u) << "game " << game;
    }
    // The view receives the finished text with its quotes already around the title, so it has
    // nothing to add when it shows it.
    EXPECT_EQ(log.awards[0], "\"" + std::string(GetRatedTitleText(18).GetStr()) + "\"");
    EXPECT_EQ(session.GetUserStatistics().title, 18);
    EXPECT_EQ(session.GetUserPerformance(), 1500);
}

// The kernel's serious game, without window and without engine; the fixture is the window's
// end of the game.
class KernelSeriousGame : public QuarnKernelTest, public SeriousGameEnd {
protected:
    // Starts the rated game inside the kernel's own session and then registers the fixture for the
    // end callback. The board is not touched, so a test that has already played moves calls
    // NewGame first.
    void Start() {
        kernel->GetSeriousGameSession().Start(games, kUser, 1800);
        kernel->GetSeriousGameSession().StartGame();
        kernel->SetSeriousGameEnd(this);
    }
    // The window ends its serious mode while the session still runs.
    void SeriousGameEnded() override { endings.push_back(kernel->IsSeriousGameRunning()); }

    // As a member of the derived fixture the store is destroyed before the base's kernel. That is
    // no problem because TearDown resets the kernel first, so its session is gone while the store
    // still exists.
    RatedResultStore games;
    // One entry per end callback, holding whether the session was still running at that moment.
    std::vector<bool> endings;
};

// Checks both the order and the number of calls: the callback comes once and while the session
// still runs, and the session has ended by the time UserResigns returns.
TEST_F(KernelSeriousGame, TheResignedGameEndsTheSeriousModeOnceAndIsCounted) {
    Start();
    EXPECT_TRUE(kernel->IsSeriousGameRunning());
    EXPECT_FALSE(kernel->MayEngineMove()) << "no coaching during a rated game";
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    kernel->UserResigns();
    EXPECT_EQ(endings, std::vector<bool>{true});
    EXPECT_FALSE(kernel->IsSeriousGameRunning());
    const RatedGameStats stats = games.GetStatistics(kUser);
    EXPECT_EQ(stats.losses, 1);
    EXPECT_EQ(stats.wins + stats.draws, 0);
    ASSERT_EQ(games.GetResultList(kUser).size(), 1u);
    EXPECT_FALSE(games.GetResultList(kUser)[0].otherColour) << "the user played White";

    // The next game of the window is no rated game: its end calls and counts nothing.
    kernel->NewGame();
    // The fixture is still registered as the end callback here, so the unchanged counts show that
    // the kernel calls it for rated games and not for every finished game.
    ASSERT_TRUE(UserPlays("d2d4"));
    ASSERT_TRUE(EnginePlays("d7d5"));
    kernel->UserResigns();
    EXPECT_EQ(endings.size(), 1u);
    EXPECT_EQ(games.GetResultList(kUser).size(), 1u);
}

// The engine makes the first move, so the user has Black, although a first rated game gives the
// user White by the alternation. The stored colour therefore has to follow the game as it was
// played.
TEST_F(KernelSeriousGame, ADrawnGameCountsForTheUsersBlack) {
    Start();
    ASSERT_TRUE(EnginePlays("e2e4"));
    ASSERT_TRUE(UserPlays("e7e5"));
    kernel->EngineAcceptsDraw();
    ASSERT_EQ(kernel->GetResult(), PlayQuarnGameKernel::kDraw);
    EXPECT_EQ(games.GetStatistics(kUser).draws, 1);
    ASSERT_EQ(games.GetResultList(kUser).size(), 1u);
    EXPECT_TRUE(games.GetResultList(kUser)[0].otherColour);
}

// Loading a finished game during a rated one must not pass the loaded result to the session, or
// the user would be credited with somebody else's game.
TEST_F(KernelSeriousGame, TheResultOfALoadedGameIsNotTheRatedGames) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5 g1f3"));
    // This is a copy, so it keeps the three moves when NewGame clears the kernel's board.
    RZGame stored = kernel->GetGame();
    stored.header.SetResult(PlayQuarnGameKernel::kWhiteWon);
    kernel->NewGame();
    Start();
    kernel->SetGame(stored);
    EXPECT_TRUE(endings.empty());
    EXPECT_TRUE(kernel->IsSeriousGameRunning());
    ASSERT_EQ(games.GetResultList(kUser).size(), 1u) << "only the provisional loss";
    EXPECT_EQ(games.GetResultList(kUser)[0].result, 0);
}

// Goes through three rated games: one past the limit of two plies, one committed by a doubling
// before any move, and one cancelled after a single ply.
TEST_F(KernelSeriousGame, CancellingIsAllowedBeforeTheSecondPlyAndTakesTheGameBack) {
    Start();
    EXPECT_TRUE(kernel->CanCancelSeriousGame());
    ASSERT_TRUE(UserPlays("e2e4"));
    EXPECT_TRUE(kernel->CanCancelSeriousGame());
    ASSERT_TRUE(EnginePlays("e7e5"));
    EXPECT_FALSE(kernel->CanCancelSeriousGame()) << "two plies played";

    // A new game and a new start leave the unfinished game behind with its provisional loss, which
    // is why it is still in the count at the end.
    kernel->NewGame();
    Start();
    kernel->GetSeriousGameSession().OnDoubling(RatedGame::kEngineDoubled);
    EXPECT_FALSE(kernel->CanCancelSeriousGame()) << "a doubling commits the game";

    kernel->NewGame();
    Start();
    ASSERT_TRUE(UserPlays("e2e4"));
    kernel->CancelSeriousGame();
    EXPECT_FALSE(kernel->IsSeriousGameRunning());
    EXPECT_FALSE(kernel->CanCancelSeriousGame());
    // The board game can go on after the cancel, but its end is no longer a rated one: resigning
    // neither calls back nor stores a loss.
    ASSERT_TRUE(EnginePlays("e7e5"));
    kernel->UserResigns();
    EXPECT_TRUE(endings.empty()) << "a cancelled game has no end callback";
    EXPECT_EQ(games.GetResultList(kUser).size(), 2u)
        << "the two games left unfinished count as lost, the cancelled one not";
}

// The rated game's level: the blitz clock of the window, the engine limited to the chosen Elo,
// and the blitz level again once the game is over, however it ends.
class KernelRatedLevel : public KernelSeriousGame {
protected:
    // The base SetUp creates the kernel, so it has to run before the level can be set.
    void SetUp() override {
        KernelSeriousGame::SetUp();
        // Times are in hundredths of a second, as kHour further down shows with 360000 for an
        // hour, so 30000 is five minutes for the rest of the game without increment.
        const TimeControl blitz[2] = {{30000, 0, TimeControl::kRestOfGame, TimeControl::Blitz},
                                      {30000, 0, TimeControl::kRestOfGame, TimeControl::Blitz}};
        kernel->GetQuarnLevel().SetTimeControl(blitz);
    }
    // Looks at the window's level and at the kernel's own one, since a reset of the first alone
    // would leave the kernel playing at the rated level.
    void ExpectBlitzAgain() {
        EXPECT_TRUE(kernel->GetQuarnLevel().IsBlitz());
        EXPECT_TRUE(kernel->GetLevel().IsBlitz()) << "the kernel's own level follows";
    }
    // Gives the settings that the kernel would hand to an engine, so the level can be checked
    // without a search. The pointer may be empty if the kernel fills in nothing.
    std::unique_ptr<ChessEngine64::SearchSettings> EnginesLevel() {
        std::unique_ptr<ChessEngine64::SearchSettings> copy;
        kernel->CopyLevelForEngine(copy);
        return copy;
    }
};

TEST_F(KernelRatedLevel, TheEngineSearchesAtTheChosenEloOnTheBlitzClockUntilTheResult) {
    // The rated level is chosen before the session starts, as the rated games below do too; Start
    // itself does not select it.
    kernel->GetPlayLevel().UseRated(1650);
    Start();
    EXPECT_EQ(kernel->GetLevel().Kind, ChessEngine64::kLevelRatedElo);
    EXPECT_EQ(kernel->GetLevel().ActivePeriods[0].time, 30000) << "the clock stays the blitz's";
    const std::unique_ptr<ChessEngine64::SearchSettings> searched = EnginesLevel();
    ASSERT_TRUE(searched);
    EXPECT_EQ(searched->Kind, ChessEngine64::kLevelRatedElo);
    EXPECT_EQ(searched->EloLimiterData.TargetElo, 1650);
    EXPECT_FALSE(searched->EloLimiterData.SkipDepthLimit)
        << "without an engine of its own limit the depth of the Elo limits the search";
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    kernel->UserResigns();
    ExpectBlitzAgain();
    EXPECT_EQ(EnginesLevel()->Kind, ChessEngine64::kLevelTimeControl);
}

// A cancel makes no end callback, so the return to blitz can't depend on that callback and is
// checked separately here.
TEST_F(KernelRatedLevel, ACancelledGameLeavesTheRatedLevelToo) {
    kernel->GetPlayLevel().UseRated(1400);
    Start();
    kernel->CancelSeriousGame();
    ExpectBlitzAgain();
}

// The clock of a running rated game: a dialog over the game that holds it (as the coach's
// questions do) keeps both sides' times however long it stays, and only the hold's release
// lets it run again, not a plain resume; the user's stop leaves the clock standing; the time
// source moves on by an hour each time.
TEST_F(KernelRatedLevel, TheClockHoldsUnderADialogAndStandsAfterTheStop) {
    constexpr std::int64_t kHour = 360000;
    kernel->GetPlayLevel().UseRated(1800);
    Start();
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    ChessClock& clock = kernel->GetClock();
    kernel->StartClock(false);
    ASSERT_FALSE(kernel->IsClockStopped()) << "the user's turn is timed";
    ticks.Advance(1000);
    // Advancing the source alone changes no reading that the test relies on; Tick lets the clock
    // take up the time passed, so each Advance is followed by one.
    clock.Tick();
    ASSERT_EQ(clock.GetElapsed(), 1000);

    // An hour is twelve times the five minutes of the blitz clock, so any leak of the held time
    // would show clearly in the elapsed time.
    kernel->HoldClock();
    ticks.Advance(kHour);
    clock.Tick();
    EXPECT_EQ(clock.GetElapsed(), 1000) << "the clock ran on under the dialog";
    kernel->ResumeClock();
    ticks.Advance(kHour);
    clock.Tick();
    EXPECT_EQ(clock.GetElapsed(), 1000) << "a plain resume let a held clock run";
    // The release is enough to set the clock going, without another resume. Neither of the two
    // held hours is added: 1000 + 100 = 1100.
    kernel->ReleaseClockHold();
    ticks.Advance(100);
    clock.Tick();
    EXPECT_EQ(clock.GetElapsed(), 1100) << "the clock goes on where the dialog held it";

    kernel->CancelSeriousGame();
    EXPECT_TRUE(kernel->IsClockStopped());
    // Read after the cancel, so the comparison below covers just the time that passes once the
    // clock has been stopped.
    const std::int32_t stopped = clock.GetElapsed();
    ticks.Advance(kHour);
    clock.Tick();
    EXPECT_EQ(clock.GetElapsed(), stopped) << "the clock ran on after the stop";
}

TEST_F(KernelRatedLevel, TheUsersDoublingDoublesTheStakeOnceAndCommitsTheGame) {
    ChessEngine64::EngineWrapper engine;
    // The kernel keeps a pointer to this local engine, and the local dies before TearDown resets
    // the kernel. The test therefore takes the engine away again at its end.
    kernel->SetOpponentEngine(&engine);
    kernel->GetPlayLevel().UseRated(1800);
    Start();
    ASSERT_TRUE(UserPlays("e2e4"));
    kernel->UserDoubles();
    // A reference into the session, so the same variable shows the factor after the second attempt
    // as well.
    const RatedGameState& stake = kernel->GetSeriousGameSession().GetRatedGameState();
    EXPECT_EQ(stake.GetStakeFactor(), 2);
    ASSERT_FALSE(Shown().empty());
    // Searches for the message inside the latest box, so the box may carry further text around it.
    EXPECT_NE(Shown().back().find(Message(PlayQuarnGameKernel::kDoublingAcceptedMessage)),
              std::string::npos);
    // Just one ply has been played, so without the doubling the game could still be cancelled.
    EXPECT_FALSE(kernel->CanCancelSeriousGame()) << "a doubled game counts";

    kernel->UserDoubles();
    EXPECT_EQ(stake.GetStakeFactor(), 2) << "the user doubles once a game";
    EXPECT_NE(Shown().back().find(Message(PlayQuarnGameKernel::kDoublingRefusedNowMessage)),
              std::string::npos);
    kernel->SetOpponentEngine(nullptr);
}

// An engine is set and a rated game runs as in the test before; the one thing left out is
// UseRated. The request then leaves the stake at 1 and does not commit the game.
TEST_F(KernelRatedLevel, NoDoublingOutsideTheRatedLevel) {
    ChessEngine64::EngineWrapper engine;
    kernel->SetOpponentEngine(&engine);
    Start();
    kernel->UserDoubles();
    EXPECT_EQ(kernel->GetSeriousGameSession().GetRatedGameState().GetStakeFactor(), 1);
    EXPECT_TRUE(kernel->CanCancelSeriousGame());
    kernel->SetOpponentEngine(nullptr);
}

} // namespace
} // namespace quarntest

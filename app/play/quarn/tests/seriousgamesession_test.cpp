// The rated game against the engine: the session's states, what its end counts in the user's
// record in rated games (colour, result, rating, average, title and the award of a risen title),
// and the product kernel's serious game from its start to the counted result, its end callback
// and its cancel, its level limited to the chosen Elo and the user's doubling.
#include "app/engines/enginewrapper.h"
#include "app/play/quarn/quarnsearchsettings.h"
#include "app/play/quarn/ratedgames.h"
#include "app/play/quarn/seriousgamesession.h"
#include "app/play/quarn/tests/quarntesthelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quarntest {
namespace {

// Drives rated games in two layers that share one kind of record, looked up by the user's name.
// The first tests call a SeriousGameSession directly: Start hands it the record and the opponent's
// rating, StartGame makes the game cancellable, and Finish or Cancel ends it. The kernel fixtures
// reach such a session through played moves, resignation and draw, and collect the end callbacks.
// The parameter tables hold score and title cases; the score cases build on a first game that sets
// the user's rating.
const SString kUser("Lindqvist M");

// The order matters: StartGame before Start changes nothing, and after Start it moves the session
// to kCancellable, from where the first doubling leads to kCommitted.
TEST(SeriousGameSessionTest, RunsFromStartToCancelAndADoublingCommitsTheGame) {
    RatedGames games;
    SeriousGameSession session;
    EXPECT_FALSE(session.IsRunning());
    EXPECT_FALSE(session.AllowsDoubling());
    session.StartGame();
    EXPECT_EQ(session.GetState(), SeriousGameSession::kIdle) << "no game without a session";

    session.Start(games, kUser, 1800);
    EXPECT_TRUE(session.IsRunning());
    session.StartGame();
    EXPECT_EQ(session.GetState(), SeriousGameSession::kCancellable);
    EXPECT_TRUE(session.AllowsDoubling());

    EXPECT_EQ(session.GetRatedGameState().GetStakeFactor(), 1);
    // The stake becomes 2 here, and the engine's doubling below takes it to 2 * 2 = 4. The user's
    // right to double is used up by then, the engine's is not.
    session.OnDoubling(SeriousGameSession::kUserDoubled);
    EXPECT_EQ(session.GetState(), SeriousGameSession::kCommitted);
    EXPECT_EQ(session.GetRatedGameState().GetDoublingMarks(), SeriousGameSession::kUserDoubled);
    EXPECT_FALSE(session.AllowsDoubling()) << "the user doubles once per game";
    session.OnDoubling(SeriousGameSession::kEngineDoubled);
    EXPECT_EQ(session.GetRatedGameState().GetStakeFactor(), 4) << "each doubling doubles";

    // Cancel on the session itself works even after a doubling has committed the game; whether the
    // user may still cancel is a question for the kernel's CanCancelSeriousGame.
    session.Cancel();
    EXPECT_FALSE(session.IsRunning());
    EXPECT_FALSE(session.GetRatedGameState().IsActive());
    EXPECT_EQ(session.GetState(), SeriousGameSession::kIdle);
    EXPECT_FALSE(session.Finish(PlayQuarnGameKernel::kWhiteWon, true)) << "cancelled: no count";
    EXPECT_TRUE(games.GetResultList(kUser).empty());
}

TEST(SeriousGameSessionTest, ItsCancelHandlerCancelsARunningSessionOnly) {
    RatedGames games;
    SeriousGameSession session;
    int cancels = 0;
    session.cancelled = [&] { ++cancels; };
    // The handler is taken before any game starts and stays usable, as it goes by the session's
    // state when called: 0 for an idle session, 1 once it has cancelled a running one.
    const Link handler = session.GetCancelHandler();
    EXPECT_EQ(handler.Call(nullptr), 0) << "nothing runs";
    EXPECT_EQ(cancels, 0);
    session.Start(games, kUser, 1800);
    session.StartGame();
    EXPECT_EQ(handler.Call(nullptr), 1);
    EXPECT_FALSE(session.IsRunning());
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(games.GetResultList(kUser).empty());
}

TEST(SeriousGameSessionTest, OnlyASessionGoingWhileItRunsReleasesWhatItHolds) {
    RatedGames games;
    int released = 0;
    {
        // The inner block destroys the session before the counter is read, since its end of life
        // is what may call abandoned.
        SeriousGameSession session;
        session.abandoned = [&] { ++released; };
        session.Start(games, kUser, 1800);
        session.StartGame();
        ASSERT_TRUE(session.Finish(PlayQuarnGameKernel::kDraw, true));
    }
    EXPECT_EQ(released, 0) << "the game ended";
    {
        SeriousGameSession session;
        session.abandoned = [&] { ++released; };
        session.Start(games, kUser, 1800);
        session.StartGame();
    }
    EXPECT_EQ(released, 1);
}

TEST(SeriousGameSessionTest, TheEnginesOwnRatingBecomesTheFullStrength) {
    EngineStrength strength;
    strength.fullElo = 2400;
    SeriousGameSession::AddEngineRating(strength, 0);
    EXPECT_EQ(strength.fullElo, 2400) << "an engine without a rating keeps the record's";
    SeriousGameSession::AddEngineRating(strength, 3100);
    EXPECT_EQ(strength.fullElo, 3100);
}

struct EndCase {
    const char* name;
    // 0 is a Black win, 1 a draw and 2 a White win, whichever side the user has.
    int result; // as the game header numbers it
    bool userWhite;
    int wins, draws, losses;
    // True when the user plays Black.
    bool otherColour;
    int ratingChange; // against an opponent of the user's rating
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionEnd : public ::testing::TestWithParam<EndCase> {};

// The second game of a user rated 1800 against an engine of 1800: the first game (a draw)
// placed the user at the engine's rating.
TEST_P(SessionEnd, CountsTheUsersScoreByColour) {
    const EndCase& c = GetParam();
    RatedGames games;
    SeriousGameSession session;
    session.Start(games, kUser, 1800);
    session.StartGame();
    ASSERT_TRUE(session.Finish(PlayQuarnGameKernel::kDraw, true));
    // An ASSERT because the later rating check is a difference from this value: another start
    // would make every ratingChange in the table wrong.
    ASSERT_EQ(games.GetStats(kUser).rating, 1800);

    session.Start(games, kUser, 1800);
    session.StartGame();
    EXPECT_TRUE(session.Finish(c.result, c.userWhite));
    EXPECT_FALSE(session.IsRunning());
    const RatedGameStats stats = games.GetStats(kUser);
    EXPECT_EQ(stats.wins, c.wins);
    EXPECT_EQ(stats.draws, 1 + c.draws);
    EXPECT_EQ(stats.losses, c.losses);
    EXPECT_EQ(stats.rating, 1800 + c.ratingChange);
    EXPECT_EQ(stats.average, 1800);
    const std::vector<RatedResult> results = games.GetResultList(kUser);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].otherColour, c.otherColour);
    // The record stores the user's score in half points, not the header's number: a win is 2, a
    // draw 1, a loss 0. For BlackWinsWithTheUser the header says 0, yet 2 * 1 + 0 = 2 is stored.
    EXPECT_EQ(results[1].result, 2 * c.wins + c.draws);
    EXPECT_EQ(results[1].rating, stats.rating);
}

// The four decisive rows pair each winner with each colour of the user, so a score counted for
// White instead of for the user fails in the Black rows. Against an equal rating a draw moves
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Results, SessionEnd,
    ::testing::Values(EndCase{"WhiteWinsWithTheUser", 2, true, 1, 0, 0, false, 10},
                      EndCase{"BlackWinsAgainstTheUsersWhite", 0, true, 0, 0, 1, false, -10},
                      EndCase{"BlackWinsWithTheUser", 0, false, 1, 0, 0, true, 10},
                      EndCase{"WhiteWinsAgainstTheUsersBlack", 2, false, 0, 0, 1, true, -10},
                      EndCase{"Draw", 1, false, 0, 1, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeriousGameSessionTest, AGameWithoutResultOrOfATournamentCountsNothing) {
    RatedGames games;
    SeriousGameSession session;
    session.Start(games, kUser, 1800);
    session.StartGame();
    EXPECT_FALSE(session.Finish(PlayQuarnGameKernel::kNoResult, true));
    EXPECT_TRUE(session.IsRunning()) << "no result ends nothing";

    // The flag is set in the middle of the running game and holds for its end: Finish still
    // returns true and closes the session, and only the entry in the record is left out.
    session.SetTournamentGame(true);
    EXPECT_TRUE(session.Finish(PlayQuarnGameKernel::kWhiteWon, true));
    EXPECT_FALSE(session.IsRunning());
    EXPECT_TRUE(games.GetResultList(kUser).empty()) << "the tournament counts its own games";
}

TEST(SeriousGameSessionTest, ARisenTitleIsAnnouncedInQuotesButNotTheFirstPlacing) {
    RatedGames games;
    SeriousGameSession session;
    std::vector<std::string> awards;
    session.showAward = [&](const SString& text) { awards.push_back(text.GetStr()); };
    // A first draw against 2190 places the user there (expert): a placing, no award.
    session.Start(games, kUser, 2190);
    session.StartGame();
    ASSERT_TRUE(session.Finish(PlayQuarnGameKernel::kDraw, true));
    ASSERT_EQ(games.GetStats(kUser).rating, 2190);
    EXPECT_EQ(games.GetStats(kUser).title, 16);
    EXPECT_TRUE(awards.empty());
    // A win with Black reaches 2200: master.
    session.Start(games, kUser, 2190);
    session.StartGame();
    // The win adds 10 to 2190 and lands exactly on 2200, the first rating of title 17.
    ASSERT_TRUE(session.Finish(PlayQuarnGameKernel::kBlackWon, false));
    ASSERT_EQ(games.GetStats(kUser).rating, 2200);
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0], "\"" + std::string(GetRatedTitleText(17).GetStr()) + "\"");
    // A loss lowers the title again without an award.
    session.Start(games, kUser, 2190);
    session.StartGame();
    ASSERT_TRUE(session.Finish(PlayQuarnGameKernel::kWhiteWon, false));
    EXPECT_EQ(games.GetStats(kUser).title, 16);
    EXPECT_EQ(awards.size(), 1u);
}

TEST(RatedGamesTest, AveragesTheOpponentsAndIgnoresAnUnknownResult) {
    RatedGames games;
    games.AddResult(kUser, 2, false, 1700);
    const RatedGameStats after = games.AddResult(kUser, 1, true, 1900);
    EXPECT_EQ(after.average, 1800);
    EXPECT_EQ(after.wins, 1);
    EXPECT_EQ(after.draws, 1);
    // 1700 after the first game, then a draw against a stronger opponent gains.
    EXPECT_GT(after.rating, 1700);
    // 5 is outside 0 to 2, so nothing is stored and the current stats come back; the opponent's
    // 2500 must not reach the rating either.
    const RatedGameStats same = games.AddResult(kUser, 5, false, 2500);
    EXPECT_EQ(same.wins + same.draws + same.losses, 2);
    EXPECT_EQ(same.rating, after.rating);
    EXPECT_EQ(games.GetResultList(kUser).size(), 2u);
}

struct TitleCase {
    const char* name;
    int rating;
    int title;
};
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.name;
}

class RatingTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(RatingTitle, FollowsTheRatingBands) {
    EXPECT_EQ(RatedTitleForRating(GetParam().rating), GetParam().title);
}

// Most rows sit at the edges of the bands. The low grades fit steps of 40 points from 1000: 1040
// gives 40 / 40 = 1 and 1599 gives 599 / 40 = 14, rounded down. The row below 1000 stays at 0 and
// the one far above 2400 at 18.
INSTANTIATE_TEST_SUITE_P(
    Bands, RatingTitle,
    ::testing::Values(TitleCase{"FarBelowTheFirstGrade", 400, 0}, TitleCase{"FirstGrade", 1000, 0},
                      TitleCase{"SecondGrade", 1040, 1}, TitleCase{"HighestGrade", 1599, 14},
                      TitleCase{"ClubPlayer", 1600, 15}, TitleCase{"JustBelowExpert", 1999, 15},
                      TitleCase{"Expert", 2000, 16}, TitleCase{"Master", 2200, 17},
                      TitleCase{"Grandmaster", 2400, 18}, TitleCase{"FarAbove", 3500, 18}),
    [](const auto& info) { return std::string(info.param.name); });

// The kernel's serious game, without window and without engine.
class KernelSeriousGame : public QuarnKernelTest {
protected:
    // The user's colour is not set here; it follows from who plays the first move afterwards. The
    // callback stays on the kernel after the session ends, so a wrong call in a later unrated game
    // would show in endings.
    void Start() {
        kernel->GetSeriousGameSession().Start(games, kUser, 1800);
        kernel->GetSeriousGameSession().StartGame();
        kernel->seriousGameEnded = [this] {
            // The window ends its serious mode while the session still runs.
            endings.push_back(kernel->IsSeriousGameRunning());
        };
    }

    RatedGames games;
    std::vector<bool> endings;
};

TEST_F(KernelSeriousGame, TheResignedGameEndsTheSeriousModeOnceAndIsCounted) {
    Start();
    EXPECT_TRUE(kernel->IsSeriousGameRunning());
    EXPECT_FALSE(kernel->MayEngineMove()) << "no coaching during a rated game";
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    kernel->UserResigns();
    // Exactly one call, made while the session still runs; the next line finds it ended. Ending
    // the session before the callback would put false here.
    EXPECT_EQ(endings, std::vector<bool>{true});
    EXPECT_FALSE(kernel->IsSeriousGameRunning());
    const RatedGameStats stats = games.GetStats(kUser);
    EXPECT_EQ(stats.losses, 1);
    EXPECT_EQ(stats.wins + stats.draws, 0);
    ASSERT_EQ(games.GetResultList(kUser).size(), 1u);
    EXPECT_FALSE(games.GetResultList(kUser)[0].otherColour) << "the user played White";

    // The next game of the window is no rated game: its end calls and counts nothing.
    kernel->NewGame();
    ASSERT_TRUE(UserPlays("d2d4"));
    ASSERT_TRUE(EnginePlays("d7d5"));
    kernel->UserResigns();
    EXPECT_EQ(endings.size(), 1u);
    EXPECT_EQ(games.GetResultList(kUser).size(), 1u);
}

TEST_F(KernelSeriousGame, ADrawnGameCountsForTheUsersBlack) {
    Start();
    ASSERT_TRUE(EnginePlays("e2e4"));
    ASSERT_TRUE(UserPlays("e7e5"));
    kernel->EngineAcceptsDraw();
    ASSERT_EQ(kernel->GetResult(), PlayQuarnGameKernel::kDraw);
    EXPECT_EQ(games.GetStats(kUser).draws, 1);
    ASSERT_EQ(games.GetResultList(kUser).size(), 1u);
    EXPECT_TRUE(games.GetResultList(kUser)[0].otherColour);
}

TEST_F(KernelSeriousGame, TheResultOfALoadedGameIsNotTheRatedGames) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5 g1f3"));
    // The game is copied before NewGame replaces the kernel's, and its result is put into the
    // header by hand, as no move on the board ended it.
    RZGame stored = kernel->GetGame();
    stored.header.SetResult(PlayQuarnGameKernel::kWhiteWon);
    kernel->NewGame();
    Start();
    kernel->SetGame(stored);
    EXPECT_TRUE(endings.empty());
    EXPECT_TRUE(games.GetResultList(kUser).empty());
}

TEST_F(KernelSeriousGame, CancellingIsAllowedBeforeTheSecondPlyAndCountsNothing) {
    Start();
    EXPECT_TRUE(kernel->CanCancelSeriousGame());
    ASSERT_TRUE(UserPlays("e2e4"));
    EXPECT_TRUE(kernel->CanCancelSeriousGame());
    ASSERT_TRUE(EnginePlays("e7e5"));
    EXPECT_FALSE(kernel->CanCancelSeriousGame()) << "two plies played";

    kernel->NewGame();
    Start();
    // No move has been played in this game, so the doubling alone is what forbids the cancel.
    kernel->GetSeriousGameSession().OnDoubling(SeriousGameSession::kEngineDoubled);
    EXPECT_FALSE(kernel->CanCancelSeriousGame()) << "a doubling commits the game";

    kernel->NewGame();
    Start();
    ASSERT_TRUE(UserPlays("e2e4"));
    kernel->CancelSeriousGame();
    EXPECT_FALSE(kernel->IsSeriousGameRunning());
    EXPECT_FALSE(kernel->CanCancelSeriousGame());
    // The game goes on after the cancel. The callback from Start is still in place, so the empty
    // endings below show that the kernel does not call it for a session already ended.
    ASSERT_TRUE(EnginePlays("e7e5"));
    kernel->UserResigns();
    EXPECT_TRUE(endings.empty()) << "a cancelled game has no end callback";
    EXPECT_TRUE(games.GetResultList(kUser).empty());
}

// The rated game's level: the blitz clock of the window, the engine limited to the chosen Elo,
// and the blitz level again once the game is over, however it ends.
class KernelRatedLevel : public KernelSeriousGame {
protected:
    // The base comes first because it provides the kernel. The blitz control set here is what the
    // level has to return to when the rated game is over.
    void SetUp() override {
        KernelSeriousGame::SetUp();
        const TimeControl blitz[2] = {{30000, 0, TimeControl::kRestOfGame, TimeControl::Blitz},
                                      {30000, 0, TimeControl::kRestOfGame, TimeControl::Blitz}};
        kernel->GetQuarnLevel().SetTimeControl(blitz);
    }
    // The level is read in two places and both must return; checking one could miss the other
    // still limited.
    void ExpectBlitzAgain() {
        EXPECT_TRUE(kernel->GetQuarnLevel().IsBlitz());
        EXPECT_TRUE(kernel->GetLevel().IsBlitz()) << "the kernel's own level follows";
    }
    std::unique_ptr<ChessEngine64::SearchSettings> EnginesLevel() {
        std::unique_ptr<ChessEngine64::SearchSettings> copy;
        kernel->CopyLevelForEngine(copy);
        return copy;
    }
};

TEST_F(KernelRatedLevel, TheEngineSearchesAtTheChosenEloOnTheBlitzClockUntilTheResult) {
    // The rated level changes the kind of the level and keeps its periods, which is why the blitz
    // time of 30000 can still be read from it below.
    kernel->UseRatedLevel(1650);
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

TEST_F(KernelRatedLevel, ACancelledGameLeavesTheRatedLevelToo) {
    kernel->UseRatedLevel(1400);
    Start();
    kernel->CancelSeriousGame();
    ExpectBlitzAgain();
}

TEST_F(KernelRatedLevel, TheUsersDoublingDoublesTheStakeOnceAndCommitsTheGame) {
    ChessEngine64::EngineWrapper engine;
    kernel->SetOpponentEngine(&engine);
    kernel->UseRatedLevel(1800);
    Start();
    ASSERT_TRUE(UserPlays("e2e4"));
    // The stake goes from 1 to 2 and the game is committed after a single ply, where the ply count
    // alone would still allow a cancel.
    kernel->UserDoubles();
    const RatedGameState& stake = kernel->GetSeriousGameSession().GetRatedGameState();
    EXPECT_EQ(stake.GetStakeFactor(), 2);
    ASSERT_FALSE(Shown().empty());
    EXPECT_NE(Shown().back().find(Message(PlayQuarnGameKernel::kDoublingAcceptedMessage)),
              std::string::npos);
    EXPECT_FALSE(kernel->CanCancelSeriousGame()) << "a doubled game counts";

    kernel->UserDoubles();
    EXPECT_EQ(stake.GetStakeFactor(), 2) << "the user doubles once a game";
    EXPECT_NE(Shown().back().find(Message(PlayQuarnGameKernel::kDoublingRefusedNowMessage)),
              std::string::npos);
    kernel->SetOpponentEngine(nullptr);
}

TEST_F(KernelRatedLevel, NoDoublingOutsideTheRatedLevel) {
    ChessEngine64::EngineWrapper engine;
    kernel->SetOpponentEngine(&engine);
    // No UseRatedLevel comes before this, so the level is still blitz. The refused doubling must
    // leave both the stake of 1 and the right to cancel.
    Start();
    kernel->UserDoubles();
    EXPECT_EQ(kernel->GetSeriousGameSession().GetRatedGameState().GetStakeFactor(), 1);
    EXPECT_TRUE(kernel->CanCancelSeriousGame());
    // The kernel has to let go of the wrapper before this local goes out of scope.
    kernel->SetOpponentEngine(nullptr);
}

} // namespace
} // namespace quarntest

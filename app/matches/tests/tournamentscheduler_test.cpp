// The schedules and pairings of engine tournaments: the round robin, gauntlet, knockout and
// Swiss rounds, their next rounds from stored results, and the games written to a database.
#include "app/matches/tournamentscheduler.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Reduces a schedule to its (white, black) positions in list order, so one comparison checks the
// pairings, the colours and the order of the games together. Rounds, sub-rounds and days are lost
// here and need checks of their own.
Pairs WhiteBlack(const std::vector<ScheduledGame>& games) {
    Pairs pairs;
    for (const ScheduledGame& game : games)
        pairs.emplace_back(game.white, game.black);
    return pairs;
}

// Builds a field in which list position and seed agree: ratings fall by 10 from 2800, so position
// 0 is the strongest. Participants and ratings are parallel lists and must grow together.
TournamentSetup Field(int n, int cycles) {
    TournamentSetup setup;
    for (int i = 0; i < n; ++i) {
        setup.participants.emplace_back(SString(("Engine" + std::to_string(i)).c_str()),
                                        SString("X"));
        setup.ratings.push_back(2800 - 10 * i);
    }
    setup.tournament = RZTournament(SString("Engines Cup"), SString("Home"), 2026u * 512u + 65u);
    setup.cycles = cycles;
    return setup;
}

// Neighbours in the list play each other: for 8 that is 0-7, 4-3, 2-5 and 6-1. If the better seed
// wins each time, 0-3 and 2-1 follow, and 0 and 1 meet only in the final. A field of 6 is filled
// up to 8 places, and a single participant has no bracket.
TEST(KnockoutBracketTest, SeedsMeetAsLateAsPossible) {
    EXPECT_EQ(TournamentScheduler::KnockoutBracket(8), (std::vector<int>{0, 7, 4, 3, 2, 5, 6, 1}));
    EXPECT_EQ(TournamentScheduler::KnockoutBracket(2), (std::vector<int>{0, 1}));
    EXPECT_EQ(TournamentScheduler::KnockoutBracket(6).size(), 8u);
    EXPECT_TRUE(TournamentScheduler::KnockoutBracket(1).empty());
}

// The result lists positions, not ratings. In the first case 2300 stands at position 3 and 2100 at
// 1, then the two ratings of 2000 follow as 0 and 2, in their list order.
TEST(RatingOrderTest, HighestFirstAndEqualRatingsKeepListOrder) {
    EXPECT_EQ(TournamentScheduler::RatingOrder({2000, 2100, 2000, 2300}),
              (std::vector<int>{3, 1, 0, 2}));
    EXPECT_EQ(TournamentScheduler::RatingOrder({2, 1, 2, 3}), (std::vector<int>{3, 0, 2, 1}));
}

// How many games each kind schedules in its first call.
struct CountCase {
    // Also becomes the last part of the generated test's name, so it must be unique in the suite
    // and hold only characters that GoogleTest allows there.
    const char* name;
    int kind; // 0 round robin, 1 gauntlet, 2 knockout, 3 Swiss
    int players;
    int cycles;
    std::size_t games;
};

// GoogleTest finds this overload through the type of its argument and prints the case's name
// instead of its raw bytes.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

class ScheduleCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ScheduleCountTest, GamesOfTheFirstCall) {
    const CountCase& c = GetParam();
    const TournamentSetup setup = Field(c.players, c.cycles);
    std::vector<ScheduledGame> games;
    switch (c.kind) {
    case 0:
        games = TournamentScheduler::RoundRobinGames(setup);
        break;
    case 1:
        games = TournamentScheduler::GauntletGames(c.players, c.cycles);
        break;
    case 2:
        games = TournamentScheduler::KnockoutFirstRoundGames(setup.ratings, c.cycles);
        break;
    // The Swiss call takes no cycle count, because it schedules one round only; the cycles of such
    // a case do not change the expected number.
    default:
        games = TournamentScheduler::SwissFirstRoundGames(setup.ratings);
    }
    EXPECT_EQ(games.size(), c.games);
    for (const ScheduledGame& game : games)
        EXPECT_NE(game.white, game.black);
}

// Four players have 6 pairings, twice over 12; five have 10. The gauntlet gives 3 opponents two
// games each. Six knockout players in a bracket of 8 leave two byes and two matches, while eight
// play 4 matches of 2 games. Five Swiss players make two games and one bye.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ScheduleCountTest,
    ::testing::Values(CountCase{"RoundRobin4x2", 0, 4, 2, 12},
                      CountCase{"RoundRobin5WithByes", 0, 5, 1, 10},
                      CountCase{"Gauntlet3x2", 1, 4, 2, 6}, CountCase{"GauntletOfOne", 1, 1, 1, 0},
                      CountCase{"Knockout6TwoByes", 2, 6, 1, 2},
                      CountCase{"Knockout8x2", 2, 8, 2, 8}, CountCase{"Swiss5", 3, 5, 3, 2}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST(RoundRobinTest, FiveParticipantsPlayFiveRoundsOfTwoGames) {
    TournamentSetup setup = Field(5, 1);
    setup.numberByCycle = true;
    const std::vector<ScheduledGame> games = TournamentScheduler::RoundRobinGames(setup);
    ASSERT_EQ(games.size(), 10u);
    // Rounds count from 1, so index 0 is there only to show that no game was left without a round
    // number.
    std::vector<int> perRound(6, 0);
    std::vector<std::vector<int>> met(5, std::vector<int>(5, 0));
    for (const ScheduledGame& game : games) {
        ++perRound[game.round];
        // Each game is entered from both sides, so the table is symmetric and the check below
        // needs no regard for colours: 1 for two different players, 0 on the diagonal.
        ++met[game.white][game.black];
        ++met[game.black][game.white];
    }
    EXPECT_EQ(perRound, (std::vector<int>{0, 2, 2, 2, 2, 2}));
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(met[a][b], a == b ? 0 : 1) << a << "-" << b;
}

TEST(RoundRobinTest, NumberingByCycleAndOneRoundADay) {
    TournamentSetup setup = Field(4, 2);
    setup.numberByCycle = true;
    setup.oneRoundADay = true;
    const std::vector<ScheduledGame> games = TournamentScheduler::RoundRobinGames(setup);
    ASSERT_EQ(games.size(), 12u);
    EXPECT_EQ(games[0].round, 1);
    EXPECT_EQ(games[0].subRound, 1);
    // Four players fill a cycle with 3 rounds of 2 games, so index 6 is the first game of the
    // second cycle: round 2, sub-round 1. It also opens the fourth round played, which at one
    // round a day falls on day 3, counted from 0.
    EXPECT_EQ(games[6].round, 2);
    EXPECT_EQ(games[6].subRound, 1);
    EXPECT_EQ(games[6].day, 3);
    // The second cycle gives the first cycle's pairs with colours exchanged.
    EXPECT_EQ(games[6].white, games[0].black);
    EXPECT_EQ(games[6].black, games[0].white);
    setup.numberByCycle = false;
    // Without numbering by cycle the same game carries round 0 instead of the cycle's number.
    EXPECT_EQ(TournamentScheduler::RoundRobinGames(setup)[6].round, 0);
}

TEST(GauntletTest, FirstParticipantMeetsEveryOtherWithAlternatingColours) {
    const std::vector<ScheduledGame> games = TournamentScheduler::GauntletGames(3, 2);
    // The first cycle is 0-1 and 2-0, with position 0 changing colour from game to game; the
    // second repeats it with colours exchanged. The last game is therefore round 2, sub-round 2,
    // while with a single cycle the round itself counts the opponents.
    EXPECT_EQ(WhiteBlack(games), (Pairs{{0, 1}, {2, 0}, {1, 0}, {0, 2}}));
    EXPECT_EQ(games[3].round, 2);
    EXPECT_EQ(games[3].subRound, 2);
    EXPECT_EQ(TournamentScheduler::GauntletGames(3, 1)[1].round, 2);
}

// P1 to P4 with falling ratings, as positions 0 to 3.
TEST(SwissTest, SecondRoundFromTheFirstRoundsResults) {
    const std::vector<int> ratings{2800, 2700, 2600, 2500};
    const std::vector<ScheduledGame> first = TournamentScheduler::SwissFirstRoundGames(ratings);
    // The upper half meets the lower half, 0 against 2 and 1 against 3, and the higher seed has
    // Black on the first board and White on the second.
    EXPECT_EQ(WhiteBlack(first), (Pairs{{2, 0}, {1, 3}}));
    // P1 wins with Black, P2 and P4 draw.
    const std::vector<PlayedGame> played{{2, 0, 0, 1}, {1, 3, 1, 1}};
    // A played game lists White, Black, the result (0 Black wins, 1 draw, 2 White wins) and the
    // round. With two points for a win, position 0 has 2, positions 1 and 3 have 1 and position 2
    // has 0. So 0 meets 1 and 3 meets 2, and each player changes colour.
    const SwissRound second = TournamentScheduler::NextSwissGames(3, ratings, played);
    ASSERT_EQ(second.outcome, SwissRound::Paired);
    EXPECT_EQ(WhiteBlack(second.games), (Pairs{{0, 1}, {3, 2}}));
    EXPECT_EQ(second.games[0].round, 2);
    // With one round planned and one played, the event is over before any pairing is tried.
    EXPECT_EQ(TournamentScheduler::NextSwissGames(1, ratings, played).outcome, SwissRound::Over);
}

TEST(SwissTest, NoPairingWhenEveryoneHasMet) {
    const std::vector<int> ratings{2800, 2700, 2600, 2500};
    // Three rounds use up the six pairings of four players. Five rounds are planned, so the answer
    // must be NoPairing and not Over.
    const std::vector<PlayedGame> played{{0, 1, 1, 1}, {2, 3, 1, 1}, {0, 2, 1, 2},
                                         {1, 3, 1, 2}, {0, 3, 1, 3}, {1, 2, 1, 3}};
    EXPECT_EQ(TournamentScheduler::NextSwissGames(5, ratings, played).outcome,
              SwissRound::NoPairing);
}

TEST(SwissTest, OddFieldGivesTheByeToTheLowestWithoutOne) {
    const std::vector<int> ratings{2800, 2700, 2600};
    // Round 1: 1 - 0 (position 2 had the bye), White wins.
    const SwissRound second =
        TournamentScheduler::NextSwissGames(3, ratings, {PlayedGame{1, 0, 2, 1}});
    ASSERT_EQ(second.outcome, SwissRound::Paired);
    // Three players give one game and one bye. Position 1 had White in round 1, so position 2,
    // which has not played yet, takes White against it.
    ASSERT_EQ(second.games.size(), 1u);
    // Points: 1 has 2, 2 has 1 (bye), 0 has 0 and gets the bye now.
    EXPECT_EQ(WhiteBlack(second.games), (Pairs{{2, 1}}));
}

TEST(FindPairingTest, GivesUpAfterItsStepLimit) {
    const int n = 8;
    MetTable met(n);
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7};
    // Zero marks a player without a partner. The search needs zeros at the start, which is why the
    // list is cleared again after the first, successful call.
    std::vector<int> numbers(n, 0);
    long steps = 100;
    EXPECT_TRUE(TournamentScheduler::FindPairing(1, n, numbers, met, order, steps));
    // Everybody has met everybody but 0 and 1: no complete pairing exists.
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            if (a != 0 || b != 1)
                met.Mark(a, b);
    std::fill(numbers.begin(), numbers.end(), 0);
    steps = 3;
    EXPECT_FALSE(TournamentScheduler::FindPairing(1, n, numbers, met, order, steps));
    // A search that fails must leave no half-made pairing behind: 0 and 1 could still be paired,
    // but the entries have to be zero again when it returns.
    EXPECT_EQ(numbers, std::vector<int>(n, 0));
}

TEST(KnockoutTest, SixParticipantsTopSeedsCarryByePointsIntoRoundTwo) {
    const std::vector<int> ratings{2800, 2700, 2600, 2500, 2400, 2300};
    const std::vector<ScheduledGame> first =
        TournamentScheduler::KnockoutFirstRoundGames(ratings, 1);
    // The bracket of 8 for this field is 0-7, 4-3, 2-5, 6-1. Places 6 and 7 are empty, so 0 and 1
    // have byes and only the two middle matches are played.
    EXPECT_EQ(WhiteBlack(first), (Pairs{{4, 3}, {2, 5}}));
    // 4 and 5 win.
    const std::vector<PlayedGame> played{{4, 3, 2, 1}, {2, 5, 0, 1}};
    const std::vector<KnockoutMatch> matches =
        TournamentScheduler::KnockoutMatches(ratings, played);
    ASSERT_EQ(matches.size(), 4u);
    // Played matches come first, in the order of their games, and the byes follow as matches of
    // their own. A bye counts 2 points here, as much as a won game, so its holder goes on like a
    // winner.
    EXPECT_EQ(matches[2].playerA, 0);
    EXPECT_EQ(matches[2].pointsA, 2);
    EXPECT_EQ(matches[3].playerA, 1);
    // Starts with the opposite of the expected answer, so the check also shows that the call sets
    // it.
    bool tieBreaks = true;
    const std::vector<ScheduledGame> second =
        TournamentScheduler::NextKnockoutGames(ratings, 1, played, tieBreaks);
    EXPECT_FALSE(tieBreaks);
    // Winners are paired in match order: 4 and 5 from the games, then 0 and 1 from the byes. In
    // both pairs the winner of the later match has White.
    EXPECT_EQ(WhiteBlack(second), (Pairs{{5, 4}, {1, 0}}));
    EXPECT_EQ(second[0].round, 2);
}

TEST(KnockoutTest, DrawnMatchGetsOneTieBreakGameFirst) {
    const std::vector<int> ratings{2800, 2700, 2600, 2500};
    const std::vector<PlayedGame> played{{0, 3, 2, 1}, {2, 1, 1, 1}, {3, 0, 0, 1}, {1, 2, 1, 1}};
    bool tieBreaks = false;
    const std::vector<ScheduledGame> next =
        TournamentScheduler::NextKnockoutGames(ratings, 2, played, tieBreaks);
    EXPECT_TRUE(tieBreaks);
    // Position 0 won both games against 3 and needs no more. The match of 2 and 1 stands at 2-2,
    // so it alone gets a game, and the next round waits for it. As the third game of that match it
    // is sub-round 3 of round 1.
    ASSERT_EQ(next.size(), 1u);
    // Two games played: player A (White of the first game) has White again.
    EXPECT_EQ(next[0].white, 2);
    EXPECT_EQ(next[0].round, 1);
    EXPECT_EQ(next[0].subRound, 3);
}

struct MatchScoreCase {
    const char* name;
    std::vector<PlayedGame> played; // positions 0 (player A) and 1
    // A win gives two points and a draw one to each side, so the two totals of a case add up to
    // twice its number of games.
    int pointsA;
    int pointsB;
};

class MatchScoreTest : public ::testing::TestWithParam<MatchScoreCase> {};

// Each game's points go to the player who scored them, whichever colour that player had.
TEST_P(MatchScoreTest, EachGameScoresForItsOwnPlayers) {
    const MatchScoreCase& c = GetParam();
    const std::vector<KnockoutMatch> matches =
        TournamentScheduler::KnockoutMatches({2800, 2700}, c.played);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].playerA, 0);
    EXPECT_EQ(matches[0].pointsA, c.pointsA);
    EXPECT_EQ(matches[0].pointsB, c.pointsB);
    EXPECT_EQ(matches[0].gamesPlayed, static_cast<int>(c.played.size()));
}

// Each case has one draw and one decided game, so the score is 3 to 1 for the winner. In
// "AWinsWithBlack" the second game is {1, 0, 0, 1}: White is position 1, Black wins, and the two
// points go to position 0, which gets 1 + 2 = 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchScoreTest,
    ::testing::Values(MatchScoreCase{"BWinsWithWhite", {{0, 1, 1, 1}, {1, 0, 2, 1}}, 1, 3},
                      MatchScoreCase{"AWinsWithBlack", {{0, 1, 1, 1}, {1, 0, 0, 1}}, 3, 1},
                      MatchScoreCase{"AWinsWithWhite", {{0, 1, 2, 1}, {1, 0, 1, 1}}, 3, 1},
                      MatchScoreCase{"BWinsWithBlack", {{0, 1, 0, 1}, {1, 0, 1, 1}}, 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct TitleCase {
    const char* name;
    const char* title;
    int count;
    const char* expected;
};

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.name;
}

class NumberedTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(NumberedTitleTest, ReplacesTheNumberEnding) {
    const TitleCase& c = GetParam();
    EXPECT_STREQ(TournamentScheduler::NumberedTitle(SString(c.title), c.count), c.expected);
}

// Only a dash followed by digits counts as an old number, so "Cup 2026" keeps its year and gets a
// new ending. The full-width title has 40 characters and is cut to 37 to make room for "-12",
// which keeps the length at 40.
INSTANTIATE_TEST_SUITE_P(
    Titles, NumberedTitleTest,
    ::testing::Values(TitleCase{"Plain", "Cup", 1, "Cup-1"},
                      TitleCase{"Numbered", "Cup-1", 2, "Cup-2"},
                      TitleCase{"DigitsWithoutDash", "Cup 2026", 1, "Cup 2026-1"},
                      TitleCase{"FullWidth", "0123456789012345678901234567890123456789", 12,
                                "0123456789012345678901234567890123456-12"}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return info.param.name; });

class SchedulerDatabaseTest : public ::testing::Test {
protected:
    // Made anew for each test, so the database of the same name starts empty each time. As a
    // member it also outlives the databases that the test bodies open in it.
    ScratchDir dir;
};

TEST_F(SchedulerDatabaseTest, WritesUnknownGamesAndPairsTheNextSwissRound) {
    RzgDatabase db(dir.SPath("EngTourn.rzh"), true, false);
    TournamentScheduler scheduler(db);
    TournamentSetup setup = Field(4, 3);
    // A setup without participants is refused and writes nothing: the count after the next call is
    // 2, the games of that call alone.
    EXPECT_EQ(scheduler.WriteSwissFirstRound(TournamentSetup{}),
              TournamentScheduler::kNoParticipants);
    ASSERT_EQ(scheduler.WriteSwissFirstRound(setup), TournamentScheduler::kWritten);
    ASSERT_EQ(db.GetGameCount(), 2);
    GameHeader header;
    // Game numbers in the database start at 1, and 0 is the answer for success. The first game is
    // the pairing 2-0 of the Swiss first round, so White's rating is 2800 - 10 * 2 = 2780.
    ASSERT_EQ(db.LoadHeader(1, &header), 0);
    EXPECT_EQ(header.whitePlayer, setup.participants[2]);
    EXPECT_EQ(header.blackPlayer, setup.participants[0]);
    // A scheduled game is stored with result 3, apart from the 0, 1 and 2 of played games, until
    // its result is set.
    EXPECT_EQ(header.GetResult(), 3);
    EXPECT_EQ(header.GetWhiteElo(), 2780);
    EXPECT_EQ(header.GetRound(), 1);
    EXPECT_EQ(header.tournament, setup.tournament);
    // P1 wins, the other game is drawn.
    RZGame game;
    ASSERT_EQ(db.LoadGame(1, &game, 0), 0);
    // The whole game is loaded, changed and written back under its number, so its players and
    // round stay as scheduled. Result 0 is a win for Black, here position 0.
    game.header.SetResult(0);
    ASSERT_EQ(db.ReplaceGame(1, &game), 0);
    ASSERT_EQ(db.LoadGame(2, &game, 0), 0);
    game.header.SetResult(1);
    ASSERT_EQ(db.ReplaceGame(2, &game), 0);
    ASSERT_TRUE(scheduler.WriteNextSwissRound(setup, 1));
    ASSERT_EQ(db.GetGameCount(), 4);
    ASSERT_EQ(db.LoadHeader(3, &header), 0);
    EXPECT_EQ(header.whitePlayer, setup.participants[0]);
    EXPECT_EQ(header.blackPlayer, setup.participants[1]);
    EXPECT_EQ(header.GetRound(), 2);

    // MakeTitleUnique changes its argument, so a copy is passed. The stored games already use the
    // plain title, and the copy gets the first number.
    RZTournament again = setup.tournament;
    scheduler.MakeTitleUnique(again);
    EXPECT_STREQ(again.Title, "Engines Cup-1");
}

} // namespace

namespace {

// A Swiss event of four in which everybody has met: the next round cannot be paired, the user
// is told so and nothing is written.
TEST_F(SchedulerDatabaseTest, UnpairableSwissRoundIsReportedAndWritesNothing) {
    plat::RecordingUiService ui;
    // SetUiService hands back the service that was installed before. It is put back once the inner
    // block has ended the feedback manager, database and scheduler, so these never outlive the
    // recording service's turn.
    plat::UiService* previous = plat::SetUiService(&ui);
    {
        FeedBackManager feedback;
        RzgDatabase db(dir.SPath("EngTourn.rzh"), true, false);
        TournamentScheduler scheduler(db);
        // One cycle of all-play-all puts every pairing into the database.
        ASSERT_EQ(scheduler.WriteRoundRobin(Field(4, 1)), TournamentScheduler::kWritten);
        // Five cycles leave rounds to play after the three that four players can have with new
        // opponents, so the refusal comes from the pairing and not from the end of the event.
        const TournamentSetup setup = Field(4, 5);
        ASSERT_EQ(db.GetGameCount(), 6);
        for (int n = 1; n <= 6; ++n) {
            RZGame game;
            ASSERT_EQ(db.LoadGame(n, &game, 0), 0);
            game.header.SetResult(1);
            ASSERT_EQ(db.ReplaceGame(n, &game), 0);
        }
        EXPECT_FALSE(scheduler.WriteNextSwissRound(setup, 1));
        EXPECT_EQ(db.GetGameCount(), 6);
    }
    plat::SetUiService(previous);
    // Exactly one box: the failed pairing is reported once, with the scheduler's own text.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, TournamentScheduler::kPairingFailedText);
}

// Four engines, one game a match: a drawn match gets a tie-break game, then the winners meet in
// the final, and after the final nothing more is written.
TEST_F(SchedulerDatabaseTest, KnockoutRoundsAreWrittenUntilTheFinalIsPlayed) {
    RzgDatabase db(dir.SPath("EngTourn.rzh"), true, false);
    TournamentScheduler scheduler(db);
    const TournamentSetup setup = Field(4, 1);
    ASSERT_EQ(scheduler.WriteKnockoutFirstRound(setup), TournamentScheduler::kWritten);
    ASSERT_EQ(db.GetGameCount(), 2);
    const auto setResult = [&](int n, int result) {
        RZGame game;
        ASSERT_EQ(db.LoadGame(n, &game, 0), 0);
        game.header.SetResult(result);
        ASSERT_EQ(db.ReplaceGame(n, &game), 0);
    };
    // Returns a value, so it uses EXPECT: the ASSERT macros return without a value and fit only
    // functions returning void, such as setResult above.
    const auto players = [&](int n) {
        GameHeader header;
        EXPECT_EQ(db.LoadHeader(n, &header), 0);
        return std::make_pair(header.whitePlayer, header.blackPlayer);
    };
    EXPECT_EQ(players(1), std::make_pair(setup.participants[0], setup.participants[3]));
    EXPECT_EQ(players(2), std::make_pair(setup.participants[2], setup.participants[1]));
    setResult(1, 2); // White wins
    setResult(2, 1); // drawn
    int added = 0;
    ASSERT_TRUE(scheduler.WriteNextKnockoutRound(setup, 1, added));
    ASSERT_EQ(db.GetGameCount(), 3);
    EXPECT_EQ(added, 1);
    // One game has been played in this match, so the colours turn: position 1, Black in game 2,
    // now has White. After an even number of games the first game's White would have it again.
    EXPECT_EQ(players(3), std::make_pair(setup.participants[1], setup.participants[2]));
    setResult(3, 2);
    // Position 1 now leads its match 3 to 1, and with both matches decided the final 1-0 is
    // written. The value in added stays at the 1 of the tie-break.
    ASSERT_TRUE(scheduler.WriteNextKnockoutRound(setup, 1, added));
    ASSERT_EQ(db.GetGameCount(), 4);
    EXPECT_EQ(added, 1) << "a new round is no tie-break";
    EXPECT_EQ(players(4), std::make_pair(setup.participants[1], setup.participants[0]));
    // Black wins the final, which leaves position 0 as the only winner and nobody to pair it with.
    // The call answers false and the game count stays.
    setResult(4, 0);
    EXPECT_FALSE(scheduler.WriteNextKnockoutRound(setup, 1, added));
    EXPECT_EQ(db.GetGameCount(), 4);
}

TEST_F(SchedulerDatabaseTest, TitlesAlreadyUsedGetTheNextNumber) {
    RzgDatabase db(dir.SPath("EngTourn.rzh"), true, false);
    TournamentScheduler scheduler(db);
    TournamentSetup setup = Field(2, 1);
    ASSERT_EQ(scheduler.WriteGauntlet(setup), TournamentScheduler::kWritten);
    RZTournament second = setup.tournament;
    scheduler.MakeTitleUnique(second);
    EXPECT_STREQ(second.Title, "Engines Cup-1");
    setup.tournament = second;
    ASSERT_EQ(scheduler.WriteGauntlet(setup), TournamentScheduler::kWritten);
    // Starts again from the plain title, not from the numbered one. "Engines Cup" and "Engines
    // Cup-1" are both in the database by now, so the search has to pass over two titles to reach
    // "-2".
    RZTournament third = RZTournament(SString("Engines Cup"), SString("Home"), 2026u * 512u + 65u);
    scheduler.MakeTitleUnique(third);
    EXPECT_STREQ(third.Title, "Engines Cup-2");
}

} // namespace

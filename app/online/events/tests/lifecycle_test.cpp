// The life cycle of a server tournament by kind: schedules, byes, matches of several games
// under each match rule, advancing rounds and the end of a knock-out.
#include "app/online/events/servertournament.h"
#include "app/online/events/tests/eventtesting.h"
#include "app/online/playerstatusrecord.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace eventstest;

struct ScheduleCase {
    const char* name;
    std::int32_t kind;
    int players;
    bool doubleRound;
    // The rounds that exist right after Start, which for a knock-out is just the first one.
    int rounds;
    int pairings;
    int emptySeats; // pairings with an empty seat in round 1
};

std::ostream& operator<<(std::ostream& out, const ScheduleCase& c) {
    return out << c.name;
}

class ScheduleByKind : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleByKind, HasItsRoundsAndPairings) {
    const ScheduleCase& c = GetParam();
    // Declared before the tournament, which is handed its address, so it outlives the tournament.
    RandomGenerator random(777);
    ServerTournament event(SString("td"), nullptr);
    event.SetRandom(&random);
    event.kind = c.kind;
    event.doubleRound = c.doubleRound ? 1 : 0;
    AddNumberedPlayers(event, c.players);
    // This kind needs two sides: the first four players go to side 1 and the rest to side 2,
    // making 4 against 3 with seven players.
    if (c.kind == KindScheveningen)
        for (int i = 0; i < c.players; ++i)
            event.GetPlayers().SetTeam(i, i < 4 ? 1 : 2);
    ASSERT_TRUE(event.Start());
    EXPECT_EQ(event.roundCount, c.rounds);
    for (int r = 0; r < c.rounds; ++r) {
        EXPECT_EQ(event.GetPairingCount(r), c.pairings) << "round " << r;
    }
    // A seat is empty when its index is not below the number of players; a pairing counts once, on
    // whichever side the empty seat is.
    int empty = 0;
    for (const TournamentPairing& pairing : event.GetRound(0)->pairings)
        empty += pairing.white >= c.players || pairing.black >= c.players ? 1 : 0;
    EXPECT_EQ(empty, c.emptySeats);
}

// Five players in a round robin fill six seats with one empty: five rounds of three pairings. A
// knock-out of five is filled up to eight seats, giving four pairings and three byes. Scheveningen
// with 4 against 3 has four rounds of three games, 12 in all, and the player left over gets no
// pairing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ScheduleByKind,
    ::testing::Values(ScheduleCase{"RoundRobinOf5", KindRoundRobin, 5, false, 5, 3, 1},
                      ScheduleCase{"RoundRobinOf6", KindRoundRobin, 6, false, 5, 3, 0},
                      ScheduleCase{"DoubleRoundRobinOf6", KindRoundRobin, 6, true, 10, 3, 0},
                      ScheduleCase{"KnockoutOf5", KindKnockout, 5, false, 1, 4, 3},
                      ScheduleCase{"MatchesOf5", KindMatches, 5, false, 1, 3, 1},
                      ScheduleCase{"ScheveningenOf4And3", KindScheveningen, 7, false, 4, 3, 0}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) {
        return std::string(info.param.name);
    });

TEST(ServerTournamentSchedule, KindsRefusedForTeamsAndScheveningenWithoutSides) {
    for (const std::int32_t kind : {KindRoundRobin, KindKnockout, KindScheveningen, KindMatches}) {
        ServerTournament event(SString("td"), nullptr);
        event.kind = kind;
        event.teams = 1;
        AddNumberedPlayers(event, 4);
        EXPECT_FALSE(event.Start()) << kind;
        // A refused start leaves no half-built schedule behind.
        EXPECT_TRUE(event.GetRounds().empty());
    }
    ServerTournament lonely(SString("td"), nullptr);
    lonely.kind = KindScheveningen;
    AddNumberedPlayers(lonely, 4);
    // Everyone is on side 1, so there is no opposing side to pair them with.
    for (int i = 0; i < 4; ++i)
        lonely.GetPlayers().SetTeam(i, 1);
    EXPECT_FALSE(lonely.Start());
}

TEST(ServerTournamentKnockout, ByesCountUntilTheFirstRoundIsLeftAndTheFinalEnds) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindKnockout;
    // With single games one result decides each pairing, so a round can be left without adding
    // match games.
    event.firstRoundGames = event.laterRoundGames = 1;
    AddNumberedPlayers(event, 5);
    ASSERT_TRUE(event.Start());
    EXPECT_EQ(event.CountByes(), 3);
    // Five players need eight seats and thus three rounds. The columns count all three, although
    // just the first round exists yet.
    EXPECT_EQ(event.GetRoundColumns(), 3);
    SetRoundResults(event, 0, kWhiteWon);
    event.NextRound();
    EXPECT_EQ(event.currentRound, 1);
    EXPECT_EQ(event.CountByes(), 0);
    // The four winners of round 1, those with a bye included, make two pairings.
    EXPECT_EQ(event.GetPairingCount(1), 2);
    SetRoundResults(event, 1, kWhiteWon);
    event.NextRound();
    ASSERT_EQ(event.roundCount, 3);
    EXPECT_EQ(event.GetPairingCount(2), 1);
    EXPECT_FALSE(event.HasMoreRounds());
    SetRoundResults(event, 2, kBlackWon);
    // After the final there is nowhere to go: the call changes neither the number of rounds nor
    // the current one.
    event.NextRound();
    EXPECT_EQ(event.roundCount, 3);
    EXPECT_EQ(event.currentRound, 2);
}

TEST(ServerTournamentMatches, RuleOneAddsADecidingGameAfterOneAllAndFinishesThen) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindKnockout;
    event.matchRule = MatchWithDecider;
    AddNumberedPlayers(event, 8);
    ASSERT_TRUE(event.Start());
    // The later games of the match are records of their own, chained through GetNextGame, so this
    // reference goes on naming game 1 while they are added.
    TournamentPairing& first = *event.GetPairing(0, 0);
    first.result = kWhiteWon;
    EXPECT_FALSE(event.IsPairingFinished(0, 0));
    event.AddMatchGame(0, 0);
    TournamentRound* second = event.GetRound(0)->GetNextGame();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameNumber, 2);
    // Colours alternate: the first game's White has Black in game 2.
    EXPECT_EQ(second->pairings[0].white, first.black);
    // White of game 2 is Black of game 1, so a win for White here evens the score.
    second->pairings[0].result = kWhiteWon; // 1-1
    EXPECT_FALSE(event.IsPairingFinished(0, 0));
    event.AddMatchGame(0, 0);
    TournamentRound* third = second->GetNextGame();
    ASSERT_NE(third, nullptr);
    // The colours change back for the odd game.
    EXPECT_EQ(third->pairings[0].white, first.white);
    EXPECT_EQ(Text(third->GetLabel()), "1.3");
    // Black of game 3 is again Black of game 1, who now leads 2-1 and has decided the match.
    third->pairings[0].result = kBlackWon;
    EXPECT_TRUE(event.IsPairingFinished(0, 0));
    // Nothing more is added to a finished match.
    event.AddMatchGame(0, 0);
    EXPECT_EQ(third->GetNextGame(), nullptr);
    // Three draws finish it as well (more than N games played).
    second->pairings[0].result = kDrawn;
    first.result = kDrawn;
    third->pairings[0].result = kDrawn;
    // Nobody has a win now, so it is the number of games that ends the match.
    EXPECT_TRUE(event.IsPairingFinished(0, 0));
}

// A pairing with an empty seat (any index from the player count on) is finished at once, on
// White's side and on Black's; the last player of the list is a player.
TEST(ServerTournamentMatches, APairingWithAnEmptySeatIsFinished) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindKnockout;
    event.matchRule = MatchWithDecider;
    AddNumberedPlayers(event, 8);
    ASSERT_TRUE(event.Start());
    TournamentPairing& pairing = *event.GetPairing(0, 0);
    const std::int32_t white = pairing.white;
    const std::int32_t black = pairing.black;
    ASSERT_FALSE(event.IsPairingFinished(0, 0));
    pairing.white = event.playerCount;
    EXPECT_TRUE(event.IsPairingFinished(0, 0));
    // White gets his player back first, so Black's empty seat alone makes the pairing finished.
    pairing.white = white;
    pairing.black = event.playerCount;
    EXPECT_TRUE(event.IsPairingFinished(0, 0));
    pairing.black = event.playerCount - 1;
    // Keeps the last player from sitting on both sides. If he already had Black, White stays;
    // otherwise the old Black moves to White. From 7 against 0 this makes 0 against 7.
    pairing.white = black == event.playerCount - 1 ? white : black;
    EXPECT_FALSE(event.IsPairingFinished(0, 0));
}

// A round of single games is finished once every pairing has its result; a round past the
// schedule counts as finished.
TEST(ServerTournamentSchedule, ARoundIsFinishedWithItsLastResult) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindRoundRobin;
    AddNumberedPlayers(event, 8);
    ASSERT_TRUE(event.Start());
    // Makes sure index 3, reopened below, is the last pairing of the round.
    ASSERT_EQ(event.GetPairingCount(0), 4);
    EXPECT_FALSE(event.IsRoundFinished(0));
    SetRoundResults(event, 0, kWhiteWon);
    event.GetPairing(0, 3)->result = kNotPlayed;
    EXPECT_FALSE(event.IsRoundFinished(0)) << "one game still open";
    SetRoundResults(event, 0, kWhiteWon);
    EXPECT_TRUE(event.IsRoundFinished(0));
    // The index equals the number of rounds, so it is the first one past the schedule.
    EXPECT_TRUE(event.IsRoundFinished(event.roundCount));
}

// Kinds outside the table have no text: one below the first kind and one past the last.
TEST(ServerTournamentSchedule, OnlyKnownKindsHaveAText) {
    ServerTournament event(SString("td"), nullptr);
    for (const std::int32_t kind : {KindRoundRobin, KindOutside}) {
        event.kind = kind;
        EXPECT_NE(event.GetKindText().Len(), 0) << kind;
    }
    for (const std::int32_t kind : {KindRoundRobin - 1, KindOutside + 1}) {
        event.kind = kind;
        EXPECT_EQ(event.GetKindText().Len(), 0) << kind;
    }
}

TEST(ServerTournamentMatches, RuleZeroEndsAtTwoWinsWhateverTheDraws) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindMatches;
    event.matchRule = MatchFirstToWins;
    AddNumberedPlayers(event, 2);
    ASSERT_TRUE(event.Start());
    const std::int32_t results[] = {kDrawn, kWhiteWon, kDrawn, kDrawn, kBlackWon};
    // Player 0's wins: game 2 (as Black, result 0 would be his win; here White won = P2).
    int games = 0;
    for (const std::int32_t result : results) {
        TournamentRound* record = event.GetRound(0);
        // Each game hangs on the one before it, so the last record is the game to be played now.
        while (record->GetNextGame())
            record = record->GetNextGame();
        record->pairings.back().result = result;
        ++games;
        // The score is kept by player and not by colour. Game 2 is won by White and game 5 by
        // Black, and both wins go to the second player because the colours alternate.
        const PairingMatchScore score = event.GetMatchScore(0, 0);
        const bool decided = score.FirstWins() >= 2 || score.SecondWins() >= 2;
        EXPECT_EQ(event.IsPairingFinished(0, 0), decided) << "after game " << games;
        // Adds the next game while the match is open; after game 5, with two wins reached, it adds
        // nothing.
        event.AddMatchGame(0, 0);
    }
    const PairingMatchScore score = event.GetMatchScore(0, 0);
    EXPECT_EQ(score.Draws(), 3);
    EXPECT_EQ(score.SecondWins(), 2);
    EXPECT_TRUE(event.IsPairingFinished(0, 0));
}

TEST(ServerTournamentMatches, UndoOfTheOnlyRoundBuildsTheScheduleAgain) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindKnockout;
    AddNumberedPlayers(event, 4);
    ASSERT_TRUE(event.Start());
    event.GetPairing(0, 0)->result = kWhiteWon;
    event.AddMatchGame(0, 0);
    // Shows that there is a second game to be undone, so its absence later means something.
    ASSERT_NE(event.GetRound(0)->GetNextGame(), nullptr);
    // The round is built anew, so it and its pairings are fetched again below instead of being
    // kept from before.
    event.UndoRound(0);
    EXPECT_EQ(event.GetRound(0)->GetNextGame(), nullptr);
    EXPECT_EQ(event.GetPairing(0, 0)->result, kNotPlayed);
}

TEST(ServerTournamentPlayers, InsertedPlayerMovesIndicesAndEmptySeatsStayEmpty) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindRoundRobin;
    AddNumberedPlayers(event, 3);
    ASSERT_TRUE(event.Start());
    // A copy, because the insertion changes the indexes in the pairing itself.
    const TournamentPairing before = *event.GetPairing(0, 0);
    event.InsertPlayerIndex(0);
    EXPECT_EQ(event.playerCount, 4);
    const TournamentPairing after = *event.GetPairing(0, 0);
    // A player inserted at index 0 moves all the others up by one, and the pairings have to follow
    // or they would name the wrong people.
    EXPECT_EQ(after.white, before.white + 1);
    EXPECT_GE(std::max(after.white, after.black), 4 - 1);
}

TEST(ServerTournamentPlayers, LateEntriesAreRefusedOnlyWhenClosed) {
    RecordingLobby lobby;
    PlayerItem& late = lobby.AddPlayer(601, "late");
    ServerTournament event(SString("td"), &lobby);
    event.kind = KindSwiss;
    event.roundCount = 3;
    AddNumberedPlayers(event, 4);
    ASSERT_TRUE(event.Start());
    PlayerStatusRecord status(0x20000);
    event.OnPlayerStatus(status, 601);
    EXPECT_TRUE(lobby.sent.empty()); // a Swiss event stays open
    // From here on a request to take part is refused, but the next two calls must still stay
    // silent for reasons of their own.
    event.closed = 1;
    event.OnPlayerStatus(status, lobby.ownId); // the own user
    event.OnPlayerStatus(status, 999);         // not in the lobby
    EXPECT_TRUE(lobby.sent.empty());
    event.OnPlayerStatus(status, 601);
    ASSERT_EQ(lobby.sent.size(), 1u);
    EXPECT_EQ(lobby.output.back(), "Tournament is closed");
    // The lobby's player already has the bit the new status brings, so nothing changes and no
    // second refusal is sent.
    late.state |= 0x20000; // already asking: nothing new
    event.OnPlayerStatus(status, 601);
    EXPECT_EQ(lobby.sent.size(), 1u);
}

TEST(ServerTournamentCounts, TablesAndGameCountsByKind) {
    ServerTournament roundRobin(SString("td"), nullptr);
    roundRobin.kind = KindRoundRobin;
    AddNumberedPlayers(roundRobin, 6);
    roundRobin.Start();
    // Six players who each meet once play 6 * 5 / 2 = 15 games.
    EXPECT_EQ(roundRobin.GetGameCount(), 15);
    EXPECT_EQ(roundRobin.GetTableColumns(), 5);
    EXPECT_EQ(roundRobin.GetKindCode(), 3);
    // Nothing set the closed flag here: a started round robin is closed by its kind, unlike a
    // Swiss tournament.
    EXPECT_TRUE(roundRobin.IsClosed());
    ServerTournament knockout(SString("td"), nullptr);
    knockout.kind = KindKnockout;
    AddNumberedPlayers(knockout, 5);
    knockout.Start();
    EXPECT_EQ(knockout.GetGameCount(), 1);
    // Five players hold the indexes 0 to 4; 7 is the last of the eight seats and empty, so it has
    // the name of a bye and takes no part.
    EXPECT_EQ(Text(knockout.GetPlayerName(7)), "(Bye)");
    EXPECT_FALSE(knockout.TakesPart(7));
}

} // namespace

// Pairing of every kind: the Berger tables, the first Swiss round, the Swiss pairer's rules and
// its bounded search, the knock-out bracket, Scheveningen rotations, match colours, and rounds
// read from the outside program's pairings files.
#include "app/online/events/servertournament.h"
#include "app/online/events/swisspairer.h"
#include "app/online/events/tests/eventtesting.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace eventstest;

using PairList = std::vector<std::pair<std::int32_t, std::int32_t>>;

// These tests fill rounds by each pairing method and compare the resulting seats with known tables
// or with rules such as no repeated meeting. PairsOf reduces a round to its white and black player
// indexes in board order, so a whole round compares in one step and results stay out of it.
// Players count from 0, and ByeIndex stands in an empty seat. Tests that look for repeats store
// the lower index first in a set, so a return game with colours swapped still counts as the same
// meeting. Event tests change pairings or results between Start and NextRound, because the next
// round is built on the earlier ones.
PairList PairsOf(const TournamentRound& round) {
    PairList pairs;
    for (const TournamentPairing& pairing : round.pairings)
        pairs.emplace_back(pairing.white, pairing.black);
    return pairs;
}

TEST(BergerTables, RoundsOfSixBeginAsPublished) {
    TournamentRound round;
    // The same round object is filled again for each case, so the comparisons also show that a new
    // fill replaces the old pairings instead of adding to them.
    round.FillRoundRobin(0, 6);
    EXPECT_EQ(PairsOf(round), (PairList{{0, 5}, {1, 4}, {2, 3}}));
    round.FillRoundRobin(1, 6);
    EXPECT_EQ(PairsOf(round), (PairList{{5, 3}, {4, 2}, {0, 1}}));
    round.FillRoundRobin(2, 6);
    EXPECT_EQ(PairsOf(round), (PairList{{1, 5}, {2, 0}, {3, 4}}));
    // The second cycle of a double round robin swaps the colours.
    round.FillRoundRobin(5, 6);
    EXPECT_EQ(PairsOf(round), (PairList{{5, 0}, {4, 1}, {3, 2}}));
    // The argument counts rounds from 0 and roundNumber from 1. Six players need five rounds for a
    // cycle, so index 5 is the first round of the second cycle: 0-5 comes back as 5-0.
    EXPECT_EQ(round.roundNumber, 6);
}

TEST(BergerTables, EveryFieldFrom4To16MeetsEachPairOnce) {
    for (int n = 4; n <= 16; ++n) {
        std::set<std::pair<int, int>> met;
        // An odd field needs one round more, since one player sits out each time: 5 players take 5
        // rounds of two games, 6 players take 5 rounds of three.
        const int rounds = n % 2 == 1 ? n : n - 1;
        for (int r = 0; r < rounds; ++r) {
            TournamentRound round;
            round.FillRoundRobin(r, n);
            // A seat index of n or above is no player but the free seat of an odd field, so that
            // pairing is left out of the count.
            for (const TournamentPairing& pairing : round.pairings)
                if (pairing.white < n && pairing.black < n)
                    EXPECT_TRUE(met.insert({std::min(pairing.white, pairing.black),
                                            std::max(pairing.white, pairing.black)})
                                    .second)
                        << n << " players, round " << r;
        }
        // The insert above catches a pair that meets twice, this total a pair that never meets.
        // For n = 5 it is 5 * 4 / 2 = 10.
        EXPECT_EQ(static_cast<int>(met.size()), n * (n - 1) / 2) << n;
    }
}

TEST(SwissFirstRound, SevenPlayersMeetAcrossTheHalvesWithAlternatingColours) {
    for (const std::int32_t seed : {3, 4, 5, 6}) {
        RandomGenerator random(seed);
        TournamentRound round;
        round.FillSwissFirst(0, 7, random);
        ASSERT_EQ(round.GetPairingCount(), 4);
        // The seed decides who has White on the first board, so the test reads that colour from
        // the round and derives the other boards from it.
        const bool whiteTop = round.pairings[0].white == 0;
        for (int k = 0; k < 3; ++k) {
            const TournamentPairing& board = round.pairings[static_cast<std::size_t>(k)];
            EXPECT_EQ(std::min(board.white, board.black), k);
            EXPECT_EQ(std::max(board.white, board.black), k + 3);
            // With player 0 White on board 0, k = 1 gives false == true, so player 1 must have
            // Black. The round is then 0-3, 4-1, 2-5, and player 6 has the bye.
            EXPECT_EQ(board.white == k, (k % 2 == 0) == whiteTop);
        }
        EXPECT_EQ(round.pairings[3].white, 6);
        EXPECT_EQ(round.pairings[3].black, ByeIndex);
    }
}

// Three players who met twice each in a three-round event: no pass can pair them.
TEST(SwissPairerSearch, AllPassesFailingStopAfterPassRPlusOneAndClearTheRound) {
    PlayerCollector players;
    for (const char* name : {"a", "b", "c", "d"})
        players.FindOrAdd(SString(name), 0, 0);
    std::vector<TournamentRound> rounds(3);
    const PairList met[] = {{{0, 1}, {2, 3}}, {{1, 0}, {3, 2}}, {{0, 1}, {2, 3}}};
    for (int r = 0; r < 3; ++r)
        for (const auto& [w, b] : met[r]) {
            TournamentPairing pairing;
            pairing.white = w;
            pairing.black = b;
            pairing.result = kDrawn;
            rounds[static_cast<std::size_t>(r)].pairings.push_back(pairing);
        }
    // Only 0 and 1 take part: they met three times.
    players.SetPresent(2, false);
    players.SetPresent(3, false);
    SwissPairer pairer;
    pairer.Prepare(players, rounds, 3);
    EXPECT_FALSE(pairer.Pair(2));
    // The search gives up after pass 3, one more than the round index 2 given to Pair. The pass
    // number stays readable after the failure, while the pair list is left empty.
    EXPECT_EQ(pairer.GetPassNumber(), 3);
    EXPECT_TRUE(pairer.GetPairs().empty());

    // Two players left who both had White twice in a row: no pass pairs them, the round is
    // cleared and the director told.
    const CatalogTexts texts;
    ServerTournament event(SString("td"), nullptr);
    SString told;
    event.SetFailureHandler([&told](const SString& text) { told = text; });
    event.kind = KindSwiss;
    event.roundCount = 3;
    AddNumberedPlayers(event, 4);
    ASSERT_TRUE(event.Start());
    // The drawn pairings are overwritten with fixed ones before NextRound. Over the two rounds 0
    // plays 2 and 3, and 1 plays 3 and 2, both always White, so 0 and 1 have never met and only
    // their colours keep them apart.
    event.GetRound(0)->pairings = {TournamentPairing{0, 2, kDrawn, 1, 0},
                                   TournamentPairing{1, 3, kDrawn, 1, 0}};
    event.NextRound();
    event.GetRound(1)->pairings = {TournamentPairing{0, 3, kDrawn, 1, 0},
                                   TournamentPairing{1, 2, kDrawn, 1, 0}};
    event.GetPlayers().SetPresent(2, false);
    event.GetPlayers().SetPresent(3, false);
    EXPECT_FALSE(event.GetPlayers().TakesPart(2));
    event.NextRound();
    // A cleared round may hold rows with both seats empty or no rows at all; the loop accepts
    // either.
    for (const TournamentPairing& pairing : event.GetRound(2)->pairings) {
        EXPECT_EQ(pairing.white, ByeIndex);
        EXPECT_EQ(pairing.black, ByeIndex);
    }
    // The message counts rounds from 1, so round index 2 is reported as round 3.
    EXPECT_EQ(Text(told), "No Swiss pairing was found, so the round stays unpaired: round 3");
}

TEST(SwissPairerRules, CanPairRefusesTwoWhiteTwicePlayersAndTwoOfBalancePlusTwo) {
    PlayerCollector players;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        players.FindOrAdd(SString(name), 0, 0);
    std::vector<TournamentRound> rounds(3);
    // a and b had White twice in a row; c and d have balance +2 over three games.
    const PairList games[] = {
        {{0, 4}, {1, 5}, {2, 3}}, {{0, 5}, {1, 4}, {3, 2}}, {{4, 0}, {5, 1}, {2, 4}}};
    for (int r = 0; r < 3; ++r)
        for (const auto& [w, b] : games[r]) {
            TournamentPairing pairing;
            pairing.white = w;
            pairing.black = b;
            pairing.result = kDrawn;
            rounds[static_cast<std::size_t>(r)].pairings.push_back(pairing);
        }
    SwissPairer pairer;
    pairer.Prepare(players, rounds, 4);
    // The entries exist only after Prepare, and the reference lets the test write into the
    // pairer's own data. The colour values are set by hand because in the games above 0 and 1 have
    // Black in the third round, which ends their run of Whites.
    std::vector<SwissEntry>& entries = pairer.GetEntries();
    entries[0].colourRun = 2;
    entries[1].colourRun = 2;
    entries[2].colourBalance = 2;
    entries[3].colourBalance = 2;
    entries[4].colourRun = -1;
    entries[5].colourRun = 1;
    entries[4].colourBalance = 0;
    entries[5].colourBalance = 0;
    // Players 0 and 1 have no game together above, so this refusal comes from both having a run of
    // 2 and not from an earlier meeting.
    EXPECT_FALSE(pairer.CanPair(0, 1));
    EXPECT_FALSE(pairer.CanPair(2, 3));
    // One player at the run limit and the other at the balance limit may still meet: a refusal for
    // colours needs both at the same limit.
    EXPECT_TRUE(pairer.CanPair(0, 2));
    EXPECT_FALSE(pairer.CanPair(4, 4));
}

// Hand-checked Swiss fields: after round 1 of 8 with White winning everywhere, winners meet
// winners (score group) and each pairing gives White to the player who needs it.
TEST(SwissPairerFields, EightPlayersPairByScoreGroupAndColour) {
    RandomGenerator random(11);
    ServerTournament event(SString("td"), nullptr);
    event.SetRandom(&random);
    event.kind = KindSwiss;
    event.roundCount = 3;
    AddNumberedPlayers(event, 8);
    ASSERT_TRUE(event.Start());
    // A copy, taken before NextRound, so that the comparison below does not depend on what the
    // event does with its rounds afterwards.
    const TournamentRound first = *event.GetRound(0);
    SetRoundResults(event, 0, kWhiteWon);
    event.NextRound();
    std::set<std::int32_t> winners;
    // White wins on every board, so the four White players of round 1 are exactly the group with a
    // full point.
    for (const TournamentPairing& pairing : first.pairings)
        winners.insert(pairing.white);
    const TournamentRound& second = *event.GetRound(1);
    ASSERT_EQ(second.GetPairingCount(), 4);
    for (int k = 0; k < 4; ++k) {
        const TournamentPairing& board = second.pairings[static_cast<std::size_t>(k)];
        // Boards 1 and 2 hold the winners' group, 3 and 4 the losers'.
        EXPECT_EQ(winners.count(board.white) + winners.count(board.black), k < 2 ? 2u : 0u) << k;
        EXPECT_FALSE(first.Contains(board)) << "earlier meeting on board " << k;
    }
}

// Two players on balance 0 and run 0 (both had a bye): the lower-placed one gets White.
TEST(SwissPairerRules, TheLowerOfTwoWithoutColoursGetsWhite) {
    PlayerCollector players;
    players.FindOrAdd(SString("a"), 0, 0);
    players.FindOrAdd(SString("b"), 0, 0);
    std::vector<TournamentRound> rounds(2);
    // One bye has the player in the white seat, the other in the black seat. Neither counts as a
    // colour, so only the order in the list is left to decide.
    rounds[0].pairings = {TournamentPairing{0, ByeIndex, kNotPlayed, 0, 0},
                          TournamentPairing{ByeIndex, 1, kNotPlayed, 0, 0}};
    SwissPairer pairer;
    pairer.Prepare(players, rounds, 2);
    ASSERT_TRUE(pairer.Pair(1));
    EXPECT_EQ(pairer.GetPairs(), (PairList{{1, 0}}));
}

// Seven players have three games and a bye in each round, so five rounds use 15 of the 21 possible
// pairs and give five different players the bye. Twelve players use 30 of 66 pairs.
TEST(SwissPairerFields, SevenAndTwelvePlayersOverFiveRoundsNeverRepeatAGame) {
    for (const int n : {7, 12}) {
        RandomGenerator random(static_cast<std::int32_t>(100 + n));
        ServerTournament event(SString("td"), nullptr);
        event.SetRandom(&random);
        event.kind = KindSwiss;
        event.roundCount = 5;
        AddNumberedPlayers(event, n);
        ASSERT_TRUE(event.Start());
        std::set<std::pair<int, int>> met;
        std::vector<int> byes(static_cast<std::size_t>(n), 0);
        for (int r = 0; r < 5; ++r) {
            if (r > 0)
                event.NextRound();
            int seat = 0;
            for (TournamentPairing& pairing : event.GetRound(r)->pairings) {
                if (pairing.black == ByeIndex) {
                    ++byes[static_cast<std::size_t>(pairing.white)];
                    continue;
                }
                ASSERT_LT(pairing.white, n) << n << " players, round " << r;
                EXPECT_TRUE(met.insert({std::min(pairing.white, pairing.black),
                                        std::max(pairing.white, pairing.black)})
                                .second)
                    << n << " players, round " << r;
                // Results go in before the next NextRound, which pairs by score. The seat counter
                // skips byes, and adding r shifts the pattern: boards 0, 1, 2 get 0, 1, 2 in the
                // first round and 1, 2, 0 in the second.
                pairing.result = (seat++ + r) % 3; // a spread of results
            }
        }
        for (const int count : byes)
            EXPECT_LE(count, 1) << n << " players: a second bye";
    }
}

// A Swiss team event of four teams of two boards: the first round pairs team 1 and 2 with 3
// and 4, board 1's colours alternating by board; the next round pairs the teams again by match
// points without a repeated match, each board a member of both teams on the same board.
TEST(SwissTeams, TeamsMeetBoardByBoardAndNeverTwice) {
    RandomGenerator random(5);
    ServerTournament event(SString("td"), nullptr);
    event.SetRandom(&random);
    event.kind = KindSwiss;
    event.teams = 1;
    event.roundCount = 3;
    const char* names[] = {"a1", "a2", "b1", "b2", "c1", "c2", "d1", "d2"};
    for (int i = 0; i < 8; ++i) {
        // Falling ratings make the list order the rating order too, so index i keeps meaning the
        // same player when the members are set below.
        event.GetPlayers().FindOrAdd(SString(names[i]), 2000 - i, 0);
        // The first letter of the name is the team, so players 0 and 1 form "a", 2 and 3 form "b".
        // The teams must exist before GetTeam(i / 2) is used to seat their members.
        event.GetPlayers().SetTeamByName(i, Sstr(std::string(1, names[i][0])));
    }
    TeamCollector& teams = *event.GetPlayers().GetTeams();
    teams.boards = 2;
    for (int i = 0; i < 8; ++i)
        teams.GetTeam(i / 2)->SetMember(i % 2, i);
    ASSERT_TRUE(event.Start());
    // A player's team number counts from 1, while the team list is indexed from 0, hence the
    // subtraction.
    const auto teamOf = [&](std::int32_t player) { return event.GetPlayers().GetTeam(player) - 1; };
    std::set<std::pair<int, int>> met;
    for (int r = 0; r < 2; ++r) {
        if (r > 0)
            event.NextRound();
        const TournamentRound& round = *event.GetRound(r);
        ASSERT_EQ(round.GetPairingCount(), 4) << r;
        for (int match = 0; match < 2; ++match) {
            // The boards of a match lie next to each other: match 0 has pairings 0 and 1, match 1
            // has pairings 2 and 3.
            const TournamentPairing& board1 = round.pairings[static_cast<std::size_t>(2 * match)];
            const TournamentPairing& board2 =
                round.pairings[static_cast<std::size_t>(2 * match + 1)];
            ASSERT_LT(board1.white, 8) << r;
            const int x = teamOf(board1.white);
            const int y = teamOf(board1.black);
            EXPECT_NE(x, y);
            // Board 2 is the same two teams with the colours the other way round.
            EXPECT_EQ(teamOf(board2.white), y);
            EXPECT_EQ(teamOf(board2.black), x);
            EXPECT_EQ(teams.GetTeam(x)->IndexOf(board1.white), 0);
            EXPECT_EQ(teams.GetTeam(y)->IndexOf(board2.white), 1);
            EXPECT_TRUE(met.insert({std::min(x, y), std::max(x, y)}).second) << "round " << r;
        }
        // White winning on both boards makes each match 1-1, because the colours alternate. All
        // teams are therefore level before round 2, and only the ban on repeated matches limits
        // who meets whom.
        for (TournamentPairing& pairing : event.GetRound(r)->pairings)
            pairing.result = kWhiteWon;
    }
}

TEST(KnockoutBracket, ThreePlayersGiveTheTopSeedTheByeAndItsPlayerGoesOn) {
    TournamentRound round;
    round.FillKnockoutFirst(3);
    EXPECT_EQ(PairsOf(round), (PairList{{0, ByeIndex}, {1, 2}}));
    round.FillKnockoutFirst(8);
    // In a full bracket of eight the indexes on each board add up to 7, so the strongest seed
    // meets the weakest.
    EXPECT_EQ(PairsOf(round), (PairList{{0, 7}, {3, 4}, {2, 5}, {1, 6}}));
    TournamentRound three;
    three.FillKnockoutFirst(3);
    three.pairings[1].result = kBlackWon;
    TournamentRound final;
    // Board 0 is a bye and needs no result for player 0 to go on. On board 1 Black won, which
    // sends player 2 through.
    final.FillKnockoutNext(three, false);
    EXPECT_EQ(PairsOf(final), (PairList{{0, 2}}));
    EXPECT_EQ(final.roundNumber, 2);
}

TEST(ScheveningenRounds, FourAgainstFourMeetEveryPairOnce) {
    const std::vector<std::int32_t> sideA{0, 1, 2, 3};
    const std::vector<std::int32_t> sideB{4, 5, 6, 7};
    std::set<std::pair<int, int>> met;
    for (int i = 0; i < 4; ++i) {
        TournamentRound round;
        round.FillScheveningen(i, 1, sideA, sideB);
        ASSERT_EQ(round.GetPairingCount(), 4);
        // Indexes from 4 up belong to side B, so the first board shows which side has White, and
        // the whole round must agree with it.
        const bool bWhite = round.pairings[0].white >= 4;
        for (const TournamentPairing& pairing : round.pairings) {
            EXPECT_EQ(pairing.white >= 4, bWhite);
            met.insert(
                {std::min(pairing.white, pairing.black), std::max(pairing.white, pairing.black)});
        }
    }
    // Four rounds of four boards make 16 inserts, so a set of 16 proves that no pair was repeated
    // and none was missed.
    EXPECT_EQ(met.size(), 16u);
}

TEST(MatchGames, AppendPairingSwapsColoursInEvenGames) {
    TournamentRound round;
    round.FillMatches(4);
    TournamentRound* second = round.AddNextGameRecord();
    EXPECT_EQ(second->gameNumber, 2);
    second->AppendPairing(0, 1);
    EXPECT_EQ(PairsOf(*second), (PairList{{1, 0}}));
    TournamentRound* third = second->AddNextGameRecord();
    third->AppendPairing(0, 1);
    EXPECT_EQ(PairsOf(*third), (PairList{{0, 1}}));
    // A game record that already has a successor returns that one instead of making another, so
    // asking again does not lose the pairing stored in game 2.
    EXPECT_EQ(round.AddNextGameRecord(), second);
}

TEST(OutsideRounds, RoundsReadFromPairingsFilesCarryTheirNumberAndSurviveSaving) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindOutside;
    event.roundCount = 5;
    event.SetOutsidePlayers(Sstr(ReadText("players.lst")));
    ASSERT_EQ(event.playerCount, 4);
    ASSERT_TRUE(event.Start());
    for (int r = 0; r < 3; ++r)
        event.SetOutsideRound(Sstr(ReadText("round-short.txt")), r);
    EXPECT_EQ(Text(event.GetRoundLabel(2)), "3.1");
    // Only three of the five planned rounds have been read, so index 3 has no round yet and its
    // label is empty.
    EXPECT_EQ(Text(event.GetRoundLabel(3)), "");
    EXPECT_EQ(event.GetPairingCount(2), 2);
    DataBuffer buffer;
    event.Write(buffer);
    // Writing leaves the buffer's position at the end, so it has to go back to the start before
    // the record can be read.
    buffer.Rewind();
    ServerTournament loaded(SString("td"), nullptr);
    ASSERT_TRUE(loaded.ReadRecord(buffer));
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(loaded.GetPairingCount(r), 2) << r;
        EXPECT_EQ(loaded.GetPairing(r, 0)->result, event.GetPairing(r, 0)->result);
        EXPECT_EQ(loaded.GetPairing(r, 1)->forfeit, 1);
    }
    EXPECT_EQ(Text(loaded.GetRoundLabel(2)), "3.1");
}

// A team round of the outside program: each team match gives the boards per team match, its
// odd boards (1, 3, ...) taken from the other team's side with the result turned round.
TEST(OutsideRounds, ATeamRoundTakesTheBoardsOfEachTeamMatch) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindOutside;
    event.teams = 1;
    event.boardsPerMatch = 2;
    event.roundCount = 2;
    // The player list is still empty when the event starts; the four players counted at the end
    // come from the pairings file itself.
    event.GetPlayers().EnsureTeams().boards = 2;
    ASSERT_TRUE(event.Start());
    event.SetOutsideRound(Sstr(ReadText("round-teams.txt")), 0);
    ASSERT_EQ(event.GetPairingCount(0), 2);
    const TournamentPairing& board1 = *event.GetPairing(0, 0);
    EXPECT_EQ(Text(event.GetPlayerName(board1.white)), "bert");
    EXPECT_EQ(Text(event.GetPlayerName(board1.black)), "anna");
    // The file line has anna as White and winning. Turning the board round puts bert in the white
    // seat, so the same win must become kBlackWon.
    EXPECT_EQ(board1.result, kBlackWon); // anna won as White in the file
    const TournamentPairing& board2 = *event.GetPairing(0, 1);
    EXPECT_EQ(Text(event.GetPlayerName(board2.white)), "dora");
    EXPECT_EQ(board2.result, kDrawn);
    EXPECT_EQ(event.playerCount, 4);
    EXPECT_EQ(Text(event.GetRoundLabel(0)), "1.1");
}

} // namespace

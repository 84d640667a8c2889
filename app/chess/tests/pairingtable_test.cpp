/*
 * Checks pairing tables for round robins and knockouts, where players are numbered from 0 and the
 * table rounds their number up to the places it needs. An Init call sets the size, and after that
 * RoundPairings or KnockoutBracket fills a buffer supplied by the caller with one Pairing for
 * every two places. The round-robin tests read whole rounds through one helper and compare them
 * with written-out pairs, with Opponent and with the rule that no two places meet twice in a
 * cycle. A table without places must leave the buffer alone.
 */
#include "app/chess/pairingtable.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> Round(const PairingTable& table, int round, bool swapColours) {
    // RoundPairings gets a bare pointer and no length, so the buffer must already hold half the
    // places; the table has to be initialised before this.
    std::vector<Pairing> out(table.GetPlaces() / 2);
    table.RoundPairings(round, out.data(), swapColours);
    std::vector<std::pair<int, int>> pairs;
    for (const Pairing& pairing : out)
        pairs.emplace_back(pairing.first, pairing.second);
    return pairs;
}

TEST(PairingTable, PlacesOfBothKinds) {
    PairingTable table;
    table.InitRoundRobin(5);
    // A round robin needs an even number of places, so 5 becomes 6; a knockout needs a power of
    // two, so 5 becomes 8.
    EXPECT_EQ(table.GetPlaces(), 6);
    table.InitRoundRobin(4);
    EXPECT_EQ(table.GetPlaces(), 4);
    table.InitKnockout(5);
    EXPECT_EQ(table.GetPlaces(), 8);
    table.InitKnockout(8);
    EXPECT_EQ(table.GetPlaces(), 8);
    table.InitKnockout(1);
    EXPECT_EQ(table.GetPlaces(), 1);
}

TEST(PairingTable, FourPlacesRoundRobin) {
    PairingTable table;
    table.InitRoundRobin(4);
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Round(table, 0, false), (Pairs{{0, 3}, {1, 2}}));
    // Place 3 changes sides from round to round: second against 0, first against 2, second against
    // 1.
    EXPECT_EQ(Round(table, 1, false), (Pairs{{3, 2}, {0, 1}}));
    EXPECT_EQ(Round(table, 2, false), (Pairs{{1, 3}, {2, 0}}));
    // The second cycle repeats the first with colours exchanged, or unchanged when swapped.
    EXPECT_EQ(Round(table, 3, false), (Pairs{{3, 0}, {2, 1}}));
    EXPECT_EQ(Round(table, 3, true), (Pairs{{0, 3}, {1, 2}}));
    EXPECT_EQ(Round(table, 0, true), (Pairs{{3, 0}, {2, 1}}));
}

TEST(PairingTable, EveryPlayerMeetsEveryOtherOnce) {
    for (int players : {3, 6, 9, 12}) {
        PairingTable table;
        table.InitRoundRobin(players);
        const int n = table.GetPlaces();
        std::set<std::pair<int, int>> met;
        // With n places a cycle has n - 1 rounds; 3 players take 4 places, so 3 rounds of 2 pairs
        // give the 6 distinct meetings checked at the end.
        for (int round = 0; round < n - 1; ++round) {
            std::set<int> seen;
            for (const auto& [a, b] : Round(table, round, false)) {
                EXPECT_EQ(table.Opponent(round, a), b);
                EXPECT_EQ(table.Opponent(round, b), a);
                seen.insert(a);
                seen.insert(b);
                // Ordering the two numbers makes a return game with colours exchanged count as a
                // repeat, which insert then reports as false.
                EXPECT_TRUE(met.insert({std::min(a, b), std::max(a, b)}).second)
                    << players << " round " << round;
            }
            EXPECT_EQ(static_cast<int>(seen.size()), n);
        }
        EXPECT_EQ(static_cast<int>(met.size()), n * (n - 1) / 2);
    }
}

TEST(PairingTable, KnockoutBracketKeepsTopSeedsApart) {
    PairingTable table;
    table.InitKnockout(8);
    std::vector<Pairing> out(4);
    table.KnockoutBracket(out.data());
    // Each pair adds up to 7, so the strongest meets the weakest. Seeds 0 and 1 stand in the first
    // and last pair, in opposite halves of the bracket.
    const std::vector<std::pair<int, int>> expected = {{0, 7}, {4, 3}, {2, 5}, {6, 1}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::make_pair(static_cast<int>(out[i].first), static_cast<int>(out[i].second)),
                  expected[i])
            << i;

    // Initialising again replaces the old size. Three players take 4 places, so seed 0 is paired
    // with place 3, which has no player.
    table.InitKnockout(3);
    std::vector<Pairing> four(2);
    table.KnockoutBracket(four.data());
    EXPECT_EQ(four[0].first, 0);
    EXPECT_EQ(four[0].second, 3);
    EXPECT_EQ(four[1].first, 2);
    EXPECT_EQ(four[1].second, 1);
}

TEST(PairingTable, TooFewPlacesMakeNoRound) {
    PairingTable table;
    // The nines are markers that show whether either call wrote to the buffer.
    Pairing untouched{9, 9};
    table.RoundPairings(0, &untouched, false);
    table.KnockoutBracket(&untouched);
    EXPECT_EQ(untouched.first, 9);
    EXPECT_EQ(table.Opponent(3, 0), 0);
}

} // namespace

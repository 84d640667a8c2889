// A tournament round's own rules: a round assigned from another, the stored round read back
// and every damaged form of it refused, the knock-out winner of an even match under both
// deciding rules and beside an empty seat, and the colours of Scheveningen rounds.
#include "app/online/events/tests/eventtesting.h"
#include "app/online/events/tournamentround.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace eventstest;

using PairList = std::vector<std::pair<std::int32_t, std::int32_t>>;

PairList RoundPairs(const TournamentRound& round) {
    PairList pairs;
    for (const TournamentPairing& pairing : round.pairings)
        pairs.emplace_back(pairing.white, pairing.black);
    return pairs;
}

TournamentRound SecondRound() {
    TournamentRound round;
    round.roundNumber = 2;
    round.pairings = {TournamentPairing{0, 3, kWhiteWon, 1, 0},
                      TournamentPairing{2, 1, kDrawn, 1, 1}};
    return round;
}

TEST(TournamentRoundCopy, AnAssignedRoundCarriesThePairingsAndASelfAssignmentKeepsThem) {
    TournamentRound copy;
    copy = SecondRound();
    EXPECT_EQ(copy.roundNumber, 2);
    EXPECT_EQ(RoundPairs(copy), (PairList{{0, 3}, {2, 1}}));
    TournamentRound& same = copy;
    copy = same;
    EXPECT_EQ(RoundPairs(copy), (PairList{{0, 3}, {2, 1}}));
}

// The stored round reads back whole; a record of another round, one cut inside its last
// pairing and one whose pairings are numbered out of order are refused with no pairings.
TEST(TournamentRoundRecord, TheStoredRoundReadsBackAndEveryDamagedFormIsRefused) {
    DataBuffer written;
    SecondRound().Write(written);
    const Bytes bytes = BytesOf(written);
    {
        DataBuffer in = BufferOf(bytes);
        TournamentRound read;
        ASSERT_TRUE(read.Read(in, 2, 0));
        EXPECT_EQ(RoundPairs(read), (PairList{{0, 3}, {2, 1}}));
        EXPECT_EQ(read.pairings[1].forfeit, 1);
    }
    struct Case {
        const char* name;
        Bytes bytes;
        std::int32_t expectedRound;
    };
    Bytes cut(bytes.begin(), bytes.end() - 1);
    Bytes misnumbered = bytes;
    misnumbered[misnumbered.size() - 10] = 5; // the second pairing's number, low byte
    for (const Case& c : {Case{"AnotherRound", bytes, 3}, Case{"CutShort", cut, 2},
                          Case{"Misnumbered", misnumbered, 2}}) {
        DataBuffer in = BufferOf(c.bytes);
        TournamentRound read;
        EXPECT_FALSE(read.Read(in, c.expectedRound, 0)) << c.name;
        EXPECT_TRUE(read.pairings.empty()) << c.name;
    }
}

// A match even in wins goes to White, or, under the deciding-game rule, to Black after an
// odd number of games; beside an empty seat the real player goes on under either rule.
TEST(KnockoutWinner, AnEvenMatchGoesByTheDecidingRuleAndAnEmptySeatNeverWins) {
    struct Case {
        const char* name;
        std::vector<TournamentPairing> games;
        std::int32_t plain;
        std::int32_t deciding;
    };
    for (const Case& c : {
             Case{"OneDraw", {TournamentPairing{0, 1, kDrawn, 1, 0}}, 0, 1},
             Case{"TwoDraws",
                  {TournamentPairing{0, 1, kDrawn, 1, 0}, TournamentPairing{1, 0, kDrawn, 1, 0}},
                  0,
                  0},
             Case{"BlackWins", {TournamentPairing{0, 1, kBlackWon, 1, 0}}, 1, 1},
             Case{"EmptySeat", {TournamentPairing{0, ByeIndex, kNotPlayed, 0, 0}}, 0, 0},
             Case{"EmptySeatAsWhite", {TournamentPairing{ByeIndex, 1, kNotPlayed, 0, 0}}, 1, 1},
         }) {
        TournamentRound round;
        round.roundNumber = 1;
        round.gameNumber = 1;
        round.pairings = {c.games[0]};
        if (c.games.size() > 1)
            round.AddNextGameRecord()->pairings = {c.games[1]};
        EXPECT_EQ(round.KnockoutWinner(0, false), c.plain) << c.name;
        EXPECT_EQ(round.KnockoutWinner(0, true), c.deciding) << c.name;
    }
}

// Two against two: side A has White in the first round, the colours turn every round and
// once more after each full turn of side A.
TEST(ScheveningenRounds, TheColoursTurnEachRoundAndAfterEachFullTurn) {
    const std::vector<std::int32_t> sideA{0, 1};
    const std::vector<std::int32_t> sideB{2, 3};
    const PairList expected[] = {
        {{0, 2}, {1, 3}}, {{2, 1}, {3, 0}}, {{2, 0}, {3, 1}}, {{1, 2}, {0, 3}}};
    for (std::int32_t i = 0; i < 4; ++i) {
        TournamentRound round;
        round.FillScheveningen(i, 0, sideA, sideB);
        EXPECT_EQ(RoundPairs(round), expected[i]) << "round " << i + 1;
        TournamentRound flipped;
        flipped.FillScheveningen(i, 1, sideA, sideB);
        PairList mirrored;
        for (const auto& [white, black] : expected[i])
            mirrored.emplace_back(black, white);
        EXPECT_EQ(RoundPairs(flipped), mirrored) << "round " << i + 1 << " with the colour bit";
    }
}

} // namespace

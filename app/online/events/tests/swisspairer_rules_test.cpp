// The Swiss pairer's colour bookkeeping and its passes: the colour run through every change
// of colour, the colours each rule gives at its limits, two players meeting again only in the
// last pass, an odd field with no pairing left, and the black side of the pairing bans.
#include "app/online/events/playercollector.h"
#include "app/online/events/swisspairer.h"
#include "app/online/events/tournamentround.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using PairList = std::vector<std::pair<std::int32_t, std::int32_t>>;

void AddField(PlayerCollector& players, std::initializer_list<const char*> names) {
    for (const char* name : names)
        players.FindOrAdd(SString(name), 0, 0);
}

std::vector<TournamentRound> DrawnRounds(const std::vector<PairList>& games) {
    std::vector<TournamentRound> rounds(games.size());
    for (std::size_t r = 0; r < games.size(); ++r)
        for (const auto& [white, black] : games[r]) {
            TournamentPairing pairing;
            pairing.white = white;
            pairing.black = black;
            pairing.result = kDrawn;
            rounds[r].pairings.push_back(pairing);
        }
    return rounds;
}

TEST(SwissEntryColours, TheRunCountsTheSameColourInARowAndTurnsWithTheOther) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> colours;
        std::int32_t run;
        std::int32_t balance;
    };
    for (const Case& c :
         {Case{"White", {+1}, 1, 1}, Case{"Black", {-1}, -1, -1},
          Case{"WhiteWhite", {+1, +1}, 2, 2}, Case{"BlackBlack", {-1, -1}, -2, -2},
          Case{"BlackThenWhite", {-1, +1}, 1, 0}, Case{"WhiteThenBlack", {+1, -1}, -1, 0},
          Case{"BlackBlackWhite", {-1, -1, +1}, 1, -1},
          Case{"WhiteWhiteBlack", {+1, +1, -1}, -1, 1},
          Case{"WhiteBlackBlackBlack", {+1, -1, -1, -1}, -3, -2}}) {
        SwissEntry entry;
        entry.history.resize(c.colours.size());
        for (std::size_t k = 0; k < c.colours.size(); ++k)
            entry.Enter(static_cast<std::int32_t>(k), c.colours[k], 1, 9);
        EXPECT_EQ(entry.colourRun, c.run) << c.name;
        EXPECT_EQ(entry.colourBalance, c.balance) << c.name;
    }
    SwissEntry bye;
    bye.Enter(0, -1, 1, 9);
    bye.Enter(1, 0, 2, -1);
    EXPECT_EQ(bye.colourRun, -1) << "a bye leaves the run alone";
    EXPECT_EQ(bye.byes, 1);
}

// Two players without games: the first placed is taken, the second is the candidate. Each case
// sets their colour balances and runs and names who gets White.
TEST(SwissPairerColours, EachRuleGivesWhiteAtItsLimits) {
    struct Case {
        const char* name;
        std::int32_t a, ar; // the one taken
        std::int32_t e, er; // the candidate
        PairList pair;
    };
    for (const Case& c : {
             Case{"TakenNeedsBlackByBalance", 2, 0, 0, 0, {{1, 0}}},
             Case{"CandidateNeedsWhiteByBalance", 0, 0, -2, 1, {{1, 0}}},
             Case{"CandidateOneBlackMoreLastWhite", 0, 0, -1, 1, {{0, 1}}},
             Case{"CandidateNeedsWhiteByRun", 0, 1, 1, -2, {{1, 0}}},
             Case{"TakenNeedsWhiteByBalance", -2, 0, 0, 0, {{0, 1}}},
             Case{"TakenOneWhiteMoreCandidateOneBlackMore", 1, 0, -1, 0, {{1, 0}}},
             Case{"TakenOneBlackMoreCandidateOneWhiteMore", -1, 0, 1, 0, {{0, 1}}},
             Case{"TakenOneBlackMoreOnly", -1, 0, 0, 0, {{1, 0}}},
             Case{"CandidateOneWhiteMoreOnly", 0, 0, 1, 0, {{1, 0}}},
             Case{"TakenLastWhiteCandidateLastBlack", 0, 1, 0, -1, {{1, 0}}},
             Case{"TakenLastBlackCandidateLastWhite", 0, -1, 0, 1, {{0, 1}}},
             Case{"NoColoursTheCandidateGetsWhite", 0, 0, 0, 0, {{1, 0}}},
         }) {
        PlayerCollector players;
        AddField(players, {"a", "b"});
        SwissPairer pairer;
        pairer.Prepare(players, {}, 0);
        std::vector<SwissEntry>& entries = pairer.GetEntries();
        entries[0].colourBalance = c.a;
        entries[0].colourRun = c.ar;
        entries[1].colourBalance = c.e;
        entries[1].colourRun = c.er;
        ASSERT_TRUE(pairer.Pair(0)) << c.name;
        EXPECT_EQ(pairer.GetPairs(), c.pair) << c.name;
    }
}

// Two players who met twice meet a third time only in pass r + 1, the last.
TEST(SwissPairerSearch, TwoWhoMetTwiceMeetAgainInTheLastPass) {
    PlayerCollector players;
    AddField(players, {"a", "b"});
    SwissPairer pairer;
    pairer.Prepare(players, DrawnRounds({{{0, 1}}, {{1, 0}}}), 2);
    ASSERT_TRUE(pairer.Pair(2));
    EXPECT_EQ(pairer.GetPassNumber(), 3);
    EXPECT_EQ(pairer.GetPairs(), (PairList{{0, 1}})) << "a had Black last";
}

// A game whose other side names no player of the field, the field's size or below 0, is a bye
// for the player who is there, on either side.
TEST(SwissPairerHistory, AGameAgainstAnIndexOutsideTheFieldIsABye) {
    for (const auto& [white, black] : PairList{{0, 2}, {2, 0}, {0, -1}, {-1, 0}}) {
        PlayerCollector players;
        AddField(players, {"a", "b"});
        SwissPairer pairer;
        pairer.Prepare(players, DrawnRounds({{{white, black}}}), 1);
        const SwissEntry& a = pairer.GetEntries()[0];
        EXPECT_EQ(a.byes, 1) << white << "-" << black;
        EXPECT_EQ(a.score, 2) << white << "-" << black;
        EXPECT_EQ(a.colourBalance, 0) << white << "-" << black;
        EXPECT_EQ(a.history[0].opponent, -1) << white << "-" << black;
        EXPECT_EQ(pairer.GetEntries()[1].score, 0) << white << "-" << black;
    }
}

// A team match scores by its boards and takes its colour from the board-1 player's game, which
// stands second in the round: team A (players 0 and 1) wins board 1, where its first member is
// Black, and then wins, draws or loses board 2, where its second member has White. A round
// without its board-1 game counts for neither team.
TEST(SwissPairerTeams, AMatchScoresByItsBoardsAndTakesTheColourOfBoardOne) {
    struct Case {
        const char* name;
        std::int32_t secondBoard; // White's result on board 2; -1: board 1 alone is missing
        std::int32_t boardPointsA, scoreA, scoreB, colourA;
    };
    for (const Case& c :
         {Case{"board 2 won", kWhiteWon, 4, 2, 0, +1}, Case{"board 2 drawn", kDrawn, 3, 2, 0, +1},
          Case{"board 2 lost", kBlackWon, 2, 1, 1, +1}, Case{"no board 1", -1, 0, 0, 0, 0}}) {
        PlayerCollector players;
        AddField(players, {"a1", "a2", "b1", "b2"});
        TeamCollector teams;
        for (const char* name : {"A", "B"})
            teams.FindOrAdd(SString(name));
        teams.GetTeam(0)->SetMember(0, 0);
        teams.GetTeam(0)->SetMember(1, 1);
        teams.GetTeam(1)->SetMember(0, 2);
        teams.GetTeam(1)->SetMember(1, 3);
        for (const auto& [player, team] : PairList{{0, 1}, {1, 1}, {2, 2}, {3, 2}})
            players.SetTeam(player, team);
        std::vector<TournamentRound> rounds(1);
        TournamentPairing second;
        second.white = 1, second.black = 3;
        second.result = c.secondBoard < 0 ? kDrawn : c.secondBoard;
        TournamentPairing first;
        first.white = 2, first.black = 0, first.result = kBlackWon;
        rounds[0].pairings = {second};
        if (c.secondBoard >= 0)
            rounds[0].pairings.push_back(first);
        SwissPairer pairer;
        pairer.PrepareTeams(teams, players, rounds, 1);
        const SwissEntry& a = pairer.GetEntries()[0];
        const SwissEntry& b = pairer.GetEntries()[1];
        EXPECT_EQ(a.boardPoints, c.boardPointsA) << c.name;
        EXPECT_EQ(a.score, c.scoreA) << c.name;
        EXPECT_EQ(b.score, c.scoreB) << c.name;
        EXPECT_EQ(a.history[0].opponent, c.secondBoard < 0 ? -1 : 1) << c.name;
        // Board 1 is played with the colours swapped: Black there gives the team White.
        EXPECT_EQ(a.colourBalance, c.colourA) << c.name;
        EXPECT_EQ(b.colourBalance, -c.colourA) << c.name;
    }
}

// Six players on equal scores, the first of whom met the lower half: he takes the one just above
// the middle, the last takes the next above, and the middle one, with everyone above him paired,
// then looks down his own group and takes the one below him.
TEST(SwissPairerSearch, TheMiddleEntryLooksDownItsGroupOnceAboveItIsPaired) {
    PlayerCollector players;
    AddField(players, {"a", "b", "c", "d", "e", "f"});
    SwissPairer pairer;
    pairer.Prepare(players, {}, 3);
    std::vector<SwissHistoryEntry>& history = pairer.GetEntries()[0].history;
    for (std::int32_t k = 0; k < 3; ++k)
        history[static_cast<std::size_t>(k)].opponent = 3 + k;
    ASSERT_TRUE(pairer.Pair(0));
    PairList met;
    for (const auto& [white, black] : pairer.GetPairs())
        met.emplace_back(std::min(white, black), std::max(white, black));
    std::sort(met.begin(), met.end());
    EXPECT_EQ(met, (PairList{{0, 2}, {1, 5}, {3, 4}}));
}

// Three players who all met and all had their bye: the first pass finds no pairing and no one
// to take the bye, and there is no other pass.
TEST(SwissPairerSearch, AnOddFieldWithNoPairingLeftStaysUnpaired) {
    PlayerCollector players;
    AddField(players, {"a", "b", "c"});
    SwissPairer pairer;
    pairer.Prepare(
        players,
        DrawnRounds({{{0, 1}, {2, ByeIndex}}, {{1, 2}, {0, ByeIndex}}, {{2, 0}, {1, ByeIndex}}}),
        3);
    EXPECT_FALSE(pairer.Pair(0));
    EXPECT_TRUE(pairer.GetPairs().empty());
}

TEST(SwissPairerRules, CanPairRefusesTwoBlackTwicePlayersAndTwoOfBalanceMinusTwo) {
    PlayerCollector players;
    AddField(players, {"a", "b", "c", "d", "e", "f"});
    SwissPairer pairer;
    pairer.Prepare(players, {}, 0);
    std::vector<SwissEntry>& entries = pairer.GetEntries();
    entries[0].colourRun = -2;
    entries[1].colourRun = -2;
    entries[2].colourBalance = -2;
    entries[3].colourBalance = -2;
    entries[4].colourRun = 1;
    entries[5].colourRun = -1;
    EXPECT_FALSE(pairer.CanPair(0, 1));
    EXPECT_FALSE(pairer.CanPair(2, 3));
    EXPECT_TRUE(pairer.CanPair(0, 4)) << "Black twice against White last";
    EXPECT_TRUE(pairer.CanPair(5, 1)) << "Black once against Black twice";
    EXPECT_TRUE(pairer.CanPair(0, 2)) << "a run and a balance";
}

} // namespace

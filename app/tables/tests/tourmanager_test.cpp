// The tournament manager: standings, mini-match points, the pairing measurements that decide
// the kind of table, tie-breaks and the teams of a team event read from a database.
#include "app/tables/tourmanager.h"

#include "app/html/htmltextfile.h"
#include "app/tables/kosystemtournament.h"
#include "app/tables/opentournament.h"
#include "app/tables/roundrobintournament.h"
#include "app/tables/servereventtable.h"
#include "app/tables/tablestyle.h"
#include "app/tables/tests/tablefixtures.h"

#include <gtest/gtest.h>

namespace {

using tabletest::Fill;
using tabletest::Game;
using tabletest::Knockout;

// RoundRobin over these six with two cycles gives 15 pairs times 2, that is 30 games, the full
// count the missing games below are measured against.
const std::vector<std::string> kSix = {"A, a", "B, b", "C, c", "D, d", "E, e", "F, f"};

// Tolerance decides how many missing games are forgiven. At 10, one game short of 30 still passes
// as two cycles, while eight short is refused; at 95 the same 22 games pass, and the cycle count
// is still 2, not rounded down for the gaps.
TEST(CTourManagerTest, AllPlayAllCyclesWithinTheTolerance) {
    struct Case {
        const char* name;
        int gamesDropped;
        int tolerance;
        bool allPlayAll;
        int cycles;
    };
    for (const Case& c :
         {Case{"SixPlayersTwice", 0, 10, true, 2},
          Case{"OneGameMissingStillTwoCycles", 1, 10, true, 2},
          Case{"EightGamesMissing", 8, 10, false, 0}, Case{"EightMissingForced", 8, 95, true, 2}}) {
        std::vector<Game> games = tabletest::RoundRobin(kSix, 2);
        // Cuts from the tail, so the missing games are the last ones RoundRobin produced.
        games.resize(games.size() - static_cast<std::size_t>(c.gamesDropped));
        CTourManager manager;
        Fill(manager, games);
        manager.AnalysePairings();
        // No case expects -1, so a true answer that leaves the count unset fails the check below.
        int cycles = -1;
        EXPECT_EQ(manager.IsAllPlayAll(cycles, c.tolerance, nullptr), c.allPlayAll) << c.name;
        // A refused table has no cycle count to compare; the 0 in that case is a filler.
        if (c.allPlayAll)
            EXPECT_EQ(cycles, c.cycles) << c.name;
    }
}

// A single pair is the smallest all-play-all, so its cycles equal its games.
TEST(CTourManagerTest, AMatchOfTenGamesIsAnAllPlayAllOfTenCycles) {
    std::vector<Game> games;
    // Colours alternate, with B White in the even games, and the results run 0, 1, 2 repeatedly.
    // Neither may split the pair's games into separate pairings.
    for (int i = 0; i < 10; ++i)
        games.push_back({i % 2 ? "A, a" : "B, b", i % 2 ? "B, b" : "A, a", i % 3});
    CTourManager manager;
    Fill(manager, games);
    const std::unique_ptr<Tournament> table = manager.CreateTable(TableStyle(12));
    ASSERT_EQ(table->GetKindFlags(), KindAllPlayAll);
    EXPECT_EQ(static_cast<RoundRobinTournament&>(*table).GetCycles(), 10);
}

TEST(CTourManagerTest, MiniMatchPointsAgainstTheUsualMatchLength) {
    // Most pairs play four games (G = 4); half points of the first player of each pair.
    struct Pair {
        const char* name;
        std::vector<int> firstResults; // white results with the first player White
        int won;
        int lost;
    };
    // With G = 4 a player needs 4 half points to be sure of one match point and more than 4 for
    // two. Results 2, 1, 1, 1 make 5, so 2 to 0; two wins make 4 with two games still open, so 1
    // to 0; 2, 1 makes 3, so nothing yet. The fillers keep four games the commonest length, four
    // pairs against two.
    const std::vector<Pair> pairs = {
        {"TwoAndAHalfToOneAndAHalf", {2, 1, 1, 1}, 2, 0},
        {"TwoAllAfterFour", {2, 0, 1, 1}, 1, 1},
        {"TwoNilAfterTwo", {2, 2}, 1, 0},
        {"OneAndAHalfToAHalf", {2, 1}, 0, 0},
        {"Filler1", {1, 1, 1, 1}, 1, 1},
        {"Filler2", {1, 1, 1, 1}, 1, 1},
    };
    std::vector<Game> games;
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        // The index makes each name unique, so every P meets just his own Q and the matches cannot
        // mix.
        const std::string first = "P" + std::to_string(p) + ", a";
        const std::string second = "Q" + std::to_string(p) + ", b";
        for (const int result : pairs[p].firstResults)
            games.push_back({first, second, result});
    }
    CTourManager manager;
    Fill(manager, games);
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        // Standings are read in order of first appearance, not by score: pair p puts its first
        // player at 2p and his opponent at 2p + 1.
        const TourStanding& first = manager.GetStandings()[2 * p];
        EXPECT_EQ(first.matchPointsWon, pairs[p].won) << pairs[p].name;
        EXPECT_EQ(first.matchPointsLost, pairs[p].lost) << pairs[p].name;
    }
    // 2.5 : 1.5: the loser has 2 lost match points.
    EXPECT_EQ(manager.GetStandings()[1].matchPointsLost, 2);
}

TEST(CTourManagerTest, KnockoutsAreRecognisedFromThreeRoundsOrByType) {
    {
        CTourManager manager;
        Fill(manager, Knockout(16, 4));
        EXPECT_TRUE(manager.IsKnockout());
        EXPECT_EQ(manager.CreateTable(TableStyle(12))->GetKindFlags(), KindKnockout);
    }
    // The same field after two rounds is too little evidence from the games alone, so the table
    // falls back to Swiss.
    CTourManager twoRounds;
    Fill(twoRounds, Knockout(16, 2));
    EXPECT_FALSE(twoRounds.IsKnockout());
    EXPECT_EQ(twoRounds.CreateTable(TableStyle(12))->GetKindFlags(), KindSwiss);
    CTourManager typed;
    Fill(typed, Knockout(16, 2));
    RZTournament event(SString("Cup"), SString("Here"), 2026u << 9);
    event.Type = TournamentKnockout;
    // The type is set after the games but before CreateTable, and it outweighs the pairings that
    // gave a Swiss table above.
    typed.SetTournament(event);
    EXPECT_EQ(typed.CreateTable(TableStyle(12))->GetKindFlags(), KindKnockout);
}

TEST(CTourManagerTest, TieBreaksInQuarterPoints) {
    // A beats B, B beats C, A draws C.
    CTourManager manager;
    // The fourth value is the round, which the progressive score depends on.
    Fill(manager, {{"A, a", "B, b", 2, 1}, {"B, b", "C, c", 2, 2}, {"C, c", "A, a", 1, 3}});
    // Scores are held in half points, so a sum of scores is doubled to reach quarters: A's
    // Buchholz is 2 * (2 + 1) = 6, or 1.5 points. Sonneborn-Berger multiplies two half-point
    // values and is in quarters already: A's win over B gives 2 * 2 and his draw with C 1 * 1, in
    // all 5.
    struct Case {
        std::int32_t code;
        // Progressive adds the running score after each round, so A's win in round 1 counts three
        // times and his draw in round 3 once: 4 * 3 + 2 = 14.
        std::vector<int> values; // A, B, C
    };
    // Half points: A 3, B 2, C 1.
    for (const Case& c : {Case{TieBreakBuchholz, {2 * 2 + 2 * 1, 2 * 3 + 2 * 1, 2 * 2 + 2 * 3}},
                          Case{TieBreakSonnebornBerger, {2 * 2 + 1, 2 * 1, 3}},
                          Case{TieBreakWins, {4, 4, 0}}, Case{TieBreakBlackWins, {0, 0, 0}},
                          Case{TieBreakProgressive, {4 * 3 + 2 * 1, 4 * 2, 2 * 1}},
                          Case{TieBreakMedianBuchholz, {0, 0, 0}}}) {
        // One manager serves all the cases, so each call must replace the previous values instead
        // of adding to them.
        manager.ComputeTieBreaks(c.code, TieBreakNone);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(manager.GetStandings()[static_cast<std::size_t>(i)].tieBreak1,
                      c.values[static_cast<std::size_t>(i)])
                << "code " << c.code << " player " << i;
    }
}

TEST(CTourManagerTest, ServerEventsListAByeOfAnOddSwiss) {
    ServerEventTable event;
    event.name = SString("Open");
    event.system = ServerEventTable::Swiss;
    event.players = {{SString("Alpha, A"), SString(), 2100, 0},
                     {SString("Beta, B"), SString(), 2000, 0},
                     {SString("Gamma, C"), SString(), 1900, 0}};
    ServerEventTable::Round round;
    // Players are indexed from 0, so index 3 lies one past the three entries and marks Gamma's
    // opponent as the bye. Loading turns it into a fourth player with id 3.
    round.groups.push_back({{0, 1, 2, 0}, {2, 3, 2, 0}});
    event.rounds.push_back(round);
    CTourManager manager;
    ASSERT_TRUE(manager.LoadServerEvent(event));
    EXPECT_EQ(manager.GetPlayerCount(), 4);
    EXPECT_EQ(std::string(manager.GetPlayerText(3).GetStr()), "(Bye)");
    EXPECT_EQ(manager.GetTournamentType(), TournamentSwiss);
    // A separate object that is not in the event's rounds: the bye is recognised from the
    // pairing's values, not its address.
    const ServerEventTable::Pairing bye{2, 3, 2, 0};
    EXPECT_TRUE(event.IsByePairing(&bye));
    EXPECT_FALSE(event.IsByePairing(nullptr));
}

// With one opponent the highest and lowest score are the same one. Taking it off twice would leave
// B at 8 - 8 - 8 = -8 quarters instead of 0.
TEST(CTourManagerTest, MedianBuchholzOfASingleGameIsZero) {
    CTourManager manager;
    Fill(manager, {{"A, a", "B, b", 2, 1}, {"A, a", "C, c", 2, 2}, {"C, c", "D, d", 1, 3}});
    manager.ComputeTieBreaks(TieBreakMedianBuchholz, TieBreakNone);
    // A met B (0) and C (1): both dropped; B met A only.
    for (const TourStanding& standing : manager.GetStandings())
        EXPECT_EQ(standing.tieBreak1, 0) << standing.playerId;
}

TEST(CTourManagerTest, AServerEventPublishesItsStandingsWithItsDetails) {
    ServerEventTable event;
    // The angle brackets must reach the page escaped, or a browser would read them as a tag.
    event.name = SString("Friday <Blitz>");
    event.director = SString("Ada");
    event.timeControl = SString("3+2");
    event.system = ServerEventTable::AllPlayAll;
    event.players = {{SString("Alpha, A"), SString(), 2100, 0},
                     {SString("Beta, B"), SString(), 2000, 0},
                     {SString("Gamma, C"), SString(), 0, 0}};
    ServerEventTable::Round first;
    first.groups.push_back({{0, 1, 2, 0}});
    ServerEventTable::Round second;
    // Together with the first round this gives each of the three pairs one game: 0-1, 1-2 and 2-0.
    second.groups.push_back({{1, 2, 1, 0}, {2, 0, 0, 0}});
    event.rounds = {first, second};
    CHtmlTextFile page;
    PublishServerEventTable(event, page);
    const std::string html = page.GetText();
    EXPECT_TRUE(tabletest::Contains(html, "Friday &lt;Blitz&gt;")) << html;
    EXPECT_TRUE(tabletest::Contains(html, "<BR>(TD: Ada, Time: 3+2)</h2>")) << html;
    EXPECT_TRUE(tabletest::Contains(html, "<META http-equiv=\"expires\" content=\"0\">"));
    // A fresh page, so that text from the first event cannot hide what the empty one writes:
    // nothing at all, not even a page header.
    CHtmlTextFile none;
    PublishServerEventTable(ServerEventTable{}, none);
    EXPECT_TRUE(none.GetText().empty());
}

} // namespace

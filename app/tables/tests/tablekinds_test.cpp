// Which kind of table a tournament's games make, from both sides of each rule: a simul's
// master and guests, knockouts that halve their field, team matches and Scheveningen events
// of two sides, and the median Buchholz of longer events.
#include "app/tables/tourmanager.h"

#include "app/chess/rztournament.h"
#include "app/tables/opentournament.h"
#include "app/tables/roundrobintournament.h"
#include "app/tables/servereventtable.h"
#include "app/tables/tablestyle.h"
#include "app/tables/tests/tablefixtures.h"
#include "app/tables/tournament.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tablekindstest {

using tabletest::Fill;
using tabletest::Game;
using tabletest::Knockout;

// The master plays each guest the given number of games; the first guest one more when asked.
std::vector<Game> Simul(int guests, int gamesEach, bool firstGuestPlaysMore = false) {
    std::vector<Game> games;
    for (int g = 0; g < guests; ++g) {
        const int count = gamesEach + (firstGuestPlaysMore && g == 0 ? 1 : 0);
        for (int i = 0; i < count; ++i)
            games.push_back({"Master, M", "Guest" + std::to_string(g) + ", g", (g + i) % 3});
    }
    return games;
}

// Two sides of n players; every player meets every player of the other side once (the
// Scheveningen system), or only the one on the same board (a team match).
std::vector<Game> TwoSides(int n, bool everyone) {
    std::vector<Game> games;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (everyone || i == j)
                games.push_back({"North" + std::to_string(i) + ", n",
                                 "South" + std::to_string(j) + ", s", (i + j) % 3});
    return games;
}

struct KindCase {
    const char* name;
    std::vector<Game> games;
    std::int32_t type; // the event's stated type, TournamentNone when it states none
    int kind;
};

std::ostream& operator<<(std::ostream& out, const KindCase& c) {
    return out << c.name;
}

class TableKinds : public testing::TestWithParam<KindCase> {};

TEST_P(TableKinds, FollowTheGames) {
    const KindCase& c = GetParam();
    CTourManager manager;
    Fill(manager, c.games);
    if (c.type != TournamentNone) {
        RZTournament event(SString("Event"), SString("Here"), 2026u << 9);
        event.Type = c.type;
        manager.SetTournament(event);
    }
    const std::unique_ptr<Tournament> table = manager.CreateTable(TableStyle(12));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetKindFlags(), c.kind);
}

// A game between two players of one side, which neither system has.
std::vector<Game> WithAGameInsideASide(std::vector<Game> games) {
    games.push_back({"North0, n", "North1, n", 1});
    return games;
}

INSTANTIATE_TEST_SUITE_P(
    Events, TableKinds,
    testing::Values(
        KindCase{"SimulOfFiveGuests", Simul(5, 1), TournamentNone, KindSimul},
        KindCase{"SimulOfTwoGamesAGuest", Simul(4, 2), TournamentNone, KindSimul},
        KindCase{"NoSimulWhenAGuestPlaysMore", Simul(5, 1, true), TournamentNone, KindSwiss},
        KindCase{"KnockoutOfThreeRounds", Knockout(8, 3), TournamentNone, KindKnockout},
        KindCase{"KnockoutOfFiveRounds", Knockout(32, 5), TournamentNone, KindKnockout},
        KindCase{"TeamMatch", TwoSides(4, false), TournamentTeam, KindTeamMatch},
        KindCase{"NoTeamMatchWithAGameInsideASide", WithAGameInsideASide(TwoSides(4, false)),
                 TournamentTeam, KindSwiss},
        KindCase{"Scheveningen", TwoSides(3, true), TournamentScheveningen, KindScheveningen},
        KindCase{"NoScheveningenWithAGameInsideASide", WithAGameInsideASide(TwoSides(3, true)),
                 TournamentScheveningen, KindSwiss}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// The master is the player with the most games; each guest's count is the same.
TEST(TableKindsTest, TheSimulsMasterAndGuestGames) {
    CTourManager manager;
    Fill(manager, Simul(3, 2));
    manager.AnalysePairings();
    int master = -1, perGuest = -1;
    ASSERT_TRUE(manager.IsSimul(master, perGuest));
    EXPECT_EQ(std::string(manager.GetPlayerText(master).GetStr()).rfind("Master", 0), 0u);
    EXPECT_EQ(perGuest, 2);
    // A knockout halves its field each round: with a round that does not, it is none.
    std::vector<Game> uneven = Knockout(8, 3);
    uneven.push_back({"K1, k", "K3, k", 2, 2});
    CTourManager notHalved;
    Fill(notHalved, uneven);
    EXPECT_FALSE(notHalved.IsKnockout());
}

// Four players, everyone against everyone, the higher-named player winning: half points A 6,
// B 4, C 2, D 0. Each median Buchholz drops the opponent with the most and the one with the
// fewest points (quarter points: twice the half points).
TEST(TableKindsTest, TheMedianBuchholzDropsTheBestAndTheWorstOpponent) {
    CTourManager manager;
    Fill(manager, {{"A, a", "B, b", 2, 1},
                   {"A, a", "C, c", 2, 2},
                   {"A, a", "D, d", 2, 3},
                   {"B, b", "C, c", 2, 1},
                   {"B, b", "D, d", 2, 2},
                   {"C, c", "D, d", 2, 3}});
    manager.ComputeTieBreaks(TieBreakMedianBuchholz, TieBreakNone);
    std::vector<int> medians;
    for (const char* name : {"A, a", "B, b", "C, c", "D, d"}) {
        const int id = manager.FindPlayer(RZPlayer(SString(name)));
        ASSERT_GE(id, 0) << name;
        for (const TourStanding& standing : manager.GetStandings())
            if (standing.playerId == id)
                medians.push_back(standing.tieBreak1);
    }
    EXPECT_EQ(medians, (std::vector<int>{2 * 2, 2 * 2, 2 * 4, 2 * 4}));
    EXPECT_EQ(manager.FindPlayer(RZPlayer(SString("Nobody, N"))), -1);
}

// Players of equal points, ordered by the first tie-break, then the second, then the rating;
// with match points, those decide before the board points unless the event says otherwise;
// by name when asked.
TEST(TableKindsTest, StandingsOrderByPointsTieBreaksAndRating) {
    CTourManager manager;
    Fill(manager,
         {{"A, a", "B, b", 1}, {"C, c", "D, d", 1}, {"E, e", "F, f", 1}, {"G, g", "H, h", 1}},
         {{"A, a", 2000}, {"B, b", 2100}});
    std::vector<TourStanding>& standings = manager.GetStandings();
    ASSERT_EQ(standings.size(), 8u);
    const auto set = [&](const char* name, int tieBreak1, int tieBreak2) {
        for (TourStanding& standing : standings)
            if (standing.playerId == manager.FindPlayer(RZPlayer(SString(name)))) {
                standing.tieBreak1 = static_cast<std::int16_t>(tieBreak1);
                standing.tieBreak2 = static_cast<std::int16_t>(tieBreak2);
            }
    };
    set("C, c", 5, 0);
    set("D, d", 4, 9);
    set("E, e", 4, 8);
    const auto order = [&] {
        std::string text;
        for (const TourStanding& standing : standings)
            text += manager.GetPlayerText(standing.playerId).GetStr()[0];
        return text;
    };
    manager.SortPlayers(0, 7, false);
    // C's first tie-break, D's then E's second, B's rating before A's, the rest as they were.
    EXPECT_EQ(order(), "CDEBAFGH");
    manager.SetSortMode(CTourManager::kSortByName);
    manager.SortPlayers(0, 7, false);
    EXPECT_EQ(order(), "ABCDEFGH");
    // Out-of-range players have no text, rating or name.
    EXPECT_EQ(manager.GetPlayerText(-1).Len(), 0u);
    EXPECT_EQ(manager.GetPlayerText(8).Len(), 0u);
    EXPECT_EQ(manager.GetPlayerElo(8), 0);
    EXPECT_EQ(manager.GetPlayerName(8).Len(), 0u);
    EXPECT_EQ(std::string(manager.GetPlayerName(7).GetStr()).rfind("H", 0), 0u);
    manager.SetPlayerAddition(7, SString("(GM)"));
    manager.SetPlayerAddition(8, SString("none"));
    EXPECT_EQ(std::string(manager.GetPlayerAddition(7).GetStr()), "(GM)");
    EXPECT_EQ(manager.GetPlayerAddition(8).Len(), 0u);
}

// With match points: a pair that won its match more often ranks first whatever the board
// points, unless the event puts the board points first.
TEST(TableKindsTest, MatchPointsBeforeBoardPointsUnlessTheEventSaysOtherwise) {
    for (const bool boardPointsFirst : {false, true}) {
        CTourManager manager;
        Fill(manager, {{"A, a", "B, b", 2},
                       {"A, a", "B, b", 0},
                       {"A, a", "B, b", 2},
                       {"C, c", "D, d", 2},
                       {"C, c", "D, d", 2},
                       {"C, c", "D, d", 2}});
        if (boardPointsFirst) {
            RZTournament event(SString("Event"), SString("Here"), 2026u << 9);
            event.Type = TournamentAllPlayAll | 0x400; // the stored flag of board points first
            manager.SetTournament(event);
        }
        std::vector<TourStanding>& standings = manager.GetStandings();
        for (TourStanding& standing : standings) {
            const char first = manager.GetPlayerText(standing.playerId).GetStr()[0];
            standing.matchPointsWon = first == 'A' ? 3 : first == 'C' ? 2 : 0;
            standing.matchPointsLost = first == 'B' ? 3 : first == 'D' ? 2 : 0;
        }
        manager.SortPlayers(0, 3, true);
        std::string order;
        for (const TourStanding& standing : standings)
            order += manager.GetPlayerText(standing.playerId).GetStr()[0];
        // Board points: C 6, A 4, B 2, D 0; match points won A 3, C 2, lost D 2, B 3.
        EXPECT_EQ(order, boardPointsFirst ? "CABD" : "ACDB") << boardPointsFirst;
    }
}

// An online event's system names the tournament's type (a team event is a team tournament);
// rounds without a number count from one; a bye is no game outside a Swiss event.
TEST(TableKindsTest, ServerEventsTypesRoundsAndByes) {
    const auto event = [](int system, bool teams) {
        ServerEventTable table;
        table.name = SString("Online");
        table.system = system;
        table.teamEvent = teams;
        table.players = {{SString("Alpha, A"), SString("North"), 2100, 0},
                         {SString("Beta, B"), SString("South"), 2000, 0},
                         {SString("Gamma, C"), SString("West"), 1900, 0}};
        ServerEventTable::Round first;
        first.groups.push_back({{0, 1, 2, 0}, {2, 3, 1, 0}});
        ServerEventTable::Round second;
        second.groups.push_back({{1, 2, 1, 0}});
        table.rounds = {first, second};
        return table;
    };
    const std::pair<int, std::int32_t> types[] = {
        {0, TournamentAllPlayAll},   {1, TournamentKnockout}, {2, TournamentSwiss},
        {3, TournamentScheveningen}, {4, TournamentMatch},    {5, TournamentNone},
        {6, TournamentSwiss},        {-1, TournamentSwiss}};
    for (const auto& [system, type] : types) {
        CTourManager manager;
        ASSERT_TRUE(manager.LoadServerEvent(event(system, false))) << system;
        EXPECT_EQ(manager.GetTournamentType(), type) << system;
        EXPECT_EQ(manager.GetHighestRound(), 2) << "rounds counted from one";
        // Only Swiss events pair a player with the bye.
        EXPECT_EQ(manager.GetGameCount(), system == ServerEventTable::Swiss ? 3 : 2) << system;
    }
    CTourManager teams;
    ASSERT_TRUE(teams.LoadServerEvent(event(ServerEventTable::AllPlayAll, true)));
    EXPECT_EQ(teams.GetTournamentType(), TournamentTeam);
    EXPECT_EQ(std::string(teams.GetPlayerText(0).GetStr()), "North");
    ServerEventTable numbered = event(ServerEventTable::AllPlayAll, false);
    numbered.rounds[1].number = 7;
    CTourManager late;
    ASSERT_TRUE(late.LoadServerEvent(numbered));
    EXPECT_EQ(late.GetHighestRound(), 7);
}

// The Swiss table works out each player's rating change from its own pass over the games;
// on the games of an all-play-all event it gives the round robin table's changes, wins with
// Black and White, draws and losses alike.
TEST(TableKindsTest, SwissRatingChangesAgreeWithTheRoundRobinTables) {
    CTourManager manager;
    Fill(manager,
         {{"A, a", "B, b", 2},
          {"A, a", "C, c", 0},
          {"B, b", "C, c", 1},
          {"A, a", "D, d", 0},
          {"D, d", "B, b", 0},
          {"C, c", "D, d", 2}},
         {{"A, a", 2000}, {"B, b", 2100}, {"C, c", 2200}, {"D, d", 2300}});
    const TableStyle style(12);
    RoundRobinTournament roundRobin(1, manager, style);
    roundRobin.Compute();
    std::vector<int> expected;
    for (const TourStanding& standing : manager.GetStandings())
        expected.push_back(standing.ratingDelta);
    for (TourStanding& standing : manager.GetStandings())
        standing.ratingDelta = 0;
    OpenTournament swiss(manager, style);
    swiss.Compute();
    std::vector<int> deltas;
    for (const TourStanding& standing : manager.GetStandings())
        deltas.push_back(standing.ratingDelta);
    EXPECT_EQ(deltas, expected);
    // Not all alike: the scores differ.
    EXPECT_NE(expected[0], expected[1]);

    // Games against unrated players change no rating: a player who met only such has none.
    CTourManager unrated;
    Fill(unrated, {{"X, x", "Y, y", 2}, {"Z, z", "X, x", 1}}, {{"X, x", 2000}});
    OpenTournament open(unrated, style);
    open.Compute();
    const int x = unrated.FindPlayer(RZPlayer(SString("X, x")));
    int checked = 0;
    for (const TourStanding& standing : unrated.GetStandings())
        if (standing.playerId == x) {
            EXPECT_EQ(standing.ratingDelta, 0);
            ++checked;
        }
    EXPECT_EQ(checked, 1);
}

} // namespace tablekindstest

/*
 * Checks CrossTable from the outside: games go in by player name, and the ranking, a pair's
 * results, point texts and printed lines come out. Three of the tests start from the same
 * four-player table, built anew on each call, so a game added in one test does not reach another.
 * Points are compared as half points, a win counting 2 and a draw 1.
 */
#include "app/tables/crosstable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Outcome = CrossTable::Outcome;

// Four players, all against all: Anand wins twice and draws, Carlsen wins once and draws
// twice, Bacrot and Dreev draw once each against the leaders and lose the rest; Bacrot beats
// Dreev.
CrossTable FourPlayers() {
    CrossTable table;
    table.AddGame("Anand", "Bacrot", Outcome::WhiteWins);
    table.AddGame("Carlsen", "Dreev", Outcome::WhiteWins);
    table.AddGame("Carlsen", "Anand", Outcome::Draw);
    table.AddGame("Dreev", "Bacrot", Outcome::BlackWins);
    table.AddGame("Anand", "Dreev", Outcome::WhiteWins);
    table.AddGame("Bacrot", "Carlsen", Outcome::Draw);
    return table;
}

TEST(CrossTableTest, RanksThePlayersByPointsAndNames) {
    const std::vector<CrossTable::Player> ranked = FourPlayers().Ranking();
    // A wrong size must end the test here, since the loop indexes ranked by the expected rows.
    ASSERT_EQ(ranked.size(), 4u);
    // Anand's two wins and a draw make 2 + 2 + 1 = 5 half points.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Anand", 5}, {"Carlsen", 4}, {"Bacrot", 3}, {"Dreev", 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ranked[i].name, expected[i].first) << i;
        EXPECT_EQ(ranked[i].halfPoints, expected[i].second) << i;
        EXPECT_EQ(ranked[i].games, 3) << i;
    }
}

TEST(CrossTableTest, ResultsReadFromTheRowPlayersSide) {
    CrossTable table = FourPlayers();
    // A second game between two players adds its result after the first.
    table.AddGame("Bacrot", "Anand", Outcome::WhiteWins);
    // One character per game in the order added: Anand won the first with White and lost the
    // second with Black.
    EXPECT_EQ(table.Results("Anand", "Bacrot"), "10");
    EXPECT_EQ(table.Results("Bacrot", "Anand"), "01");
    EXPECT_EQ(table.Results("Carlsen", "Anand"), "\xBD");
    EXPECT_EQ(table.Results("Dreev", "Bacrot"), "0");
    EXPECT_EQ(table.Results("Anand", "Nobody"), "");
}

TEST(CrossTableTest, PointsTexts) {
    // An odd count ends in the half sign: 7 is three points and a half. A single half point has no
    // leading 0.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"}, {1, "\xBD"}, {2, "1"}, {7, "3\xBD"}, {20, "10"}};
    for (const auto& [half, text] : cases)
        EXPECT_EQ(CrossTable::PointsText(half), text) << half;
}

TEST(CrossTableTest, LinesShowTheTableInColumns) {
    const std::vector<std::string> lines = FourPlayers().Lines();
    const std::vector<std::string> expected = {
        "   Player  1 2 3 4    Pts  Games",       "1  Anand   * \xBD 1 1     2\xBD      3",
        "2  Carlsen \xBD * \xBD 1      2      3", "3  Bacrot  0 \xBD * 1     1\xBD      3",
        "4  Dreev   0 0 0 *      0      3",
    };
    EXPECT_EQ(lines, expected);
}

TEST(CrossTableTest, AGameAgainstOneselfAndNoGamesMakeNoTable) {
    CrossTable table;
    // The game is dropped without an error, so the table stays empty.
    table.AddGame("Anand", "Anand", Outcome::Draw);
    EXPECT_EQ(table.GetGameCount(), 0);
    EXPECT_TRUE(table.Lines().empty());
}

} // namespace

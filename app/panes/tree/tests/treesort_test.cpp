// The order of a tree list: equal rows keep their order, better rows move up by the sort key,
// and without results the user's marks decide.
#include "app/panes/tree/treesort.h"

#include "app/game/tree/notastatistic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first five values must be given in each row; the last three may be left out and are then 0.
// {1, 0, 0, 0, 0, 0, 0, 400} is one game without a result and a percentage of 40.0.
struct Row {
    std::uint32_t games;
    std::uint32_t whiteWins;
    std::uint32_t blackWins;
    std::uint32_t draws;
    std::uint8_t userFlags;
    std::uint8_t markFlags = 0;
    std::int32_t probability = 0; // tenths
    std::int32_t percentage = 0;  // tenths
};

// A list of the rows, each move's from-square its index so the order can be read back.
void Fill(NotaStatistic& list, const std::vector<Row>& rows) {
    // Rows are appended from the list's count, so the clear has to come first; a second fill would
    // otherwise add its rows behind the earlier ones.
    list.Clear();
    for (const Row& r : rows) {
        // The old count is the index of the new row in the statistics, weights, probabilities,
        // percentages and moves alike, so all five arrays must be filled at the same i.
        const int i = list.count++;
        list.statistics[i].games = r.games;
        list.statistics[i].whiteWins = r.whiteWins;
        list.statistics[i].blackWins = r.blackWins;
        list.statistics[i].draws = r.draws;
        list.weights[i].userFlags = r.userFlags;
        list.weights[i].markFlags = r.markFlags;
        list.probabilities[i] = r.probability;
        list.percentages[i] = r.percentage;
        list.moves[i].from = static_cast<std::uint8_t>(i);
        list.moves[i].to = static_cast<std::uint8_t>(i + 1);
    }
}

// Gives the original index of each row in its present order: {1, 3, 0, 2} means that the second
// row filled in now stands first.
std::vector<int> Order(const NotaStatistic& list) {
    std::vector<int> order;
    for (int i = 0; i < list.count; ++i)
        order.push_back(list.moves[i].from);
    return order;
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The order holds original row indexes, best row first, as Order returns them.
struct SortCase {
    const char* name;
    std::vector<Row> rows;
    // 0 sorts for White and 1 for Black, which turns the scores round: four White wins in four
    // games are the worst score for side 1.
    int side;
    int key;
    // Handed on as the last argument of SortTreeList. With true and rows that have no wins or
    // draws the marks still decide, as the green mark's case shows.
    bool gameStatistics;
    std::vector<int> order;
};

class TreeSort : public ::testing::TestWithParam<SortCase> {};

// The sort works in place on the filled list, and the from-squares travel with the moves, so
// reading them back shows where each row went.
TEST_P(TreeSort, OrdersTheRows) {
    NotaStatistic list;
    Fill(list, GetParam().rows);
    SortTreeList(list, GetParam().side, GetParam().key, GetParam().gameStatistics);
    EXPECT_EQ(Order(list), GetParam().order);
}

// Games of 2, 9, 2, 9 with equal scores within each pair give {1, 3, 0, 2}: the nines lead, and
// each pair keeps its order. In the Black score case row 1 leads with two games against four,
// since Black won both of them.
INSTANTIATE_TEST_SUITE_P(
    Keys, TreeSort,
    ::testing::Values(
        SortCase{"EqualRowsKeepTheirOrder",
                 {{5, 2, 2, 1, 0}, {5, 2, 2, 1, 0}, {5, 2, 2, 1, 0}},
                 0,
                 kSortGames,
                 true,
                 {0, 1, 2}},
        SortCase{"MostGamesFirstEqualOnesStable",
                 {{2, 1, 1, 0, 0}, {9, 3, 3, 3, 0}, {2, 1, 1, 0, 0}, {9, 3, 3, 3, 0}},
                 0,
                 kSortGames,
                 true,
                 {1, 3, 0, 2}},
        SortCase{"EqualGamesByWhitesScore",
                 {{4, 0, 4, 0, 0}, {4, 4, 0, 0, 0}},
                 0,
                 kSortGames,
                 true,
                 {1, 0}},
        SortCase{
            "ScoreForBlackToMove", {{4, 4, 0, 0, 0}, {2, 0, 2, 0, 0}}, 1, kSortScore, true, {1, 0}},
        SortCase{"WithoutResultsTheGreenMarkLeads",
                 {{1, 0, 0, 0, 0}, {1, 0, 0, 0, QuarnItem::kGreenMark}},
                 0,
                 kSortGames,
                 true,
                 {1, 0}},
        SortCase{"TheRedMarkTrails",
                 {{1, 0, 0, 0, QuarnItem::kRedMark}, {1, 0, 0, 0, QuarnItem::kGreenMark}},
                 0,
                 kSortGames,
                 false,
                 {1, 0}},
        SortCase{"DrawsAloneAreResults",
                 {{3, 0, 0, 3, 0}, {5, 0, 0, 5, 0}},
                 0,
                 kSortGames,
                 true,
                 {1, 0}},
        SortCase{"AnyMarkLeadsAnUnmarkedRowEvenRed",
                 {{1, 0, 0, 0, 0}, {1, 0, 0, 0, QuarnItem::kRedMark}},
                 0,
                 kSortGames,
                 false,
                 {1, 0}},
        SortCase{"AmongMarkedRowsTheProgramsGoodMarkLeads",
                 {{1, 0, 0, 0, 0, 0x01}, {1, 0, 0, 0, 0, 0x81}},
                 0,
                 kSortGames,
                 false,
                 {1, 0}},
        SortCase{"AmongMarkedRowsTheProgramsBadMarkTrails",
                 {{1, 0, 0, 0, 0, 0x41}, {1, 0, 0, 0, 0, 0x01}},
                 0,
                 kSortGames,
                 false,
                 {1, 0}},
        SortCase{"UnmarkedRowsWithoutResultsByShare",
                 {{1, 0, 0, 0, 0, 0, 0, 100}, {1, 0, 0, 0, 0, 0, 0, 400}},
                 0,
                 kSortGames,
                 false,
                 {1, 0}},
        SortCase{"EqualRowsWithoutResultsKeepTheirOrder",
                 {{1, 0, 0, 0, 0, 0, 0, 100}, {1, 0, 0, 0, 0, 0, 0, 100}},
                 0,
                 kSortGames,
                 false,
                 {0, 1}},
        // By probability or share a difference there decides before the marks; by games
        // the marks decide.
        SortCase{"ByProbabilityBeforeTheMarks",
                 {{1, 0, 0, 0, QuarnItem::kGreenMark, 0, 100}, {1, 0, 0, 0, 0, 0, 400}},
                 0,
                 kSortProbability,
                 false,
                 {1, 0}},
        SortCase{"ByShareBeforeTheMarks",
                 {{1, 0, 0, 0, QuarnItem::kGreenMark, 0, 0, 100}, {1, 0, 0, 0, 0, 0, 0, 400}},
                 0,
                 kSortShare,
                 false,
                 {1, 0}},
        SortCase{"ByGamesTheMarksBeforeTheShare",
                 {{1, 0, 0, 0, QuarnItem::kGreenMark, 0, 0, 100}, {1, 0, 0, 0, 0, 0, 0, 400}},
                 0,
                 kSortGames,
                 false,
                 {0, 1}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

// Only the list's rows are sorted: a row left past its end by an earlier, longer list stays
// out of it, however many games it had.
TEST(TreeSortList, ARowPastTheEndStaysOut) {
    NotaStatistic list;
    // Three rows first, so that the third leaves its 90 games in the array when the next fill is
    // shorter.
    Fill(list, {{1, 1, 0, 0, 0}, {2, 1, 1, 0, 0}, {90, 30, 30, 30, 0}});
    // The count is now 2, while index 2 still holds the old row; a sort that ran over it would
    // bring the 90 games to the front.
    Fill(list, {{1, 1, 0, 0, 0}, {2, 1, 1, 0, 0}});
    SortTreeList(list, 0, kSortGames, true);
    EXPECT_EQ(Order(list), (std::vector<int>{1, 0}));
    // Shows that the old row really was still there and unmoved; if clearing had wiped it, the
    // order check above would prove nothing.
    EXPECT_EQ(list.statistics[2].games, 90u);
}

} // namespace

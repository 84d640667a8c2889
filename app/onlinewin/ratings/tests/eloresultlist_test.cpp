// The list of a category's rated games: one row per game of the category, newest first and
// numbered from the category's total, its cells (result, rating, colour, number), its columns'
// titles and widths, both orders of each sorted column, and the double click.
#include "app/onlinewin/ratings/eloresultlist.h"

#include "app/online/ratings/ratinghistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three games of category 2 (a win with White against 1600, a draw with Black against 1800, a
// loss with White against 1700) around one game of category 16.
RatingHistory History() {
    RatingHistory history(100);
    history.AddResult(GameResultItem(2, 2, true, 101, 1600));
    history.AddResult(GameResultItem(16, 2, true, 104, 2000));
    history.AddResult(GameResultItem(2, 1, false, 102, 1800));
    history.AddResult(GameResultItem(2, 0, true, 103, 1700));
    return history;
}

std::vector<std::string> Column(EloResultItemList& list, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < list.GetItemCount(); ++row)
        cells.emplace_back(list.GetCellText(row, column).GetStr());
    return cells;
}

TEST(EloResultListTest, TheCategorysGamesAreListedNewestFirstWithTheirCells) {
    EloResultItemList list;
    list.Fill(History(), 2, nullptr);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"3.", "2.", "1."}));
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"0", "\xBD", "1"}));
    EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"1700", "1800", "1600"}));
    EXPECT_EQ(Column(list, 3), (std::vector<std::string>{"White", "Black", "White"}));
    EXPECT_EQ(Column(list, 5), (std::vector<std::string>{"---", "---", "---"}))
        << "no country known";
    EXPECT_EQ(std::string(list.GetCellText(0, 6).GetStr()), "??");
    EXPECT_EQ(std::string(list.GetCellText(3, 1).GetStr()), "") << "no row past the last";
    EXPECT_EQ(list.GetRow(-1), nullptr);
    EXPECT_EQ(list.GetRow(3), nullptr);
    ASSERT_NE(list.GetRow(2), nullptr);
    EXPECT_EQ(list.GetRow(2)->result.opponentId, 101);
    EXPECT_EQ(list.GetRow(2)->category, GetRatingCategory(2));

    list.Fill(History(), 16, nullptr);
    ASSERT_EQ(list.GetItemCount(), 1) << "the list is filled anew";
    EXPECT_EQ(list.GetRow(0)->result.opponentId, 104);
}

TEST(EloResultListTest, TheColumnsHaveTheirTitlesAndWidths) {
    EloResultItemList list;
    const int widths[] = {120, 120, 50, 50, 50, 40, 70, 120};
    for (int column = -1; column <= EloResultItemList::kColumns; ++column)
        EXPECT_EQ(list.GetDefaultColumnWidth(column), widths[column + 1]) << "column " << column;
    EXPECT_EQ(std::string(list.GetColumnTitle(4).GetStr()), "#");
    EXPECT_EQ(std::string(list.GetColumnTitle(-1).GetStr()), "??");
    EXPECT_EQ(std::string(list.GetColumnTitle(EloResultItemList::kColumns).GetStr()), "??");
    EXPECT_NE(std::string(list.GetColumnTitle(0).GetStr()), "??");
}

// Each sorted column's first order and, toggled, the other; ties keep the list's order.
TEST(EloResultListTest, EachSortedColumnOrdersBothWays) {
    struct Case {
        const char* name;
        int column;
        std::vector<std::string> first;
        std::vector<std::string> toggled;
    };
    const Case cases[] = {
        {"result", 1, {"1.", "2.", "3."}, {"3.", "2.", "1."}},
        {"rating", 2, {"2.", "3.", "1."}, {"1.", "3.", "2."}},
        {"colour", 3, {"3.", "1.", "2."}, {"2.", "3.", "1."}},
        {"number", 4, {"3.", "2.", "1."}, {"1.", "2.", "3."}},
        {"country, all alike", 5, {"3.", "2.", "1."}, {"3.", "2.", "1."}},
    };
    for (const Case& c : cases) {
        EloResultItemList list;
        list.Fill(History(), 2, nullptr);
        // Rows as filled: 3. a loss (White, 1700), 2. a draw (Black, 1800), 1. a win (White,
        // 1600).
        ASSERT_TRUE(list.Sort(c.column, false)) << c.name;
        EXPECT_EQ(Column(list, 4), c.first) << c.name;
        EloResultItemList again;
        again.Fill(History(), 2, nullptr);
        ASSERT_TRUE(again.Sort(c.column, true)) << c.name;
        EXPECT_EQ(Column(again, 4), c.toggled) << c.name << ", toggled";
    }
}

TEST(EloResultListTest, ADoubleClickTellsTheRow) {
    EloResultItemList list;
    list.Fill(History(), 2, nullptr);
    list.OnDoubleClick(1) /* nobody hears yet */;
    std::vector<int> heard;
    list.doubleClickLink = [&heard](int row) { heard.push_back(row); };
    list.OnDoubleClick(2);
    EXPECT_EQ(heard, std::vector<int>{2});
}

} // namespace

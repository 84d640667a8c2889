// The columns of the tree pane: the "%" column widening without ratings, the sort key of a
// header click, and the grey percentage of a rarely played move.
#include "app/panes/tree/treecolumns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Seven pixels per character.
int Width(const char* text) {
    // The fixed width makes the expected columns exact without a font: the eight characters of
    // "100.0%  " give 56 pixels, the seven of "2800   " give 49.
    return static_cast<int>(std::strlen(text)) * 7;
}

TEST(TreeColumns, WithoutRatingsThePercentColumnTakesTheRatingColumns) {
    const TreeColumns with = TreeColumns::Measure(4, Width, true);
    const TreeColumns without = TreeColumns::Measure(4, Width, false);
    // A field holds the right edge of its column, which is also the left edge of the next, so
    // percent minus n is the width of the "%" column.
    EXPECT_EQ(with.percent - with.n, Width("100.0%  "));
    EXPECT_EQ(with.average - with.percent, Width("2800   "));
    // Both rating columns shrink to zero width, their edges falling together on the right edge of
    // "%".
    EXPECT_EQ(without.average, without.percent);
    EXPECT_EQ(without.performance, without.percent);
    // A click where "Av" stood with ratings sorts by "%" without them.
    const int x = with.percent + 3;
    EXPECT_EQ(with.SortKeyAt(x, true), 2);
    EXPECT_EQ(without.SortKeyAt(without.n + 3, false), 1);
}

// The member pointer lets a row name an edge whose position is read from the measured columns, so
// the clicks follow when widths change.
struct ClickCase {
    const char* name;
    int TreeColumns::*left;
    int offset;
    int key;
};

class HeaderClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(HeaderClick, ChoosesTheColumnsSortKey) {
    const TreeColumns c = TreeColumns::Measure(4, Width, true);
    // The dot binds tighter than ".*", so this reads the field of c that the parameter's left
    // points to, then adds the offset.
    EXPECT_EQ(c.SortKeyAt(c.*GetParam().left + GetParam().offset, true), GetParam().key);
}

// The field is the edge to the left of the clicked column: five pixels past move lies in the games
// column, key 0, and five past n lies in "%", key 1.
INSTANTIATE_TEST_SUITE_P(
    Columns, HeaderClick,
    ::testing::Values(ClickCase{"MoveColumn", &TreeColumns::move, -5, 1},
                      ClickCase{"OnTheMoveEdge", &TreeColumns::move, 0, 1},
                      ClickCase{"Games", &TreeColumns::move, 5, 0},
                      ClickCase{"Percent", &TreeColumns::n, 5, 1},
                      ClickCase{"Average", &TreeColumns::percent, 5, 2},
                      ClickCase{"Performance", &TreeColumns::average, 5, 3},
                      ClickCase{"Weight", &TreeColumns::performance, 5, 4},
                      ClickCase{"Probability", &TreeColumns::fact, 5, 5},
                      ClickCase{"Share", &TreeColumns::prob, 5, 6},
                      // A click on a column's edge belongs to no column:
                      // it sorts by "%".
                      ClickCase{"OnTheGamesEdge", &TreeColumns::n, 0, 1},
                      ClickCase{"OnThePercentEdge", &TreeColumns::percent, 0, 1},
                      ClickCase{"OnTheAverageEdge", &TreeColumns::average, 0, 1},
                      ClickCase{"OnThePerformanceEdge", &TreeColumns::performance, 0, 1},
                      ClickCase{"OnTheWeightEdge", &TreeColumns::fact, 0, 1},
                      ClickCase{"OnTheProbabilityEdge", &TreeColumns::prob, 0, 1}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

struct RareCase {
    const char* name;
    unsigned games;
    unsigned listGames;
    bool grey;
};

class RarelyPlayed : public ::testing::TestWithParam<RareCase> {};

TEST_P(RarelyPlayed, GreyBelowTwoPerCentAndFortyGames) {
    EXPECT_EQ(IsRarelyPlayed(GetParam().games, GetParam().listGames), GetParam().grey);
}

INSTANTIATE_TEST_SUITE_P(Shares, RarelyPlayed,
                         ::testing::Values(RareCase{"OneOfHundred", 1, 100, true},
                                           RareCase{"TwoPerCent", 2, 100, false},
                                           RareCase{"ThirtyNineOfFiveThousand", 39, 5000, true},
                                           RareCase{"FortyOfFiveThousand", 40, 5000, false},
                                           RareCase{"EmptyList", 0, 0, false}),
                         [](const ::testing::TestParamInfo<RareCase>& info) {
                             // GoogleTest builds the test's name from this string, so it must be
                             // unique in the suite and free of spaces.
                             return std::string(info.param.name);
                         });

} // namespace

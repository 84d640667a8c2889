// The base values of book moves the tree computes for its book and its list panes: from
// frequency classes and marks under the book flags, from the statistics of the child
// positions, and the tree list's bound of 40 children.
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/chess/movelist.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using ChessEngine64::BookPlaySettings;

// Results of a child position: White wins, draws, Black wins, and the average rating of White
// (the mover here) over rated games.
StatisticItem Child(std::uint32_t whiteWins, std::uint32_t draws, std::uint32_t blackWins,
                    std::uint32_t whiteAverage = 0) {
    StatisticItem item;
    item.whiteWins = whiteWins;
    item.draws = draws;
    item.blackWins = blackWins;
    item.games = whiteWins + draws + blackWins;
    if (whiteAverage != 0) {
        // Only the count and the sum are kept, so an average is stored as its product with the
        // games: Child(2, 0, 0, 2700) holds a count of 2 and a sum of 5400. A whiteAverage of 0
        // leaves both fields alone and the games count as unrated.
        item.whiteRatingCount = item.games;
        item.whiteRatingSum = whiteAverage * item.games;
    }
    return item;
}

// One table row: expected holds a value for each child, in the same order, on a scale from -125
// (best) to 125 (worst).
struct StatisticsCase {
    std::string name;
    std::vector<StatisticItem> children;
    bool tournament;
    std::vector<std::int32_t> expected;
};

// Lets GoogleTest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const StatisticsCase& c) {
    return out << c.name;
}

class WeightsFromStatisticsTest : public ::testing::TestWithParam<StatisticsCase> {};

TEST_P(WeightsFromStatisticsTest, GivesTheValues) {
    const StatisticsCase& c = GetParam();
    BookPlaySettings settings; // statistics exponent 100
    // With a minimum of 3, the cases of two wins fall short and pass only through the exception
    // for a perfect score with a high rating.
    settings.minGames = 3;
    // No case expects 99, so an entry that was never written fails the comparison.
    std::vector<std::int32_t> values(c.children.size(), 99);
    PositionTree::WeightsFromStatistics(settings, c.children.data(),
                                        static_cast<int>(c.children.size()), values.data(), true,
                                        c.tournament);
    EXPECT_EQ(values, c.expected);
}

// One win in five games scores 20 % and gets 125. Those five games still hold the other move at
// -98, whereas a child without games or below the minimum leaves its rival at the full -125. When
// no child has results the book type decides: 125 for every move in a tournament book, 0 in a
// normal one.
INSTANTIATE_TEST_SUITE_P(
    Table, WeightsFromStatisticsTest,
    ::testing::Values(
        StatisticsCase{
            "SharesScaledByTheScore", {Child(3, 0, 2), Child(1, 2, 1)}, false, {-63, 10}},
        StatisticsCase{
            "UnderThirtyPerCentIsWorst", {Child(1, 0, 4), Child(4, 0, 2)}, false, {125, -98}},
        StatisticsCase{"TwoWinsAt2700PassTheMinimum", {Child(2, 0, 0, 2700)}, false, {-125}},
        StatisticsCase{"TwoWinsAt2600DoNot", {Child(2, 0, 0, 2600)}, false, {125}},
        StatisticsCase{
            "OneGameIsBelowTheMinimum", {Child(1, 0, 0, 2700), Child(3, 0, 2)}, false, {125, -125}},
        StatisticsCase{"NoResultsInATournamentBookIsWorst",
                       {Child(0, 0, 0), Child(4, 0, 2)},
                       true,
                       {125, -125}},
        StatisticsCase{"NoResultsScoreUnderThirtyPerCentInANormalBook",
                       {Child(0, 0, 0), Child(4, 0, 2)},
                       false,
                       {125, -125}},
        StatisticsCase{"NoMoveWithResultsInATournamentBookAllWorst",
                       {Child(0, 0, 0), Child(0, 0, 0)},
                       true,
                       {125, 125}},
        StatisticsCase{"NoMoveWithResultsInANormalBookAllZero",
                       {Child(0, 0, 0), Child(0, 0, 0)},
                       false,
                       {0, 0}}),
    [](const auto& info) { return info.param.name; });

// A tree with the book flags, in a scratch folder.
class WeightsFromMarksTest : public ::testing::Test {
protected:
    // Returns the answer of WeightsFromMarks: 0 when the marks gave values, 1 when they cannot be
    // used. The learn items are sized by learnFlags but the count comes from classes, so
    // learnFlags must not be the shorter of the two.
    int Values(std::uint32_t bookFlags, const std::vector<std::uint8_t>& learnFlags,
               const std::vector<std::uint8_t>& classes, std::vector<std::int32_t>& values) {
        PositionTree tree{SString(folder.File("marks.rtg").c_str())};
        tree.SetBookFlags(bookFlags);
        std::vector<QuarnItem> weights(learnFlags.size());
        for (std::size_t i = 0; i < learnFlags.size(); ++i)
            weights[i].userFlags = learnFlags[i];
        values.assign(classes.size(), 99);
        return tree.WeightsFromMarks(BookPlaySettings(), weights.data(),
                                     static_cast<int>(classes.size()), values.data(),
                                     classes.data());
    }
    booktest::ScratchFolder folder;
};

// Classes 0, 3 and 5 have the fourth powers 0, 81 and 625, which show as drops of 0, 1 and 9 from
// the worst value of 125.
TEST_F(WeightsFromMarksTest, ClassesCountByTheirFourthPower) {
    std::vector<std::int32_t> values;
    ASSERT_EQ(Values(0, {0, 0, 0}, {0, 3, 5}, values), 0);
    EXPECT_EQ(values, (std::vector<std::int32_t>{125, 124, 116}));
}

// The limits depend on the flags. Without flags a single class of 0 is accepted as long as another
// move has a class, but with kBookFlagClassesOnly one such move spoils the whole list.
TEST_F(WeightsFromMarksTest, MarksCannotBeUsed) {
    std::vector<std::int32_t> values;
    EXPECT_EQ(Values(0, {0, 0}, {0, 0}, values), 1) << "no class";
    EXPECT_EQ(Values(0, {0x40, 0}, {3, 5}, values), 1) << "learn flags of 64 or more";
    EXPECT_EQ(Values(PositionTree::kBookFlagMarkedClasses, {0, 0}, {3, 5}, values), 1);
    EXPECT_EQ(Values(PositionTree::kBookFlagClassesOnly, {0, 0}, {0, 5}, values), 1)
        << "a move without a class";
    EXPECT_EQ(Values(PositionTree::kBookFlagClassesOnly, {0, 0}, {1, 1}, values), 1)
        << "every class below the least";
}

TEST_F(WeightsFromMarksTest, ClassesOnlyFollowTheMainLine) {
    std::vector<std::int32_t> values;
    ASSERT_EQ(Values(PositionTree::kBookFlagClassesOnly, {0, 0}, {3, 4}, values), 0);
    EXPECT_EQ(values, (std::vector<std::int32_t>{103, 85}));
    // Flag 0x80 puts the first move on the main line, so the second, which lacks it, drops from 85
    // to 125 while the first keeps 103. In the call before, no move had the flag and both were
    // valued by class.
    ASSERT_EQ(Values(PositionTree::kBookFlagClassesOnly, {0x80, 0}, {3, 4}, values), 0);
    EXPECT_EQ(values, (std::vector<std::int32_t>{103, 125})) << "off the main line";
}

// Only the moves counted are read: a class of 0 just past them does not make the marks unusable.
TEST_F(WeightsFromMarksTest, OnlyTheCountedMovesAreRead) {
    PositionTree tree{SString(folder.File("counted.rtg").c_str())};
    tree.SetBookFlags(PositionTree::kBookFlagClassesOnly);
    const QuarnItem weights[3] = {};
    // Were the third class read, its 0 would turn the answer into 1, as in MarksCannotBeUsed.
    const std::uint8_t classes[3] = {3, 4, 0};
    std::int32_t values[3] = {99, 99, 99};
    ASSERT_EQ(tree.WeightsFromMarks(BookPlaySettings(), weights, 2, values, classes), 0);
    EXPECT_EQ(values[0], 103);
    EXPECT_EQ(values[1], 85);
    EXPECT_EQ(values[2], 99) << "not written";
}

// The second argument is the book type. Mark 5 gives the avoid flag 0x40 in type 0 but nothing in
// type 1, and mark 6 gives flags in type 1 but none in type 2.
TEST(BookMarkFlagsTest, AssessmentsByBookType) {
    EXPECT_EQ(BookMarkFlags(1, 0), 0x80);
    EXPECT_EQ(BookMarkFlags(3, 1), 0x81);
    EXPECT_EQ(BookMarkFlags(5, 0), 0x40);
    EXPECT_EQ(BookMarkFlags(5, 1), 0);
    EXPECT_EQ(BookMarkFlags(4, 1), 0x40);
    EXPECT_EQ(BookMarkFlags(6, 1), 0x42);
    EXPECT_EQ(BookMarkFlags(6, 2), 0);
    EXPECT_EQ(BookMarkFlags(22, 0), 0);
}

TEST(TreeListTest, ChildStatisticsStopAtFortyRows) {
    booktest::ScratchFolder folder;
    PositionTree tree{SString(folder.File("wide.rtg").c_str())};
    // Queens and rooks with well over 40 moves, every child stored.
    auto position = booktest::FromFen("1k6/8/8/3Q4/8/2R5/8/R3K2R w KQ - 0 1");
    std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
    // With 40 moves or fewer the bound would never be reached and the test would prove nothing.
    ASSERT_GT(list->GetCount(), PositionTree::kMaxTreeRows);
    std::vector<CompactMove> candidates;
    for (int i = 0; i < list->GetCount(); ++i) {
        // DoMove changes the position it is called on, so each move is played on a clone and the
        // parent stays intact for the look-ups below.
        std::unique_ptr<ChessPosition> child(position->CloneChess());
        child->DoMove(list->At(i));
        // Only the children are stored, never the parent, so both look-ups must find a move
        // through the position it leads to.
        ASSERT_EQ(tree.AddPosition(*child), 0);
        candidates.push_back(list->At(i));
    }
    // Both buffers have room for every candidate, not just 40, because the second look-up fills
    // found with all of them.
    std::vector<CompactMove> found(candidates.size());
    std::vector<StatisticItem> statistics(candidates.size());
    const int count = static_cast<int>(candidates.size());
    EXPECT_EQ(tree.GetChildStatistics(*position, candidates.data(), count, found.data(),
                                      statistics.data(), nullptr, nullptr, nullptr),
              PositionTree::kMaxTreeRows);
    // The same tree and candidates now give the full count, which shows that the 40 above comes
    // from the row bound and not from children that were not found.
    EXPECT_EQ(tree.LookupMoves(*position, candidates.data(), count, found.data(), nullptr, nullptr,
                               nullptr, nullptr, PositionTree::kMaxCandidates),
              count);
}

} // namespace

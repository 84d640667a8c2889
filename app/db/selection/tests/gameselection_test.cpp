/*
 * Checks the walk over a list, a range and an empty list, and the marks of single games.
 */
#include "app/db/selection/gameselection.h"

#include "app/db/files/sortedlongarr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The game numbers of a walk as its users take them: First, then Next while HasMore.
std::vector<std::int32_t> SelectionWalk(GameSelection& selection) {
    std::vector<std::int32_t> games;
    // HasMore is asked before each number is stored, so what Next answers beyond the end is not
    // collected.
    for (std::int32_t game = selection.First(); selection.HasMore(); game = selection.Next())
        games.push_back(game);
    return games;
}

SortedLONGArr* SelectionOf(const std::vector<std::int32_t>& values) {
    // Allocated with new because the selections that receive it are made owners and delete it.
    auto* array = new SortedLONGArr;
    for (const std::int32_t v : values)
        array->Append(v);
    return array;
}

TEST(GameSelectionTest, AListIsWalkedInOrderAndEndsWithZero) {
    GameSelection selection(SelectionOf({5, 9, 12}), nullptr);
    selection.SetOwnership(true);
    EXPECT_EQ(selection.Count(), 3);
    EXPECT_EQ(SelectionWalk(selection), (std::vector<std::int32_t>{5, 9, 12}));
    // The walk left the cursor at 3; this step takes it to 4, still past the end.
    EXPECT_EQ(selection.Next(), 0);
    EXPECT_EQ(selection.First(), 5);
}

TEST(GameSelectionTest, ARangeIsWalkedWithoutAList) {
    GameSelection selection(nullptr, nullptr);
    selection.SetRange(10, 12);
    EXPECT_EQ(selection.Count(), 3);
    EXPECT_EQ(SelectionWalk(selection), (std::vector<std::int32_t>{10, 11, 12}));
    // The default range 0..0 counts as one game: 0 - 0 + 1.
    GameSelection empty(nullptr, nullptr);
    EXPECT_EQ(empty.Count(), 1);
}

TEST(GameSelectionTest, AnEmptyListAnswersItsFallbackValue) {
    SortedLONGArr list;
    *list.At(0) = 77;
    // The list is a local variable, so this selection must not own it.
    GameSelection selection(&list, nullptr);
    EXPECT_EQ(selection.First(), 77);
    EXPECT_EQ(selection.Count(), 0);
    EXPECT_FALSE(selection.HasMore());
}

TEST(GameSelectionTest, MarkedGames) {
    GameSelection unmarked(nullptr, nullptr);
    for (const std::int32_t game : {0, 1, 5})
        EXPECT_FALSE(unmarked.IsMarked(game)) << game;
    GameSelection selection(SelectionOf({1, 2, 3}), SelectionOf({2}));
    selection.SetOwnership(true);
    EXPECT_TRUE(selection.IsMarked(2));
    EXPECT_FALSE(selection.IsMarked(3));
}

} // namespace

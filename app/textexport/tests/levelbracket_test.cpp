// The labels of variation lines: plain brackets, labels that grow one place per level, the
// outline style.
#include "app/textexport/levelbracket.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelBracketTest, FirstLevelWithoutDeepFlagHasNoLabel) {
    LevelBracket bracket;
    EXPECT_EQ(bracket.Init(1, 0, 3, false), ']');
    EXPECT_FALSE(bracket.HasLabel());
    EXPECT_EQ(bracket.GetOpen(), '[');
}

TEST(LevelBracketTest, LabelsCountOnAndGrowPerLevel) {
    LevelBracket first;
    first.Init(1, 0, 2, true);
    EXPECT_EQ(first.GetLabel(), "a)");
    EXPECT_TRUE(first.IsLabelShown());
    first.Next(1, 1, 2);
    EXPECT_EQ(first.GetLabel(), "b)");

    LevelBracket second = first;
    EXPECT_EQ(second.Init(2, 0, 3, true), ';');
    EXPECT_EQ(second.GetLabel(), "b1)");
    second.Next(2, 1, 3);
    EXPECT_EQ(second.GetLabel(), "b2)");

    LevelBracket many = first;
    many.Init(2, 0, 12, true);
    EXPECT_EQ(many.GetLabel(), "bA)");
}

TEST(LevelBracketTest, LinesWithoutLabelsUseParentheses) {
    LevelBracket bracket;
    EXPECT_EQ(bracket.Init(2, 0, 1, true), ')');
    EXPECT_EQ(bracket.GetOpen(), '(');
    EXPECT_EQ(bracket.Next(2, 0, 1), ')');
}

TEST(LevelBracketDeepTest, OutlineLabels) {
    LevelBracketDeep bracket;
    bracket.Init(1, 0, 3, true);
    EXPECT_EQ(bracket.GetLabel(), "A)");
    bracket.Init(1, 1, 3, true);
    EXPECT_EQ(bracket.GetLabel(), "B)");
    bracket.Init(2, 0, 3, true);
    EXPECT_EQ(bracket.GetLabel(), "A)");
    bracket.Init(3, 1, 3, true);
    EXPECT_EQ(bracket.GetLabel(), "A2)");
    bracket.Init(4, 2, 3, true);
    EXPECT_EQ(bracket.GetLabel(), "A2c)");
}

} // namespace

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

// A single line has no label at either style's first level; two lines have one.
TEST(LevelBracketTest, ALabelNeedsTwoLinesAndTheDeepFlag) {
    LevelBracket single;
    single.Init(1, 0, 1, true);
    EXPECT_FALSE(single.HasLabel());
    EXPECT_EQ(single.GetLabel(), "");
    LevelBracket two;
    two.Init(1, 0, 2, true);
    EXPECT_EQ(two.GetLabel(), "a)");

    LevelBracketDeep deepSingle;
    deepSingle.Init(1, 0, 1, true);
    EXPECT_FALSE(deepSingle.HasLabel());
    EXPECT_FALSE(deepSingle.IsLabelShown());
    LevelBracketDeep deepTwo;
    deepTwo.Init(1, 0, 2, true);
    EXPECT_EQ(deepTwo.GetLabel(), "A)");
}

// The last line of the first level closes with "]", a labelled deeper level with ";", an
// unlabelled one with ")"; lines before the last answer ";".
TEST(LevelBracketTest, TheLastLineOfEachLevelClosesWithItsOwnCharacter) {
    LevelBracket first;
    first.Init(1, 0, 2, true);
    EXPECT_EQ(first.Next(1, 0, 2), ';');
    EXPECT_EQ(first.Next(1, 1, 2), ']');
    EXPECT_EQ(first.GetClose(), ']');
    LevelBracket plain;
    plain.Init(1, 0, 1, false);
    EXPECT_EQ(plain.Next(1, 0, 1), ']');

    LevelBracket labelled = first;
    labelled.Init(2, 0, 2, true);
    EXPECT_EQ(labelled.Next(2, 1, 2), ';');
    LevelBracket unlabelled;
    unlabelled.Init(2, 0, 2, false);
    EXPECT_EQ(unlabelled.Next(2, 1, 2), ')');
}

// Labels grow one place a level until they would reach four places: "b)", "b1)", "b11)",
// then no label.
TEST(LevelBracketTest, LabelsStopGrowingAtTheirFourthPlace) {
    LevelBracket bracket;
    bracket.Init(1, 0, 2, true);
    bracket.Next(1, 1, 2);
    bracket.Init(2, 0, 2, true);
    EXPECT_EQ(bracket.GetLabel(), "b1)");
    bracket.Init(3, 0, 2, true);
    EXPECT_EQ(bracket.GetLabel(), "b11)");
    EXPECT_TRUE(bracket.IsLabelShown());
    EXPECT_EQ(bracket.GetOpen(), 0);
    bracket.Init(4, 0, 2, true);
    EXPECT_FALSE(bracket.HasLabel());
    EXPECT_EQ(bracket.GetLabel(), "");
    EXPECT_EQ(bracket.GetOpen(), '(');
    EXPECT_EQ(bracket.GetClose(), ')');
}

// Up to nine lines a third-level place counts in digits, from ten lines in letters.
TEST(LevelBracketDeepTest, NineLinesCountInDigitsTenInLetters) {
    LevelBracketDeep nine;
    nine.Init(2, 0, 2, true);
    nine.Init(3, 8, 9, true);
    EXPECT_EQ(nine.GetLabel(), "A9)");
    LevelBracketDeep ten;
    ten.Init(2, 0, 2, true);
    ten.Init(3, 8, 10, true);
    EXPECT_EQ(ten.GetLabel(), "Ai)");
}

// The outline label grows through level 36 and stays as it is below it.
TEST(LevelBracketDeepTest, TheOutlineGrowsThroughItsDeepestLevel) {
    LevelBracketDeep bracket;
    for (int level = 1; level <= LevelBracketDeep::kDeepestLevel; ++level)
        bracket.Init(level, 0, 2, true);
    const std::string deepest = "A1a" + std::string(32, '1') + ")";
    EXPECT_EQ(bracket.GetLabel(), deepest);
    EXPECT_TRUE(bracket.IsLabelShown());
    bracket.Init(LevelBracketDeep::kDeepestLevel + 1, 0, 2, true);
    EXPECT_EQ(bracket.GetLabel(), deepest);
    EXPECT_FALSE(bracket.IsLabelShown());
}

} // namespace

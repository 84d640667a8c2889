// The arrangement of an engine-output pane: which header rows and boxes fit, the row height,
// the logo's kind by its room, the small board's size and the lower area's parts.
#include "app/panes/engine/engineoutputlayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace EngineOutputLayout;

Input Pane(int width, int height) {
    Input input;
    input.client = Size(width, height);
    input.rowHeight = 32;
    input.nameWidth = 100;
    input.moveWidth = 150;
    input.timeWidth = 60;
    input.nodeWidth = 80;
    input.scoreWidth = 90;
    input.depthWidth = 80;
    input.buttonWidth = 40;
    input.editionNumber = 120;
    return input;
}

struct RowsCase {
    const char* name;
    int height;
    bool first;
    bool second;
};

void PrintTo(const RowsCase& c, std::ostream* out) {
    *out << c.name;
}

class HeaderRowsTest : public testing::TestWithParam<RowsCase> {};

TEST_P(HeaderRowsTest, RowsNeedFourAndSixRowHeights) {
    const Result result = Arrange(Pane(600, GetParam().height));
    EXPECT_EQ(result.firstRow, GetParam().first);
    EXPECT_EQ(result.secondRow, GetParam().second);
    EXPECT_EQ(result.name.shown, GetParam().first);
    EXPECT_EQ(result.signal.shown, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Heights, HeaderRowsTest,
                         testing::Values(RowsCase{"TwoHundred", 200, true, true},
                                         RowsCase{"OneHundredNinety", 190, true, false},
                                         RowsCase{"OneHundredTwentyEight", 128, false, false}),
                         [](const testing::TestParamInfo<RowsCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(EngineOutputLayout, TheRowHeightStopsAtThirtyTwo) {
    EXPECT_EQ(RowHeight(30, 0), 32);
    EXPECT_EQ(RowHeight(13, 3), 23);
}

TEST(EngineOutputLayout, ANarrowPaneHidesTheMoveBoxAndStartsTheButtonAfterTheName) {
    // name 100 + move 150 + 15 = 265 does not fit in 264.
    Result result = Arrange(Pane(264, 300));
    EXPECT_FALSE(result.move.shown);
    EXPECT_EQ(result.start.rect.Left(), 111);
    result = Arrange(Pane(265, 300));
    EXPECT_TRUE(result.move.shown);
}

TEST(EngineOutputLayout, TheTimeBoxBelongsToSomeEditionsOnly) {
    Input input = Pane(900, 300);
    EXPECT_TRUE(Arrange(input).time.shown);
    input.editionNumber = 0;
    EXPECT_FALSE(Arrange(input).time.shown);
}

TEST(EngineOutputLayout, TheLogoKindFollowsItsRoom) {
    EXPECT_EQ(LogoKind(59, 106), kNoLogo);
    EXPECT_EQ(LogoKind(60, 106), 1);
    EXPECT_EQ(LogoKind(181, 106), 2);
    EXPECT_EQ(LogoKind(131, 76), 3);
}

TEST(EngineOutputLayout, TheSmallBoardTakesHalfTheWidthAtMost) {
    Input input = Pane(300, 400);
    input.smallBoard = true;
    const Result result = Arrange(input);
    const int available = 400 - (result.band + 4) - 5;
    ASSERT_TRUE(result.board.shown);
    EXPECT_EQ(result.board.rect.GetWidth(), std::min(146, available));
    EXPECT_EQ(result.board.rect.GetHeight(), available);
}

TEST(EngineOutputLayout, TheNotationNeedsSixRowsAndTheCurrentLineThree) {
    Input input = Pane(500, 500);
    input.lineNotation = true;
    Result result = Arrange(input);
    EXPECT_TRUE(result.notation.shown);
    EXPECT_FALSE(result.currentLine.shown);
    input.client = Size(500, 250); // 162 below the header: more than 3h, not 6h
    result = Arrange(input);
    EXPECT_FALSE(result.notation.shown);
    EXPECT_TRUE(result.currentLine.shown);
    input.lineNotation = false;
    EXPECT_FALSE(Arrange(input).currentLine.shown);
    input.reportsCurrentLine = true;
    EXPECT_TRUE(Arrange(input).currentLine.shown);
}

} // namespace

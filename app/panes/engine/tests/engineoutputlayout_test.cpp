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
                                         RowsCase{"OneHundredNinetyThree", 193, true, true},
                                         RowsCase{"OneHundredNinetyTwo", 192, true, false},
                                         RowsCase{"OneHundredNinety", 190, true, false},
                                         RowsCase{"OneHundredTwentyNine", 129, true, false},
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
    for (const auto& [edition, timed] :
         {std::pair{0, false}, std::pair{99, false}, std::pair{100, true}, std::pair{159, true},
          std::pair{160, false}}) {
        input.editionNumber = edition;
        EXPECT_EQ(Arrange(input).time.shown, timed) << edition;
    }
    // After the signal, score, depth and nodes the box starts at 314: 374 pixels hold it.
    EXPECT_TRUE(Arrange(Pane(374, 300)).time.shown);
    EXPECT_FALSE(Arrange(Pane(373, 300)).time.shown);
}

TEST(EngineOutputLayout, TheLogoKindFollowsItsRoom) {
    EXPECT_EQ(LogoKind(59, 106), kNoLogo);
    EXPECT_EQ(LogoKind(60, 106), 1);
    EXPECT_EQ(LogoKind(181, 106), 2);
    EXPECT_EQ(LogoKind(131, 76), 3);
    // Each limit from both sides: the large logo needs more than 180 x 105, the middle one
    // more than 130 x 75.
    EXPECT_EQ(LogoKind(180, 106), 3);
    EXPECT_EQ(LogoKind(181, 105), 3);
    EXPECT_EQ(LogoKind(130, 76), 1);
    EXPECT_EQ(LogoKind(131, 75), 1);
}

// The buttons after the name (the move box hidden) each need more room than their width: the
// start button from 152 pixels, the settings button from 199.
TEST(EngineOutputLayout, EachButtonNeedsMoreThanItsWidth) {
    EXPECT_FALSE(Arrange(Pane(151, 300)).start.shown);
    EXPECT_TRUE(Arrange(Pane(152, 300)).start.shown);
    Input input = Pane(198, 300);
    input.settingsButton = true;
    EXPECT_FALSE(Arrange(input).settings.shown);
    input.client = Size(199, 300);
    const Result result = Arrange(input);
    EXPECT_TRUE(result.settings.shown);
    EXPECT_FALSE(result.more.shown);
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

    // At the limits: with both header rows the list starts at 83, so 280 leaves exactly six rows
    // (no notation) and 281 more; with the first row only it starts at 46, so 147 leaves exactly
    // three (no current line) and 148 more.
    input.lineNotation = true;
    input.reportsCurrentLine = false;
    input.client = Size(500, 280);
    EXPECT_FALSE(Arrange(input).notation.shown);
    input.client = Size(500, 281);
    EXPECT_TRUE(Arrange(input).notation.shown);
    input.client = Size(500, 147);
    EXPECT_FALSE(Arrange(input).currentLine.shown);
    input.client = Size(500, 148);
    EXPECT_TRUE(Arrange(input).currentLine.shown);
}

} // namespace

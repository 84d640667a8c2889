// The opponent pane's arrangement: the text lines hidden up to 130 pixels and shown from 131,
// below the picture on narrow panes and beside it from 170, the picture's height limited only
// by a lower room, and the flag's three places with the width where it moves right of the lines.
#include "app/playwindow/window/opponentpanelayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using OpponentPane::Arrange;
using OpponentPane::Arrangement;

constexpr int kBorder = 4;

struct WidthCase {
    const char* name;
    int width;
    bool linesShown;
    bool linesBeside;
};

void PrintTo(const WidthCase& c, std::ostream* out) {
    *out << c.name;
}

class OpponentPaneWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(OpponentPaneWidthTest, ShowsAndPlacesTheLines) {
    const WidthCase& c = GetParam();
    const Arrangement a = Arrange(c.width, 200, kBorder, 80, 100);
    for (int i = 0; i < 4; ++i) {
        const OpponentPane::Box& line = a.lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(line.shown, c.linesShown) << "line " << i;
        EXPECT_EQ(line.width, 120);
        EXPECT_EQ(line.height, 20);
        if (c.linesBeside) {
            EXPECT_EQ(line.x, a.picture.width + 2 * kBorder) << "line " << i;
            EXPECT_EQ(line.y, 20 * i + (i + 1) * kBorder) << "line " << i;
        } else {
            EXPECT_EQ(line.x, kBorder) << "line " << i;
            EXPECT_EQ(line.y, a.picture.height + 20 * i + (i + 2) * kBorder) << "line " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, OpponentPaneWidthTest,
                         ::testing::Values(WidthCase{"Narrow130Hidden", 130, false, false},
                                           WidthCase{"Narrow131Shown", 131, true, false},
                                           WidthCase{"Narrow169Below", 169, true, false},
                                           WidthCase{"Exactly170Beside", 170, true, true},
                                           WidthCase{"Wide400Beside", 400, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpponentPanePictureTest, AtExactly170TheTextColumnIsNotSubtracted) {
    // A square picture in a tall pane: its width is the client width less three borders.
    EXPECT_EQ(Arrange(170, 400, kBorder, 100, 100).picture.width, 170 - 3 * kBorder);
    EXPECT_EQ(Arrange(171, 400, kBorder, 100, 100).picture.width, 171 - 3 * kBorder - 120);
}

TEST(OpponentPanePictureTest, KeepsTheAspectWithinTheHeightAndNeverBelowTen) {
    const Arrangement tall = Arrange(400, 120, kBorder, 100, 200);
    EXPECT_EQ(tall.picture.height, 120 - 2 * kBorder);
    EXPECT_EQ(tall.picture.width, (120 - 2 * kBorder) / 2);
    const Arrangement tiny = Arrange(20, 15, kBorder, 100, 100);
    EXPECT_EQ(tiny.picture.width, 10);
    EXPECT_EQ(tiny.picture.height, 10);
    // A picture not taller than 4 pixels takes the aspect 0.707.
    const Arrangement flat = Arrange(150, 1000, kBorder, 100, 4);
    EXPECT_EQ(flat.picture.width, 150 - 3 * kBorder);
    EXPECT_EQ(flat.picture.height, static_cast<int>((150 - 3 * kBorder) / 0.707));
}

TEST(OpponentPaneFlagTest, BelowTheLinesRightOfThemOrUnderThem) {
    const Arrangement narrow = Arrange(150, 400, kBorder, 100, 100);
    EXPECT_EQ(narrow.flag.x, kBorder);
    EXPECT_EQ(narrow.flag.y, narrow.picture.height + 5 * kBorder + 80);
    const Arrangement wide = Arrange(600, 100, kBorder, 100, 100);
    const int panel = wide.picture.width + 2 * kBorder;
    ASSERT_LT(panel + 120 + 2 * kBorder + 32, 600);
    EXPECT_EQ(wide.flag.x, kBorder + panel + 120);
    EXPECT_EQ(wide.flag.y, wide.lines[1].y);
    // 180 wide: the picture takes the room, so the flag cannot go right of the lines.
    const Arrangement middle = Arrange(180, 400, kBorder, 100, 100);
    const int middlePanel = middle.picture.width + 2 * kBorder;
    ASSERT_GE(middlePanel + 120 + 2 * kBorder + 32, 180);
    EXPECT_EQ(middle.flag.x, middlePanel);
    EXPECT_EQ(middle.flag.y, 5 * kBorder + 80);
}

// A picture of 30 by 20 (aspect 1.5) in a pane 112 wide: the room is 100 wide, which makes the
// picture 66 high (66.7 cut). Only a room lower than that makes the height the limit.
struct PictureHeightCase {
    const char* name;
    int clientHeight;
    int width;
    int height;
};

void PrintTo(const PictureHeightCase& c, std::ostream* out) {
    *out << c.name;
}

class OpponentPanePictureHeightTest : public ::testing::TestWithParam<PictureHeightCase> {};

TEST_P(OpponentPanePictureHeightTest, LimitsThePictureOnlyWhenItIsTallerThanTheRoom) {
    const PictureHeightCase& c = GetParam();
    const Arrangement a = Arrange(112, c.clientHeight, kBorder, 30, 20);
    EXPECT_EQ(a.picture.width, c.width);
    EXPECT_EQ(a.picture.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, OpponentPanePictureHeightTest,
    ::testing::Values(PictureHeightCase{"RoomOneLowerCutsTheWidth", 73, 97, 65},
                      PictureHeightCase{"RoomAsHighAsThePictureKeepsTheWidth", 74, 100, 66},
                      PictureHeightCase{"RoomOneHigherKeepsTheWidth", 75, 100, 66}),
    [](const auto& info) { return std::string(info.param.name); });

// A square picture in a pane 100 high is 92 by 92, so the panel beside it is 100 wide and the
// flag goes right of the lines only when the pane is wider than 100 + 120 + 8 + 32 = 260.
struct FlagCase {
    const char* name;
    int clientWidth;
    int x;
    int y;
};

void PrintTo(const FlagCase& c, std::ostream* out) {
    *out << c.name;
}

class OpponentPaneFlagWidthTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(OpponentPaneFlagWidthTest, PutsTheFlagRightOfTheLinesOnlyWhenItFits) {
    const FlagCase& c = GetParam();
    const Arrangement a = Arrange(c.clientWidth, 100, kBorder, 100, 100);
    ASSERT_EQ(a.picture.width, 92);
    EXPECT_EQ(a.flag.x, c.x);
    EXPECT_EQ(a.flag.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Widths, OpponentPaneFlagWidthTest,
                         ::testing::Values(FlagCase{"OneNarrowerUnderTheLines", 259, 100, 100},
                                           FlagCase{"AtTheLimitUnderTheLines", 260, 100, 100},
                                           FlagCase{"OneWiderRightOfTheLines", 261, 224, 28}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

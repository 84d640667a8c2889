/*
 * Checks the column arithmetic of the game list's title row through static calls on
 * GameTitleWindow, so no window or database is created. Two parameterized suites run tables of
 * cases through one check each: the digits reserved for game numbers, and the columns that survive
 * as a row narrows. The remaining tests pin the pixel positions and widths that MakeLayout
 * returns. Apart from the row width, the layout calls share the same arguments, which keeps the
 * expected numbers comparable.
 */
#include "app/dbwindow/gametitlewindow.h"

#include <gtest/gtest.h>

namespace {

using T = GameTitleWindow;

struct DigitsCase {
    // Becomes part of the test's name, so it must be unique in its suite and hold only letters,
    // digits or underscores.
    const char* name;
    int largest;
    int digits;
};

class NumberDigitsTest : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(NumberDigitsTest, Digits) {
    EXPECT_EQ(T::NumberDigits(GetParam().largest), GetParam().digits);
}

// Five and Billion pin the limits: one digit still reserves 2, and a ten-digit number gets only 9.
INSTANTIATE_TEST_SUITE_P(Numbers, NumberDigitsTest,
                         ::testing::Values(DigitsCase{"Five", 5, 2}, DigitsCase{"Ten", 10, 2},
                                           DigitsCase{"SixNines", 999999, 6},
                                           DigitsCase{"Billion", 1000000000, 9}),
                         [](const ::testing::TestParamInfo<DigitsCase>& info) {
                             return info.param.name;
                         });

// Which columns a row of the width shows, for a font 10 pixels high with digits 6 wide.
struct NarrowCase {
    const char* name;
    int width;
    bool number, moves, flags, eco, tournament;
};

class NarrowingTest : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowingTest, HidesColumnsInTurn) {
    const NarrowCase& c = GetParam();
    const T::Layout layout = T::MakeLayout(c.width, 10, 6.0, 10, T::Options());
    // Number, moves and flags share one threshold: 531 leaves 501 and shows them, 530 leaves
    // exactly 500 and hides all three.
    EXPECT_EQ(layout.shown[T::kNumber], c.number);
    EXPECT_EQ(layout.shown[T::kMoves], c.moves);
    EXPECT_EQ(layout.shown[T::kFlags], c.flags);
    EXPECT_EQ(layout.shown[T::kEco], c.eco);
    EXPECT_EQ(layout.shown[T::kTournament], c.tournament);
    // Names and result must stay even at the narrowest width tested.
    EXPECT_TRUE(layout.shown[T::kNames]);
    EXPECT_TRUE(layout.shown[T::kResult]);
}

// The available width is the width less three margins (30): above 500 everything shows,
// above 270 (45 digits) the ECO column, above 240 (40 digits) the tournament.
INSTANTIATE_TEST_SUITE_P(
    Widths, NarrowingTest,
    ::testing::Values(NarrowCase{"Wide", 531, true, true, true, true, true},
                      NarrowCase{"BelowFiftyHeights", 530, false, false, false, true, true},
                      NarrowCase{"BelowFortyFiveDigits", 300, false, false, false, false, true},
                      NarrowCase{"BelowFortyDigits", 270, false, false, false, false, false}),
    [](const ::testing::TestParamInfo<NarrowCase>& info) { return info.param.name; });

TEST(GameTitleLayoutTest, TextWidthStaysWithinEighteenAndNinetyFiveHeights) {
    // The lower limit wins over the space there is: 200 less 30 leaves 170, yet the text keeps 18
    // * 10 = 180.
    EXPECT_EQ(T::MakeLayout(200, 10, 6.0, 10, T::Options()).textWidth, 180);
    EXPECT_EQ(T::MakeLayout(5000, 10, 6.0, 10, T::Options()).textWidth, 950);
    const T::Layout middle = T::MakeLayout(1000, 10, 6.0, 10, T::Options());
    EXPECT_GT(middle.textWidth, 180);
    EXPECT_LT(middle.textWidth, 950);
    // The shares 30 and 16 split the text width.
    EXPECT_EQ(middle.namesWidth, 30 * middle.textWidth / 46);
    // Both shares round down, so together they can fall a pixel short of the text width.
    EXPECT_EQ(middle.tournamentWidth, 16 * middle.textWidth / 46);
}

TEST(GameTitleLayoutTest, ColumnsFollowEachOther) {
    const T::Layout layout = T::MakeLayout(1000, 10, 6.0, 10, T::Options());
    EXPECT_EQ(layout.x[T::kNumber], 10);
    // Six digits of the number column, a margin, three pixels and a margin.
    EXPECT_EQ(layout.x[T::kNames], 6 * 6 + 10 + 3 + 10);
    EXPECT_EQ(layout.splitter, layout.x[T::kNames] + layout.namesWidth + 2);
    EXPECT_EQ(layout.x[T::kTournament], layout.splitter + 10);
    // Relies on the column constants running in left-to-right order; the last pair compared ends
    // at kFlags.
    for (int column = T::kTournament; column < T::kFlags; ++column)
        EXPECT_LT(layout.x[column], layout.x[column + 1]) << column;
}

} // namespace

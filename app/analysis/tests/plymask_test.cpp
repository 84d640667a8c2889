// The ply mask of the analysis: each side selector on a game from the start and on a game set
// up with Black to move, with and without a decisive result.
#include "app/analysis/plymask.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveline.h"
#include "app/chess/moveparser.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct MaskCase {
    const char* name;
    int selector;
    int result;           // 0 Black won, 1 draw, 2 White won, 3 none
    bool setUp;           // the game starts from a set-up with Black to move
    const char* expected; // the flags of the four plies, then '|' and the flag after the line
};

void PrintTo(const MaskCase& c, std::ostream* out) {
    *out << c.name;
}

class BuildPlyMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(BuildPlyMaskTest, KeepsTheSelectedSide) {
    const MaskCase& c = GetParam();
    std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
    const char* moves = "e4 e5 Nf3 Nc6";
    if (c.setUp) {
        SetupPosition setup(SString("4k3/4p3/8/8/8/8/4P3/4K3 b - - 0 1"), kFenPieceLetters);
        start.reset(setup.position->Clone());
        setup.Free();
        moves = "e5 e4 Kd7 Kd2";
    }
    RZGame game;
    GameCursor cursor(&game);
    cursor.SetStartPosition(*start);
    MoveLine line;
    MoveParser parser;
    parser.ParseLine(moves, *start, line);
    game.body.mainLine.MoveFrom(line, 0);
    game.header.SetResult(c.result);
    cursor.GotoStart();
    ASSERT_EQ(cursor.GetLineLength(), 4);

    PlyMask mask;
    mask.fill(7);
    BuildPlyMask(c.selector, cursor, mask);
    std::string flags;
    for (int ply = 0; ply < 4; ++ply)
        flags += static_cast<char>('0' + mask[ply]);
    flags += '|';
    flags += static_cast<char>('0' + mask[4]);
    EXPECT_EQ(flags, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Selectors, BuildPlyMaskTest,
                         ::testing::Values(MaskCase{"White", 0, 3, false, "1010|1"},
                                           MaskCase{"Black", 1, 3, false, "0101|1"},
                                           MaskCase{"Both", 2, 0, false, "1111|1"},
                                           MaskCase{"WinnerWhite", 16, 2, false, "1010|1"},
                                           MaskCase{"WinnerBlack", 16, 0, false, "0101|1"},
                                           MaskCase{"WinnerOfADraw", 16, 1, false, "1111|1"},
                                           MaskCase{"LoserWhiteWon", 32, 2, false, "0101|1"},
                                           MaskCase{"LoserWithoutResult", 32, 3, false, "1111|1"},
                                           MaskCase{"OtherSelector", 5, 2, false, "1111|1"},
                                           MaskCase{"WhiteOfASetUpGame", 0, 3, true, "0101|1"},
                                           MaskCase{"BlackOfASetUpGame", 1, 3, true, "1010|1"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The position tutor's capture questions: the cheapest piece of the side to move that attacks a
// square, by each kind's geometry, along clear and blocked lines, for either side.
#include "app/analysis/captureprobe.h"

#include "app/chess/position.h"

#include "app/analysis/tests/analysistesthelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using analysistest::FromFen;

// Squares are numbered file by file, eight to a file: a1 is 0, a2 is 1, b1 is 8, and e4 is 4 * 8 +
// 3 = 35. The name must be a lower-case file letter followed by a digit from 1 to 8, as nothing
// here checks it.
int SquareNamed(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

struct CapturerCase {
    const char* name;
    // The side-to-move field decides whose pieces count: the last two cases share one board with a
    // black rook on a4, and the answer is none with "w" but a4 with "b".
    const char* fen;
    const char* target;
    const char* capturer; // null: none (64)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CapturerCase. Without it a failure would show the struct's raw bytes.
void PrintTo(const CapturerCase& c, std::ostream* out) {
    *out << c.name;
}

class CheapestCapturerTest : public ::testing::TestWithParam<CapturerCase> {};

TEST_P(CheapestCapturerTest, IsTheLeastValuableAttackerOfTheSideToMove) {
    const CapturerCase& c = GetParam();
    const auto position = FromFen(c.fen);
    // A fatal check, since the next statement dereferences the pointer.
    ASSERT_NE(position, nullptr);
    // The names a1 to h8 give 0 to 63, so 64 can't be mistaken for a square.
    EXPECT_EQ(FindCheapestCapturer(*position, SquareNamed(c.target)),
              c.capturer ? SquareNamed(c.capturer) : 64);
}

// Where several pieces attack the target, the row fixes which one wins. With a pawn on d3, a
// knight on d2 and a queen on a4 all reaching e4, the pawn is expected. Between equal knights the
// lower square number wins: d2 is 25, f2 is 41.
INSTANTIATE_TEST_SUITE_P(
    Attackers, CheapestCapturerTest,
    ::testing::Values(
        CapturerCase{"RookAlongTheRank", "4k3/8/8/8/R3p3/8/8/4K3 w - - 0 1", "e4", "a4"},
        CapturerCase{"RookAlongTheRankFromTheRight", "4k3/8/8/8/4p2R/8/8/4K3 w - - 0 1", "e4",
                     "h4"},
        CapturerCase{"RookBlockedOnTheRank", "4k3/8/8/8/R1P1p3/8/8/4K3 w - - 0 1", "e4", nullptr},
        CapturerCase{"RookAlongTheFile", "4k3/8/8/8/4p3/8/8/K3R3 w - - 0 1", "e4", "e1"},
        CapturerCase{"RookDownTheFile", "4R3/k7/8/8/4p3/8/8/K7 w - - 0 1", "e4", "e8"},
        CapturerCase{"RookNotOnADiagonal", "4k3/8/8/8/4p3/8/2R5/4K3 w - - 0 1", "e4", nullptr},
        CapturerCase{"BishopOnTheDiagonal", "4k3/8/8/8/4p3/8/2B5/4K3 w - - 0 1", "e4", "c2"},
        CapturerCase{"BishopBlocked", "4k3/8/8/8/4p3/3p4/2B5/4K3 w - - 0 1", "e4", nullptr},
        CapturerCase{"BishopNotOnTheRank", "4k3/8/8/8/B3p3/8/8/4K3 w - - 0 1", "e4", nullptr},
        CapturerCase{"QueenOnTheRank", "7k/8/8/8/Q3p3/8/8/4K3 w - - 0 1", "e4", "a4"},
        CapturerCase{"QueenOnTheDiagonal", "4k3/8/8/8/4p3/8/8/1Q2K3 w - - 0 1", "e4", "b1"},
        CapturerCase{"QueenNotAKnightsJumpAway", "4k3/8/8/8/4p3/8/3Q4/4K3 w - - 0 1", "e4",
                     nullptr},
        CapturerCase{"KnightJump", "4k3/8/8/8/4p3/8/3N4/4K3 w - - 0 1", "e4", "d2"},
        CapturerCase{"KnightJumpAcross", "4k3/8/8/8/4p3/2N5/8/4K3 w - - 0 1", "e4", "c3"},
        CapturerCase{"KnightNotTwoSquaresStraight", "4k3/8/8/8/4p3/8/4N3/4K3 w - - 0 1", "e4",
                     nullptr},
        CapturerCase{"WhitePawnUpwards", "4k3/8/8/8/4p3/3P4/8/4K3 w - - 0 1", "e4", "d3"},
        CapturerCase{"WhitePawnNotDownwards", "4k3/8/8/3P4/4p3/8/8/4K3 w - - 0 1", "e4", nullptr},
        CapturerCase{"BlackPawnDownwards", "4k3/8/8/3p4/4P3/8/8/4K3 b - - 0 1", "e4", "d5"},
        CapturerCase{"BlackPawnNotUpwards", "4k3/8/8/8/4P3/3p4/8/4K3 b - - 0 1", "e4", nullptr},
        CapturerCase{"KingNextToIt", "4k3/8/8/8/4p3/4K3/8/8 w - - 0 1", "e4", "e3"},
        CapturerCase{"KingTwoAway", "4k3/8/8/8/4p3/8/4K3/8 w - - 0 1", "e4", nullptr},
        CapturerCase{"ThePawnBeforeTheKnightAndTheQueen", "7k/8/8/8/Q3p3/3P4/3N4/4K3 w - - 0 1",
                     "e4", "d3"},
        CapturerCase{"OfTwoKnightsTheFirstOnTheBoard", "4k3/8/8/8/4p3/8/3N1N2/4K3 w - - 0 1", "e4",
                     "d2"},
        CapturerCase{"TheKnightBeforeTheRook", "4k3/8/8/8/R3p3/8/3N4/4K3 w - - 0 1", "e4", "d2"},
        CapturerCase{"OnlyTheSideToMove", "4k3/8/8/8/r3P3/8/8/4K3 w - - 0 1", "e4", nullptr},
        CapturerCase{"BlacksRookForBlack", "4k3/8/8/8/r3P3/8/8/4K3 b - - 0 1", "e4", "a4"}),
    [](const ::testing::TestParamInfo<CapturerCase>& info) {
        // The name becomes the last part of the test's name, so each row needs a unique one made
        // of letters, digits and underscores, without spaces.
        return std::string(info.param.name);
    });

} // namespace

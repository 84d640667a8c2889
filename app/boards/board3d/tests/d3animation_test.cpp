// Moves on the perspective board: the path of the moving piece step by step (the board calls
// an observer after each step is on screen), hops, captures, en passant, promotion, the order
// of two moves and the speed settings; a key frame of a hop as a screenshot
// (screenshots/board3d_hop.png).
#include "app/boards/board3d/tests/board3dtesthelpers.h"
#include "app/chess/move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using board3dtest::D3BoardTest;
using board3dtest::PiecesOf;
using board3dtest::Sq;

// What the observer saw after one step. The moving piece is not among the board's pieces during
// its flight, so the count covers just those that stand: 0 when a lone piece moves.
struct Step {
    D3Vector position;
    int keyFrame;
    int pieces;
};

// Records the path of each move: SetUp hooks an observer to the board, AnimateMoves calls it after
// each step, and the tests check the collected steps and the board's final state. A test that sets
// its own observer has to push the steps itself, and one that compares two animations clears them
// in between.
class D3AnimationTest : public D3BoardTest {
protected:
    void SetUp() override {
        D3BoardTest::SetUp();
        board->SetAnimationObserver([this](const D3Vector& position, int keyFrame) {
            steps.push_back(Step{position, keyFrame, board->Pieces().Count()});
        });
    }
    ::Move MoveOf(const char* from, const char* to, std::uint8_t special = 0, int promotion = 0) {
        ::Move move(Sq(from), Sq(to), promotion);
        // Or-ing keeps whatever flags the constructor set; the cast is there because the operands
        // are promoted to int.
        move.special = static_cast<std::uint8_t>(move.special | special);
        return move;
    }
    double Highest() const {
        // Starting from 0 means that an empty list also answers 0, so a test for a flat path has
        // to check first that there are steps.
        double z = 0;
        for (const Step& s : steps)
            z = std::max(z, s.position.z);
        return z;
    }
    // Ranks run against x and files along y, with the board's middle at the origin. With squares
    // of 5.8, e1 is at (20.3, 2.9) and g1 at (20.3, 14.5).
    D3Vector Centre(const char* square) const {
        const double a = D3Setting::Global().SqSize;
        const int s = Sq(square);
        return {a * (7 - s % 8) - 3.5 * a, a * (s / 8) - 3.5 * a, 0};
    }
    std::vector<Step> steps;
};

TEST_F(D3AnimationTest, AKnightRisesToEightUnitsHalfWay) {
    board->ShowBoard(PiecesOf({{"g1", 3}}));
    board->AnimateMoves(MoveOf("g1", "f3"), ::Move(), ::Move(), false, false);
    ASSERT_GT(steps.size(), 10u);
    EXPECT_NEAR(Highest(), 8.0, 0.01);
    const Step& middle = steps[steps.size() / 2];
    EXPECT_NEAR(middle.position.z, 8.0, 0.05);
    EXPECT_NEAR(steps.back().position.z, 0.0, 1e-6);
    EXPECT_EQ(board->ShownCode(Sq("f3")), 3);
    EXPECT_EQ(board->ShownCode(Sq("g1")), 0);
    ASSERT_NE(board->FindPiece(Sq("f3")), nullptr);
    EXPECT_EQ(board->Pieces().Count(), 1);
}

TEST_F(D3AnimationTest, ACapturingBishopHopsAndTheCapturedPieceGoesNearTheEnd) {
    board->ShowBoard(PiecesOf({{"c1", 4}, {"h6", 14}}));
    const D3Vector target = Centre("h6");
    const double a = D3Setting::Global().SqSize;
    board->SetAnimationObserver([&](const D3Vector& position, int keyFrame) {
        const double dx = target.x - position.x;
        const double dy = target.y - position.y;
        // The captured piece goes when the bishop is within about 0.45 of a square's side, the
        // root of 0.2: 2.6 units for squares of 5.8. The count then drops from 1 to 0, as the
        // bishop itself is in flight.
        const bool near = dx * dx + dy * dy < 0.2 * a * a;
        EXPECT_EQ(board->Pieces().Count(), near ? 0 : 1)
            << "at distance " << std::sqrt(dx * dx + dy * dy);
        steps.push_back(Step{position, keyFrame, board->Pieces().Count()});
        if (steps.size() == 40)
            Save("board3d_hop.png");
    });
    board->AnimateMoves(MoveOf("c1", "h6", MoveFlag::kCapture), ::Move(), ::Move(), false, false);
    EXPECT_NEAR(Highest(), 3.0, 0.01);
    EXPECT_EQ(board->ShownCode(Sq("h6")), 4);
    EXPECT_EQ(board->Pieces().Count(), 1);
    EXPECT_EQ(board->FindPiece(Sq("h6"))->name, SString("Bishop"));
}

TEST_F(D3AnimationTest, EnPassantEmptiesThePawnsSquareFirstAndTakesItsSolidNearTheEnd) {
    board->ShowBoard(PiecesOf({{"e5", 6}, {"d5", 14}}));
    board->SetAnimationObserver([&](const D3Vector& position, int keyFrame) {
        // The square's code has to be gone from the first step on, while the pawn's solid is still
        // counted then and goes later.
        EXPECT_EQ(board->ShownCode(Sq("d5")), 0);
        steps.push_back(Step{position, keyFrame, board->Pieces().Count()});
    });
    board->AnimateMoves(MoveOf("e5", "d6", MoveFlag::kEnPassant | MoveFlag::kCapture), ::Move(),
                        ::Move(), false, false);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().pieces, 1); // the pawn on d5 still stands, the mover is in flight
    EXPECT_EQ(steps.back().pieces, 0);
    EXPECT_EQ(Highest(), 0.0); // no hop
    EXPECT_EQ(board->Pieces().Count(), 1);
    EXPECT_EQ(board->ShownCode(Sq("d6")), 6);
}

TEST_F(D3AnimationTest, SpeedZeroJumpsInOneStep) {
    D3Setting::Global().Animation = 0;
    board->ShowBoard(PiecesOf({{"a2", 6}}));
    board->AnimateMoves(MoveOf("a2", "a4"), ::Move(), ::Move(), false, false);
    ASSERT_EQ(steps.size(), 1u);
    // The one step is already at the target. From a2 to a4 x falls from 14.5 to 2.9 with squares
    // of 5.8 while y stays the same, so x alone tells.
    EXPECT_NEAR(steps[0].position.x, Centre("a4").x, 1e-9);
    EXPECT_EQ(steps[0].keyFrame, 1);
}

// A plain move keeps the set speed; a knight's jump takes three quarters of it.
TEST_F(D3AnimationTest, AKnightsJumpIsSlowedAndAPlainMoveIsNot) {
    D3Setting::Global().Animation = 5;
    board->ShowBoard(PiecesOf({{"b1", 5}, {"g1", 3}}));
    board->AnimateMoves(MoveOf("b1", "b3"), ::Move(), ::Move(), false, false);
    const std::size_t plain = steps.size();
    steps.clear();
    board->AnimateMoves(MoveOf("g1", "f3"), ::Move(), ::Move(), false, false);
    const std::size_t jump = steps.size();
    EXPECT_EQ(plain, 58u) << "two squares of 5.8 at 0.2 a step";
    // The way is the root of 5 times 5.8, about 12.97; at 0.15 a step that makes 86.5, and 86
    // steps are expected.
    EXPECT_EQ(jump, 86u) << "the knight's way of 13 at three quarters of the speed";
}

TEST_F(D3AnimationTest, TwoMovesKeepTheirOrderUnlessTheSecondLeavesTheFirstTarget) {
    D3Setting::Global().Animation = 9;
    board->ShowBoard(PiecesOf({{"e1", 1}, {"h1", 5}}));
    board->AnimateMoves(MoveOf("e1", "g1"), MoveOf("h1", "f1"), ::Move(), false, false);
    ASSERT_GE(steps.size(), 2u);
    // Along the first rank y grows from e1 at 2.9 over f1 at 8.7 and g1 at 14.5 to h1 at 20.3, so
    // the first step's y tells which piece set off: just above 2.9 it is the king, just below 20.3
    // the rook.
    EXPECT_GT(steps.front().position.y, Centre("e1").y); // the king moved first, towards g1
    EXPECT_LT(steps.front().position.y, Centre("f1").y) << "the king's first step, not the rook's";
    EXPECT_EQ(board->ShownCode(Sq("g1")), 1);
    EXPECT_EQ(board->ShownCode(Sq("f1")), 5);

    // The king lands where the rook stands: the rook goes first.
    steps.clear();
    board->ShowBoard(PiecesOf({{"e1", 1}, {"h1", 5}}));
    // In the given order the king would land on the rook's square while the rook still stands
    // there. The second move leaves that square, so it is played first and both pieces survive.
    board->AnimateMoves(MoveOf("e1", "h1"), MoveOf("h1", "f1"), ::Move(), false, false);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_LT(steps.front().position.y, Centre("h1").y); // the rook's first step, leftwards
    EXPECT_GT(steps.front().position.y, Centre("g1").y) << "the rook's first step, not the king's";
    EXPECT_EQ(board->ShownCode(Sq("h1")), 1);
    EXPECT_EQ(board->ShownCode(Sq("f1")), 5);
    EXPECT_EQ(board->Pieces().Count(), 2);
}

TEST_F(D3AnimationTest, APromotionOnACaptureEndsAsTheNewPiece) {
    board->ShowBoard(PiecesOf({{"g7", 6}, {"h8", 13}}));
    // The 2 is the code of the new piece, which then stands on h8. One piece left means that
    // neither the pawn nor the captured piece remained.
    board->AnimateMoves(MoveOf("g7", "h8", MoveFlag::kCapture, 2), ::Move(), ::Move(), false,
                        false);
    EXPECT_EQ(board->ShownCode(Sq("h8")), 2);
    EXPECT_EQ(board->Pieces().Count(), 1);
    EXPECT_EQ(board->FindPiece(Sq("h8"))->name, SString("Queen"));
}

TEST_F(D3AnimationTest, SmoothAnimationUsesTwoPictures) {
    board->ShowBoard(PiecesOf({{"a1", 5}}));
    D3Setting::Global().SmoothAnim = true;
    board->AnimateMoves(MoveOf("a1", "a8"), ::Move(), ::Move(), false, false);
    ASSERT_FALSE(steps.empty());
    for (const Step& s : steps)
        EXPECT_LE(s.keyFrame, 1);
    EXPECT_EQ(steps.back().keyFrame, 1);
    steps.clear();
    // Switched between two moves without rebuilding the board, so the setting has to take effect
    // when a move is animated: the last picture is then 2 instead of 1.
    D3Setting::Global().SmoothAnim = false;
    board->AnimateMoves(MoveOf("a8", "a1"), ::Move(), ::Move(), false, false);
    EXPECT_EQ(steps.back().keyFrame, 2);
}

} // namespace

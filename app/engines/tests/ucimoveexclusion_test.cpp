/*
 * Builds small chess positions, hands each to a UCIMoveExclusion and checks how Exclude changes
 * the list from Remaining. A position comes from CreatePosition, is laid out through
 * ChessPosition::SetUp where the start position will not do, and must be complete before the
 * exclusion is constructed from it. Squares are numbered file * 8 + rank, so a1 is 0 and h8 is 63,
 * and a black piece has the code of the white one plus 8. The parameterized suites run the same
 * body for White and Black with mirrored boards.
 */
#include "app/engines/ucimoveexclusion.h"

#include "app/chess/move.h"
#include "app/chess/position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

using ChessEngine64::EngineMove;
using ChessEngineUCI::UCIMoveExclusion;

TEST(UCIMoveExclusionMarks, BestMovesOneAfterTheOtherThenStartOver) {
    std::unique_ptr<Position> start(CreatePosition(0));
    UCIMoveExclusion exclusion(*start);
    ASSERT_EQ(exclusion.Remaining().size(), 20u);
    // From square 33 (e2) to square 35 (e4); the last two fields are castling and promotion, both
    // 0 for an ordinary move.
    const EngineMove e2e4{4 * 8 + 1, 4 * 8 + 3, 0, 0};
    EXPECT_TRUE(exclusion.Exclude(e2e4));
    // A move that is already marked is refused, so a repeated report of it cannot count twice
    // towards the point where the marks start over.
    EXPECT_FALSE(exclusion.Exclude(e2e4));
    EXPECT_FALSE(exclusion.Exclude(EngineMove{4 * 8 + 1, 4 * 8 + 4, 0, 0})); // not legal
    const auto left = exclusion.Remaining();
    EXPECT_EQ(left.size(), 19u);
    EXPECT_EQ(std::count(left.begin(), left.end(), e2e4), 0);
    // Looping over the copy in left matters, since each Exclude changes what Remaining reports.
    // The 19 moves here join e2e4 to make 20, and the last of them clears all marks.
    for (const EngineMove& move : left)
        exclusion.Exclude(move);
    // Every move marked: the marks start over.
    EXPECT_EQ(exclusion.MarkCount(), 0);
    EXPECT_EQ(exclusion.Remaining().size(), 20u);
}

TEST(UCIMoveExclusionMarks, OneLegalMoveMarksNothing) {
    // White king a1, black rook h2, black king h8: only Kb1.
    std::unique_ptr<Position> position(CreatePosition(0));
    // SetUp is called through ChessPosition, while CreatePosition hands out a Position. The cast
    // pointer owns nothing; the unique_ptr still deletes the object.
    auto* chess = dynamic_cast<ChessPosition*>(position.get());
    ASSERT_NE(chess, nullptr);
    std::array<std::uint8_t, 64> squares{};
    squares[0 * 8 + 0] = 1;
    // Square 57 is h2 and 13 is 8 + 5, a black rook. It covers a2 and b2, which leaves the king
    // b1.
    squares[7 * 8 + 1] = 13;
    squares[7 * 8 + 7] = 9;
    chess->SetUp(squares.data(), 0, 0, 0);
    UCIMoveExclusion exclusion(*chess);
    ASSERT_EQ(exclusion.Remaining().size(), 1u);
    // Marking the sole legal move would leave nothing to search, so the call reports false instead
    // of marking and starting over.
    EXPECT_FALSE(exclusion.Exclude(exclusion.Remaining().front()));
}

namespace {

// Turns a name into file * 8 + rank: "h2" gives 7 * 8 + 1 = 57. Nothing is checked, so the name
// must be a lower-case file letter followed by a rank digit.
std::uint8_t Square(const char* name) {
    return static_cast<std::uint8_t>((name[0] - 'a') * 8 + (name[1] - '1'));
}

struct TwoMovesCase {
    const char* name;
    // 0 is White and 1 is Black.
    int side;
    // King, the other side's rook and king, and a pawn of the side to move.
    const char* king;
    const char* rook;
    const char* otherKing;
    const char* pawn;
    // These two must be the complete set of legal moves of the position, because the test expects
    // one to remain alone once the other is marked.
    EngineMove kingMove;
    EngineMove pawnMove;
};

class UCIMoveExclusionTwoMoves : public ::testing::TestWithParam<TwoMovesCase> {};

// With exactly two legal moves, excluding one leaves the other, and excluding that one too
// starts the marks over.
TEST_P(UCIMoveExclusionTwoMoves, TheFirstMarkLeavesTheOtherMove) {
    const TwoMovesCase& c = GetParam();
    // Offset added to a piece code to give it a colour: a rook is 5 for White and 13 for Black, a
    // pawn 6 or 14.
    const std::uint8_t own = c.side == 0 ? 0 : 8;
    const std::uint8_t other = c.side == 0 ? 8 : 0;
    std::array<std::uint8_t, 64> squares{};
    squares[Square(c.king)] = static_cast<std::uint8_t>(own + 1);
    squares[Square(c.pawn)] = static_cast<std::uint8_t>(own + 6);
    squares[Square(c.rook)] = static_cast<std::uint8_t>(other + 5);
    squares[Square(c.otherKing)] = static_cast<std::uint8_t>(other + 1);
    std::unique_ptr<Position> position(CreatePosition(0));
    auto* chess = dynamic_cast<ChessPosition*>(position.get());
    ASSERT_NE(chess, nullptr);
    chess->SetUp(squares.data(), c.side, 0, 0);
    ASSERT_EQ(chess->GetSideToMove(), c.side);
    UCIMoveExclusion exclusion(*chess);
    // Guards the layout itself: a third legal move would make the checks below fail for a reason
    // unrelated to marking.
    ASSERT_EQ(exclusion.Remaining().size(), 2u);

    EXPECT_TRUE(exclusion.Exclude(c.kingMove));
    EXPECT_EQ(exclusion.MarkCount(), 1);
    EXPECT_EQ(exclusion.Remaining(), std::vector<EngineMove>{c.pawnMove});
    // The second mark is accepted and returns true even though it empties the list and resets the
    // count to 0. True therefore means the move was taken, not that a mark is still standing.
    EXPECT_TRUE(exclusion.Exclude(c.pawnMove));
    EXPECT_EQ(exclusion.MarkCount(), 0);
    EXPECT_EQ(exclusion.Remaining().size(), 2u);
}

// The rook on the king's neighbouring rank leaves it one step along the edge, and the pawn has
// left its start rank with nothing to capture, so it has a single advance. The lambda supplies the
// test name suffix, which GoogleTest requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sides, UCIMoveExclusionTwoMoves,
    ::testing::Values(TwoMovesCase{"WhiteKingA1", 0, "a1", "h2", "h8", "g5",
                                   EngineMove{Square("a1"), Square("b1"), 0, 0},
                                   EngineMove{Square("g5"), Square("g6"), 0, 0}},
                      TwoMovesCase{"BlackKingA8", 1, "a8", "h7", "h1", "g4",
                                   EngineMove{Square("a8"), Square("b8"), 0, 0},
                                   EngineMove{Square("g4"), Square("g3"), 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct CastlingCase {
    const char* name;
    int side;
    // Castling kinds of the side to move: the one to be marked, and the other wing's, which must
    // stay available.
    std::uint8_t excluded;
    std::uint8_t kept;
};

class UCIMoveExclusionCastling : public ::testing::TestWithParam<CastlingCase> {};

// Kings and rooks on their start squares with every right: a castling move marks the castling
// of its own kind only, on either wing for either side.
TEST_P(UCIMoveExclusionCastling, MarksOnlyTheCastlingOfItsKind) {
    const CastlingCase& c = GetParam();
    std::array<std::uint8_t, 64> squares{};
    // One pass per colour: the kings land on 32 (e1) and 39 (e8), the rooks on the a and h files
    // of the same ranks.
    for (std::uint8_t own : {std::uint8_t{0}, std::uint8_t{8}}) {
        const int rank = own == 0 ? 0 : 7;
        squares[4 * 8 + rank] = static_cast<std::uint8_t>(own + 1);
        squares[0 * 8 + rank] = static_cast<std::uint8_t>(own + 5);
        squares[7 * 8 + rank] = static_cast<std::uint8_t>(own + 5);
    }
    std::unique_ptr<Position> position(CreatePosition(0));
    auto* chess = dynamic_cast<ChessPosition*>(position.get());
    ASSERT_NE(chess, nullptr);
    chess->SetUp(squares.data(), c.side, MoveFlag::kCastlingMask, 0);
    UCIMoveExclusion exclusion(*chess);
    const std::vector<EngineMove> before = exclusion.Remaining();
    // Counts the moves whose castling field equals one exact kind, which keeps the two wings of a
    // side apart.
    const auto castlingOf = [](const std::vector<EngineMove>& moves, std::uint8_t kind) {
        return std::count_if(moves.begin(), moves.end(),
                             [kind](const EngineMove& move) { return move.castling == kind; });
    };
    // Both castlings have to be legal beforehand; otherwise a count of 0 after the mark would
    // prove nothing.
    ASSERT_EQ(castlingOf(before, c.excluded), 1);
    ASSERT_EQ(castlingOf(before, c.kept), 1);

    const std::uint8_t rank = c.side == 0 ? 0 : 7;
    // The king's target is the g file for short and the c file for long castling: 48 (g1) for
    // White short, 23 (c8) for Black long.
    const std::uint8_t to =
        c.excluded == MoveFlag::kWhiteShort || c.excluded == MoveFlag::kBlackShort
            ? static_cast<std::uint8_t>(6 * 8 + rank)
            : static_cast<std::uint8_t>(2 * 8 + rank);
    EXPECT_TRUE(
        exclusion.Exclude(EngineMove{static_cast<std::uint8_t>(4 * 8 + rank), to, c.excluded, 0}));
    const std::vector<EngineMove> left = exclusion.Remaining();
    // Exactly one move is gone, so the plain king and rook moves have survived along with the
    // other castling.
    EXPECT_EQ(left.size(), before.size() - 1);
    EXPECT_EQ(castlingOf(left, c.excluded), 0);
    EXPECT_EQ(castlingOf(left, c.kept), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Wings, UCIMoveExclusionCastling,
    ::testing::Values(CastlingCase{"WhiteShort", 0, MoveFlag::kWhiteShort, MoveFlag::kWhiteLong},
                      CastlingCase{"WhiteLong", 0, MoveFlag::kWhiteLong, MoveFlag::kWhiteShort},
                      CastlingCase{"BlackShort", 1, MoveFlag::kBlackShort, MoveFlag::kBlackLong},
                      CastlingCase{"BlackLong", 1, MoveFlag::kBlackLong, MoveFlag::kBlackShort}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct PromotionCase {
    const char* name;
    int side;
    const char* from;
    const char* to;
};

class UCIMoveExclusionPromotion : public ::testing::TestWithParam<PromotionCase> {};

// A pawn about to promote: each promotion the engine names marks that promotion alone, for
// either side.
TEST_P(UCIMoveExclusionPromotion, MarksOnlyThePromotionNamed) {
    const PromotionCase& c = GetParam();
    std::array<std::uint8_t, 64> squares{};
    const std::uint8_t own = c.side == 0 ? 0 : 8;
    const std::uint8_t other = c.side == 0 ? 8 : 0;
    squares[Square(c.from)] = static_cast<std::uint8_t>(own + 6);
    // The kings stand away from the promotion square and from the pawn's captures, so the pawn can
    // advance and neither king is in check.
    squares[Square(c.side == 0 ? "a1" : "a8")] = static_cast<std::uint8_t>(own + 1);
    squares[Square(c.side == 0 ? "h6" : "h3")] = static_cast<std::uint8_t>(other + 1);
    std::unique_ptr<Position> position(CreatePosition(0));
    auto* chess = dynamic_cast<ChessPosition*>(position.get());
    ASSERT_NE(chess, nullptr);
    chess->SetUp(squares.data(), c.side, 0, 0);
    // Taken from a temporary exclusion without marks, this list is the baseline for every
    // promotion tried below.
    const std::vector<EngineMove> all = UCIMoveExclusion(*chess).Remaining();
    std::vector<std::uint8_t> promotions;
    // The promotion codes are read from the legal moves themselves, so the test does not depend on
    // how the pieces are coded.
    for (const EngineMove& move : all)
        if (move.from == Square(c.from) && move.to == Square(c.to))
            promotions.push_back(move.promotion);
    // Queen, rook, bishop and knight share the same from and to squares and differ in the
    // promotion field alone.
    ASSERT_EQ(promotions.size(), 4u);
    for (const std::uint8_t promotion : promotions) {
        // A fresh object each time keeps earlier marks out of the count; with a shared one the
        // second round would leave all.size() - 2 moves.
        UCIMoveExclusion exclusion(*chess);
        const EngineMove named{Square(c.from), Square(c.to), 0, promotion};
        ASSERT_NE(promotion, 0);
        EXPECT_TRUE(exclusion.Exclude(named));
        const std::vector<EngineMove> left = exclusion.Remaining();
        EXPECT_EQ(left.size(), all.size() - 1);
        // The braces widen the byte to int, since a std::uint8_t would be streamed as a character.
        EXPECT_EQ(std::count(left.begin(), left.end(), named), 0) << int{promotion};
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, UCIMoveExclusionPromotion,
                         ::testing::Values(PromotionCase{"WhiteOnE8", 0, "e7", "e8"},
                                           PromotionCase{"BlackOnE1", 1, "e2", "e1"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The first-move and piece rules of the move commentary: knights, rooks towards open files,
// castling against the enemy king, the fianchetto, and pieces that moved before.
#include "app/commentary/chessmanmoverules.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include "app/chess/position.h"

#include <gtest/gtest.h>

using commentarytest::FromFen;
using commentarytest::Moves;
using commentarytest::Start;

namespace {

struct Explained {
    CommentaryText text;
    BoardMarks marks;
    bool wrote = false;
};

// The first-move rule for the last move of `moves`, played after the others from `start`.
Explained FirstMove(const ChessPosition& start, const std::string& moves) {
    std::vector<Move> list = Moves(moves);
    const Move candidate = list.back();
    list.pop_back();
    std::unique_ptr<ChessPosition> position(start.CloneChess());
    std::vector<Move> history;
    for (Move move : list) {
        ChessPosition::CompleteMove(*position, move);
        position->DoMove(move);
        history.push_back(move);
    }
    Explained result;
    MoveExplanation explanation(*position, candidate, result.text, result.marks);
    explanation.ply = static_cast<int>(history.size());
    explanation.history = history;
    result.wrote = PieceMoveRules::FirstMoveRule(explanation);
    return result;
}

struct RuleCase {
    const char* name;
    const char* fen; // empty: the start position
    const char* moves;
    int message;
};

class FirstMoveRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FirstMoveRuleTest, GivesTheMessage) {
    const RuleCase& c = GetParam();
    const auto start = *c.fen ? FromFen(c.fen) : Start();
    const Explained result = FirstMove(*start, c.moves);
    EXPECT_TRUE(result.wrote);
    EXPECT_EQ(result.text.FirstNumber(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstMoveRuleTest,
    ::testing::Values(
        RuleCase{"KnightToF3", "", "g1f3", 291}, RuleCase{"KnightToH3", "", "g1h3", 290},
        RuleCase{"RookToOpenFile", "r3k2r/ppp2ppp/8/8/8/8/PPP2PPP/R3K2R w KQkq - 0 1", "a1d1", 296},
        RuleCase{"RookToHalfOpenFile", "r3k2r/ppp2ppp/3p4/8/8/8/PPP2PPP/R3K2R w KQkq - 0 1", "a1d1",
                 297},
        RuleCase{"RookBehindOwnPawn", "r3k2r/ppp2ppp/8/8/3P4/8/PPP2PPP/R3K2R w KQkq - 0 1", "a1d1",
                 298},
        RuleCase{"CastlingAgainstTheQueensideKing",
                 "2kr1bnr/pppqpppp/2n5/8/8/5NP1/PPPPPPBP/RNBQK2R w KQ - 0 1", "e1g1", 280},
        RuleCase{"CastlingShort", "", "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1", 281},
        RuleCase{"KnightMovedBefore", "", "g1f3 e7e5 f3g1 d7d6 g1f3", 260}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(FirstMoveRuleTest, FianchettoBishop) {
    const Explained result = FirstMove(*Start(), "g2g3 g8f6 g1f3 d7d5 d2d3 e7e6 b1d2 c7c5 f1g2");
    ASSERT_TRUE(result.wrote);
    EXPECT_EQ(result.text.FirstNumber(), 293);
    EXPECT_EQ(result.text.LiteralText(), SString(": fianchetto"));
}

TEST(FirstMoveRuleTest, BishopInFrontOfItsCentrePawn) {
    const Explained result = FirstMove(*Start(), "e2e4 e7e5 f1d3");
    ASSERT_TRUE(result.wrote);
    EXPECT_EQ(result.text.FirstNumber(), 293);
    EXPECT_TRUE(result.text.HasMessage(295));
    EXPECT_EQ(result.marks.squares.At(commentarytest::Sq("d2")), 3);
}

TEST(FirstMoveRuleTest, SetUpGamesOnlyRemindOfDevelopment) {
    const auto start = Start();
    std::unique_ptr<ChessPosition> position(start->CloneChess());
    Explained result;
    MoveExplanation explanation(*position, Moves("g1f3").front(), result.text, result.marks);
    explanation.fromInitialPosition = false;
    EXPECT_TRUE(PieceMoveRules::FirstMoveRule(explanation));
    EXPECT_EQ(result.text.FirstNumber(), 260);
}

TEST(PieceRuleTest, KnightOutpostAndQueenMobility) {
    const auto position = FromFen("4k3/pp3pp1/8/8/2P5/4N3/8/3QK3 w - - 0 1");
    Explained knight;
    MoveExplanation toD5(*position, Moves("e3d5").front(), knight.text, knight.marks);
    EXPECT_TRUE(PieceMoveRules::PieceRule(toD5));
    EXPECT_EQ(knight.text.FirstNumber(), 222);
    const auto boxed = FromFen("7k/8/8/8/8/8/1P6/Q3K3 w - - 0 1");
    Explained queen;
    MoveExplanation toA4(*boxed, Moves("a1a4").front(), queen.text, queen.marks);
    EXPECT_TRUE(PieceMoveRules::PieceRule(toA4));
    EXPECT_EQ(queen.text.FirstNumber(), 236);
}

} // namespace

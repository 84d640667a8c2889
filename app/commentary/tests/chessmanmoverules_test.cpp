// The first-move and piece rules of the move commentary: knights, rooks towards open files,
// castling against the enemy king, the fianchetto, and pieces that moved before.
#include "app/commentary/chessmanmoverules.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include "app/chess/position.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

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

// The first-move rule for a move of the position at the given ply, no move played before.
Explained FirstMoveAtPly(const char* fen, const char* move, int ply) {
    const auto position = FromFen(fen);
    Explained result;
    MoveExplanation explanation(*position, Moves(move).front(), result.text, result.marks);
    explanation.ply = ply;
    result.wrote = PieceMoveRules::FirstMoveRule(explanation);
    return result;
}

// The piece rule for a move of the position.
Explained PieceMove(const char* fen, const char* move) {
    const auto position = FromFen(fen);
    Explained result;
    MoveExplanation explanation(*position, Moves(move).front(), result.text, result.marks);
    result.wrote = PieceMoveRules::PieceRule(explanation);
    return result;
}

struct PlyCase {
    const char* fen;
    const char* move;
    int ply;
    int message; // 0: no comment
};

// The queen's first move that attacks nothing is named up to ply 19 (active: it gains moves)
// with a reminder to develop; from ply 20 on it is not named at all. White and Black each.
TEST(FirstMoveRuleTest, AnEarlyQueenMoveIsNamedUpToPly19) {
    const char* white = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1";
    const char* black = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1";
    for (const PlyCase& c : {PlyCase{white, "d1e2", 2, 286}, PlyCase{white, "d1e2", 19, 286},
                             PlyCase{white, "d1e2", 20, 0}, PlyCase{black, "d8e7", 3, 286},
                             PlyCase{black, "d8e7", 19, 286}, PlyCase{black, "d8e7", 20, 0}}) {
        const Explained result = FirstMoveAtPly(c.fen, c.move, c.ply);
        EXPECT_EQ(result.wrote, c.message != 0) << c.move << " " << c.ply;
        EXPECT_EQ(result.text.FirstNumber(), c.message) << c.move << " " << c.ply;
        if (c.message != 0)
            EXPECT_TRUE(result.text.HasMessage(288)) << c.move; // develop the pieces first
    }
}

// The king's rook moves aside to make room for castling short only behind a pawn shield of
// more than 8 (f2 5, g3 3, h4 1); at 8 it is a rook on a closed file. White and Black each.
TEST(FirstMoveRuleTest, ARookMakesRoomForCastlingOnlyBehindAShieldAbove8) {
    for (const PlyCase& c : {
             PlyCase{"4k3/8/8/8/7P/6P1/5P2/4K2R w K - 0 1", "h1g1", 0, 285},
             PlyCase{"4k3/8/8/8/8/6P1/5P2/4K2R w K - 0 1", "h1g1", 0, 298},
             PlyCase{"4k2r/5p2/6p1/7p/8/8/8/4K3 b k - 0 1", "h8g8", 0, 285},
             PlyCase{"4k2r/5p2/6p1/8/8/8/8/4K3 b k - 0 1", "h8g8", 0, 298},
         }) {
        const Explained result = FirstMoveAtPly(c.fen, c.move, c.ply);
        EXPECT_TRUE(result.wrote) << c.fen;
        EXPECT_EQ(result.text.FirstNumber(), c.message) << c.fen;
    }
}

// A flank pawn moved while a centre pawn still stands at home: centre pawns first. A centre
// pawn's double step is named unless an enemy pawn attacks its square, from either side.
TEST(FirstMoveRuleTest, PawnsOfTheCentreFirstAndTheirFreeDoubleSteps) {
    const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    for (const PlyCase& c : {
             PlyCase{start, "e2e4", 0, 300},
             PlyCase{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "e7e5", 1, 300},
             // d5 is attacked by the pawn on e4, e5 by the pawn on d4.
             PlyCase{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "d7d5", 1, 0},
             PlyCase{"rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1", "e7e5", 1, 0},
             // The d-pawn still at home.
             PlyCase{"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1", "a2a3", 2,
                     299},
             PlyCase{"rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1", "a7a6", 3,
                     299},
         }) {
        const Explained result = FirstMoveAtPly(c.fen, c.move, c.ply);
        EXPECT_EQ(result.wrote, c.message != 0) << c.fen << " " << c.move;
        EXPECT_EQ(result.text.FirstNumber(), c.message) << c.fen << " " << c.move;
    }
}

struct PieceCase {
    const char* name;
    const char* fen;
    const char* move;
    int number; // the first message or sentence, 0 none
};

// Knights by their mobility (a loss of 4 moves is named, of 3 not), rooks on the seventh rank
// only after a move of more than one rank, pawns by the squares they newly take from the
// enemy's minor pieces, and a passed pawn on the sixth rank. White and Black each.
TEST(PieceRuleTest, MobilitySeventhRankPawnTargetsAndPassedPawns) {
    for (const PieceCase& c : {
             PieceCase{"KnightLosesFour", "7k/8/8/8/8/1N6/8/7K w - - 0 1", "b3a1", 235},
             PieceCase{"KnightLosesThree", "7k/8/8/8/8/8/3N4/7K w - - 0 1", "d2b1", 0},
             PieceCase{"BlackKnightLosesFour", "7k/8/1n6/8/8/8/8/7K b - - 0 1", "b6a8", 235},
             PieceCase{"BlackKnightLosesThree", "7k/3n4/8/8/8/8/8/7K b - - 0 1", "d7b8", 0},
             PieceCase{"RookUpToTheSeventh", "7k/8/8/8/8/8/8/R6K w - - 0 1", "a1a7", 309},
             PieceCase{"RookStepsOntoTheSeventh", "7k/8/R7/8/8/8/8/K7 w - - 0 1", "a6a7", 0},
             PieceCase{"BlackRookDownToTheSeventh", "r6k/8/8/8/8/8/8/7K b - - 0 1", "a8a2", 309},
             PieceCase{"BlackRookStepsOntoTheSeventh", "k7/8/8/8/8/r7/8/7K b - - 0 1", "a3a2", 0},
             PieceCase{"QuietPawn", "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", "e4e5", 0},
             PieceCase{"PassedPawnOnTheSixth", "4k3/8/8/4P3/8/8/8/4K3 w - - 0 1", "e5e6", 227},
             PieceCase{"BlackQuietPawn", "4k3/8/8/4p3/8/8/8/4K3 b - - 0 1", "e5e4", 0},
             PieceCase{"BlackPassedPawnOnTheSixth", "4k3/8/8/8/4p3/8/8/4K3 b - - 0 1", "e4e3", 227},
         }) {
        const Explained result = PieceMove(c.fen, c.move);
        EXPECT_EQ(result.wrote, c.number != 0) << c.name;
        EXPECT_EQ(result.text.FirstNumber(), c.number) << c.name;
    }
}

// A pawn reaching its third rank names the squares beside its front that the enemy's knights
// or bishops can reach; an edge pawn has one such square only. White and Black each.
TEST(PieceRuleTest, APawnOnItsThirdRankNamesTheSquaresItTakesFromTheMinorPieces) {
    for (const auto& [fen, move, squares] :
         {std::tuple{"4k3/8/2n5/8/8/8/P7/4K3 w - - 0 1", "a2a3", " b4"},
          std::tuple{"4k3/8/5n2/8/8/8/7P/4K3 w - - 0 1", "h2h3", " g4"},
          std::tuple{"4k3/8/2n5/7n/8/8/4P3/4K3 w - - 0 1", "e2e3", " d4, f4"},
          std::tuple{"4k3/p7/8/8/8/2N5/8/4K3 b - - 0 1", "a7a6", " b5"},
          std::tuple{"4k3/7p/8/8/8/5N2/8/4K3 b - - 0 1", "h7h6", " g5"}}) {
        const Explained result = PieceMove(fen, move);
        ASSERT_TRUE(result.wrote) << move;
        EXPECT_EQ(result.text.FirstNumber(), 225) << move;
        EXPECT_EQ(std::string(result.text.LiteralText().GetStr()), squares) << move;
    }
}

} // namespace

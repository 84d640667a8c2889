// The solver's board: its move generation, making and taking back moves and castling, checked
// by perft against stockfish over a table of positions, with its check, legal-move and key
// tests checked over the same trees; the ordering tables and the list's capacity.
#include "mateplugin/tests/matetesthelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace matetest {
namespace {

struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
};

std::ostream& operator<<(std::ostream& out, const PerftCase& c) {
    return out << c.name;
}

const PerftCase kPerftCases[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3},
    {"PromotionsAndChecks", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3},
    {"PromotionCapture", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3},
    {"EnPassantRookEndgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4},
    {"EnPassantDiscoveredCheck", "8/8/8/K2pP2r/8/8/8/7k w - d6 0 2", 3},
    {"BlackEnPassant", "8/8/8/8/3pP3/8/8/K6k b - e3 0 1", 3},
    // Castling through an attacked square (f1, d8) or out of check is never generated.
    {"CastlingThroughCheck", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 3},
    {"CastlingAcrossAttackedSquares", "3rk2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", 3},
    {"CastlingOutOfCheck", "r3k2r/8/8/8/8/8/4r3/R3K2R w KQkq - 0 1", 2},
    // A pawn promotes to a piece that checks along the line through the square it leaves.
    {"PromotionChecksAlongTheFileItLeaves", "8/1P6/8/1k6/8/8/8/K7 w - - 0 1", 3},
    {"PromotionCaptureChecksAlongTheDiagonalItLeaves", "r7/1P6/8/3k4/8/8/8/7K w - - 0 1", 3},
    {"BlackPromotionChecksAlongTheFileItLeaves", "k7/8/8/8/1K6/8/1p6/8 b - - 0 1", 3},
    {"BlackPromotionCaptureChecksAlongTheDiagonalItLeaves", "7k/8/8/8/3K4/8/1p6/R7 b - - 0 1", 3},
    // Castling checks with the rook along its file, or along the rank the king leaves.
    {"CastlingChecksAlongTheFile", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", 3},
    {"LongCastlingChecksAlongTheFile", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 3},
    {"CastlingChecksAlongTheRank", "8/8/8/8/8/8/8/k3K2R w K - 0 1", 3},
    {"BlackCastlingChecksAlongTheRank", "K3k2r/8/8/8/8/8/8/8 b k - 0 1", 3},
    {"BlackLongCastlingChecksAlongTheRank", "r3k2K/8/8/8/8/8/8/8 b q - 0 1", 3},
    // The king and the pawn take every square of the cornered king, now or after a move.
    {"KingAndPawnBoxTheKing", "7k/5K2/6P1/8/8/8/8/8 w - - 0 1", 5},
};

class MatePerft : public ::testing::TestWithParam<PerftCase> {
protected:
    static void SetUpTestSuite() {
        stockfish = std::make_unique<Stockfish>();
        ASSERT_TRUE(stockfish->Start()) << "install the package stockfish";
    }
    static void TearDownTestSuite() { stockfish.reset(); }
    static std::unique_ptr<Stockfish> stockfish;
};
std::unique_ptr<Stockfish> MatePerft::stockfish;

TEST_P(MatePerft, EqualsStockfish) {
    MateBoard board;
    SetUpFen(board, GetParam().fen);
    const std::uint64_t ours = Perft(board, GetParam().depth);
    EXPECT_EQ(ours, stockfish->Perft(GetParam().fen, GetParam().depth));
    // Over the same tree (one ply less): checks foretold, legal-move tests, keys.
    BoardFaults faults;
    CheckBoardTests(board, GetParam().depth - 1, faults);
    EXPECT_EQ(faults, BoardFaults{});
    // Every move was taken back: the board is the one set up.
    EXPECT_EQ(board.Ply(), 0);
    MateBoard fresh;
    SetUpFen(fresh, GetParam().fen);
    for (int square = 0; square < 64; ++square) {
        ASSERT_EQ(board.PieceAt(square), fresh.PieceAt(square)) << square;
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, MatePerft, ::testing::ValuesIn(kPerftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A repetition is four plain moves going back and forth: fewer moves, a move that does not
// go back, a capture or a passed move among them is none.
struct RepetitionCase {
    const char* name;
    const char* fen;
    // Moves as text ("x" before a capture, "-" for a passed move).
    std::vector<std::string> moves;
    bool repeated;
};

std::ostream& operator<<(std::ostream& out, const RepetitionCase& c) {
    return out << c.name;
}

const char* const kKnightsFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const RepetitionCase kRepetitionCases[] = {
    {"KnightsBackAndForth", kKnightsFen, {"g1f3", "g8f6", "f3g1", "f6g8"}, true},
    {"ThreeMoves", kKnightsFen, {"g1f3", "g8f6", "f3g1"}, false},
    {"WhiteGoesElsewhere", kKnightsFen, {"g1f3", "g8f6", "f3g5", "f6g8"}, false},
    {"BlackGoesElsewhere", kKnightsFen, {"g1f3", "g8f6", "f3g1", "f6h5"}, false},
    {"RooksBackAndForth",
     "r3k3/8/8/8/8/8/8/R3K3 w - - 0 1",
     {"a1a7", "e8e7", "a7a1", "e7e8"},
     true},
    {"WhitesFirstMoveCaptures",
     "r3k3/8/8/8/8/8/8/R3K3 w - - 0 1",
     {"xa1a8", "e8e7", "a8a1", "e7e8"},
     false},
    {"BlacksFirstMoveCaptures",
     "r3k3/8/8/8/8/8/P7/4K3 w - - 0 1",
     {"e1d1", "xa8a2", "d1e1", "a2a8"},
     false},
    {"PassesBetweenBlacksMoves", kKnightsFen, {"-", "g8f6", "-", "f6g8"}, false},
};

class MateRepetition : public ::testing::TestWithParam<RepetitionCase> {};

TEST_P(MateRepetition, IsFourPlainMovesBackAndForth) {
    MateBoard board;
    SetUpFen(board, GetParam().fen);
    for (const std::string& text : GetParam().moves) {
        if (text == "-") {
            board.MakeNullMove();
        } else if (text[0] == 'x') {
            ASSERT_TRUE(board.MakeOutsideMove(QuietMove(text.substr(1), mate::kFlagCapture)));
        } else {
            ASSERT_TRUE(board.MakeOutsideMove(QuietMove(text)));
        }
    }
    EXPECT_EQ(board.IsRepetition(), GetParam().repeated);
}

INSTANTIATE_TEST_SUITE_P(Moves, MateRepetition, ::testing::ValuesIn(kRepetitionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MateBoard, CastlingMovesTheRookAndTakingBackRestoresRights) {
    MateBoard board;
    SetUpFen(board, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    const int begin = board.ListTop();
    board.GenerateMoves();
    int castle = -1;
    for (int index = begin; index < board.ListTop(); ++index) {
        if (MoveText(board.MoveAt(index)) == "e1g1") {
            castle = index;
        }
    }
    ASSERT_GE(castle, 0);
    EXPECT_EQ(board.MoveAt(castle).flags, mate::kFlagCastleWhiteShort);
    board.MakeMove(castle);
    EXPECT_EQ(board.PieceAt(SquareOf("f1")), mate::kRook);
    EXPECT_EQ(board.PieceAt(SquareOf("h1")), 0);
    EXPECT_EQ(board.KingSquare(mate::kWhite), SquareOf("g1"));
    EXPECT_EQ(board.CastlingRights(), 4 | 8);
    board.UnmakeMove();
    EXPECT_EQ(board.PieceAt(SquareOf("h1")), mate::kRook);
    EXPECT_EQ(board.KingSquare(mate::kWhite), SquareOf("e1"));
    EXPECT_EQ(board.CastlingRights(), 15);
}

TEST(MateBoard, HistoryByteHalvesTheTableWhenItPasses255) {
    MateBoard board;
    SetUpFen(board, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    board.SetHistoryValue(SquareOf("e2"), SquareOf("e4"), 255);
    board.SetHistoryValue(SquareOf("a1"), SquareOf("a2"), 101);
    board.RecordCutoff(QuietMove("e2e4", mate::kFlagDoubleStep));
    EXPECT_EQ(board.HistoryValue(SquareOf("e2"), SquareOf("e4")), 128);
    EXPECT_EQ(board.HistoryValue(SquareOf("a1"), SquareOf("a2")), 50);
    EXPECT_EQ(MoveText(board.Killers(0).first), "e2e4");
}

TEST(MateBoard, ACutOffMoveBecomesTheFirstKillerAndTheOldFirstTheSecond) {
    MateBoard board;
    SetUpFen(board, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    board.RecordCutoff(QuietMove("e2e3"));
    board.RecordCutoff(QuietMove("e1d1"));
    board.RecordCutoff(QuietMove("e1d1"));
    EXPECT_EQ(MoveText(board.Killers(0).first), "e1d1");
    EXPECT_EQ(MoveText(board.Killers(0).second), "e2e3");
}

// The answer to a move is kept by the move's squares, whatever the position the move was made
// in, until the next search begins; at the start and after a passed move there is none.
TEST(MateBoard, AnAnswerIsKeptForTheMoveItAnsweredUntilTheNextSearch) {
    MateBoard board;
    SetUpFen(board, "4k3/8/8/8/8/8/4P3/R3K3 w - - 0 1");
    board.RecordAnswer(QuietMove("a1a8"));
    EXPECT_FALSE(board.IsAnswerToLast(QuietMove("a1a8")));
    ASSERT_TRUE(board.MakeOutsideMove(QuietMove("a1a7")));
    board.RecordAnswer(QuietMove("e8f8"));
    EXPECT_TRUE(board.IsAnswerToLast(QuietMove("e8f8")));
    EXPECT_FALSE(board.IsAnswerToLast(QuietMove("e8d8")));
    board.UnmakeMove();
    ASSERT_TRUE(board.MakeOutsideMove(QuietMove("e2e3")));
    EXPECT_FALSE(board.IsAnswerToLast(QuietMove("e8f8")));
    ASSERT_TRUE(board.MakeOutsideMove(QuietMove("e8d8")));
    ASSERT_TRUE(board.MakeOutsideMove(QuietMove("a1a7")));
    EXPECT_TRUE(board.IsAnswerToLast(QuietMove("e8f8")));
    board.MakeNullMove();
    board.RecordAnswer(QuietMove("a7a8"));
    EXPECT_FALSE(board.IsAnswerToLast(QuietMove("a7a8")));
    board.UnmakeNullMove();
    EXPECT_TRUE(board.IsAnswerToLast(QuietMove("e8f8")));
    board.ResetSearchTables();
    EXPECT_FALSE(board.IsAnswerToLast(QuietMove("e8f8")));
}

TEST(MateBoard, TheListKeepsAtMost5000Moves) {
    MateBoard board;
    SetUpFen(board, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    board.SetListTop(mate::kFirstListIndex + mate::kMoveListSize - 2);
    board.GenerateMoves();
    EXPECT_EQ(board.ListTop(), mate::kFirstListIndex + mate::kMoveListSize);
}

TEST(MateBoard, SelectionTakesTheHighestScoreAndTheLaterOfEqualOnes) {
    MateBoard board;
    SetUpFen(board, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    const int begin = board.ListTop();
    board.GenerateMoves();
    const int end = board.ListTop();
    for (int index = begin; index < end; ++index) {
        board.MoveAt(index).score = 7;
    }
    board.MoveAt(begin + 1).score = 9;
    EXPECT_EQ(board.SelectNext(begin, end), begin + 1);
    EXPECT_EQ(board.SelectNext(begin, end), end - 1);
    for (int taken = 2; taken < end - begin; ++taken) {
        board.SelectNext(begin, end);
    }
    EXPECT_EQ(board.SelectNext(begin, end), -1);
}

// A move wanted by its squares and promotion piece is found with its flags when it is legal;
// a move of the other side, from an empty square, of a pinned piece off its line, or along a
// line a piece cannot go, is not.
TEST(MateBoard, FindsAWantedMoveOnlyWhenItIsLegal) {
    MateBoard board;
    SetUpFen(board, "4k3/4r3/8/8/8/8/4B3/R3K1N1 w Q - 0 1");
    MateMove found;
    ASSERT_TRUE(board.FindLegalMove(QuietMove("e1c1"), found));
    EXPECT_EQ(found.flags, mate::kFlagCastleWhiteLong);
    EXPECT_TRUE(board.FindLegalMove(QuietMove("g1f3"), found));
    EXPECT_EQ(found.flags, 0);
    for (const char* text : {"e7e6", "d4d5", "e2d3", "a1b2", "g1g3"}) {
        EXPECT_FALSE(board.FindLegalMove(QuietMove(text), found)) << text;
    }
    EXPECT_FALSE(board.FindLegalMove(MateMove{}, found)) << "a move that goes nowhere";
}

// Codes outside 1-6 and 9-14 leave their square empty.
TEST(MateBoard, UnknownPieceCodesLeaveTheSquareEmpty) {
    MateBoard board;
    board.SetPiece(SquareOf("a1"), 7);
    board.SetPiece(SquareOf("b1"), 15);
    board.SetPiece(SquareOf("c1"), 16);
    board.SetPiece(SquareOf("d1"), mate::kRook | mate::kBlack);
    board.CountMaterial();
    EXPECT_EQ(board.PieceAt(SquareOf("a1")), 0);
    EXPECT_EQ(board.PieceAt(SquareOf("b1")), 0);
    EXPECT_EQ(board.PieceAt(SquareOf("c1")), 0);
    EXPECT_EQ(board.Total(mate::kWhite), 0);
    EXPECT_EQ(board.Total(mate::kBlack), 1);
}

TEST(MateBoard, OutsideMovesOffTheBoardOrWithoutAPromotionPieceAreRefused) {
    MateBoard board;
    SetUpFen(board, "4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    MateMove offBoard = QuietMove("e1e2");
    offBoard.to = 64;
    EXPECT_FALSE(board.MakeOutsideMove(offBoard));
    MateMove noPiece = QuietMove("a7a8", mate::kFlagPromotion);
    noPiece.promotion = 7;
    EXPECT_FALSE(board.MakeOutsideMove(noPiece));
    EXPECT_EQ(board.Ply(), 0);
    MateMove knight = QuietMove("a7a8", mate::kFlagPromotion);
    knight.promotion = mate::kKnight;
    EXPECT_TRUE(board.MakeOutsideMove(knight));
    EXPECT_EQ(board.PieceAt(SquareOf("a8")), mate::kKnight);
    // The pieces at both ends of the range, queen and rook, are taken as well.
    for (std::uint8_t kind : {mate::kQueen, mate::kRook}) {
        SetUpFen(board, "4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
        MateMove promotion = QuietMove("a7a8", mate::kFlagPromotion);
        promotion.promotion = kind;
        EXPECT_TRUE(board.MakeOutsideMove(promotion)) << int{kind};
        EXPECT_EQ(board.PieceAt(SquareOf("a8")), kind);
    }
}

} // namespace
} // namespace matetest

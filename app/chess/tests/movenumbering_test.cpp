/*
 * Checks the numbering of moves on a bare board of 64 piece codes. Generate takes the board, the
 * en passant file (0 for none), whether Black moves and a limit; it fills the generator's table
 * and answers the count, and GetEntry then reads the table by number. The numbers depend on the
 * scan order, so the tests compare whole sequences. Moves are entered without a test for check,
 * and neither kings nor castling rights are required as input.
 */
#include "app/chess/movenumbering.h"
#include "app/chess/tests/chesstesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string SquareText(int square) {
    // A target beyond 63 is printed as a plain number, since it has no square name; the a-file en
    // passant entries below need this.
    return square > 63 ? std::to_string(square) : chesstest::SquareName(square);
}

// The entries as "e2e4" texts with the flags and promotion appended when set.
std::vector<std::string> Texts(const MoveNumberingGenerator& generator, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        const NumberedMove& entry = generator.GetEntry(i);
        std::string text = SquareText(entry.from) + SquareText(entry.to);
        if (entry.flags != 0)
            text += "/" + std::to_string(entry.flags);
        if (entry.promotion != 0)
            text += "=" + std::to_string(entry.promotion);
        texts.push_back(text);
    }
    return texts;
}

// A board (square = file * 8 + rank) from "piece@square" pairs such as {1, "e1"}.
struct Placed {
    std::uint8_t piece;
    const char* square;
};
std::vector<std::uint8_t> MakeBoard(std::initializer_list<Placed> pieces) {
    std::vector<std::uint8_t> board(64, 0);
    // The square "e1" becomes ('e' - 'a') * 8 + 0 = 32. If a square is given twice, the later
    // piece stays.
    for (const Placed& placed : pieces)
        board[(placed.square[0] - 'a') * 8 + (placed.square[1] - '1')] = placed.piece;
    return board;
}

std::vector<std::uint8_t> StartBoard() {
    std::vector<std::uint8_t> board(64, 0);
    // Codes run 1 king, 2 queen, 3 knight, 4 bishop, 5 rook, 6 pawn, and Black's are 8 higher, so
    // a black pawn is 14.
    const std::uint8_t back[8] = {5, 3, 4, 2, 1, 4, 3, 5};
    for (int file = 0; file < 8; ++file) {
        board[file * 8] = back[file];
        board[file * 8 + 1] = 6;
        board[file * 8 + 6] = 14;
        board[file * 8 + 7] = static_cast<std::uint8_t>(back[file] + 8);
    }
    return board;
}

TEST(MoveNumberingGenerator, StartPositionInSquareOrder) {
    MoveNumberingGenerator generator;
    const std::vector<std::uint8_t> board = StartBoard();
    ASSERT_EQ(generator.Generate(board.data(), 0, false, 126), 20);
    const std::vector<std::string> expected = {
        "a2a4/32", "a2a3",    "b1a3",    "b1c3",    "b2b4/32", "b2b3",    "c2c4/32",
        "c2c3",    "d2d4/32", "d2d3",    "e2e4/32", "e2e3",    "f2f4/32", "f2f3",
        "g1f3",    "g1h3",    "g2g4/32", "g2g3",    "h2h4/32", "h2h3"};
    EXPECT_EQ(Texts(generator, 20), expected);
}

TEST(MoveNumberingGenerator, BlackStartAndLimit) {
    MoveNumberingGenerator generator;
    const std::vector<std::uint8_t> board = StartBoard();
    // The limit may cut a man's moves short: the fifth entry is b8a6, and b8c6 is no longer
    // entered. A limit above what the position offers, such as 500, adds nothing to the 20 moves.
    ASSERT_EQ(generator.Generate(board.data(), 0, true, 5), 5);
    EXPECT_EQ(Texts(generator, 5),
              (std::vector<std::string>{"a7a5/32", "a7a6", "b7b5/32", "b7b6", "b8a6"}));
    EXPECT_EQ(generator.Generate(board.data(), 0, true, 500), 20);
}

TEST(MoveNumberingGenerator, CastlingBySquaresEvenInCheck) {
    MoveNumberingGenerator generator;
    // Code 13 is a black rook, which checks e1 along the open file. The king still gets e1e2 and
    // both castlings, because the entries follow the squares of king and rooks alone. The a1 rook
    // has 3 + 7 moves, the king 5 steps and 2 castlings, the h1 rook 2 + 7.
    const auto board = MakeBoard({{1, "e1"}, {5, "a1"}, {5, "h1"}, {13, "e8"}});
    const int count = generator.Generate(board.data(), 0, false, 126);
    const std::vector<std::string> texts = Texts(generator, count);
    // The a1 rook's ten moves, then the king's steps and short and long castling.
    ASSERT_EQ(count, 10 + 7 + 9);
    const std::vector<std::string> kingMoves(texts.begin() + 10, texts.begin() + 17);
    EXPECT_EQ(kingMoves, (std::vector<std::string>{"e1d1", "e1d2", "e1e2", "e1f1", "e1f2", "e1g1/2",
                                                   "e1c1/1"}));
}

TEST(MoveNumberingGenerator, PromotionsInFixedOrder) {
    MoveNumberingGenerator generator;
    const auto board = MakeBoard({{6, "g7"}, {13, "h8"}, {14, "b2"}, {3, "a1"}});
    ASSERT_EQ(generator.Generate(board.data(), 0, false, 126), 8 + 2);
    // The knight on a1 is scanned before the pawn, so its two moves come first and are skipped
    // here. Flag 192 is 64 for the promotion plus 128 for the capture.
    const std::vector<std::string> texts = Texts(generator, 10);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end()),
              (std::vector<std::string>{"g7g8/64=2", "g7g8/64=5", "g7g8/64=4", "g7g8/64=3",
                                        "g7h8/192=2", "g7h8/192=5", "g7h8/192=4", "g7h8/192=3"}));
    const auto black = MakeBoard({{14, "b2"}, {3, "a1"}});
    ASSERT_EQ(generator.Generate(black.data(), 0, true, 126), 8);
    EXPECT_EQ(Texts(generator, 8),
              (std::vector<std::string>{"b2b1/64=2", "b2b1/64=5", "b2b1/64=4", "b2b1/64=3",
                                        "b2a1/192=2", "b2a1/192=5", "b2a1/192=4", "b2a1/192=3"}));
}

TEST(MoveNumberingGenerator, EnPassantEntries) {
    MoveNumberingGenerator generator;
    // A black pawn on d5 has just made its double step; the white pawn on e5 may take it.
    const auto board = MakeBoard({{6, "e5"}, {14, "d5"}});
    // File 4 is the d-file, counted from 1. The en passant entry carries 16 alone, without the
    // capture bit 128.
    ASSERT_EQ(generator.Generate(board.data(), 4, false, 126), 2);
    EXPECT_EQ(Texts(generator, 2), (std::vector<std::string>{"e5e6", "e5d6/16"}));
}

TEST(MoveNumberingGenerator, NoEnPassantStillNumbersTheAFilePawn) {
    MoveNumberingGenerator generator;
    const auto white = MakeBoard({{6, "a5"}});
    ASSERT_EQ(generator.Generate(white.data(), 0, false, 126), 2);
    // File 0 becomes index -1, which counts as the neighbour of the a-file. The target is then -1
    // * 8 + 5 = -3, or 253 as a byte; for Black it is -8 + 2 = -6, or 250. These entries take up
    // numbers, so leaving them out would shift the moves after them.
    EXPECT_EQ(Texts(generator, 2), (std::vector<std::string>{"a5a6", "a5253/16"}));
    const auto black = MakeBoard({{14, "a4"}});
    ASSERT_EQ(generator.Generate(black.data(), 0, true, 126), 2);
    EXPECT_EQ(Texts(generator, 2), (std::vector<std::string>{"a4a3", "a4250/16"}));
}

TEST(MoveNumberingGenerator, EntryOutsideTheTableIsEntryZero) {
    MoveNumberingGenerator generator;
    const std::vector<std::uint8_t> board = StartBoard();
    generator.Generate(board.data(), 0, false, 126);
    // The table ends at number 125. An outside number reads as the first move and gives no sign of
    // it, so callers must go by the count from Generate.
    EXPECT_EQ(generator.GetEntry(126).to, generator.GetEntry(0).to);
    EXPECT_EQ(generator.GetEntry(-1).from, generator.GetEntry(0).from);
}

TEST(MoveNumberingGenerator, FullBoardOfQueensStopsAt126) {
    MoveNumberingGenerator generator;
    std::vector<std::uint8_t> board(64, 0);
    // Eleven queens, on the long diagonal from a1 and on a8, b7 and c6, are enough to reach the
    // limit of 126.
    for (int square : {0, 9, 18, 27, 36, 45, 54, 63, 7, 14, 21})
        board[square] = 2;
    EXPECT_EQ(generator.Generate(board.data(), 0, false, 126), 126);
}

} // namespace

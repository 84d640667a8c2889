// The engine's move texts and the conversions of piece codes, letters and square names at the
// ends of their ranges.
#include <gtest/gtest.h>

#include <string>

#include "app/tactics/enginemove.h"

using namespace engine;

namespace {

TEST(EngineMoveText, NoMoveAndTheNullMoveHaveNoTextAndAPromotionItsLetter) {
    EXPECT_EQ(kNoMove.ToText(), "");
    EXPECT_EQ(kNullMove.ToText(), "");
    // Castling is written as the king's own two-file step, and the rook's move does not appear.
    EXPECT_EQ(kWhiteShortCastle.ToText(), "e1g1");
    EXPECT_EQ(kBlackLongCastle.ToText(), "e8c8");
    // A square holds its file in the high hex digit and its rank in the low one, both from 0, so
    // 0x77 is h8. Without the promotion bit in the last argument no letter follows.
    EXPECT_EQ(EngineMove(0x00, kRook, 0x77, kEmpty).ToText(), "a1h8");
    // A promotion's piece is the one promoted to, upper case for Black as well.
    EXPECT_EQ(EngineMove(0x61, kQueen | kBlackBit, 0x70, kPromotionBit | kEmpty).ToText(), "g2h1Q");
    EXPECT_EQ(EngineMove(0x61, kKnight | kBlackBit, 0x70, kPromotionBit | kEmpty).ToText(),
              "g2h1N");
}

TEST(EngineMoveText, PieceLettersOfBothColoursAndBlankOutside) {
    struct Case {
        int piece;
        char letter;
    };
    // The letters for the other colour sit 8 higher: 5 and 13 both give Q. Codes 6 and 14 are the
    // exception, with a different sign each.
    for (const Case& c : {Case{-1, ' '}, Case{0, 'K'}, Case{5, 'Q'}, Case{6, '#'}, Case{7, ' '},
                          Case{8, 'K'}, Case{13, 'Q'}, Case{14, '%'}, Case{15, ' '}, Case{16, ' '}})
        EXPECT_EQ(PieceLetter(c.piece), c.letter) << "piece " << c.piece;
}

TEST(EngineMoveText, ProgramPieceCodesForBothColoursAndNoneOutside) {
    struct Case {
        int code;
        int piece;
    };
    // These codes are numbered differently from those PieceLetter takes: the king is 1 instead of
    // 0 and the queen 2 instead of 5, so a constant offset cannot convert them.
    for (const Case& c :
         {Case{-1, kEmpty}, Case{0, kEmpty}, Case{1, kKing}, Case{2, kQueen}, Case{6, kPawn},
          Case{7, kEmpty}, Case{8, kEmpty}, Case{9, kKing | kBlackBit}, Case{14, kPawn | kBlackBit},
          Case{15, kEmpty}, Case{16, kEmpty}, Case{255, kEmpty}})
        EXPECT_EQ(FromProgramPiece(c.code), c.piece) << "code " << c.code;
}

TEST(EngineMoveText, SquareNamesOnTheBoardAndOneStepOffEachEdge) {
    struct Case {
        const char* text;
        int square;
    };
    // The backquote is the character just before 'a'. Plain arithmetic would turn a9 into 0x08 and
    // i1 into 0x80, so -1 needs a range test on each character.
    for (const Case& c : {Case{"a1", 0x00}, Case{"h8", 0x77}, Case{"a8", 0x07}, Case{"h1", 0x70},
                          Case{"e4", 0x43}, Case{"`1", -1}, Case{"i1", -1}, Case{"a0", -1},
                          Case{"a9", -1}, Case{"h9", -1}, Case{"i8", -1}})
        EXPECT_EQ(SquareFromText(c.text), c.square) << c.text;
}

} // namespace

/*
 * Checks Board as an array of 64 piece codes that can be set to a start arrangement, compared,
 * stored in a DataBuffer, and turned into a piece list text and back. Squares run file by file, so
 * 32 to 39 are e1 to e8, and a black piece is the white code plus Piece::kBlack. Placement renders
 * a board as one readable line for the cases that feed in damaged text. The closing tests cover
 * piece letters, some of which live in shared interface settings that a test must put back.
 */
#include "app/chess/board.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/chess/localizednotation.h"
#include "app/core/data/databuffer.h"

namespace {

std::string Text(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

TEST(Board, SetStartCopiesTheVariantsBoard) {
    Board board;
    // SetStart returns the variant it really used: 7 falls back to 0, while 3 below is accepted
    // and returned.
    EXPECT_EQ(board.SetStart(7), 0);
    EXPECT_EQ(board[32], Piece::kKing);
    EXPECT_EQ(board[39], Piece::kKing + Piece::kBlack);
    EXPECT_EQ(board.SetStart(3), 3);
    EXPECT_EQ(board[24], Piece::kKing);                // d1
    EXPECT_EQ(board[32], Piece::kQueen);               // e1
    EXPECT_EQ(board[2], Piece::kPawn);                 // a3
    EXPECT_EQ(board[5], Piece::kPawn + Piece::kBlack); // a6
    board.SetStart(4);
    EXPECT_EQ(board[24], Piece::kKing);
    EXPECT_EQ(board[32], Piece::kKing);
    board.SetStart(5);
    for (int square = 0; square < 64; ++square)
        EXPECT_EQ(board[square], 0);
}

TEST(Board, ComparisonsUseAndKeepTheHint) {
    Board a, b;
    a.SetStart(0);
    b.SetStart(0);
    // The hint is set by hand to a value no comparison here would produce, so the check after the
    // equal comparison shows that it was left alone.
    a.hint = 17;
    EXPECT_FALSE(a.FindDifference(b));
    EXPECT_EQ(a.hint, 17u) << "equal boards leave the hint";
    EXPECT_TRUE(a.Equals(b));
    b[20] = Piece::kKnight;
    EXPECT_TRUE(a.FindDifference(b));
    // A difference moves the hint to the square where it was found, here 20 (c5).
    EXPECT_EQ(a.hint, 20u);
    // On c5 the empty square's 0 is smaller than the knight's code, which decides the order.
    EXPECT_TRUE(a.Less(b));
    EXPECT_FALSE(b.Less(a));
    // A copied board takes the squares but starts with its own hint at 0, not with the 20 stored
    // in a.
    const Board copy(a);
    EXPECT_EQ(copy.hint, 0u);
}

TEST(Board, BufferFormRoundTrips) {
    Board board, read;
    board.SetStart(0);
    DataBuffer buffer;
    board.Write(buffer);
    // Writing leaves the buffer's position behind the board, so it must go back to the start
    // before the read.
    buffer.Rewind();
    EXPECT_TRUE(read.Read(buffer));
    EXPECT_TRUE(read.Equals(board));
    EXPECT_FALSE(read.Read(buffer)) << "no bytes left";
}

TEST(Board, PieceListTexts) {
    Board board;
    board.SetStart(0);
    // The text runs through kings, queens, knights, bishops, rooks and pawns. A letter is written
    // only for the first piece of a kind, so "Nb1,g1" means knights on b1 and g1.
    EXPECT_EQ(Text(board.ToPieceListText()),
              "wKe1,Qd1,Nb1,g1,Bc1,f1,Ra1,h1,Pa2,b2,c2,d2,e2,f2,g2,h2/"
              "bKe8,Qd8,Nb8,g8,Bc8,f8,Ra8,h8,Pa7,b7,c7,d7,e7,f7,g7,h7");
    Board read;
    read.FromPieceListText(board.ToPieceListText());
    EXPECT_TRUE(read.Equals(board));
    // With e1 empty the white king's entry is left blank, but its comma stays, so the text starts
    // with "w,".
    board[32] = 0;
    EXPECT_EQ(Text(board.ToPieceListText()).substr(0, 2), "w,");
    // Here D is the queen and s marks Black, and without a "bK" the letter B is read as a pawn.
    read.FromPieceListText(SString("wKe1,Dd1,Be2/sKe8"));
    EXPECT_EQ(read[33], Piece::kPawn) << "German letters: B is a pawn";
    EXPECT_EQ(read[24], Piece::kQueen);
    EXPECT_EQ(read[39], Piece::kKing + Piece::kBlack);
}

// The pieces of a board in square order, e.g. "Qd1 Ke1 ke8"; black pieces in small letters.
std::string Placement(const Board& board) {
    const struct {
        int kind;
        char letter;
    } kinds[] = {{Piece::kKing, 'K'},   {Piece::kQueen, 'Q'},  {Piece::kRook, 'R'},
                 {Piece::kBishop, 'B'}, {Piece::kKnight, 'N'}, {Piece::kPawn, 'P'}};
    std::string text;
    for (int square = 0; square < 64; ++square) {
        const int code = board[square];
        if (code == 0)
            continue;
        // The question mark remains when a code matches none of the six kinds, so a bad code shows
        // up in the compared text.
        char letter = '?';
        for (const auto& kind : kinds)
            if ((code & ~Piece::kBlack) == kind.kind)
                letter = kind.letter;
        if (code & Piece::kBlack)
            letter = static_cast<char>(letter - 'A' + 'a');
        // The index splits into file and rank: 24 / 8 = 3 gives d and 24 % 8 = 0 gives 1, hence
        // "d1".
        text += std::string(text.empty() ? "" : " ") + letter + char('a' + square / 8) +
                char('1' + square % 8);
    }
    return text;
}

struct PieceListCase {
    const char* name;
    const char* text;
    const char* placement;
};

class PieceListDamaged : public ::testing::TestWithParam<PieceListCase> {};

// A text off the clipboard: whatever it holds, the squares it names in full are set and the
// rest of the text changes nothing.
TEST_P(PieceListDamaged, OnlySquaresNamedInFullAreSet) {
    Board board;
    // The board starts full, so the expected empty placement for an empty text proves that reading
    // clears the old pieces.
    board.SetStart(0);
    board.FromPieceListText(SString(GetParam().text));
    EXPECT_EQ(Placement(board), GetParam().placement);
}

// Expected placements are in square order, file by file, not in the order of the text. A piece
// letter stays in force until the next known one, which is why the unknown X in "Xd1" leaves a
// king on d1. The language is settled by the black king: "bKe8" makes a later B a bishop, while
// "bQd8" has no such king, so its b does not switch to Black and the queen lands on d8 as a white
// piece.
INSTANTIATE_TEST_SUITE_P(
    Texts, PieceListDamaged,
    ::testing::Values(PieceListCase{"Empty", "", ""},
                      PieceListCase{"Sound", "wKe1,Qd1/bKe8", "Qd1 Ke1 ke8"},
                      PieceListCase{"SquaresOffTheBoard", "wKe9,e0,i1,Qd1/bKe8", "Qd1 ke8"},
                      PieceListCase{"CutInsideASquare", "wKe1,Qd", "Ke1"},
                      PieceListCase{"CutAfterAPieceLetter", "wKe1,Q", "Ke1"},
                      PieceListCase{"UnknownLetterKeepsThePieceBefore", "wKe1,Xd1", "Kd1 Ke1"},
                      PieceListCase{"NoColourIsWhite", "Ke1,Pa2", "Pa2 Ke1"},
                      PieceListCase{"ASquareNamedTwiceTakesTheLater", "wKe1,Qe1", "Qe1"},
                      PieceListCase{"GermanColourAndPawnLetter", "wKe1/sKe8,Bh7", "Ke1 ke8 ph7"},
                      PieceListCase{"EnglishBlackAndBishopLetter", "wKe1/bKe8,Bh7", "Ke1 ke8 bh7"},
                      PieceListCase{"BlackWithoutAKingStaysGerman", "wKe1/bQd8", "Qd8 Ke1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Board, MaterialKey) {
    Board board;
    board.SetStart(0);
    EXPECT_EQ(Text(MaterialKeyText(board)), "[+4888.88e1e8]");
}

TEST(Board, PlausiblePositions) {
    Board board;
    board.SetStart(0);
    EXPECT_TRUE(IsPlausiblePosition(board, 0));
    board[35] = Piece::kKnight; // a third white knight with eight pawns: 8 + 3 > 10
    EXPECT_FALSE(IsPlausiblePosition(board, 0));
    board[1] = 0; // seven pawns and three knights: 10, and 7 + 1 extra piece = 8
    EXPECT_TRUE(IsPlausiblePosition(board, 0));
    board[36] = Piece::kRook + Piece::kBlack; // e5 rook checks nothing; e8 king is shielded
    board[34] = 0;
    board[33] = 0;
    board[32] = Piece::kKing;
    EXPECT_FALSE(IsPlausiblePosition(board, 1)) << "white, not to move, stands in check";
}

TEST(Board, SquareHelpers) {
    EXPECT_EQ(Text(SquareToText(35)), "e4");
    // The distance adds the file and rank steps: a1 to h8 is 7 + 7 = 14.
    EXPECT_EQ(SquareDistance(0, 63), 14);
    EXPECT_DOUBLE_EQ(SquareEuclidDistance(0, 9), std::sqrt(2.0));
    // The side value 16 turns into 32, while a value that is no side, such as 5, comes back
    // unchanged.
    EXPECT_EQ(OtherSideValue(16), 32);
    EXPECT_EQ(OtherSideValue(5), 5);
}

TEST(Board, PieceLetterTextTakesTheKindOfTheCode) {
    // GetInterfaceLetters gives a reference to shared letters, so the test keeps a copy and
    // restores it at the end. The EXPECT checks do not leave the function on failure, so the
    // restore is still reached.
    const LocalizedNotation saved = GetInterfaceLetters();
    GetInterfaceLetters().SetEnglish();
    EXPECT_STREQ(PieceLetterText(1).GetStr(), "K");
    EXPECT_STREQ(PieceLetterText(10).GetStr(), "Q"); // black queen
    EXPECT_STREQ(PieceLetterText(13).GetStr(), "R"); // black rook
    // Code 11 is the black piece of kind 3 (11 - 8), so changing letter 3 must change its text.
    GetInterfaceLetters().Set(3, SString("S"));
    EXPECT_STREQ(PieceLetterText(11).GetStr(), "S");
    GetInterfaceLetters() = saved;
}

// The interface language's piece names become letters of at most two characters with an
// upper-case first letter; the figurines run from 0xA2 (king) to 0xA7 (pawn).
TEST(Board, PieceNamesOfALanguageBecomeShortLetters) {
    LocalizedNotation letters;
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_EQ(static_cast<unsigned char>(letters.Get(kind)[0u]), 0xA1 + kind) << kind;
    // The names cover the edge cases: a non-ASCII second character, a name of one letter, a first
    // character just below 'a' in the code table that must not be changed, and an empty name,
    // which becomes a single space.
    const SString names[6] = {SString("k\xf6nig"), SString("Dame"), SString("zz"),
                              SString("a"),        SString("`x"),   SString("")};
    letters.Refresh(3, names);
    EXPECT_EQ(letters.language, 3);
    // The literal is split after \xf6 because a hex escape takes every hex digit that follows, and
    // the D and a of "Da" would be read as part of it.
    EXPECT_STREQ(letters.GetPieceLetters().GetStr(), "K\xf6"
                                                     "DaZzA`x ");
    // The same language again keeps the letters.
    letters.Set(2, SString("Q"));
    // A rebuild from the names would bring back "Da" for kind 2, so the "Q" shows that nothing was
    // rebuilt.
    letters.Refresh(3, names);
    EXPECT_STREQ(letters.Get(2).GetStr(), "Q");
}

} // namespace

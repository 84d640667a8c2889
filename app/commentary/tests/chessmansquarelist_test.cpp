// The piece-square list: its capacity, removal by piece type and its text.
#include "app/chess/board.h"
#include "app/chess/localizednotation.h"
#include "app/commentary/chessmansquarelist.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include <gtest/gtest.h>

#include <string>

using commentarytest::Sq;
namespace {

// Takes the letter from PieceLetterText, as the expected texts must follow whatever letters the
// notation uses rather than fixed English ones.
std::string EntryOf(int piece, const char* square) {
    return std::string(PieceLetterText(piece).GetStr()) + square;
}

std::string ListTextOf(const PieceSquareList& list) {
    return list.ListText().GetStr();
}

TEST(PieceSquareListTest, TheSixtyFourthEntryIsTakenAndTheNextRefused) {
    PieceSquareList list;
    // Fills squares 0 to 62, which makes 63 entries, so the queen added next is the one that
    // reaches the capacity.
    for (int square = 0; square < PieceSquareList::kCapacity - 1; ++square)
        ASSERT_TRUE(list.Add(Piece::kPawn, square));
    EXPECT_TRUE(list.Add(Piece::kQueen | Piece::kBlack, Sq("h8")));
    EXPECT_EQ(list.GetCount(), 64);
    // A refused entry must change nothing: the count stays 64 and index 63 still holds the black
    // queen on h8, colour bit included.
    EXPECT_FALSE(list.Add(Piece::kRook, Sq("a1")));
    EXPECT_EQ(list.GetCount(), 64);
    EXPECT_EQ(list.At(63).piece, Piece::kQueen | Piece::kBlack);
    EXPECT_EQ(list.At(63).square, Sq("h8"));
}

TEST(PieceSquareListTest, RemovingTakesTheFirstEntryOfTheTypeOfEitherColour) {
    PieceSquareList list;
    list.Add(Piece::kKnight, Sq("f3"));
    list.Add(Piece::kBishop | Piece::kBlack, Sq("b4"));
    list.Add(Piece::kRook, Sq("d1"));
    list.Add(Piece::kBishop, Sq("c4"));
    const std::string knight = EntryOf(Piece::kKnight, "f3");
    // Built without kBlack although the list holds a black bishop on b4, since the text does not
    // show the colour.
    const std::string bishopB4 = EntryOf(Piece::kBishop, "b4");
    const std::string rook = EntryOf(Piece::kRook, "d1");
    const std::string bishopC4 = EntryOf(Piece::kBishop, "c4");
    EXPECT_EQ(ListTextOf(list), knight + ", " + bishopB4 + ", " + rook + ", " + bishopC4);
    // Asking for a type that is not in the list reports false and leaves all four entries in
    // place.
    EXPECT_FALSE(list.RemoveByPieceType(Piece::kQueen));
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_TRUE(list.RemoveByPieceType(Piece::kBishop)); // the middle one, Black's
    // The entries behind the gap move up and keep their order, so the rook now follows the knight
    // directly.
    EXPECT_EQ(ListTextOf(list), knight + ", " + rook + ", " + bishopC4);
    EXPECT_TRUE(list.RemoveByPieceType(Piece::kBishop)); // the last one
    EXPECT_EQ(ListTextOf(list), knight + ", " + rook);
    EXPECT_TRUE(list.RemoveByPieceType(Piece::kKnight)); // the first one
    EXPECT_EQ(ListTextOf(list), rook);
    EXPECT_TRUE(list.RemoveByPieceType(Piece::kRook));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(ListTextOf(list), "");
    // Removal from an empty list is also just refused.
    EXPECT_FALSE(list.RemoveByPieceType(Piece::kRook));
}

TEST(PieceSquareListTest, AnEntrysTextIsItsPieceLetterAndSquare) {
    // The entry is given as piece and square, both narrowed to bytes; the black knight must read
    // the same as a plain one.
    EXPECT_EQ(std::string(PieceSquareList::EntryText(
                              {static_cast<std::uint8_t>(Piece::kKnight | Piece::kBlack),
                               static_cast<std::uint8_t>(Sq("g8"))})
                              .GetStr()),
              EntryOf(Piece::kKnight, "g8"));
}

} // namespace

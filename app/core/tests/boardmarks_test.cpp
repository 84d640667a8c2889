/*
 * Checks the coloured squares and arrows of a chess board in their text and byte forms. The lists
 * keep marks as text, with one added to each value, while the byte forms hold the plain values. A
 * square map is 64 bytes indexed by square, an arrow list is a count followed by its arrows, and a
 * full set of marks is the map followed by the list. Reading and writing take a span by reference
 * and move it past the bytes used, which is how the two parts follow one another.
 */
#include "app/core/data/boardmarks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes an explicit length, so expected texts can be spelled as byte values.
SString Text(std::initializer_list<std::uint8_t> bytes) {
    const std::vector<std::uint8_t> v(bytes);
    return SString(reinterpret_cast<const char*>(v.data()), 0, static_cast<unsigned>(v.size()),
                   true);
}

// Squares count up the files: file * 8 + rank, both from 0. So e2 is 33, e4 is 35, a1 is 0 and h8
// is 63.
constexpr std::uint8_t e2 = 4 * 8 + 1;
constexpr std::uint8_t e4 = 4 * 8 + 3;

TEST(MarkColor, LettersAndColoursRoundTrip) {
    for (std::int32_t color = 1; color <= 8; ++color)
        EXPECT_EQ(MarkColorFromLetter(MarkColorLetter(color)), color) << color;
    // Colour 5 has a two-letter name, and a lone L below gives 6, so reading must look past the
    // first letter.
    EXPECT_STREQ(MarkColorLetter(5).GetStr(), "LG");
    EXPECT_EQ(MarkColorLetter(0).Len(), 0u);
    EXPECT_EQ(MarkColorFromLetter(""), 0);
    EXPECT_EQ(MarkColorFromLetter("X"), 0);
    EXPECT_EQ(MarkColorFromLetter("L"), 6);
    EXPECT_EQ(MarkColorRgb(5), 0x00FF00);
    // 0x0080FF is red 255, green 128 and blue 0.
    EXPECT_EQ(MarkColorRgb(8), 0x0080FF); // red | green << 8 | blue << 16
    EXPECT_EQ(MarkColorRgb(9), 0);
}

// An arrow takes three characters: colour, from and to. Seven characters hold two arrows, and the
// leftover g is dropped from the text as well.
TEST(ArrowList, TextIsCutToWholeArrows) {
    const ArrowList list(SString("abcdefg"));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_STREQ(list.GetText().GetStr(), "abcdef");
    // An index past the end answers with an arrow of zeros; the sum tests the three fields at
    // once.
    const BoardArrow outside = list.GetAt(2);
    EXPECT_EQ(outside.color + outside.from + outside.to, 0);
    const BoardArrow first = list.GetAt(0);
    EXPECT_EQ(first.color, 'a' - 1);
    EXPECT_EQ(first.to, 'c' - 1);
}

TEST(ArrowList, AddReplacesTheSameDirectionOnly) {
    ArrowList list;
    list.Add(BoardArrow{1, e2, e4});
    list.Add(BoardArrow{2, 0, 63});
    // The older e2-e4 arrow goes and the new one is appended, so it stands at index 1 behind the
    // arrow from 0 to 63.
    list.Add(BoardArrow{3, e2, e4});
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1).color, 3);
    // The reverse direction counts as a different arrow.
    list.Add(BoardArrow{1, e4, e2});
    EXPECT_EQ(list.GetCount(), 3);
    // Removal compares the squares and ignores the colour: 7 was never added, yet the arrow is
    // found.
    EXPECT_TRUE(list.Remove(BoardArrow{7, e2, e4}));
    EXPECT_FALSE(list.Remove(BoardArrow{7, e2, e4}));
    EXPECT_EQ(list.GetCount(), 2);
    list.RemoveAt(5);
    EXPECT_EQ(list.GetCount(), 2);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ArrowList, ByteFormRoundTripsAndShortInputStops) {
    ArrowList list;
    std::uint8_t bytes[16] = {};
    // Two bytes are just enough for an empty list, which is written as its count of 0.
    std::span<std::uint8_t> out(bytes, 2);
    EXPECT_EQ(list.Write(out), 2);
    EXPECT_EQ(bytes[0] + bytes[1], 0);
    list.Add(BoardArrow{6, e2, e4});
    list.Add(BoardArrow{1, 0, 7});
    // Two arrows need 2 + 2 * 3 = 8 bytes, so 7 are refused outright.
    std::span<std::uint8_t> small(bytes, 7);
    EXPECT_EQ(list.Write(small), 0);
    std::span<std::uint8_t> cursor(bytes, 16);
    EXPECT_EQ(list.Write(cursor), 8);
    EXPECT_EQ(cursor.size(), 8u);
    // The count comes first, low byte first, then colour, from and to for each arrow.
    const std::uint8_t expected[8] = {2, 0, 6, e2, e4, 1, 0, 7};
    EXPECT_TRUE(std::equal(expected, expected + 8, bytes));
    std::span<const std::uint8_t> in(bytes, 8);
    const ArrowList back(in);
    EXPECT_TRUE(in.empty());
    EXPECT_EQ(back.GetText(), list.GetText());
    // The count promises two arrows, but six bytes hold one and a stray byte. The complete arrow
    // is kept and the span is used up.
    std::span<const std::uint8_t> cut(bytes, 6);
    const ArrowList partial(cut);
    EXPECT_EQ(partial.GetCount(), 1);
    EXPECT_TRUE(cut.empty());
}

TEST(SquareList, BuiltFromAMapInSquareOrder) {
    SquareMap map;
    map.SetAt(63, 7);
    map.SetAt(0, 3);
    const SquareList list(map);
    // Colour 3 on square 0 becomes 4, 1 and colour 7 on square 63 becomes 8, 64. The map was
    // filled in the opposite order, so the order comes from the squares.
    EXPECT_EQ(list.GetText(), Text({4, 1, 8, 64}));
    const SquareList odd(SString("abc"));
    EXPECT_EQ(odd.GetCount(), 1);
    SquareList edit(list);
    // Square 0 is marked already; its old mark goes and the new one joins at the end.
    edit.Add(SquareMark{2, 0});
    EXPECT_EQ(edit.GetText(), Text({8, 64, 3, 1}));
    edit.Remove(SquareMark{0, 63});
    EXPECT_EQ(edit.GetCount(), 1);
    EXPECT_EQ(edit.GetAt(3).color, 0);
}

TEST(SquareMap, AddressesWrapAndEmptyAnswerFollowsWrites) {
    SquareMap map;
    EXPECT_TRUE(map.IsEmpty());
    // Addresses are taken modulo 64: 65 means square 1, and -1 below means 63. At hands out a
    // reference, so this write bypasses SetAt and must still undo the empty answer just given.
    map.At(65) = 4;
    EXPECT_EQ(map.At(1), 4);
    EXPECT_FALSE(map.IsEmpty()); // a write after the cached answer is seen
    map.Clear();
    map.SetAt(-1, 2);
    EXPECT_EQ(map.At(63), 2);
    EXPECT_FALSE(map.IsEmpty());
    map.Clear();
    const std::uint8_t squares[2] = {10, 20};
    EXPECT_EQ(map.SetSquares(squares, 5), 2);
    EXPECT_FALSE(map.IsEmpty());
    map.Clear();
    // Bit n of the mask stands for square n.
    EXPECT_EQ(map.MarkComputedSquares((1ull << 0) | (1ull << 63), 8), 2);
    EXPECT_EQ(map.At(63), 8);
    SquareMap copy;
    copy = map;
    std::int32_t values[64] = {};
    values[0] = values[63] = 8;
    EXPECT_FALSE(copy.Differs(values));
    values[5] = 1;
    EXPECT_TRUE(copy.Differs(values));
}

TEST(SquareMap, ByteFormRoundTripsAndRefusesShortInput) {
    SquareList list;
    list.Add(SquareMark{1, e4});
    list.Add(SquareMark{200, 9});
    const SquareMap map(list);
    std::uint8_t bytes[64];
    std::span<std::uint8_t> out(bytes);
    EXPECT_EQ(map.Write(out), 64);
    EXPECT_EQ(bytes[e4], 1);
    EXPECT_EQ(bytes[9], 200);
    SquareMap back;
    // One byte short of a full map: the read fails and the map stays empty.
    std::span<const std::uint8_t> short_in(bytes, 63);
    EXPECT_FALSE(back.Read(short_in));
    EXPECT_TRUE(back.IsEmpty());
    std::span<const std::uint8_t> in(bytes);
    EXPECT_TRUE(back.Read(in));
    EXPECT_EQ(back.At(9), 200);
    EXPECT_FALSE(back.IsEmpty());
}

TEST(BoardMarks, ByteFormIsTheSquaresThenTheArrows) {
    BoardMarks marks;
    marks.squares.SetAt(e2, 3);
    marks.arrows.Add(BoardArrow{2, e2, e4});
    // The filler shows that unmarked squares are really written as 0. The size is 64 for the map,
    // 2 for the count and 3 for one arrow.
    std::vector<std::uint8_t> bytes(69, 0xEE);
    std::span<std::uint8_t> out(bytes);
    EXPECT_EQ(marks.Write(out), 69);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(bytes[e2], 3);
    EXPECT_EQ(bytes[e4], 0);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 64, bytes.end()),
              (std::vector<std::uint8_t>{1, 0, 2, e2, e4}));

    // One byte too few. The refused write must also leave the earlier bytes alone, since the read
    // below uses them.
    std::span<std::uint8_t> tooSmall(bytes.data(), 68);
    EXPECT_EQ(marks.Write(tooSmall), 0) << "nothing is written without room for the arrows";
    EXPECT_EQ(tooSmall.size(), 68u);

    BoardMarks back;
    // An arrow that is not in the bytes, to show that reading replaces the old marks instead of
    // adding to them.
    back.arrows.Add(BoardArrow{1, 0, 9});
    std::span<const std::uint8_t> in(bytes);
    ASSERT_TRUE(back.Read(in));
    EXPECT_TRUE(in.empty());
    EXPECT_FALSE(back.Differs(marks));

    std::span<const std::uint8_t> cut(bytes.data(), 40);
    EXPECT_FALSE(back.Read(cut)) << "a square map cut short is no marks";
    EXPECT_FALSE(back.Differs(marks)) << "and leaves the marks as they were";
}

TEST(BoardMarks, DiffersAndHasMarksSeeSquaresArrowsAndTheirColours) {
    BoardMarks empty;
    EXPECT_FALSE(empty.HasMarks());
    BoardMarks square;
    square.squares.SetAt(63, 1);
    BoardMarks arrow;
    arrow.arrows.Add(BoardArrow{1, e2, e4});
    BoardMarks otherColour;
    otherColour.arrows.Add(BoardArrow{3, e2, e4});
    EXPECT_TRUE(square.HasMarks());
    EXPECT_TRUE(arrow.HasMarks());
    EXPECT_TRUE(square.Differs(empty));
    EXPECT_TRUE(arrow.Differs(empty));
    // The same squares with another colour count as a difference.
    EXPECT_TRUE(arrow.Differs(otherColour));
    EXPECT_FALSE(arrow.Differs(arrow));
    square.Clear();
    arrow.Clear();
    EXPECT_FALSE(square.HasMarks());
    EXPECT_FALSE(arrow.Differs(empty));
}

} // namespace

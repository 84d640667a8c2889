#pragma once
// Board marks: coloured arrows and coloured squares as games store them and boards draw them.
// Mark colours are 1 to 8 ("G", "Y", "R", "LR", "LG", "B", "C", "O"); 0 means none. Squares
// are numbered file × 8 + rank from 0 (a1 0, a8 7, h8 63).
#include "framework/base/sstring.h"

#include <cstdint>
#include <span>

// The letters of a mark colour; an empty text for numbers outside 1..8.
SString MarkColorLetter(std::int32_t color);
// The mark colour of a letter text: "G" 1, "Y" 2, "R" 3, "LR" 4, "LG" 5, "B" 6, "C" 7, "O" 8;
// another text starting with "L" gives 6; an empty text or any other letter gives 0.
std::int32_t MarkColorFromLetter(const SString& text);
// The RGB word (red | green << 8 | blue << 16) of a mark colour; 0 (black) for numbers outside
// 1..8.
long MarkColorRgb(std::int32_t color);

// One coloured arrow.
struct BoardArrow {
    std::uint8_t color = 0; // mark colour
    std::uint8_t from = 0;  // from square
    std::uint8_t to = 0;    // to square
};

// One coloured square.
struct SquareMark {
    std::uint8_t color = 0;  // mark colour
    std::uint8_t square = 0; // square
};

// A list of coloured arrows kept in its stored text form: 3 characters per arrow holding
// colour + 1, from + 1 and to + 1.
class ArrowList {
public:
    // Empty list.
    ArrowList() = default;
    // Takes a stored text; characters beyond the last whole arrow are cut off.
    explicit ArrowList(const SString& text);
    // Reads the byte form at the cursor (16-bit little-endian count, 3 bytes per arrow) and
    // advances it; a short input keeps the whole arrows present and leaves the cursor empty.
    explicit ArrowList(std::span<const std::uint8_t>& cursor);

    // Number of arrows.
    std::uint16_t GetCount() const { return count_; }
    // The stored text form.
    const SString& GetText() const { return text_; }
    // Arrow index, or an arrow of three zero bytes outside the list.
    BoardArrow GetAt(std::uint16_t index) const;
    // Replaces an arrow joining the same squares in the same direction and appends this one.
    void Add(const BoardArrow& arrow);
    // Removes the first arrow with the same from and to squares (any colour); false when none.
    bool Remove(const BoardArrow& arrow);
    // Removes arrow index; nothing outside the list.
    void RemoveAt(std::uint16_t index);
    // Empties the list.
    void Clear();
    // Writes the byte form at the cursor and advances it; answers 2 + 3 × count, or 0 (nothing
    // written) when the cursor has less room.
    int Write(std::span<std::uint8_t>& cursor) const;

private:
    std::uint16_t count_ = 0;
    SString text_;
};

class SquareMap;

// A list of coloured squares kept in its stored text form: 2 characters per entry holding
// colour + 1 and square + 1.
class SquareList {
public:
    // Empty list.
    SquareList() = default;
    // Takes a stored text; an odd last character is cut off.
    explicit SquareList(const SString& text);
    // The marked squares of a map in square order (colour = low byte of the value).
    explicit SquareList(const SquareMap& map);

    // Number of entries.
    std::uint16_t GetCount() const { return count_; }
    // The stored text form.
    const SString& GetText() const { return text_; }
    // Entry index, or colour 0 square 0 outside the list.
    SquareMark GetAt(std::uint16_t index) const;
    // Replaces an entry of the same square and appends this one.
    void Add(const SquareMark& mark);
    // Removes the first entry of the same square; nothing when none.
    void Remove(const SquareMark& mark);
    // Removes entry index; nothing outside the list.
    void RemoveAt(std::uint16_t index);

private:
    std::uint16_t count_ = 0;
    SString text_;
};

// One value per square (normally a mark colour, 0 unmarked), the form a board draws from,
// with a cached answer of IsEmpty.
class SquareMap {
public:
    // All squares 0.
    SquareMap();
    // Clear, then the squares of the list.
    explicit SquareMap(const SquareList& list);

    // All 64 values 0; the empty answer is known.
    void Clear();
    // The value of a square; the number is reduced modulo 64 (64 to 127 wrap to 0 to 63,
    // negative numbers wrap the same way). A write through it makes the empty answer unknown.
    std::int32_t& At(std::int32_t square);
    // The value of a square, read only.
    std::int32_t At(std::int32_t square) const;
    // Sets the value of a square (the number narrowed to a signed byte first).
    void SetAt(std::int32_t square, std::int32_t value);
    // Sets the value on every listed square; answers the number of squares.
    int SetSquares(std::span<const std::uint8_t> squares, std::int32_t value);
    // Sets each listed square's value to its colour; other squares keep theirs.
    void SetFromSquareList(const SquareList& list);
    // Sets the value on every square whose bit is set (bit i for square i); answers the count.
    int MarkComputedSquares(std::uint64_t squares, std::int32_t value);
    // True when all 64 values are 0.
    bool IsEmpty() const;
    // True when any value differs from the given 64 values.
    bool Differs(const std::int32_t (&values)[64]) const;
    // Reads 64 bytes (one per square) at the cursor and advances it; false (map unchanged)
    // when fewer than 64 bytes remain.
    bool Read(std::span<const std::uint8_t>& cursor);
    // Writes the low byte of each value at the cursor and advances it; answers 64, or 0 when
    // the cursor has less room.
    int Write(std::span<std::uint8_t>& cursor) const;

private:
    std::int32_t values_[64];
    mutable std::uint8_t emptyAnswer_ = 1;
    mutable std::uint8_t answerValid_ = 1;
};

// The marks a board shows over its position: one colour per square and the arrows. Boards,
// kernels, printing and the position links of texts hand them to one another in this form.
class BoardMarks {
public:
    SquareMap squares;
    ArrowList arrows;

    // Every square unmarked, no arrows.
    void Clear();
    // Reads the square map's byte form, then the arrow list's, and advances the cursor; false
    // when the square map was cut short (the marks are then left as they were).
    bool Read(std::span<const std::uint8_t>& cursor);
    // Writes the square map's byte form, then the arrow list's, and advances the cursor;
    // answers the bytes written, or 0 (nothing written) when the cursor has less room.
    int Write(std::span<std::uint8_t>& cursor) const;
    // True when a square's colour, the arrow count or an arrow differs.
    bool Differs(const BoardMarks& other) const;
    // True when any square is coloured or any arrow is drawn.
    bool HasMarks() const;
};

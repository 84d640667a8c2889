/*
 * Keeps a short packed list of piece codes for each square: the first counts[square] entries are
 * in use and the rest are zero. AddPiece and RemoveEntry keep that rule, and the other editing
 * methods are built on them and ClearSquare.
 */
#include "app/dbwindow/search/patternboard.h"

#include <algorithm>

void PatternBoard::Clear() {
    for (int square = 0; square < kSquares; ++square)
        ClearSquare(square);
}

void PatternBoard::ClearSquare(int square) {
    if (square < 0 || square >= kSquares)
        return;
    entries[static_cast<std::size_t>(square)].fill(0);
    counts[static_cast<std::size_t>(square)] = 0;
}

void PatternBoard::SetPiece(int square, std::uint8_t piece) {
    ClearSquare(square);
    AddPiece(square, piece);
}

void PatternBoard::AddPiece(int square, std::uint8_t piece) {
    // Code 0 marks an unused slot, so it can't be stored as a piece.
    if (square < 0 || square >= kSquares || piece == 0)
        return;
    auto& list = entries[static_cast<std::size_t>(square)];
    auto& count = counts[static_cast<std::size_t>(square)];
    if (std::find(list.begin(), list.begin() + count, piece) != list.begin() + count)
        return;
    // count refers to the stored counter, so RemoveEntry lowers it to 3 and the new piece lands in
    // the last slot.
    if (count == kEntries)
        RemoveEntry(square, 0);
    list[count++] = piece;
}

void PatternBoard::RemoveEntry(int square, int position) {
    if (square < 0 || square >= kSquares || position < 0 || position >= Count(square))
        return;
    auto& list = entries[static_cast<std::size_t>(square)];
    auto& count = counts[static_cast<std::size_t>(square)];
    // Removing position 1 of {1, 2, 3} first gives {1, 3, 3}; zeroing the last used slot then
    // leaves {1, 3}.
    std::copy(list.begin() + position + 1, list.begin() + count, list.begin() + position);
    list[--count] = 0;
}

std::uint64_t PatternBoard::SquaresOf(std::uint8_t piece) const {
    std::uint64_t squares = 0;
    for (int square = 0; square < kSquares; ++square)
        for (int i = 0; i < Count(square); ++i)
            if (Entry(square, i) == piece)
                squares |= std::uint64_t{1} << square;
    return squares;
}

void PatternBoard::AddToSquares(std::uint64_t squares, std::uint8_t piece) {
    for (int square = 0; square < kSquares; ++square)
        if ((squares >> square) & 1)
            AddPiece(square, piece);
}

bool PatternBoard::IsEmpty() const {
    return std::all_of(counts.begin(), counts.end(), [](std::uint8_t count) { return count == 0; });
}

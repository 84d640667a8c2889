#pragma once
// A pattern board of the position search: each of the 64 squares (file * 8 + rank) holds up to
// four alternative piece codes (1 king, 2 queen, 3 knight, 4 bishop, 5 rook, 6 pawn, 7 joker,
// plus 16 for black).
#include <array>
#include <cstdint>

class PatternBoard {
public:
    static constexpr int kSquares = 64;
    static constexpr int kEntries = 4;
    static constexpr std::uint8_t kBlack = 16;
    static constexpr std::uint8_t kJoker = 7;

    // Empties every square.
    void Clear();
    // Empties one square.
    void ClearSquare(int square);
    // The square holds the piece alone.
    void SetPiece(int square, std::uint8_t piece);
    // Appends the piece to the square's list unless it is there; a full list drops its first.
    void AddPiece(int square, std::uint8_t piece);
    // Removes the entry at the position of the square's list (later entries move up); nothing
    // for a position outside the list.
    void RemoveEntry(int square, int position);
    // The squares (bit n for square n) whose list holds the piece.
    std::uint64_t SquaresOf(std::uint8_t piece) const;
    // Adds the piece to every square of the set.
    void AddToSquares(std::uint64_t squares, std::uint8_t piece);
    // Whether no square holds a piece.
    bool IsEmpty() const;
    // The number of entries of a square, and entry i.
    int Count(int square) const { return counts[static_cast<std::size_t>(square)]; }
    std::uint8_t Entry(int square, int i) const {
        return entries[static_cast<std::size_t>(square)][static_cast<std::size_t>(i)];
    }

private:
    std::array<std::array<std::uint8_t, kEntries>, kSquares> entries{};
    std::array<std::uint8_t, kSquares> counts{};
};

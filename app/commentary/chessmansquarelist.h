#pragma once
// PieceSquareList: up to 64 pieces with their squares, as the analysis hands a threat's
// supporters to the game event model and the move commentary names pieces.
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

class PieceSquareList {
public:
    static constexpr int kCapacity = 64;

    struct Entry {
        std::uint8_t piece = 0;
        std::uint8_t square = 0;
    };

    // Appends an entry; false when the list is full.
    bool Add(int piece, int square);
    int GetCount() const { return count; }
    const Entry& At(int index) const { return entries[static_cast<std::size_t>(index)]; }
    // Removes the first entry of that piece type (code & 7); false when there is none.
    bool RemoveByPieceType(int type);
    // The entries' texts joined by ", ".
    SString ListText() const;
    // The piece letter of the notation followed by the square, e.g. "Nf3".
    static SString EntryText(const Entry& entry);

private:
    std::array<Entry, kCapacity> entries{};
    std::int16_t count = 0;
};

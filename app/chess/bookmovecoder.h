#pragma once
// The one-byte codes of moves in opening books. Prepared for a position, the coder numbers its
// legal moves by the moving piece's square and then by the target square (and promotion kind),
// which orders them by the piece's place among the pieces and its displacement; a stored byte
// is the code passed through a fixed substitution table.
#include "app/chess/move.h"

#include <array>
#include <cstdint>
#include <vector>

class Position;

class BookMoveCoder {
public:
    // The codes a move can have; kNotCodable answers a move that has none.
    static constexpr int kCodeCount = 235;
    static constexpr int kNotCodable = 235;

    // Numbers the legal moves of the position; a position with more than kCodeCount moves
    // leaves the last ones without a code.
    void Prepare(const Position& position);
    // The code of a move (from, to, promotion kind or 0), kNotCodable when it is not one of the
    // prepared position's legal moves or has no code.
    int Encode(int from, int to, int promotion) const;
    // The move of a code; false (move untouched) for a code no move has.
    bool Decode(int code, CompactMove& move) const;

    // The stored byte of a code and the code of a stored byte.
    static std::uint8_t ToStored(int code);
    static int FromStored(std::uint8_t stored);

private:
    // The legal moves; put in code order by the first Decode.
    mutable std::vector<CompactMove> moves_;
    mutable bool sorted_ = false;
};

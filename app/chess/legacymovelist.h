#pragma once
// The move list of the older single-file game format, whose move numbers are 1-based places in
// this list, and the plausibility test of the boards that format stores.
#include <array>
#include <cstdint>

#include "app/chess/move.h"

class ChessPosition;

// The legal moves of a standard-chess position in the format's order: by origin square 0 to 63,
// the moves of one piece by target square and then promotion kind. At most 126 moves.
class LegacyMoveList {
public:
    // Most moves the format numbers.
    static constexpr int kMaxMoves = 126;

    // Fills the list for the position, stopping at limit (at most 126); answers the count.
    int Generate(const ChessPosition& position, int limit = kMaxMoves);
    // Number of moves.
    int GetCount() const { return count; }
    // Move i (0-based); MoveList::InvalidEntry() outside the list.
    const CompactMove& At(int i) const;
    // The index of the move with these squares and promotion kind (0 for none), or -1.
    int IndexOf(int from, int to, int promotion) const;

private:
    std::array<CompactMove, kMaxMoves> entries{};
    int count = 0;
};

// True when the 64 piece codes can stand in a game with that side to move (0 white, 1 black):
// codes below 16 other than 7, 8 and 15; at least 32 empty squares; one king a colour; no pawn
// on the first or last rank; piece counts that promotions can reach; and the side not to move
// not in check.
bool IsPlausibleBoard(const std::uint8_t* squares, int sideToMove);

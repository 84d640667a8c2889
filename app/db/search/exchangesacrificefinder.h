#pragma once
// The sacrifice test of the search criteria: a move gives material away when the exchange it
// starts loses at least a threshold, judged by the static exchange evaluation.
#include <cstdint>

class ChessPosition;
class MoveNode;

// Decides whether a move is a sacrifice and how much material it gives up (centipawns).
class ExchangeSacrificeFinder {
public:
    // A finder that counts a move as a sacrifice from `threshold` centipawns given up.
    explicit ExchangeSacrificeFinder(std::int32_t threshold);

    // True when the move (completed against the position before it) gives up at least the
    // threshold; givenUp receives the negated exchange value of the move.
    bool IsSacrifice(const ChessPosition& position, const MoveNode& move,
                     std::int32_t& givenUp) const;

private:
    std::int32_t threshold_;
};

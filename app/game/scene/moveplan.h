#pragma once
// The order in which an animated board moves the pieces of one or two moves that belong
// together, so that no piece runs into the other.
#include "app/chess/move.h"

#include <cstdint>
#include <vector>

// The single moves an animation performs, front to back; the given moves keep their flags.
// Null moves (from = to) are left out.
class MovePlan {
public:
    // Orders first and second without knowing the board: a second move that leaves the first
    // one's target (and does not come back to its origin) goes first.
    MovePlan(const Move& first, const Move& second);
    // The same with the board's 64 piece codes (0 empty): two pieces that change places are
    // routed through the free square nearest to one of them.
    MovePlan(const std::uint8_t (&board)[64], const Move& first, const Move& second);

    // The moves in the order they are animated.
    const std::vector<Move>& Moves() const { return moves_; }

private:
    void AppendMove(const Move& move);
    void OrderTwo(const Move& first, const Move& second);
    void OrderWithBoard(const std::uint8_t (&board)[64], const Move& first, const Move& second);

    std::vector<Move> moves_;
};

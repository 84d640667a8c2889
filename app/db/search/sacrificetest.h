#pragma once
// The sacrifice test of the position and manoeuvre criteria: the tactics engine's combination
// finder decides whether a move of a stored game gives material away for a gain.
#include <cstdint>
#include <memory>

class ChessPosition;
class MoveNode;
class RZCombinationFinder;

// The finder the criteria make on their first sacrifice test: 100 ms for the deep search,
// 100 centipawns given up by exchange and 100 won by search at least.
std::unique_ptr<RZCombinationFinder> MakeSacrificeFinder();

// True when the finder calls the move (completed against the position before it) a sacrifice;
// givenUp receives the material it gives up by exchange (centipawns).
bool IsSacrificeMove(RZCombinationFinder& finder, const ChessPosition& position,
                     const MoveNode& move, std::int32_t& givenUp);

#pragma once
// The next-best search of an engine library or UCI engine: while it searches, the engine is
// asked to find the best move other than the one it reports. How depends on the engine's
// capability bits: it searches again with the best move excluded from the root moves, or with
// the root moves limited to the others, or it leaves the best move out by itself.
#include "app/engines/enginerecords.h"

namespace ChessEngine64 {

// What a next-best request asks of the search.
enum class NextBestStep {
    None,            // nothing changes
    RestartSearch,   // abort the search, clear its result and start it with the changed list
    ExcludeBestMove, // clear the search result and ask the engine to leave its best move out
};

// Carries a next-best request into the search's root-move list and answers what the search
// must do. A position with at most one legal move, or a best move that is empty or not among
// the legal ones, changes nothing.
NextBestStep RequestNextBest(const EngineDescription& description, const EngineMoveList& legal,
                             const EngineMove& best, EngSearchMoveList& rootMoves);

} // namespace ChessEngine64

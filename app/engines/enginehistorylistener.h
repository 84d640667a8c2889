#pragma once
// EngineHistoryListener is told by an engine wrapper, on its own thread, that the move statistics
// of its running search changed (the history table of piece moves, which GetHistoryPieceMoves
// reads), for a search that reports its progress. The wrapper never owns it.

namespace ChessEngine64 {

class EngineWrapper;

class EngineHistoryListener {
public:
    // The wrapper's move statistics and main line are readable now.
    virtual void HistoryPieceMovesChanged(EngineWrapper& wrapper) = 0;

protected:
    ~EngineHistoryListener() = default;
};

} // namespace ChessEngine64

#pragma once
// EngineProgressListener is told by an engine wrapper, on its own thread, how the running search
// of a reporting search goes: its result emptied for a new search, new lines, a new current line
// or refutation, a new depth or node count, a ponder search begun, new move statistics by piece
// and target square. Each notice carries the wrapper, whose queries read the search's values at
// that moment. A wrapper holds one listener per notice (so that several receivers can share the
// notices of one wrapper); a receiver overrides the notices it hears. The wrapper never owns it.

class Move;

namespace ChessEngine64 {

class EngineWrapper;

class EngineProgressListener {
public:
    // The search's result was emptied: a new search, a tablebase or a book answer begins.
    virtual void ResultReset(EngineWrapper& wrapper) {}
    // The main line, the score, the lines or the move list changed.
    virtual void LinesChanged(EngineWrapper& wrapper) {}
    // The current line or the search's samples changed.
    virtual void SampleChanged(EngineWrapper& wrapper) {}
    // The refutation line changed.
    virtual void RefutationChanged(EngineWrapper& wrapper) {}
    // The depth or the move searched at the root changed.
    virtual void DepthChanged(EngineWrapper& wrapper) {}
    // The node counts changed.
    virtual void NodesChanged(EngineWrapper& wrapper) {}
    // A ponder search started on the pondered move (the reply the engine expects).
    virtual void PonderStarted(EngineWrapper& wrapper, const Move& pondered) {}
    // The move statistics by piece and target square changed.
    virtual void HistoryPieceToChanged(EngineWrapper& wrapper) {}

protected:
    ~EngineProgressListener() = default;
};

} // namespace ChessEngine64

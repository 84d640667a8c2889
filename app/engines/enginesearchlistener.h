#pragma once
// EngineSearchListener is told by an engine wrapper that the search it started has ended: the
// wrapper's result then holds the search's move and lines. The wrapper calls it on its own
// thread, at once when the search's answer is handed over (a posted hand-over after the
// current message), and never owns it.

namespace ChessEngine64 {

class EngineWrapper;

class EngineSearchListener {
public:
    // The search of the wrapper ended; its best move and lines are readable now.
    virtual void SearchFinished(EngineWrapper& wrapper) = 0;

protected:
    ~EngineSearchListener() = default;
};

} // namespace ChessEngine64

#pragma once
// EngineManagerListener is told by an engine manager, on the thread of the wrappers' notices,
// what one of its wrappers reported: a new depth (told to the manager's listeners, the manager
// itself among them, which shows the depth in the wrapper's pane) or new lines after the
// wrapper's pane showed them (told to the manager's output handlers). A receiver overrides the
// notices it hears; the manager never owns it.

namespace ChessEngine64 {
class EngineWrapper;
}

class EngineManagerListener {
public:
    // The wrapper reported a new depth or a new move searched at the root.
    virtual void OnDepthChanged(ChessEngine64::EngineWrapper& wrapper) {}
    // The wrapper reported new lines (its engine's output).
    virtual void OnEngineOutput(ChessEngine64::EngineWrapper& wrapper) {}

protected:
    ~EngineManagerListener() = default;
};

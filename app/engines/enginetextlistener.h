#pragma once
// EngineTextListener is told the free text a running engine sends for its user, one message at
// a time, and when the engine asks for the text shown so far to be emptied. An engine tells it
// on the thread that reads the engine's replies (the user-interface thread); it never owns it.

class SString;

namespace ChessEngine64 {

class EngineTextListener {
public:
    // A text from the engine, already prefixed as the engine kind shows it.
    virtual void EngineText(const SString& text) = 0;
    // The engine asked for its texts to be emptied.
    virtual void EngineTextCleared() = 0;

protected:
    ~EngineTextListener() = default;
};

} // namespace ChessEngine64

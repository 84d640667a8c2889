#pragma once
// What the sparring chooser needs of the game it decides a move for: the game's current
// position, the main engine's wrapper, and the engine windows and the coach that keep still
// while the chooser's own searches run. The play kernel answers it.
class CoachMonitor;
class Position;

namespace ChessEngine64 {

class EngineWrapper;

class SparringHost {
public:
    virtual ~SparringHost() = default;
    // The game's current position; null without a game.
    virtual const Position* GetCurrentPosition() const = 0;
    // The main engine's wrapper; null without one.
    virtual EngineWrapper* GetMainWrapper() const = 0;
    // The engine output windows stop and go on showing searches.
    virtual void SuspendEngineWindows() = 0;
    virtual void ResumeEngineWindows() = 0;
    // The game's coach monitor; null without one.
    virtual CoachMonitor* GetCoachMonitor() const = 0;
};

} // namespace ChessEngine64

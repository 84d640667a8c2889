#pragma once
// PlayInterface: the strategy object to which the product play kernel hands the engine's part of
// a game. The kernel creates one of each kind, keeps a pointer to the current one and calls it
// after the user's and the engine's moves, when the user moves through the game and when the
// user asks the engine to move at once. PlayInterfaceHost is what an interface reaches of its
// kernel.
#include "framework/base/sstring.h"

class GameCursor;
class LocalEngineManager;
class MoveNode;
namespace ChessEngine64 {
class EngineWrapper;
}

class PlayInterfaceHost {
public:
    virtual ~PlayInterfaceHost() = default;
    // The main engine; none without one.
    virtual ChessEngine64::EngineWrapper* GetEngine() const = 0;
    // The engines of the kernel's window; none without a window.
    virtual LocalEngineManager* GetEngineManager() const = 0;
    virtual GameCursor& GetCursor() = 0;
    // Gives the engine the game before a search (clock, position).
    virtual void PrepareSearch() = 0;
    // Starts the engine's search from the current position.
    virtual void StartSearch() = 0;
    // Stops the clock, the engine and the coach.
    virtual void StopEngine() = 0;
    // Starts the clock of the side to move; creditUsedTime counts the time already used.
    virtual void StartClock(bool creditUsedTime) = 0;
    virtual void StopClock() = 0;
    // Writes a line into the engine log (and the tournament log) when they are on.
    virtual void WriteEngineLog(const SString& text) = 0;
    // The window shows the engines' outputs again.
    virtual void RefreshEngineOutputs() = 0;
    // Calls the kernel's engine-move link with the engine; false when the link is not set.
    virtual bool CallEngineMoveLink(ChessEngine64::EngineWrapper& engine) = 0;
};

class PlayInterface {
public:
    // The interface of the kernel (not owned: the kernel owns its interfaces).
    explicit PlayInterface(PlayInterfaceHost& kernel) : kernel(kernel) {}
    virtual ~PlayInterface() = default;
    PlayInterface(const PlayInterface&) = delete;
    PlayInterface& operator=(const PlayInterface&) = delete;

    // After the user's move and after the engine's move.
    virtual void OnUserMove(const MoveNode& move) = 0;
    virtual void OnEngineMove(const MoveNode& move) = 0;
    // The user moved through the game.
    virtual void OnCursorMoved() = 0;
    // Whether the engine can be asked to move at once, and the request.
    virtual bool CanMoveNow() = 0;
    virtual void MoveNow() = 0;
    // Before engine-dependent work: the interface drives the engine.
    virtual bool IsActive() = 0;
    // Before the engine is (re)started.
    virtual bool MayThink() { return true; }
    // The user may take moves back; the clock runs after the engine's move.
    virtual bool AllowsTakeBack() { return true; }
    // The kernel may set a new level, and the first move may decide the user's colour.
    virtual bool AcceptsLevel() const { return true; }
    virtual bool LetsFirstMoveDecideColour() const { return true; }
    // The analysis restarts after changes (the analysis interface only keeps it).
    virtual void SetAutoRestart(int value) { (void)value; }
    virtual int GetAutoRestart() const { return 1; }
    virtual bool IsAnalysis() const { return false; }

protected:
    PlayInterfaceHost& kernel;
};

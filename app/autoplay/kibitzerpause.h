#pragma once
// KibitzerPause: while an automatic-play run has the board, the other engines of the window
// (the kibitzers) stop analysing and do not follow the run's moves, so that the run's engines
// have the processors to themselves. When the pause ends, every kibitzer is as it was and
// those that followed the game analyse its position again.
#include <vector>

class GameCursor;
class LocalEngineManager;
namespace ChessEngine64 {
class EngineWrapper;
} // namespace ChessEngine64

class KibitzerPause {
public:
    // Stops every engine with a pane of the manager (null: none) other than the playing one,
    // and freezes its pane; the cursor (not owned) is the game the kibitzers follow again.
    KibitzerPause(LocalEngineManager* manager, const ChessEngine64::EngineWrapper* player,
                  GameCursor& cursor);
    // The panes frozen again only where they were; the kibitzers that followed the game
    // analyse the cursor's position.
    ~KibitzerPause();
    KibitzerPause(const KibitzerPause&) = delete;
    KibitzerPause& operator=(const KibitzerPause&) = delete;

    // The engines paused (those that followed the game).
    int GetPausedCount() const { return static_cast<int>(paused.size()); }

private:
    LocalEngineManager* manager; // not owned
    GameCursor& cursor;
    std::vector<ChessEngine64::EngineWrapper*> paused;
};

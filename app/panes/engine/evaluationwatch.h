#pragma once
// EvaluationWatch: follows the score of the engine that analyses in a game window and drives
// its pane's evaluation signal: idle, fine, warning, or alarm when the score jumped by more
// than the blunder threshold after a move. It judges only once it has been told of two
// positions one ply apart. Automatic play reads its last jump and installs its two links.
#include "app/chess/evalscore.h"
#include "framework/base/link.h"

#include <cstdint>

class EngineOutputWindow;
class GameCursor;
class LocalEngineManager;
namespace ChessEngine64 {
class EngineWrapper;
}

class EvaluationWatch {
public:
    // The ply after a reset: no position is watched.
    static constexpr std::int32_t kNoPly = 600;
    // The blunder threshold in centipawns ("BlunderThresh" of the playing settings).
    static constexpr std::int32_t kDefaultThreshold = 80;
    // Signal codes for the pane.
    static constexpr int kIdle = -1;
    static constexpr int kFine = 0;
    static constexpr int kWarning = 1;
    static constexpr int kAlarm = 2;

    // Watches the pane's engine (neither owned).
    EvaluationWatch(EngineOutputWindow* pane, LocalEngineManager* manager);

    // No position watched, no evaluations, links emptied.
    void Reset();
    // Links emptied, no jump; the watched ply stays.
    void SoftReset();
    // The game moved to the cursor's position.
    void NewPosition(const GameCursor& cursor);
    // The engine reported: its main line's evaluation is judged (nothing when the watch is
    // disabled, the engine is not the pane's or does not search).
    void OnEngineUpdate(ChessEngine64::EngineWrapper* wrapper);
    // Judges an evaluation and sets the pane's signal; answers the signal code.
    int Judge(const EvalScore& evaluation);

    std::int32_t GetLastJump() const { return lastJump; }
    std::int32_t threshold = kDefaultThreshold;
    Link alarmLink;
    Link calmLink;
    bool suspended = false;
    bool disabled = false;

private:
    EngineOutputWindow* pane;    // not owned
    LocalEngineManager* manager; // not owned
    std::int32_t ply = kNoPly;
    std::int32_t lastJump = 0;
    EvalScore previous;
    EvalScore current;
    bool blackToMove = false;
    bool consecutive = false;
};

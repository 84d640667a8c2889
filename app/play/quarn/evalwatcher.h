#pragma once
// EvalWatcher: the evaluation watcher of an engine output pane. It follows the plies of the game
// the engine analyses, keeps the previous and the current evaluation and the last change, and
// calls its update link when the user's last move worsened the position beyond the coach's
// threshold (its reset link when the worsening is gone). The evaluation feed installs both
// links and moves it from ply to ply.
#include "app/chess/evalscore.h"
#include "framework/base/link.h"

#include <cstdint>

struct EvalWatcher {
    // The ply of a watcher reset for a new game: no ply is being watched.
    static constexpr int kNoPly = 600;

    // Everything cleared: ply 600, flags, scores, change and links.
    void FullReset();
    // Consecutive flag, change, paused flag and links cleared.
    void LightReset();
    // The game reached the ply: it is consecutive when it follows the watched ply; the current
    // evaluation (cleared unless consecutive) becomes the previous one; paused flag, change and
    // links cleared.
    void NewPly(int newPly, int side);
    // The engine's evaluation (White's view) of the watched ply. While neither paused nor
    // suspended it becomes the current one; on a ply that follows the previous evaluation the
    // change is taken from the view of the side that has just moved (the user): a worsening by
    // more than the threshold (centipawns) and by more than 0.4 of the previous evaluation calls
    // the update link, anything else the reset link.
    void Watch(const EvalScore& evaluation, std::int32_t threshold);

    int ply = kNoPly;
    std::int32_t lastChange = 0;
    EvalScore previous;
    EvalScore current;
    Link update;
    Link reset;
    std::uint8_t sideToMove = 0;
    bool consecutive = false;
    bool paused = false;
    bool suspended = false;
};

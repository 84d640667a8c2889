#include "app/play/quarn/evalwatcher.h"

void EvalWatcher::FullReset() {
    *this = EvalWatcher();
}

void EvalWatcher::LightReset() {
    consecutive = false;
    lastChange = 0;
    paused = false;
    update = Link();
    reset = Link();
}

void EvalWatcher::NewPly(int newPly, int side) {
    sideToMove = static_cast<std::uint8_t>(side);
    consecutive = newPly == ply + 1;
    if (!consecutive)
        current = EvalScore();
    previous = current;
    ply = newPly;
    paused = false;
    lastChange = 0;
    update = Link();
    reset = Link();
}

void EvalWatcher::Watch(const EvalScore& evaluation, std::int32_t threshold) {
    if (paused || suspended || ply == kNoPly || evaluation.kind == -1)
        return;
    current = evaluation;
    if (!consecutive || previous.kind == -1)
        return;
    // The side to move is the engine's: the user has just moved with the other colour.
    const bool userIsBlack = sideToMove == 0;
    lastChange = current.ToScoreForSide(userIsBlack) - previous.ToScoreForSide(userIsBlack);
    // A copy: the coach's dialog may move the watcher on while the link runs.
    const Link signal = lastChange < 0 && previous.DiffersFrom(current, threshold) ? update : reset;
    if (signal.IsSet())
        signal.Call(this);
}

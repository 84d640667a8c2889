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

#pragma once
// SeriousGameEnd: the window's end of one serious game, a rated game or the user's game of an
// engine tournament, told once when the game's result is set. The play frame ends a rated game,
// its tools end the user's tournament game; the kernel is given the end with the game's session.

class SeriousGameEnd {
public:
    virtual ~SeriousGameEnd() = default;

    // The game's result is set: run while the session still runs, before the result is counted.
    virtual void SeriousGameEnded() = 0;
};

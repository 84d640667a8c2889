#pragma once
// PlayQuarnDGTBoard: the product play window's adapter of an electronic board. A move made on
// the board enters the game as the user's move when the user has the move (or the colour is not
// decided yet); while the engine is to move the board's moves are ignored, and the engine's
// moves are shown to the board through the kernel's move hooks.
class Move;
class PlayQuarnGameKernel;

class PlayQuarnDGTBoard {
public:
    // The adapter of the kernel (not owned; the kernel owns the adapter).
    explicit PlayQuarnDGTBoard(PlayQuarnGameKernel& kernel) : kernel(kernel) {}
    // A move made on the board; true when it entered the game.
    bool OnBoardMove(const Move& move);
    // The engine has the move, so the board waits for it.
    bool IsEngineToMove() const;

private:
    PlayQuarnGameKernel& kernel;
};

#pragma once
// NotationEdits: a game kernel's edits of its notation at the cursor. Variation edits run with
// an undo snapshot that is dropped again when the cursor refuses; the move, position and prefix
// symbols go on the last move (the first one at a line's start); arrows and coloured squares
// drawn on the board go into the last move's annotations (the game's at its start); and the
// symbol, deletion and variation commands of the menus are carried out by their numbers.
#include <cstdint>

class GameCursor;
class MoveAnnoBlock;
class SquareMap;
struct BoardArrow;

namespace GameDocument {

class MiniGameKernel;

class NotationEdits {
public:
    // The edits of the kernel's game; the kernel owns the part and outlives it.
    explicit NotationEdits(MiniGameKernel& kernel) : kernel(kernel) {}
    NotationEdits(const NotationEdits&) = delete;
    NotationEdits& operator=(const NotationEdits&) = delete;

    // The symbol families of the last move's symbol word.
    enum class Symbol { Move, Position, Prefix };

    // Runs a variation edit of the cursor (0 done) inside a variation with an undo snapshot;
    // outside one or when the cursor refuses, the snapshot is dropped and the message shown.
    // True when the game changed.
    bool EditVariation(int (GameCursor::*edit)(), int failureMessage);
    // Sets the symbol of the family (0 none) on the last move, on the first move at the start;
    // nothing in a line without moves.
    void SetSymbol(Symbol family, int code);
    // The annotations of the last move, of the game at the start; null without memory.
    MoveAnnoBlock* LastMoveAnnotations();
    // Adds the arrow to the last move's arrows or removes it when it is there.
    void ToggleArrow(const BoardArrow& arrow);
    // The marked squares replace the coloured squares of the last move.
    void ReplaceColouredSquares(const SquareMap& squares);
    // Carries out a symbol (101-116 position, 201-209 move, 301-307 prefix), deletion,
    // variation or text command; other numbers do nothing.
    void RunCommand(int id);

private:
    MiniGameKernel& kernel;
};

} // namespace GameDocument

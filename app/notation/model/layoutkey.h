#pragma once
// A snapshot of where a cursor stood when a notation was laid out: its variation path, depth,
// ply and the length of its line. A pane compares it with the cursor later to learn whether
// the cursor still stands in the laid-out place.
#include "app/game/tree/cursorpath.h"

class GameCursor;

class LayoutKey {
public:
    // Copies the cursor's path, depth, ply and line length.
    void Take(GameCursor& cursor);
    // True when the cursor has the same ply, depth and line length and the same path.
    bool IsCurrent(GameCursor& cursor) const;

private:
    CursorPath path;
    int depth = 0;
    int ply = 0;
    int lineLength = 0;
};

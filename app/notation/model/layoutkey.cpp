/*
 * Takes and compares snapshots of a cursor's place, testing the three numbers first so that a path
 * is built only when all of them agree.
 */
#include "app/notation/model/layoutkey.h"

#include "app/chess/gamecursor.h"

void LayoutKey::Take(GameCursor& cursor) {
    path.Take(cursor);
    depth = cursor.GetDepth();
    ply = cursor.GetPly();
    lineLength = cursor.GetLineLength();
}

bool LayoutKey::IsCurrent(GameCursor& cursor) const {
    if (cursor.GetPly() != ply || cursor.GetDepth() != depth ||
        cursor.GetLineLength() != lineLength)
        return false;
    CursorPath now;
    now.Take(cursor);
    return now == path;
}

/*
 * Turns a cursor's place in the variation tree into pairs of numbers and walks a cursor back there
 * from them. Levels run from the outermost inward, and Replay depends on that order.
 */
#include "app/game/tree/cursorpath.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"

void CursorPath::Take(const GameCursor& cursor) {
    count = 0;
    const int depth = cursor.path.GetCount();
    for (int i = 0; i < depth && !IsFull(); ++i) {
        const PathEntry& entry = cursor.path.At(i);
        // A level without a branch position is recorded as branching at ply 0.
        const int start = entry.branchPosition != nullptr ? entry.branchPosition->plyCount : 0;
        Push(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(entry.index));
    }
}

bool CursorPath::StepTo(GameCursor& cursor, int ply) {
    while (cursor.GetPly() < ply) {
        const int before = cursor.GetPly();
        cursor.Forward();
        // Without this check the loop would never end on a line shorter than the ply.
        if (cursor.GetPly() == before)
            return false;
    }
    return true;
}

int CursorPath::Replay(GameCursor& cursor, int targetPly) const {
    cursor.GotoStart();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!StepTo(cursor, levels[i].startPly))
            return kReplayStuck;
        // With levels (4, 0) and (9, 1) and target 12, the cursor steps to 4, enters 0, steps to
        // 9, enters 1 and steps to 12.
        const int error = cursor.EnterVariation(levels[i].index);
        if (error != 0)
            return error;
    }
    return StepTo(cursor, targetPly) ? kReplayDone : kReplayStuck;
}

bool CursorPath::Push(std::uint16_t startPly, std::uint16_t index) {
    if (IsFull())
        return false;
    levels[count++] = {startPly, index};
    return true;
}

void CursorPath::Pop() {
    if (count > 0)
        --count;
}

bool CursorPath::operator==(const CursorPath& other) const {
    if (count != other.count)
        return false;
    // Pop leaves old numbers behind count, so only the levels in use are compared.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!(levels[i] == other.levels[i]))
            return false;
    }
    return true;
}

// Hit tests of FullNotation: the move under a point, clicks, the current move and stepping
// from move to move.
#include "app/notation/model/fullnotation.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"

using namespace NotationFlags;

// A move ends the search when its right edge is beyond x; moves further left are remembered in
// lastMove. Say a move of ply 6 ends at 50, a text before ply 7 at 90 and that move at 130. For x
// = 70 the text's ply differs from 6, so the search goes on and answers the move of ply 7.
int FullNotation::FindClickItem(const NotationLine& line, int x, bool& atTrainingMark) const {
    atTrainingMark = false;
    const int count = static_cast<int>(line.size()) - 1;
    // Covers both a vector without entries and a line that holds just its terminator.
    if (count <= 0 || line[0].ply == -1)
        return -1;
    int lastMove = -1;
    for (int i = 0; i < count; ++i) {
        const NotationItem& item = line[static_cast<std::size_t>(i)];
        if (IsMove(item.flags)) {
            if (item.right > x)
                return i;
            lastMove = i;
            continue;
        }
        if (item.right <= x)
            continue;
        if (trainingMode && (item.flags & kTrainingMark) != 0) {
            atTrainingMark = true;
            return i;
        }
        if (lastMove >= 0 && item.ply == line[static_cast<std::size_t>(lastMove)].ply)
            return i;
        // Before any move of the line, the game's own text and the rest of a text after a
        // move of an earlier line belong to the place they follow.
        if (lastMove < 0 && (item.ply == kGameLevelPly || (item.flags & kTextAfter) != 0))
            return i;
    }
    // Right of everything, the click belongs to the last move, or to the last item on a line
    // without moves.
    return lastMove >= 0 ? lastMove : count - 1;
}

NotationRect FullNotation::GetItemRect(int line, int x) {
    const NotationLine* items = GetLine(line);
    if (items == nullptr)
        return {};
    const int count = static_cast<int>(items->size()) - 1;
    for (int i = 0; i < count; ++i) {
        const NotationItem& item = (*items)[static_cast<std::size_t>(i)];
        const bool mark = trainingMode && (item.flags & kTrainingMark) != 0;
        // Texts are passed over, so a point on one gives the rectangle of the next move or mark on
        // the line, and a point behind the last gives an empty one.
        if ((IsMove(item.flags) || mark) && item.right > x) {
            const int top = line * lineHeight;
            return {LeftEdge(*items, i), top, item.right, top + lineHeight};
        }
    }
    return {};
}

bool FullNotation::ClickAt(int line, int x, bool allowToggle) {
    const NotationLine* items = GetLine(line);
    if (items == nullptr)
        return false;
    bool atTrainingMark = false;
    const int index = FindClickItem(*items, x, atTrainingMark);
    if (index < 0)
        return false;
    const NotationItem& item = (*items)[static_cast<std::size_t>(index)];
    // This test must come before the context is used: items outside the game level need a context,
    // since it is dereferenced unchecked below.
    if (item.ply == kGameLevelPly) {
        source->GotoStart();
        return false;
    }
    item.context->path.Replay(*source, item.ply);
    bool firstRightOfX = true;
    // FindClickItem may answer an item further right than the point. If a text ending at 90
    // precedes the icon and x is 70, the icon was not hit and must not toggle.
    for (int i = 0; i < index; ++i)
        firstRightOfX = firstRightOfX && (*items)[static_cast<std::size_t>(i)].right <= x;
    if (allowToggle && IconOf(item.flags) == kIconCollapse && firstRightOfX) {
        LineList** variations = source->GetVariationsAt(item.ply);
        if (variations != nullptr && *variations != nullptr) {
            (*variations)->flags ^= 1u;
            return true;
        }
    }
    // At a training mark the cursor stays before the move, so the hidden move is not played.
    if (!atTrainingMark)
        source->Forward();
    return false;
}

bool FullNotation::FindCurrentMove(int& line, int& x) {
    // The move that led to a position has the ply before it: at ply 8 the move sought is 7, and at
    // the start there is none.
    const int ply = source->GetPly() - 1;
    if (ply < 0)
        return false;
    CursorPath path;
    path.Take(*source);
    for (int l = 0; l < lineCount; ++l) {
        const NotationLine& items = lines[static_cast<std::size_t>(l)];
        const int count = static_cast<int>(items.size()) - 1;
        for (int i = 0; i < count; ++i) {
            const NotationItem& item = items[static_cast<std::size_t>(i)];
            // The same ply can occur in several variations, so the path has to match too.
            if (item.ply != ply || !IsPlainMove(item.flags) || item.context == nullptr ||
                !(item.context->path == path))
                continue;
            line = l;
            x = (LeftEdge(items, i) + item.right) / 2;
            return true;
        }
    }
    return false;
}

std::uint32_t FullNotation::ItemAt(int line, int x) {
    const NotationLine* items = GetLine(line);
    // The second entry from the end is the last real item. A point right of it counts as no item
    // here, whereas ClickAt would fall back to the last move.
    if (items == nullptr || items->size() < 2 || (*items)[items->size() - 2].right <= x)
        return kNoItem;
    bool atTrainingMark = false;
    const int index = FindClickItem(*items, x, atTrainingMark);
    if (index < 0)
        return kNoItem;
    const NotationItem& item = (*items)[static_cast<std::size_t>(index)];
    // The own cursor is moved directly below, so PositionAt must not trust its cached context
    // afterwards.
    positionedAt = nullptr;
    if (item.ply == kGameLevelPly) {
        ownCursor->GotoStart();
    } else {
        item.context->path.Replay(*ownCursor, item.ply);
        ownCursor->Forward();
    }
    source->Assign(*ownCursor);
    // The answer names the item under the point itself, so that a double click on a text
    // before a move edits that text.
    for (const NotationItem& under : *items) {
        if (under.right > x)
            return under.flags;
    }
    return item.flags;
}

bool FullNotation::StepToNextMove(int& line, int& x) {
    for (int l = std::max(line, 0); l < lineCount; ++l) {
        const NotationLine& items = lines[static_cast<std::size_t>(l)];
        const int count = static_cast<int>(items.size()) - 1;
        for (int i = 0; i < count; ++i) {
            const NotationItem& item = items[static_cast<std::size_t>(i)];
            // With x in the middle of a move spanning 40 to 90, that is 65, the move itself is
            // skipped because 40 <= 65, and one starting at 90 is taken. Repeated calls therefore
            // advance move by move.
            if (!IsPlainMove(item.flags) || (l == line && LeftEdge(items, i) <= x))
                continue;
            line = l;
            x = (LeftEdge(items, i) + item.right) / 2;
            return true;
        }
    }
    return false;
}

bool FullNotation::StepToPreviousMove(int& line, int& x) {
    // A line past the end is pulled back to the last one, and x then plays no part. Without any
    // lines the loop does not run.
    for (int l = std::min(line, lineCount - 1); l >= 0; --l) {
        const NotationLine& items = lines[static_cast<std::size_t>(l)];
        // Converting to int before subtracting makes an empty line start at -2 and be skipped,
        // where unsigned arithmetic would wrap.
        for (int i = static_cast<int>(items.size()) - 2; i >= 0; --i) {
            const NotationItem& item = items[static_cast<std::size_t>(i)];
            if (!IsPlainMove(item.flags) || (l == line && item.right > x))
                continue;
            line = l;
            x = (LeftEdge(items, i) + item.right) / 2;
            return true;
        }
    }
    return false;
}

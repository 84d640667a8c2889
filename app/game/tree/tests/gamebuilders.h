#pragma once
// Games with variations for the tests of the tree records and of the notation: moves given as
// coordinate texts, and a chain of variations nested to any depth.
#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace gamebuilders {

inline int Square(const char* text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

// Adds "e2e4"-style moves at the cursor in the mode (0 opens a variation inside a line).
inline void Add(GameCursor& cursor, std::initializer_list<const char*> moves, int mode = 0) {
    for (const char* move : moves)
        ASSERT_EQ(cursor.AddMove(Square(move), Square(move + 2), 0, mode), 0) << move;
}

// Adds the legal move of the given index at the cursor in the mode.
inline void AddLegal(GameCursor& cursor, int index, int mode = 0) {
    std::unique_ptr<MoveList> list(cursor.position->NewMoveList(true, true));
    ASSERT_GT(list->GetCount(), index);
    const CompactMove& move = list->At(index);
    ASSERT_EQ(cursor.AddMove(move.from, move.to, move.promotion, mode), 0);
}

// Builds a chain of variations nested `levels` deep: every level adds two moves to its line
// and opens `siblings` alternatives to the second one; the chain goes on in the last of them.
// The cursor ends inside the deepest variation.
inline void AddNestedVariations(GameCursor& cursor, int levels, int siblings = 1) {
    for (int level = 0; level <= levels; ++level) {
        AddLegal(cursor, 0);
        AddLegal(cursor, 0);
        if (level == levels)
            break;
        cursor.Back(false);
        for (int sibling = 0; sibling < siblings; ++sibling) {
            if (sibling > 0)
                cursor.Back(true);
            AddLegal(cursor, 1 + sibling);
        }
    }
}

} // namespace gamebuilders

/*
 * Checks that a CursorPath taken inside nested variations leads a second cursor to the same place,
 * what a replay answers when the line ends early or the variation is gone, how many levels are
 * kept, and which paths compare equal. The replay tests add moves through the fixture's cursor and
 * replay with a fresh cursor on the same game, so the second cursor has only the path to go by.
 */
#include "app/game/tree/cursorpath.h"
#include "app/game/tree/tests/gamebuilders.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using gamebuilders::Add;

class CursorPathTest : public ::testing::Test {
protected:
    // Members are built in declaration order and destroyed in reverse, so the game has to stand
    // before the cursor that points to it.
    RZGame game;
    GameCursor cursor{&game};
};

TEST_F(CursorPathTest, TakeAndReplayComeBackToTheSamePlace) {
    Add(cursor, {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"});
    cursor.GotoPly(2);
    Add(cursor, {"b1c3", "g8f6"}); // variation 0 at ply 2
    // Stepping back over g8f6 leaves the cursor at ply 3 inside the variation, so b8c6 becomes an
    // alternative to that move and opens the second level.
    cursor.Back(false);
    Add(cursor, {"b8c6"}); // nested variation at ply 3
    ASSERT_EQ(cursor.GetDepth(), 2);

    CursorPath path;
    path.Take(cursor);
    ASSERT_EQ(path.GetCount(), 2);
    EXPECT_EQ(path.At(0).startPly, 2);
    EXPECT_EQ(path.At(1).startPly, 3);

    GameCursor other(&game);
    EXPECT_EQ(path.Replay(other, 4), CursorPath::kReplayDone);
    EXPECT_EQ(other.GetDepth(), 2);
    EXPECT_EQ(other.GetPly(), 4);
    EXPECT_STREQ(other.GetLastMove().text, cursor.GetLastMove().text);

    // The cursor keeps the last ply it could reach instead of returning to where it started.
    EXPECT_EQ(path.Replay(other, 9), CursorPath::kReplayStuck) << "the variation ends at 4";
    EXPECT_EQ(other.GetPly(), 4);

    CursorPath main;
    // An empty path stands for the main line. The other cursor is still two variations deep here,
    // so the replay also has to bring it out of them.
    main.Take(GameCursor(&game));
    EXPECT_EQ(main.GetCount(), 0);
    EXPECT_EQ(main.Replay(other, 5), CursorPath::kReplayDone);
    EXPECT_EQ(other.GetDepth(), 0);
    EXPECT_EQ(other.GetPly(), 5);
}

TEST_F(CursorPathTest, ReplayIntoAVanishedVariationStopsAtTheBranch) {
    Add(cursor, {"e2e4", "e7e5", "g1f3"});
    cursor.GotoPly(1);
    Add(cursor, {"c7c5"});
    CursorPath path;
    path.Take(cursor);

    // The cursor returns to the branch before the variation is freed, so it is not left standing
    // on freed moves.
    cursor.GotoPly(1);
    game.body.mainLine.At(1).FreeVariations();

    GameCursor other(&game);
    const int answer = path.Replay(other, 2);
    // The expected error comes from repeating the failed step on the same cursor, which works
    // because the replay left it at the branch.
    EXPECT_EQ(answer, other.EnterVariation(0)) << "the cursor's own error";
    EXPECT_NE(answer, CursorPath::kReplayDone);
    EXPECT_EQ(other.GetPly(), 1);
    EXPECT_EQ(other.GetDepth(), 0);
}

TEST_F(CursorPathTest, DeeperCursorsKeepTheOutermostFiftyLevels) {
    gamebuilders::AddNestedVariations(cursor, 60);
    ASSERT_EQ(cursor.GetDepth(), 60);

    CursorPath path;
    path.Take(cursor);
    ASSERT_EQ(path.GetCount(), CursorPath::kMaxLevels);
    EXPECT_TRUE(path.IsFull());
    EXPECT_FALSE(path.Push(1, 1));

    GameCursor other(&game);
    // Entry 49 is the last of the fifty levels kept. One ply past its start lies inside that
    // variation, so the replay has to enter all fifty.
    EXPECT_EQ(path.Replay(other, path.At(49).startPly + 1), CursorPath::kReplayDone);
    EXPECT_EQ(other.GetDepth(), 50);
}

// A path from (start ply, index) levels; `dropped` more levels pushed and popped again first
// leave stale entries past its end.
CursorPath PathOf(std::initializer_list<std::pair<int, int>> levels, int dropped = 0) {
    CursorPath path;
    // These plies and this index occur in none of the cases, so a comparison that read past the
    // last level would notice the leftovers.
    for (int i = 0; i < dropped; ++i)
        path.Push(static_cast<std::uint16_t>(90 + i), 7);
    for (int i = 0; i < dropped; ++i)
        path.Pop();
    for (const auto& [ply, index] : levels)
        path.Push(static_cast<std::uint16_t>(ply), static_cast<std::uint16_t>(index));
    return path;
}

// Paths are the same when their levels are, in order; what lies past the last level does not
// count.
TEST(CursorPathEqualityTest, SameLevelsInTheSameOrder) {
    struct Case {
        const char* name;
        CursorPath a;
        CursorPath b;
        bool same;
    };
    const Case cases[] = {
        {"BothMainLine", PathOf({}), PathOf({}), true},
        {"SameLevels", PathOf({{2, 0}, {3, 1}}), PathOf({{2, 0}, {3, 1}}), true},
        {"MainLineAndOneLevel", PathOf({}), PathOf({{2, 0}}), false},
        {"OneLevelAndMainLine", PathOf({{2, 0}}), PathOf({}), false},
        {"OneLevelMore", PathOf({{2, 0}}), PathOf({{2, 0}, {3, 1}}), false},
        {"OtherFirstPly", PathOf({{2, 0}, {3, 1}}), PathOf({{4, 0}, {3, 1}}), false},
        {"OtherLastIndex", PathOf({{2, 0}, {3, 1}}), PathOf({{2, 0}, {3, 2}}), false},
        {"OtherOrder", PathOf({{2, 0}, {3, 1}}), PathOf({{3, 1}, {2, 0}}), false},
        {"StaleLevelsPastTheEnd", PathOf({{2, 0}}, 0), PathOf({{2, 0}}, 3), true},
    };
    for (const Case& c : cases) {
        // Comparing both ways round catches an equality that walks only the left path's levels and
        // misses the extra ones on the right.
        EXPECT_EQ(c.a == c.b, c.same) << c.name;
        EXPECT_EQ(c.b == c.a, c.same) << c.name;
    }
}

} // namespace

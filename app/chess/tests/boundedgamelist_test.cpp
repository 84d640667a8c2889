// The bounded list of game copies.
#include "app/chess/boundedgamelist.h"

#include <gtest/gtest.h>

#include "app/chess/rzgame.h"

namespace {

TEST(BoundedGameList, KeepsCopiesUpToItsCapacity) {
    BoundedGameList list(2);
    RZGame game;
    game.body.flags = 5;
    EXPECT_TRUE(list.Add(game, 10));
    // The same game is changed between the two calls, so flags of 5 in the first entry prove that
    // the list holds its own copy.
    game.body.flags = 4;
    EXPECT_TRUE(list.Add(game, -1));
    // The third game exceeds the capacity of 2 and is refused, with the stored entries left as
    // they were.
    EXPECT_FALSE(list.Add(game, 3));
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].game->body.flags, 5);
    EXPECT_EQ(list.entries[0].value, 10);
    EXPECT_EQ(list.entries[0].reserved, 0);
    EXPECT_EQ(list.entries[1].value, -1);
    EXPECT_NE(list.entries[1].game.get(), &game);
}

// With no room at all, even the first Add returns false.
TEST(BoundedGameList, ZeroCapacityTakesNothing) {
    BoundedGameList list(0);
    EXPECT_FALSE(list.Add(RZGame(), 1));
    EXPECT_TRUE(list.entries.empty());
}

} // namespace

/*
 * Checks that a game and the place of its cursor survive being stored and brought back, through
 * GameSnapshotStack and through GameWithCursor. The stack is filled past its limit and emptied
 * again, and the single snapshot is restored into another game and sent through a DataBuffer. A
 * written buffer has to be rewound before it is read.
 */
#include "app/chess/gamesnapshot.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"

namespace {

TEST(GameSnapshotStack, KeepsTheFiftyNewestAndRestoresThemInReverse) {
    RZGame game;
    GameCursor cursor(&game);
    GameSnapshotStack stack;
    for (int i = 0; i < 51; ++i) {
        // The round number marks each state, so the pops show which snapshot came back. Round 0 is
        // the oldest of the 51 and is the one dropped.
        game.header.SetRound(static_cast<std::uint16_t>(i));
        ASSERT_TRUE(stack.Push(cursor, 256 + i));
    }
    EXPECT_EQ(stack.GetCount(), 50);
    for (int i = 50; i >= 1; --i) {
        std::int32_t value = -1;
        ASSERT_TRUE(stack.PopInto(cursor, value));
        // The last push stored 256 + 50 = 306, whose low byte is 50.
        EXPECT_EQ(value, i); // only the low byte comes back
        EXPECT_EQ(game.header.GetRound(), i);
    }
    std::int32_t value = 0;
    EXPECT_FALSE(stack.PopInto(cursor, value));
}

TEST(GameWithCursor, RestoresMovesAndPlaceAndTravelsInABuffer) {
    RZGame game;
    GameCursor cursor(&game);
    ASSERT_EQ(cursor.AddMove(33, 35, 0, 0), 0); // e2e4
    ASSERT_EQ(cursor.AddMove(38, 36, 0, 0), 0); // e7e5
    ASSERT_EQ(cursor.AddMove(48, 42, 0, 0), 0); // g1f3
    cursor.GotoPly(2);
    GameWithCursor snapshot(game, cursor, 7);
    EXPECT_EQ(snapshot.cursor->GetPly(), 2);
    EXPECT_NE(snapshot.game.get(), &game);

    RZGame other;
    GameCursor otherCursor(&other);
    // The cursor must stay bound to the game it was restored with, not to the snapshot's own copy.
    snapshot.RestoreInto(other, otherCursor);
    EXPECT_EQ(other.body.mainLine.count, 3);
    EXPECT_EQ(otherCursor.GetPly(), 2);
    EXPECT_EQ(otherCursor.game, &other);

    DataBuffer buffer;
    snapshot.Write(buffer);
    buffer.Rewind();
    GameWithCursor read;
    ASSERT_EQ(read.Read(buffer), 1);
    EXPECT_EQ(read.game->body.mainLine.count, 3);
    EXPECT_EQ(read.cursor->GetPly(), 2);
}

TEST(GameWithCursor, MutatedBuffersAreReadSafely) {
    RZGame game;
    GameCursor cursor(&game);
    const std::array<std::array<int, 2>, 3> moves{{{33, 35}, {38, 36}, {48, 42}}};
    for (const auto& m : moves)
        ASSERT_EQ(cursor.AddMove(m[0], m[1], 0, 0), 0);
    GameWithCursor snapshot(game, cursor, 0);
    DataBuffer written;
    snapshot.Write(written);
    const std::vector<std::uint8_t> bytes(written.GetData(),
                                          written.GetData() + written.GetDataLength());
    {
        DataBuffer intact;
        intact.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        intact.Rewind();
        GameWithCursor read;
        ASSERT_EQ(read.Read(intact), 1);
    }
    // The fixed seed makes the same 300 buffers on each run, so a failure can be repeated.
    std::mt19937 random(77);
    for (int n = 0; n < 300; ++n) {
        // The length runs from 0 to the full size, as the + 1 lets the remainder reach
        // bytes.size().
        std::vector<std::uint8_t> mutated(bytes.begin(),
                                          bytes.begin() + random() % (bytes.size() + 1));
        for (int k = 0; k < 3 && !mutated.empty(); ++k)
            mutated[random() % mutated.size()] = static_cast<std::uint8_t>(random());
        DataBuffer buffer;
        if (!mutated.empty())
            buffer.Write(mutated.data(), static_cast<std::int32_t>(mutated.size()));
        buffer.Rewind();
        GameWithCursor read;
        const int result = read.Read(buffer);
        EXPECT_TRUE(result == 0 || result == 1);
        // Even after a refused read, game and cursor must exist and the ply must lie within the
        // main line.
        EXPECT_LE(read.cursor->GetPly(), read.game->body.mainLine.count);
    }
}

} // namespace
